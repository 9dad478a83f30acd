// Floor and wall cells: positions and names, the display pass, the linked
// contents and what they make of a cell, the stacking height of one cell and
// the action points.

#include <gtest/gtest.h>

#include <map>

#include "RoomFixture.h"
#include "base/util/AppRandom.h"

using namespace roomtest;

namespace {

// The expected centres follow one rule on this 6 by 4 floor: a step in x moves the centre by (64,
// 32), a step in z by (-64, 32), starting from (-64, -128) at cell (0, 0). Cell x 3, z 2 therefore
// lies at -64 + 192 - 128 = 0 and -128 + 96 + 64 = 32.
TEST(RoomGridFloorTest, CentresAndNamesOfCells) {
    Room room(6, 4, 5);
    struct Case {
        int x, z;
        float px, py;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, -64, -128, "000_GridFloor_z00_x00"}, {5, 3, 64, 128, "023_GridFloor_z03_x05"},
        {5, 0, 256, 32, "005_GridFloor_z00_x05"},   {0, 3, -256, -32, "018_GridFloor_z03_x00"},
        {3, 2, 0, 32, "015_GridFloor_z02_x03"},
    };
    for (const auto& c : cases) {
        // The floor's GetGrid takes z before x, while the wall's takes the column before the row.
        // Swapped arguments still compile and pick another cell.
        auto* cell = room.floor.GetGrid(c.z, c.x);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->GetCenter().x, c.px) << c.name;
        EXPECT_FLOAT_EQ(cell->GetCenter().y, c.py) << c.name;
        EXPECT_EQ(cell->name, c.name);
        // Cells are numbered row by row: x 3, z 2 gives 3 + 2 * 6 = 15, which is also the prefix
        // of the cell's name.
        EXPECT_EQ(cell->index, c.x + c.z * 6);
    }
    auto* corner = room.floor.GetGrid(0, 0);
    EXPECT_EQ(corner->down(), nullptr);
    EXPECT_EQ(corner->left(), nullptr);
    // up() leads to z + 1 and right() to x + 1. Past the edge a neighbour is null, so a walk over
    // the cells has to test for it.
    EXPECT_EQ(corner->up(), room.floor.GetGrid(1, 0));
    EXPECT_EQ(corner->right(), room.floor.GetGrid(0, 1));
    // The tips of the diamond lie 32 above and 64 beside the centre: -128 + 32 = -96 and -64 - 64
    // = -128.
    EXPECT_FLOAT_EQ(corner->GetTop().y, -96);
    EXPECT_FLOAT_EQ(corner->GetLeft().x, -128);
}

// Columns 0 to 5 belong to the left wall and 6 to 9 to the right one; with 5 rows each that makes
// 50 cells. Numbering climbs a column before it moves on: column 7, row 1 is 7 * 5 + 1 = 36.
TEST(RoomGridWallTest, ColumnsStandOnTheBackEdgesMirroredOnTheRight) {
    Room room(6, 4, 5);
    const float H = room.context.gridUnit.height;
    auto* w = room.wall.GetGrid(7, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "036_GridWall_y01_x07");
    EXPECT_EQ(w->cell, (RoomAxis{7, 1, 1}));
    EXPECT_FALSE(w->isLeft);
    EXPECT_FLOAT_EQ(w->directorScale.x, -1);
    EXPECT_EQ(w->baseGridFloor, room.floor.GetGrid(2, 5));  // column X + 1 on (X - 1, Z - 2)

    // The back corner carries two columns, one on each wall.
    auto* left = room.wall.GetGrid(5, 0);
    auto* right = room.wall.GetGrid(6, 0);
    EXPECT_EQ(left->baseGridFloor, room.floor.GetGrid(3, 5));
    EXPECT_EQ(right->baseGridFloor, room.floor.GetGrid(3, 5));
    EXPECT_TRUE(left->isLeft);
    EXPECT_FALSE(right->isLeft);
    const Vector3 base = room.floor.GetGrid(3, 5)->GetCenter();
    // A column stands on the middle of a back edge of its floor cell, 32 beside and 16 above that
    // cell's centre. Half a wall cell more reaches the wall cell's centre, so the rise is 16 + H /
    // 2 = (H + 32) / 2, and row 1 adds one full H.
    EXPECT_FLOAT_EQ(left->GetCenter().x, base.x - 32);
    EXPECT_FLOAT_EQ(right->GetCenter().x, base.x + 32);
    EXPECT_FLOAT_EQ(left->GetCenter().y, base.y + (H + 32) / 2);
    EXPECT_FLOAT_EQ(w->GetCenter().y, room.floor.GetGrid(2, 5)->GetCenter().y + (H + 32) / 2 + H);
    EXPECT_EQ(room.wall.cells().size(), 50u);
    // Wall cells rise toward the back corner.
    EXPECT_GT(left->GetRightTop().y, left->GetLeftTop().y);
    EXPECT_GT(right->GetLeftTop().y, right->GetRightTop().y);
}

