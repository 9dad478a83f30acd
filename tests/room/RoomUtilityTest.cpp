// Footprints, their turning and mirroring, rectangle and point tests, and
// the kind and stacking tests of room contents.

#include <gtest/gtest.h>

#include "RoomFixture.h"

using namespace roomtest;

namespace {

// Fields run left, right, top, bottom, and Set takes its arguments in that order. Both pairs come
// in reversed here: 5, 3 becomes left 3 and right 5, while 2, 6 becomes top 6 and bottom 2.
TEST(RoomRectTest, SetNormalisesEitherOrder) {
    RoomRect r;
    r.Set(5, 3, 2, 6);
    EXPECT_EQ(r, (RoomRect{3, 5, 6, 2}));
}

// The expected offsets equal (size - 1) / 2 per axis in integer division: 3 gives 1, 2 gives 0, 4
// gives 1, 5 gives 2. An empty size gives 0 rather than a negative offset. Wall and border items
// keep a zero offset even at 3 x 3, so their position is the corner of the footprint and not its
// middle.
TEST(RoomUtilityTest, OffsetStandsOnTheMiddleOrLowerCell) {
    struct Case {
        RoomSize size;
        CT type;
        RoomAxis want;
    };
    const Case cases[] = {
        {{3, 1, 2}, CT::FURNITURE_FLOOR, {1, 0, 0}}, {{2, 1, 2}, CT::FURNITURE_FLOOR, {0, 0, 0}},
        {{4, 1, 5}, CT::FURNITURE_GROUP, {1, 0, 2}}, {{0, 0, 0}, CT::FURNITURE_FLOOR, {0, 0, 0}},
        {{3, 1, 3}, CT::FURNITURE_WALL, {0, 0, 0}},  {{3, 1, 3}, CT::FURNITURE_BORDER, {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(RoomUtility::CalculateRoomItemOffset(c.size, c.type), c.want);
}

TEST(RoomUtilityTest, FloorFootprintCreatedTurnedAndMirrored) {
    RoomContext context;
    TestContent item(&context, CT::FURNITURE_FLOOR, RT::NONE, {3, 1, 2}, {});
    // The offset (1, 0, 0) has to be in place before the footprint is made: it puts the left edge
    // at 4 - 1 = 3, so the three cells span x 3 to 5 and the two rows z 5 to 6.
    item.offset = RoomUtility::CalculateRoomItemOffset(item.size, item.contentType());
    const RoomAxis at{4, 0, 5};

    RoomRect r;
    RoomUtility::CreateRect(r, item, at);
    EXPECT_EQ(r, (RoomRect{3, 5, 6, 5}));

    // Quarter turns counter-clockwise about the item's cell; the cell stays
    // inside the footprint each time and four turns come back.
    const RoomRect want[] = {{3, 5, 6, 5}, {3, 4, 6, 4}, {3, 5, 5, 4}, {4, 5, 6, 4}};
    // Each pass starts again from the unturned r, because the turn count comes from the item's
    // rotation. Turning a rectangle that is already turned would add the turns up. For one turn,
    // (x, z) about the cell becomes (-z, x): x -1..1 and z 0..1 turn into x -1..0 and z -1..1,
    // which is left 3, right 4, top 6, bottom 4.
    for (int turn = 0; turn < 4; ++turn) {
        item.SetRotation(turn);
        RoomRect t = r;
        RoomUtility::RotateRect(t, item, at, false);
        EXPECT_EQ(t, want[turn]) << "turn " << turn;
        EXPECT_TRUE(t.left <= 4 && 4 <= t.right && t.bottom <= 5 && 5 <= t.top);
    }

    // Mirroring swaps the x and z distances from the item's cell, again starting from the unturned
    // r. At rotation 1 the result is x 4 to 5 and z 4 to 6; at rotation 0 the rectangle is left as
    // it is.
    item.SetRotation(1);
    RoomRect m = r;
    RoomUtility::InvertRect(m, item, at);
    EXPECT_EQ(m, (RoomRect{4, 5, 6, 4}));
    item.SetRotation(0);
    m = r;
    RoomUtility::InvertRect(m, item, at);
    EXPECT_EQ(m, r);
    // The same swap for a single cell: (5, 0, 5) lies one step along x from the item, so it lands
    // one step along z, at (4, 0, 6).
    EXPECT_EQ(RoomUtility::OffsetInvert(at, {5, 0, 5}), (RoomAxis{4, 0, 6}));
}

// Edges are inclusive cell numbers, so a rectangle with left equal to right is one cell wide, and
// sharing a single cell already counts as overlap. A rectangle also contains itself.
TEST(RoomUtilityTest, RectanglesOverlapAndContain) {
    const RoomRect a{0, 1, 1, 0};
    EXPECT_TRUE(RoomUtility::IsOverlapRect(a, {1, 2, 2, 1}));   // one shared corner cell
    EXPECT_FALSE(RoomUtility::IsOverlapRect(a, {2, 3, 3, 2}));  // one cell apart
    EXPECT_TRUE(RoomUtility::IsContainRect({1, 1, 1, 1}, a));
    EXPECT_TRUE(RoomUtility::IsContainRect(a, a));
    // The right edge 2 passes a's right edge 1, so one cell sticking out is enough to refuse.
    EXPECT_FALSE(RoomUtility::IsContainRect({1, 2, 1, 1}, a));
    RoomRect m = a;
    // The merge writes into its first argument, hence the copy of a. It keeps the outermost edge
    // on each side: left -1 and top 4 from the new rectangle, right 1 and bottom 0 from a.
    RoomUtility::MergeContentsRect(m, {-1, 0, 4, 1});
    EXPECT_EQ(m, (RoomRect{-1, 1, 4, 0}));
}

TEST(RoomUtilityTest, InsideQuadrilateralIsStrict) {
    // A diamond given top, right, bottom, left: clockwise with y up.
    const Vector2 top{0, 2}, right{2, 0}, bottom{0, -2}, left{-2, 0};
    EXPECT_TRUE(RoomUtility::IsInsideRect(top, right, bottom, left, {0, 0}));
    EXPECT_FALSE(RoomUtility::IsInsideRect(top, right, bottom, left, {1, 1}));  // on an edge
    EXPECT_FALSE(RoomUtility::IsInsideRect(top, right, bottom, left, top));
    EXPECT_FALSE(RoomUtility::IsInsideRect(top, right, bottom, left, {3, 0}));
}

// The kinds overlap: a border counts as floor and wall furniture at once, a group and a spine item
// count as floor furniture, and a floor plane is no furniture at all. Code that branches on these
// tests must ask for the border before floor or wall if it treats borders differently.
TEST(RoomUtilityTest, KindAndStackingTests) {
    struct Case {
        CT type;
        bool furniture, floor, wall, border, avatar, spine;
    };
    const Case cases[] = {
        {CT::NONE, false, false, false, false, false, false},
        {CT::PLANE_FLOOR, false, false, false, false, false, false},
        {CT::FURNITURE_FLOOR, true, true, false, false, false, false},
        {CT::FURNITURE_WALL, true, false, true, false, false, false},
        {CT::FURNITURE_GROUP, true, true, false, false, false, false},
        {CT::FURNITURE_BORDER, true, true, true, true, false, false},
        {CT::FURNITURE_FLOOR_SPINE, true, true, false, false, false, true},
        {CT::AVATAR, false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomUtility::IsFurniture(c.type), c.furniture);
        EXPECT_EQ(RoomUtility::IsFurnitureFloor(c.type), c.floor);
        EXPECT_EQ(RoomUtility::IsFurnitureWall(c.type), c.wall);
        EXPECT_EQ(RoomUtility::IsFurnitureBorder(c.type), c.border);
        EXPECT_EQ(RoomUtility::IsAvatar(c.type), c.avatar);
        EXPECT_EQ(RoomUtility::UseSpine(c.type), c.spine);
    }
    // The cast picks the overload taking a content pointer, which answers false for null.
    EXPECT_FALSE(RoomUtility::IsFurniture(static_cast<const RoomContentBase*>(nullptr)));

    RoomContext context;
    struct Ride {
        CT type;
        RT ride;
        int height;
        bool self, partner;
    };
    const Ride rides[] = {
        {CT::FURNITURE_BORDER, RT::NONE, 0, false, false},  // flat border
        {CT::FURNITURE_BORDER, RT::NONE, 1, true, false},   {CT::FURNITURE_FLOOR, RT::SELF, 1, true, false},
        {CT::FURNITURE_FLOOR, RT::SELF, 0, false, false},   {CT::FURNITURE_FLOOR, RT::BOTH, 2, true, true},
        {CT::FURNITURE_FLOOR, RT::PARTNER, 1, false, true}, {CT::FURNITURE_FLOOR, RT::NONE, 1, false, false},
    };
    // The height goes in as the middle part of the size. A border needs only a height above 0 to
    // carry something, whatever its ride type, while a floor item needs both a height and SELF or
    // BOTH.
    for (const auto& r : rides) {
        TestContent c(&context, r.type, r.ride, {1, r.height, 1}, {});
        EXPECT_EQ(RoomUtility::IsRideSelf(&c), r.self);
        EXPECT_EQ(RoomUtility::IsRidePartner(&c), r.partner);
    }
    EXPECT_FALSE(RoomUtility::IsRideSelf(nullptr));
}

// The rug covers x 1 to 2 and z 0 to 1, four cells, and the picture two cells side by side. The
// avatar has a rectangle of one cell but still yields no grids.
TEST(RoomUtilityTest, GridsUnderFootprintByKind) {
    Room room(6, 4, 5);
    auto& rug = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(1, 2, 1, 0), 0);
    auto& picture = room.Add(CT::FURNITURE_WALL, RT::NONE, Rect(5, 6, 1, 1), 1);
    auto& chara = room.Add(CT::AVATAR, RT::NONE, Rect(0, 0, 0, 0), 2);
    EXPECT_EQ(rug.GetGridsFromRect(false).size(), 4u);
    EXPECT_EQ(picture.GetGridsFromRect(false).size(), 2u);
    EXPECT_TRUE(chara.GetGridsFromRect(false).empty());

    // The list form adds each cell once.
    auto& rug2 = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(2, 3, 0, 0), 0);
    // rug2 covers x 2 to 3 at z 0 and shares cell (2, 0) with the rug, so 4 + 2 - 1 = 5.
    std::vector<RoomGridBase*> cells;
    RoomUtility::GetGridsFromRect(cells, room.context, {&rug, &rug2}, false);
    EXPECT_EQ(cells.size(), 5u);
}

TEST(RoomUtilityTest, HeightsDepthAndGridEquality) {
    Room room(3, 3, 5);
    auto* table = room.Place(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(0, 0, 0, 0), 1);
    auto* vase = room.Place(CT::FURNITURE_FLOOR, RT::SELF, Rect(0, 0, 0, 0), 2, 1);
    // The vase of height 2 stands on the table of height 1, which makes 3. The relation tree,
    // rooted at the table and filled by the floor, must arrive at the same sum.
    EXPECT_EQ(RoomUtility::CalculateContentsHeight({table, vase}), 3);
    RoomFurnitureRelationNode tree(table);
    room.floor.CreateRelationTree(tree);
    EXPECT_EQ(RoomUtility::CalculateRelationHeight(tree), 3);
    EXPECT_FLOAT_EQ(RoomUtility::DrawOrderToDepth(105), -10.5f);
    // Cells are numbered along a row first: in a floor 3 wide, index 4 is 1 * 3 + 1, the cell (1,
    // 1).
    EXPECT_TRUE(RoomUtility::EqualsGrid(room.floor.GetGrid(4), room.floor.GetGrid(1, 1)));
    EXPECT_FALSE(RoomUtility::EqualsGrid(room.floor.GetGrid(4), nullptr));
}

}  // namespace
