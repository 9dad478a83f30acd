#pragma once
// Stand-in art for the battle's small icons until the content server's
// atlases exist: plates drawn in code. The atlas holds the status icons
// ("buff_attack", "debuff_speed", ...: a plate of the stat's colour with an
// arrow up or down) and the attribute icons ("common_property_red", ...).

#include <string>

class SpriteAtlasUV;

namespace BattleIconArt {

inline constexpr const char* kAtlasName = "StandInBattleIconAtlas";

// Registers the atlas under kAtlasName once (again after the registry was
// cleared).
void EnsureAtlas();

// Shows the named sprite on the icon; with an empty name the icon's image
// is switched off, so it draws nothing rather than a blank plate.
void Show(SpriteAtlasUV* uv, const std::string& spriteName);

}  // namespace BattleIconArt