TEST(RoomGridFloorTest, ApplyShowsOnceThenRests) {
    Room room(2, 2, 3);
    auto* cell = room.floor.GetGrid(0, 0);
    auto& front = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 0, 0), 1);
    front.SetDrawOrder(120);
    cell->SetHighlight(front, room.context.gridColor.reject);
    cell->Apply();
    EXPECT_TRUE(cell->isShown);
    EXPECT_EQ(cell->activeRenderer, 1);
    EXPECT_TRUE(cell->rendererList[1].enabled);
    EXPECT_FALSE(cell->rendererList[0].enabled);
    // The mark is drawn one step behind the item it belongs to, 120 - 1 = 119, and the depth
    // follows from that order: -119 / 10 = -11.9.
    EXPECT_EQ(cell->rendererList[1].sortingOrder, 119);
    EXPECT_EQ(cell->rendererList[1].color, room.context.gridColor.reject);
    EXPECT_FLOAT_EQ(cell->localPosition.z, -11.9f);
    // The pass reset the cell: without new marks the next pass hides it.
    EXPECT_FALSE(cell->isActive);
    EXPECT_EQ(cell->drawOrder, 100);
    cell->Apply();
    EXPECT_FALSE(cell->isShown);
}

TEST(RoomGridFloorTest, FlatItemsAndCharactersLeaveACellEmpty) {
    Room room(3, 3, 5);
    auto* cell = room.floor.GetGrid(1, 1);
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(1, 1, 1, 1), 0);
    auto* chara = room.Place(CT::AVATAR, RT::NONE, Rect(1, 1, 1, 1), 2);
    EXPECT_TRUE(cell->IsEmpty());
    EXPECT_TRUE(cell->IsThrough(*chara));
    EXPECT_EQ(cell->size.y, 0);
    // IsAvatar leaves out the content passed to it, so a character does not get in its own way;
    // null leaves out nobody. A walking character is not counted either, which is why the later
    // check with another character fails.
    EXPECT_TRUE(cell->IsAvatar(nullptr));
    EXPECT_FALSE(cell->IsAvatar(chara));
    chara->walking = true;
    auto& other = room.Add(CT::AVATAR, RT::NONE, Rect(0, 0, 0, 0), 2);
    EXPECT_FALSE(cell->IsAvatar(&other));

    auto* table = room.Place(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(1, 1, 1, 1), 1);
    // Only the table raises the cell's height: the flat item has size 0, and the character's size
    // of 2 is not counted.
    EXPECT_EQ(cell->size.y, 1);
    EXPECT_FALSE(cell->IsEmpty());
    EXPECT_FALSE(cell->IsThrough(*chara));
    EXPECT_EQ(cell->topContent(), table);
    // Something resting at or above a character's top leaves the way free.
    EXPECT_TRUE(cell->IsThrough(0));
    room.floor.Detach(table);
    EXPECT_EQ(cell->size.y, 0);
    EXPECT_TRUE(cell->IsEmpty());
}

