#pragma once
// The part of DEFINE_APP::ROOM that lower layers need: bundle names of the
// room's assets. The rest of ROOM belongs to the room subsystem, which adds
// its groups to this namespace in its own headers.

#include <string>
#include <string_view>

namespace DEFINE_APP::ROOM::ASSET_BUNDLE {

// "animation/avatar/" followed by the series id filled on the left with "0"
// to three characters; longer ids stay as they are.
std::string GetAnimationAvatar(std::string_view seriesId);

}  // namespace DEFINE_APP::ROOM::ASSET_BUNDLE
