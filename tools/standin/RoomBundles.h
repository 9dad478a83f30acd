#pragma once
// The room item bundles the stand-in publishes, made from the room master
// when the world is loaded: for each furniture kind "room_item/<id>" with
// four direction pictures ("lf_", "rf_", "rb_", "lb_" + id) drawn as
// isometric boxes (wall kinds as framed pictures), their sprites with
// outline paths, and the "reference.asset" room record with the kind's
// content information.

#include <map>
#include <string>

namespace StandinRoomBundles {
// Resource file name ("asset/android/room_item/2001" + the bundle suffix) ->
// bundle bytes. Throws std::runtime_error for a table that is no list or an
// id that is not plain digits.
std::map<std::string, std::string> Make(const std::string& roomItemTable);
}  // namespace StandinRoomBundles
