#pragma once
// Stand-in art for the grow board's panel icons until the content server's
// atlas exists: one white glyph per stat, drawn in code, so that the cell's
// enabled and disabled tints colour it ("member_panel_life" a heart,
// "_attack" a sword, "_guard" a shield, "_speed" two chevrons, "_support" a
// cross, "_battle" a star).

namespace GrowBoardArt {

inline constexpr const char* kAtlasName = "StandInGrowPanelAtlas";

// Registers the atlas under kAtlasName once (again after the registry was
// cleared).
void EnsureAtlas();

}  // namespace GrowBoardArt
