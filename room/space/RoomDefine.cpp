/*
 * Maps the room's enum values to the short codes, labels and sprite names used for them, and
 * builds the item size text and asset bundle names. Each table is a local static, built on the
 * first call and then handed out by const reference, so callers share one copy that stays valid
 * while the program runs. The views in the tables point at string literals and own nothing.
 */
#include "room/space/RoomDefine.h"

#include <fmt/format.h>

#include "room/space/RoomUtility.h"

namespace DEFINE_APP::ROOM {

// Holds the same codes as DIRECTION_CODE_LIST in the header, keyed by value instead of by index; a
// change to one must be made in the other.
const std::map<DIRECTION, std::string_view>& DIRECTION_CODE_HASH() {
    static const std::map<DIRECTION, std::string_view> table{{DIRECTION::LEFT_FRONT, "lf"},
                                                             {DIRECTION::RIGHT_FRONT, "rf"},
                                                             {DIRECTION::RIGHT_BACK, "rb"},
                                                             {DIRECTION::LEFT_BACK, "lb"}};
    return table;
}

// Several kinds share a label: groups, skeletal furniture and characters count as floor, border
// items as wall.
const std::map<CONTENT_TYPE, std::string_view>& CONTENT_PLACE_NAMES() {
    static const std::map<CONTENT_TYPE, std::string_view> table{
        {CONTENT_TYPE::NONE, "-"},
        {CONTENT_TYPE::PLANE_FLOOR, "床"},
        {CONTENT_TYPE::PLANE_WALL, "壁"},
        {CONTENT_TYPE::BACKGROUND, "背景"},
        {CONTENT_TYPE::FURNITURE_FLOOR, "床"},
        {CONTENT_TYPE::FURNITURE_WALL, "壁"},
        {CONTENT_TYPE::FURNITURE_GROUP, "床"},
        {CONTENT_TYPE::FURNITURE_BORDER, "壁"},
        {CONTENT_TYPE::FURNITURE_FLOOR_SPINE, "床"},
        {CONTENT_TYPE::AVATAR, "床"},
    };
    return table;
}

// BALLOON_TYPE::NONE has no entry, so a lookup must allow for a missing key.
const std::map<BALLOON_TYPE, std::string_view>& BALLOON_ICON_SPRITE_NAMES() {
    static const std::map<BALLOON_TYPE, std::string_view> table{
        {BALLOON_TYPE::TROUBLED, "troubled"}, {BALLOON_TYPE::EXCLAMATION, "exclamation"},
        {BALLOON_TYPE::SILENCE, "silence"},   {BALLOON_TYPE::SWEAT, "sweat"},
        {BALLOON_TYPE::QUESTION, "question"}, {BALLOON_TYPE::INSPIRATION, "inspiration"},
        {BALLOON_TYPE::GARBAGE, "garbage"},   {BALLOON_TYPE::LOST, "lost"},
        {BALLOON_TYPE::DELIVERY, "delivery"}, {BALLOON_TYPE::GOLD, "gold"},
        {BALLOON_TYPE::NOTE, "note"},         {BALLOON_TYPE::HEART, "heart"},
        {BALLOON_TYPE::STORY, "story"},       {BALLOON_TYPE::MEDAL, "medal"},
    };
    return table;
}

const std::map<BALLOON_FORM_TYPE, std::string_view>& BALLOON_FORM_SPRITE_NAMES() {
    static const std::map<BALLOON_FORM_TYPE, std::string_view> table{{BALLOON_FORM_TYPE::SQUARE, "bar_balloon_square"},
                                                                     {BALLOON_FORM_TYPE::CIRCLE, "bar_balloon_circle"}};
    return table;
}

// Every menu item type has an entry. CONFIRM and ACTION lack the "icon_bar_" prefix of the others,
// so a sprite name cannot be derived from a pattern.
const std::map<CONTENT_MENU_ITEM_TYPE, std::string_view>& CONTENT_MENU_ITEM_SPRITE_NAMES() {
    static const std::map<CONTENT_MENU_ITEM_TYPE, std::string_view> table{
        {CONTENT_MENU_ITEM_TYPE::MOVE, "icon_bar_move"},
        {CONTENT_MENU_ITEM_TYPE::INFORMATION, "icon_bar_information"},
        {CONTENT_MENU_ITEM_TYPE::STORAGE, "icon_bar_storage"},
        {CONTENT_MENU_ITEM_TYPE::MULTIPLE_STORAGE, "icon_bar_storage_all"},
        {CONTENT_MENU_ITEM_TYPE::CANCEL, "icon_bar_cancel"},
        {CONTENT_MENU_ITEM_TYPE::ROTATION, "icon_bar_rotation"},
        {CONTENT_MENU_ITEM_TYPE::CONFIRM, "icon_decide"},
        {CONTENT_MENU_ITEM_TYPE::SELECT, "icon_bar_select_all"},
        {CONTENT_MENU_ITEM_TYPE::SERIAL_CONFIRM, "icon_bar_serial_confirm"},
        {CONTENT_MENU_ITEM_TYPE::ACTION, "icon_action"},
    };
    return table;
}

std::string GetItemSizeText(CONTENT_TYPE contentType, int width, int depth, int height) {
    // A border item is both a wall and a floor kind: it is asked first.
    if (RoomUtility::IsFurnitureBorder(contentType)) {
        // Depth is passed first because a border item's depth runs along the wall: width 1, depth
        // 3, height 2 reads as wall width 3, depth 1, height 2.
        return fmt::format("壁幅{0}×奥行き{1}×高さ:{2}", depth, width, height);
    }
    if (RoomUtility::IsFurnitureWall(contentType)) return fmt::format("壁幅{0}×高さ{1}", width, height);
    if (RoomUtility::IsFurnitureFloor(contentType)) {
        return fmt::format("幅{0}×奥行き{1}×高さ{2}", width, depth, height);
    }
    // Kinds that are not furniture for the wall, floor or border, such as a background, get an
    // empty text.
    return {};
}

namespace ASSET_BUNDLE {
// The prefixes of these bundle names also stand in NEED_WORDS, which picks the bundles downloaded
// before the room page opens; a prefix changed only here would no longer match that list. The id
// is appended as given, so "12" becomes "room_item/12".
std::string GetRoomItem(std::string_view roomItemId) { return "room_item/" + std::string(roomItemId); }
std::string GetAvatar(std::string_view costumeId) { return "avatar/" + std::string(costumeId); }
std::string GetAnimationLinkActionAvatar(std::string_view animationId) {
    return "animation/link_action/avatar/" + std::string(animationId);
}
// One fixed bundle serves all room effects, so there is no id to append; it falls under the
// "animation/effect/" entry of NEED_WORDS.
std::string GetRoomEffect() { return "animation/effect/effect"; }
}  // namespace ASSET_BUNDLE

}  // namespace DEFINE_APP::ROOM
