#pragma once
// Stand-in art for the map pins until the content server's atlas exists:
// the pin frames and name plates of each spot type, drawn in code. The
// atlas holds "map_icon_normal", "map_icon_special" and "map_icon_event"
// (a rounded frame in the spot type's colour: the special one with a dark
// line through its rim, the event one with a light line) and "map_plate",
// "map_special_plate" and "map_event_plate" (a dark plate edged in the
// same colours).

namespace QuestMapArt {

inline constexpr const char* kAtlasName = "StandInQuestMapAtlas";

// Registers the atlas under kAtlasName once (again after the registry was
// cleared).
void EnsureAtlas();

}  // namespace QuestMapArt