TEST(RoomGridFloorTest, ProperHeightOfOneCell) {
    struct Piece {
        RT ride;
        int height;
        int sizeY;
    };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        int from, height, want;
        int under;
    };
    // GetProperHeight finds the lowest height at which an item of the given height fits below the
    // ceiling of 5, or -1. On a table with its top at 1, height 5 would end at 6 and is refused.
    // In "gap too small" only 1 to 2 is free under the second piece, so the search goes on to that
    // piece's top at 3, where 3 + 2 = 5 just fits.
    const Case cases[] = {
        {"empty cell", {}, 0, 1, 0, -1},
        {"on a table", {{RT::PARTNER, 0, 1}}, 0, 1, 1, 0},
        {"below the ceiling", {{RT::PARTNER, 0, 1}}, 0, 5, -1, -1},
        {"under a raised shelf", {{RT::PARTNER, 2, 1}}, 0, 2, 0, -1},
        {"gap between two", {{RT::PARTNER, 0, 1}, {RT::PARTNER, 3, 1}}, 0, 2, 1, 0},
        {"gap too small", {{RT::PARTNER, 0, 1}, {RT::PARTNER, 2, 1}}, 0, 2, 3, 1},
        {"on a rug", {{RT::NONE, 0, 0}}, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        Room room(2, 2, 5);
        std::vector<TestContent*> placed;
        for (const auto& p : c.pieces) {
            placed.push_back(room.Place(CT::FURNITURE_FLOOR, p.ride, Rect(0, 0, 0, 0), p.sizeY, p.height));
        }
        // This receives the content the item would rest on, a flat rug included. It is null on the
        // bare floor and when nothing fits.
        RoomContentBase* under = nullptr;
        EXPECT_EQ(room.floor.GetGrid(0, 0)->GetProperHeight(c.from, c.height, under), c.want) << c.what;
        EXPECT_EQ(under, c.under < 0 ? nullptr : placed[static_cast<size_t>(c.under)]) << c.what;
    }
}

// A link alone does not fill a wall cell: the floor item is attached to the same cell first and
// leaves it empty, and only the border item changes the answer.
TEST(RoomGridWallTest, EmptyUnlessAWallKindHangsThere) {
    Room room(3, 3, 4);
    auto* w = room.wall.GetGrid(1, 1);
    EXPECT_TRUE(w->IsEmpty());
    w->AttachContent(&room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 0, 0), 1));
    EXPECT_TRUE(w->IsEmpty());
    w->AttachContent(&room.Add(CT::FURNITURE_BORDER, RT::NONE, Rect(0, 0, 0, 0), 1));
    EXPECT_FALSE(w->IsEmpty());
}

TEST(RoomGridTest, ActionPointsAreDrawnAmongFreeOnesEvenly) {
    Room room(2, 2, 3);
    auto* cell = room.floor.GetGrid(0, 0);
    EXPECT_EQ(cell->GetActionPoint(), nullptr);
    RoomActionPoint a(&room.context, nullptr), b(&room.context, nullptr), c(&room.context, nullptr);
    // This point is in use from the start, so the draw is left with the other two although all
    // three are valid and linked.
    a.isUsing = true;
    for (auto* p : {&a, &b, &c}) {
        p->isValid = true;
        cell->AddActionPoint(p);
    }
    // A repeated add must not create a second entry, which would double this point's chance and
    // spoil the even split below.
    cell->AddActionPoint(&b);
    EXPECT_EQ(cell->actionPoints().size(), 3u);
    AppRandom::InitState(7);
    std::map<RoomActionPoint*, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[cell->GetActionPoint()];
    EXPECT_EQ(seen.count(&a), 0u);
    // For 2000 even draws between two points the standard deviation is about 22, so a margin of
    // 120 tolerates chance but not a skewed draw.
    EXPECT_NEAR(seen[&b], 1000, 120);
    EXPECT_NEAR(seen[&c], 1000, 120);
    b.isUsing = c.isUsing = true;
    EXPECT_EQ(cell->GetActionPoint(), nullptr);
    // Being in use does not make a point invalid for its cell. The stranger fails although its own
    // flag is set, because it was not added to this cell.
    EXPECT_TRUE(cell->IsValidActionPoint(&b));
    RoomActionPoint stranger(&room.context, nullptr);
    stranger.isValid = true;
    EXPECT_FALSE(cell->IsValidActionPoint(&stranger));
    stranger.SetGrid(cell);
    EXPECT_EQ(stranger.accuratePos, cell->GetCenter());
}

}  // namespace
