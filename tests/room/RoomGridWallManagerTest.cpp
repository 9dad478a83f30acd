// The wall strip: its footprint clipping and adjusting, outlines, linking
// and the end-of-frame display.

#include <gtest/gtest.h>

#include "RoomFixture.h"

using namespace roomtest;

namespace {

// Rectangles read left, right, top, bottom, with both ends included. Columns 0 to 5 form the left
// wall here, so columns 4 to 7 give two cells on each side of the corner.
TEST(RoomGridWallManagerTest, DeploymentRunsAcrossTheBackCorner) {
    Room room(6, 4, 5);
    const auto& cells = room.wall.Deployment({4, 7, 1, 1});
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells[0]->isLeft);
    EXPECT_TRUE(cells[1]->isLeft);
    EXPECT_FALSE(cells[2]->isLeft);
    EXPECT_FALSE(cells[3]->isLeft);
    // Whatever lies outside the strip is cut off: columns -3 to 1 become 0 to 1 and rows -2 to 9
    // become 0 to 4, leaving 2 * 5 = 10 cells.
    EXPECT_EQ(room.wall.Deployment({-3, 1, 9, -2}).size(), 10u);

    struct Case {
        RoomAxis center;
        RoomRect rect;
        int wantX, wantY;
    };
    // The centre moves by as much as the rectangle sticks out past columns 0 to 9 or rows 0 to 4.
    // A top row of 5 is one too high, so centre row 4 becomes 3. Crossing the corner, as columns 5
    // to 6 do, causes no shift.
    const Case cases[] = {
        {{3, 4, 4}, {2, 4, 5, 3}, 3, 3},   // top row at Y: one row down
        {{0, 0, 0}, {-1, 1, 0, 0}, 1, 0},  // over the left end
        {{9, 1, 1}, {8, 10, 1, 1}, 8, 1},  // over the right end
        {{5, 2, 2}, {5, 6, 2, 2}, 5, 2},
    };
    for (const auto& c : cases) {
        auto* cell = room.wall.AdjustWallByRect(c.center, c.rect);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cell.x, c.wantX);
        EXPECT_EQ(cell->cell.y, c.wantY);
    }
}

TEST(RoomGridWallManagerTest, OutlinesAreStrictAndTheSharedEdgeIsOutside) {
    Room room(6, 4, 5);
    auto centre = [](RoomGridWall* w) { return Vector2(w->GetCenter().x, w->GetCenter().y); };
    EXPECT_TRUE(room.wall.IsInsideOfRoomWall(centre(room.wall.GetGrid(2, 2))));
    EXPECT_TRUE(room.wall.IsInsideOfRoomWall(centre(room.wall.GetGrid(8, 3))));
    // The two walls meet on the vertical line over the back corner cell.
    const float cornerX = room.floor.GetTop()->GetCenter().x;
    const float midY = room.wall.GetGrid(5, 2)->GetCenter().y;
    EXPECT_FALSE(room.wall.IsInsideOfRoomWall(Vector2(cornerX, midY)));
    EXPECT_TRUE(room.wall.IsInsideOfRoomWall(Vector2(cornerX - 1, midY)));
    EXPECT_TRUE(room.wall.IsInsideOfRoomWall(Vector2(cornerX + 1, midY)));
    // A point far below both walls yields null rather than the closest cell, so the result has to
    // be tested before use.
    EXPECT_EQ(room.wall.GetNearGrid(Vector2(0, -1000), true), nullptr);
    EXPECT_EQ(room.wall.GetNearGrid(centre(room.wall.GetGrid(8, 3)), true), room.wall.GetGrid(8, 3));
    EXPECT_EQ(room.wall.GetRSideRightTop(), room.wall.GetGrid(9, 4));
    EXPECT_EQ(room.wall.GetLSideRightBottom(), room.wall.GetGrid(5, 0));
}

TEST(RoomGridWallManagerTest, AttachLinksWithoutDrawOrderOrCount) {
    Room room(4, 4, 4);
    // Columns 3 to 4 straddle the corner of this room of width 4, so a single attach has to link
    // cells on both walls.
    auto& picture = room.Add(CT::FURNITURE_WALL, RT::NONE, Rect(3, 4, 2, 1), 2);
    room.wall.AttachToWall(&picture);
    EXPECT_FALSE(room.wall.GetGrid(4, 2)->IsEmpty());
    EXPECT_TRUE(room.wall.GetGrid(5, 2)->IsEmpty());
    // Neither the shared sorting list nor the floor's count of used cells tells whether something
    // hangs on the wall; only the wall cells' own links do.
    EXPECT_TRUE(room.drawOrder.layer(RoomContentDrawOrder::LAYER_TYPE::NORMAL).sortingList.empty());
    EXPECT_EQ(room.floor.useGridCount(), 0);
    // The only empty cells left are the others: a random empty cell is never
    // under the picture.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(room.wall.GetEmptyGrid()->linkContents().empty());
    room.wall.DetachToWall(&picture);
    EXPECT_TRUE(room.wall.GetGrid(4, 2)->IsEmpty());
}

// With a height of 0 the lookups answer null or false, so callers must expect a wall without
// cells.
TEST(RoomGridWallManagerTest, NoRowsNoCells) {
    Room room(3, 3, 0);
    EXPECT_TRUE(room.wall.cells().empty());
    EXPECT_EQ(room.wall.GetGrid(0, 0), nullptr);
    EXPECT_EQ(room.wall.GetEmptyGrid(), nullptr);
    EXPECT_FALSE(room.wall.IsInsideOfRoomWall(Vector2(0, 0)));
}

// After switching on, the first LateUpdate still shows nothing and the second shows all 4 columns
// * 2 rows = 8 cells. Switching off already takes effect at the next LateUpdate.
TEST(RoomGridWallManagerTest, DisplayRebuildsAtTheSecondEndStep) {
    Room room(2, 2, 2);
    auto shown = [&room] {
        int n = 0;
        for (const auto& c : room.wall.cells()) n += c->isShown ? 1 : 0;
        return n;
    };
    room.wall.LateUpdate();
    EXPECT_EQ(shown(), 0);
    room.wall.SetActive(true);
    room.wall.LateUpdate();
    EXPECT_EQ(shown(), 0);
    room.wall.LateUpdate();
    EXPECT_EQ(shown(), 8);
    room.wall.SetActive(false);
    room.wall.LateUpdate();
    EXPECT_EQ(shown(), 0);
}

}  // namespace
