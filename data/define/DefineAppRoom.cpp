/*
 * Builds the bundle path of an avatar animation from a series id.
 */
#include "data/define/DefineAppRoom.h"

#include "base/text/Utf16.h"

namespace DEFINE_APP::ROOM::ASSET_BUNDLE {

std::string GetAnimationAvatar(std::string_view seriesId) {
    std::string out = "animation/avatar/";
    const std::size_t units = Utf16Length(seriesId);
    // The id "7" gets "00"; without the test, the unsigned subtraction would wrap.
    if (units < 3) out.append(3 - units, '0');
    out.append(seriesId);
    return out;
}

}  // namespace DEFINE_APP::ROOM::ASSET_BUNDLE
