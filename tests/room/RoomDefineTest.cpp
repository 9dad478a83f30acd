// The room's names: bundle names, size texts and the lookup tables.

#include <gtest/gtest.h>

#include "room/space/RoomDefine.h"

namespace {

using namespace DEFINE_APP::ROOM;

TEST(RoomDefineTest, BundleNames) {
    // The avatar id is padded with zeros to three digits, and a longer one stays as it is. The
    // other names take their ids unpadded.
    EXPECT_EQ(ASSET_BUNDLE::GetAnimationAvatar("7"), "animation/avatar/007");
    EXPECT_EQ(ASSET_BUNDLE::GetAnimationAvatar("1234"), "animation/avatar/1234");
    EXPECT_EQ(ASSET_BUNDLE::GetRoomItem("1001"), "room_item/1001");
    EXPECT_EQ(ASSET_BUNDLE::GetAvatar("30101"), "avatar/30101");
    EXPECT_EQ(ASSET_BUNDLE::GetAnimationLinkActionAvatar("12"), "animation/link_action/avatar/12");
    EXPECT_EQ(ASSET_BUNDLE::GetRoomEffect(), "animation/effect/effect");
    EXPECT_EQ(ASSET_BUNDLE::NEED_WORDS.size(), 5u);
}

TEST(RoomDefineTest, SizeTextAsksBorderFirst) {
    struct Case {
        CONTENT_TYPE type;
        const char* want;
    };
    // All cases use width 2, depth 1, height 3. The border piece prints the first two swapped, the
    // wall piece leaves out the depth, and types without a furniture size give no text.
    const Case cases[] = {
        {CONTENT_TYPE::FURNITURE_BORDER, "壁幅1×奥行き2×高さ:3"},
        {CONTENT_TYPE::FURNITURE_FLOOR, "幅2×奥行き1×高さ3"},
        {CONTENT_TYPE::FURNITURE_GROUP, "幅2×奥行き1×高さ3"},
        {CONTENT_TYPE::FURNITURE_WALL, "壁幅2×高さ3"},
        {CONTENT_TYPE::BACKGROUND, ""},
        {CONTENT_TYPE::AVATAR, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetItemSizeText(c.type, 2, 1, 3), c.want);
}

TEST(RoomDefineTest, TablesCoverTheirEnums) {
    // Walks the enum's own entries, so a new value without a table row fails here instead of at a
    // lookup.
    for (const auto& e : EnumNames<CONTENT_TYPE>::entries) EXPECT_TRUE(CONTENT_PLACE_NAMES().contains(e.value));
    for (const auto& e : EnumNames<CONTENT_MENU_ITEM_TYPE>::entries) {
        EXPECT_TRUE(CONTENT_MENU_ITEM_SPRITE_NAMES().contains(e.value));
    }
    // The count is fixed by hand: a new balloon icon means changing it too.
    EXPECT_EQ(BALLOON_ICON_SPRITE_NAMES().size(), 14u);
    EXPECT_FALSE(BALLOON_ICON_SPRITE_NAMES().contains(BALLOON_TYPE::NONE));
    // The direction's enum value is the index into the code list, so enum, list and table have to
    // keep the same order.
    for (const auto& [dir, code] : DIRECTION_CODE_HASH()) {
        EXPECT_EQ(DIRECTION_CODE_LIST[static_cast<size_t>(dir)], code);
    }
    EXPECT_EQ(SPINE_EVENT::HIGH_PRIORITY_EVENTS[1], "set_effect_invert_position");
}

}  // namespace
