#pragma once
// The costume bundles the stand-in publishes for the character puppet, made
// from the costume master when the world is loaded: for each costume
// "avatar/<chara_costume_id>" with the costume texture "000" (the sample
// rig's costume pictures, taken in turn) and the room record naming it.

#include <map>
#include <string>

namespace StandinAvatarBundles {
// Resource file name ("asset/android/avatar/100101" + the bundle suffix) ->
// bundle bytes. `rigDir` holds the sample puppet (costume_1/000.png, ...);
// without that folder there are none.
// Throws std::runtime_error for a table that is no list, an id that is not
// plain digits, or a missing costume picture.
std::map<std::string, std::string> Make(const std::string& costumeTable, const std::string& rigDir);
}  // namespace StandinAvatarBundles
