#pragma once
// The bundles the room's characters use beyond their costumes, made from the
// generated sample rigs when the world is loaded:
// - every skeletal furniture kind of the room master (content type 200)
//   becomes the sample sofa: its rig, split template, skins, idle animation
//   and a link action that seats a character and plays the effect bundle's
//   burst as the cushion gives ("room_item/<id>", replacing the flat
//   picture the furniture drawer makes for it), with invisible touch shapes
//   of its footprint;
// - the characters' half of that action, "animation/link_action/avatar/sofa",
//   one sitting animation per facing and character type;
// - for every card series whose costumes name animations of their own,
//   "animation/avatar/<series>" with "lf_<name>.asset" taken from the
//   puppet's generated motions.

#include <map>
#include <string>

namespace StandinRoomLifeBundles {

// The name the sofa's link action gives its characters' animation bundle.
inline constexpr const char* kLinkAnimation = "sofa";
// The effect the sofa plays during its link action: the one template of the
// stand-in's effect bundle "animation/effect/effect".
inline constexpr const char* kSofaEffect = "sparkle";

// Resource file name ("asset/android/room_item/2012" + the bundle suffix)
// -> bundle bytes. `rigDir` holds the generated rigs (avatar/, room_item/);
// without it there are none. Throws std::runtime_error for a table that is
// no list, an id that is not plain digits, or a missing rig file or motion.
std::map<std::string, std::string> Furniture(const std::string& roomItemTable, const std::string& rigDir);
std::map<std::string, std::string> Avatar(const std::string& costumeTable, const std::string& rigDir);
// Both; an empty table text gives none of its bundles.
std::map<std::string, std::string> Make(const std::string& roomItemTable, const std::string& costumeTable,
                                        const std::string& rigDir);

}  // namespace StandinRoomLifeBundles
