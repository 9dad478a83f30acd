#pragma once
// Stand-in art for the battle's small icons until the content server's
// atlases exist: plates drawn in code. The atlas holds the status icons
// ("buff_attack", "debuff_speed", ...: a plate of the stat's colour with an
// arrow up or down), the passive buffs' banners ("passive_buff_atk", ...:
// the same with the arrow up) and the attribute icons
// ("common_property_red", ...).

#include <string>

class SpriteAtlasUV;

namespace BattleIconArt {

inline constexpr const char* kAtlasName = "StandInBattleIconAtlas";
// The frames behind a party unit's icon ("deck_icon", "deck_icon_empty",
// "deck_friend_icon_bg", "deck_friend_empty"), read from the built-in
// art/battle/battle_deck_atlas (written by scripts/make-battle-art).
inline constexpr const char* kFrameAtlasName = "StandInBattleDeckAtlas";

// Registers the atlas under kAtlasName once (again after the registry was
// cleared).
void EnsureAtlas();
// Registers the frame atlas under kFrameAtlasName once; when its files are
// missing (logged) the frames stay empty and draw nothing.
void EnsureFrameAtlas();

// Shows the named sprite on the icon; with an empty name (or one the atlas
// lacks) the icon's image is switched off, so it draws nothing rather than a
// blank plate.
void Show(SpriteAtlasUV* uv, const std::string& spriteName);

}  // namespace BattleIconArt
