// The room context's derived values, the weighted draw and the storage
// counters.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "base/util/AppRandom.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/core/Transform.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserRoomData.h"

using namespace roomtest;

namespace {

// Checks the fresh values first, then changes room and grid step by step; later expectations build
// on the earlier assignments.
TEST(RoomContextTest, DefaultsSizesAndScale) {
    RoomContext context;
    EXPECT_FLOAT_EQ(context.longPressTime, 0.5f);
    EXPECT_FLOAT_EQ(context.roomScale, 1.0f);
    EXPECT_FLOAT_EQ(context.itemPlacementLimit, 0.9f);
    context.roomSize = {6, 5, 3};
    // With a 6 x 5 x 3 room the floor has 6 * 3 = 18 cells, both walls together are 6 + 3 = 9 wide
    // and the floor size is 9 / 2 = 4.5. The middle value, 5, plays no part.
    EXPECT_EQ(context.floorCount(), 18);
    EXPECT_EQ(context.wallWidth(), 9);
    EXPECT_FLOAT_EQ(context.floorSize(), 4.5f);
    context.gridUnit.imageSize = {128, 64};
    context.SetDefaultRoomScale();
    // The divisor is floor size plus 4: 4.5 + 4 = 8.5 here and 6 + 4 = 10 for the 6 x 6 floor
    // below. Integer division would give 8 instead.
    EXPECT_FLOAT_EQ(context.roomScale, 750.0f / (64 * 8.5f));  // the half stays a half
    context.roomSize = {6, 5, 6};
    context.SetDefaultRoomScale();
    EXPECT_FLOAT_EQ(context.roomScale, 750.0f / (64 * 10));
    context.gridUnit.heightAmount = 0.5f;
    // Derive has to run after its inputs change. Half the 128 x 64 cell gives sides 64 and 32, so
    // the hypotenuse is about 71.55 and the height half of that.
    context.gridUnit.Derive();
    EXPECT_FLOAT_EQ(context.gridUnit.hypotenuse, std::sqrt(64.0f * 64 + 32 * 32));
    EXPECT_FLOAT_EQ(context.gridUnit.height, context.gridUnit.hypotenuse * 0.5f);
    EXPECT_EQ(&context.pivot(), &context.pivot());
    EXPECT_FLOAT_EQ(context.pivot().bottom.y, 0);
}

TEST(RoomContextTest, OwnerByStringAbsentIdsEqual) {
    using Id = std::optional<std::string>;
    // Two absent ids count as the same user. Present ids are compared as text, so a leading zero
    // makes them differ.
    EXPECT_TRUE(RoomContext::IsSameUser(Id{}, Id{}));
    EXPECT_FALSE(RoomContext::IsSameUser(Id{}, Id{"12"}));
    EXPECT_FALSE(RoomContext::IsSameUser(Id{"012"}, Id{"12"}));
    EXPECT_TRUE(RoomContext::IsSameUser(Id{"12"}, Id{"12"}));
}

TEST(RoomContextTest, LotteryCountsRunningSumsBelowTheDraw) {
    RoomLottery lottery;
    // An empty list answers 0 as well, so the result alone does not prove that there is an element
    // to pick.
    EXPECT_EQ(lottery.Execute({}), 0);
    EXPECT_EQ(lottery.Execute({0, 0, 0}), 0);
    EXPECT_EQ(lottery.zones(), (std::vector<int>{0, 0, 0}));
    // A fixed seed keeps the counts the same from run to run.
    AppRandom::InitState(3);
    int counts[2] = {0, 0};
    for (int i = 0; i < 500; ++i) ++counts[lottery.Execute({1, 1})];
    EXPECT_EQ(counts[0], 500);  // a is 0 or 1, never above the first sum
    int five[2] = {0, 0};
    // The running sums are 0 and 5 and the draw is 0 to 4. A draw of 0 has no sum below it and
    // picks index 0; 1 to 4 have one and pick index 1. That is a fifth of 5000, or 1000, against
    // 4000.
    for (int i = 0; i < 5000; ++i) ++five[lottery.Execute({0, 5})];
    EXPECT_NEAR(five[0], 1000, 150);  // only a = 0
    EXPECT_NEAR(five[1], 4000, 150);
    EXPECT_EQ(lottery.zones(), (std::vector<int>{0, 5}));
}

TEST(RoomContextTest, StorageCountersCountStoredItemsOnly) {
    RoomContext context;
    UserRoomItemData stored("sofa"), unsaleable("trophy"), placed("sofa"), unknown("lost");
    placed.Entry();
    auto sofa = std::make_shared<MstRoomItemData>();
    auto trophy = std::make_shared<MstRoomItemData>();
    trophy->is_unsaleable = true;
    // A stale value, to show that the update counts afresh instead of adding to it.
    context.storageCount = 9;
    context.UpdateUserRoomItemInfo({&stored, &unsaleable, &placed, &unknown},
                                   [&](const UserRoomItemData& item) -> std::shared_ptr<MstRoomItemData> {
                                       if (item.room_item_id() == "sofa") return sofa;
                                       if (item.room_item_id() == "trophy") return trophy;
                                       return nullptr;
                                   });
    // The stored sofa and the trophy count. The placed sofa does not, though it shares its id, and
    // neither does the item without master data. The trophy is also the one unsaleable item.
    EXPECT_EQ(context.storageCount, 2);
    EXPECT_EQ(context.storageUnSalesItemCount, 1);
}

TEST(RoomContextTest, RoomOffsetUndoesPanAndZoom) {
    RoomContext context;
    Engine engine;
    SceneObject* view = SceneObject::Create("RoomViewOffset");
    view->transform()->SetLocalPosition({100, 50, 0});
    view->transform()->SetLocalScale({2, 2, 1});
    context.roomViewOffset = view->transform();
    // Takes off the pan, then divides by the zoom: (140 - 100) / 2 = 20 and (90 - 50) / 2 = 20.
    const Vector2 room = context.ApplyRoomOffset({140, 90});
    EXPECT_FLOAT_EQ(room.x, 20);
    EXPECT_FLOAT_EQ(room.y, 20);
    view->Destroy();
}

}  // namespace
