// The floor grid: placement limit, placement heights, footprint clipping
// and adjusting, nearest cells, the end-of-frame display, routes, stacks.

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <optional>
#include <random>

#include "RoomFixture.h"

using namespace roomtest;

namespace {

// Takes the place of the furniture manager in the room's context and tells the floor which piece
// is selected. A null item means that nothing is.
struct Selection : IRoomFurnitureSelection {
    RoomContentBase* item = nullptr;
    RoomContentBase* selectedItem() const override { return item; }
};
// Takes the place of the main menu; the floor asks it whether the clipping mode is on.
struct Modes : IRoomMenuModes {
    bool clipping = false;
    bool isClippingMode() const override { return clipping; }
};

// The expected numbers are nine tenths of the cells. The halves show the rounding: 25 cells give
// 22.5 and so 22, 35 give 31.5 and so 32, and 15 give 13.5 and so 14. Rounding halves up would
// turn the first of these into 23.
TEST(RoomGridFloorManagerTest, PlacementLimitRoundsHalvesToEven) {
    struct Case {
        int x, z;
        int want;
    };
    const Case cases[] = {{6, 6, 32}, {5, 5, 22}, {5, 7, 32}, {1, 1, 1}, {10, 10, 90}, {3, 5, 14}};
    for (const auto& c : cases) {
        Room room(c.x, c.z, 4);
        EXPECT_EQ(room.floor.useGridLimit(), c.want) << c.x << " x " << c.z;
    }
}

TEST(RoomGridFloorManagerTest, UseCountIgnoresFlatItems) {
    Room room(6, 6, 5);
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 5, 5, 0), 0);  // a rug over the whole floor
    EXPECT_EQ(room.floor.useGridCount(), 0);
    // A Rect is given as left, right, top, bottom. This one covers x 1 to 2 and z 1 to 3, six
    // cells. They count although the rug lies under them, because the bed has a height and the rug
    // has none.
    auto* bed = room.Place(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(1, 2, 3, 1), 1);
    EXPECT_EQ(room.floor.useGridCount(), 6);
    room.floor.Detach(bed);
    EXPECT_EQ(room.floor.useGridCount(), 0);
}

// GetProperHeight gives the level at which an item can stand on its whole footprint, or -1 if
// there is none. Support must be there under every cell: a rider that covers one cell of the table
// and one beside it gets -1.
TEST(RoomGridFloorManagerTest, ProperHeightOfAFootprint) {
    // Base pieces of a 4 x 4 room of height 5, then the item placed over them.
    struct Base {
        RT ride;
        RoomRect rect;
        int sizeY;
        int height;
    };
    struct Case {
        const char* what;
        std::vector<Base> bases;
        CT type;
        RT ride;
        RoomRect rect;
        int sizeY;
        int want;
    };
    // Covers x 1 to 2 and z 1 to 2, the middle of the room, so a footprint reaching x = 3 hangs
    // over its edge.
    const RoomRect table{1, 2, 2, 1};
    // Some of the sums: a vase 5 high on a table top at 1 would reach 6 in a room of 5, so it is
    // refused. A piece 2 high fits under a shelf raised to 2 and gets 0. In the last case the
    // floor piece ends at 1 and the one on it at 2, and the rider goes to the higher top.
    const Case cases[] = {
        {"vase on a table", {{RT::PARTNER, table, 1, 0}}, CT::FURNITURE_FLOOR, RT::SELF, {1, 1, 1, 1}, 1, 1},
        {"vase hanging over", {{RT::PARTNER, table, 1, 0}}, CT::FURNITURE_FLOOR, RT::SELF, {2, 3, 1, 1}, 1, -1},
        {"chair on a table", {{RT::PARTNER, table, 1, 0}}, CT::FURNITURE_FLOOR, RT::NONE, {1, 1, 1, 1}, 1, -1},
        {"rug on a rug", {{RT::NONE, table, 0, 0}}, CT::FURNITURE_FLOOR, RT::NONE, {1, 1, 1, 1}, 0, -1},
        {"rug under a table", {{RT::PARTNER, table, 1, 0}}, CT::FURNITURE_FLOOR, RT::NONE, {1, 1, 1, 1}, 0, 0},
        {"under a raised shelf", {{RT::PARTNER, table, 1, 2}}, CT::FURNITURE_FLOOR, RT::NONE, {1, 2, 1, 1}, 2, 0},
        {"rider under a raised shelf", {{RT::PARTNER, table, 1, 2}}, CT::FURNITURE_FLOOR, RT::SELF, {1, 1, 1, 1}, 2, 0},
        {"over the ceiling", {{RT::PARTNER, table, 1, 0}}, CT::FURNITURE_FLOOR, RT::SELF, {1, 1, 1, 1}, 5, -1},
        {"on a non-partner", {{RT::NONE, table, 1, 0}}, CT::FURNITURE_FLOOR, RT::SELF, {1, 1, 1, 1}, 1, -1},
        {"border over anything", {{RT::NONE, table, 1, 0}}, CT::FURNITURE_BORDER, RT::NONE, {2, 3, 2, 2}, 1, 1},
        {"on the bare floor", {}, CT::FURNITURE_FLOOR, RT::NONE, {0, 3, 3, 0}, 2, 0},
        {"on a rug", {{RT::NONE, table, 0, 0}}, CT::FURNITURE_FLOOR, RT::SELF, {1, 1, 1, 1}, 1, 0},
        {"highest acceptable top",
         {{RT::PARTNER, {0, 3, 3, 0}, 1, 0}, {RT::BOTH, table, 1, 1}},
         CT::FURNITURE_FLOOR,
         RT::SELF,
         {1, 2, 2, 1},
         1,
         2},
    };
    for (const auto& c : cases) {
        Room room(4, 4, 5);
        for (const auto& b : c.bases) room.Place(CT::FURNITURE_FLOOR, b.ride, b.rect, b.sizeY, b.height);
        // The item is added to the room without being placed on the floor, so it cannot be in its
        // own way when the height is searched.
        auto& item = room.Add(c.type, c.ride, c.rect, c.sizeY);
        EXPECT_EQ(room.floor.GetProperHeight(item), c.want) << c.what;
    }
}

TEST(RoomGridFloorManagerTest, DeploymentClipsAndAdjustBringsBack) {
    Room room(6, 4, 5);
    // The footprint runs over x -1 to 1 and z 0 to 1. The column at x = -1 is cut off and four
    // cells remain, listed along x first and then by z. A footprint wholly outside gives an empty
    // list.
    const auto& cells = room.floor.Deployment({-1, 1, 1, 0});
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->cell, (RoomAxis{0, 0, 0}));
    EXPECT_EQ(cells[1]->cell, (RoomAxis{1, 0, 0}));
    EXPECT_EQ(cells[2]->cell, (RoomAxis{0, 0, 1}));
    EXPECT_TRUE(room.floor.Deployment({7, 9, 1, 0}).empty());

    struct Case {
        RoomAxis center;
        RoomRect rect;
        RoomAxis want;
    };
    // The centre is moved by as much as the footprint hangs over, so that the whole piece fits
    // again. The last valid cell here is x = 5, z = 3. In the first case the rect ends at x = 6,
    // one too far, and the centre goes from 5 to 4.
    const Case cases[] = {
        {{5, 0, 1}, {4, 6, 1, 1}, {4, 0, 1}},   // 3 wide with right = X: one toward x = 0
        {{0, 0, 1}, {-2, 1, 1, 1}, {2, 0, 1}},  // hanging over the left edge
        {{2, 0, 3}, {2, 2, 5, 3}, {2, 0, 1}},   // over the back edge by two
        {{2, 0, 0}, {2, 2, 0, -1}, {2, 0, 1}},  // over the front edge
        {{2, 0, 2}, {1, 3, 3, 1}, {2, 0, 2}},   // inside: unchanged
    };
    for (const auto& c : cases) {
        auto* cell = room.floor.AdjustFloorByRect(c.center, c.rect);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cell, c.want);
    }
}

// The bool of these searches says whether the point must lie on the floor. With true a point
// outside finds nothing; with false the nearest cell is returned at any distance.
TEST(RoomGridFloorManagerTest, NearestCells) {
    Room room(6, 4, 5);
    auto* front = room.floor.GetGrid(0, 0);
    const Vector2 below{front->GetBottom().x, front->GetBottom().y - 1};
    EXPECT_EQ(room.floor.GetNearGrid(below, true), nullptr);
    EXPECT_EQ(room.floor.GetNearGrid(below, false), front);
    EXPECT_EQ(room.floor.GetNearGrid({front->GetCenter().x, front->GetCenter().y}, true), front);
    // The lowest corner of the front cell already counts as outside.
    EXPECT_FALSE(room.floor.IsInsideOfRoomFloor(Vector2{front->GetBottom().x, front->GetBottom().y}));
    // Halfway between two centres the first cell in scan order wins, either way round.
    for (auto* other : {room.floor.GetGrid(0, 1), room.floor.GetGrid(1, 0)}) {
        const Vector3 a = front->GetCenter(), b = other->GetCenter();
        EXPECT_EQ(room.floor.GetNearGrid({(a.x + b.x) / 2, (a.y + b.y) / 2}, false), front);
    }

    // No empty cell anywhere: none; one empty cell: that one, however far.
    Room full(2, 2, 5);
    full.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 1, 1, 0), 1);
    EXPECT_EQ(full.floor.GetNearEmptyGrid({0, 0}, false), nullptr);
    EXPECT_EQ(full.floor.GetEmptyGrid(), nullptr);
    Room one(2, 2, 5);
    one.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 1, 0, 0), 1);
    // Together the two pieces cover three of the four cells and leave x = 1, z = 1 as the only
    // empty one.
    one.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 1, 1), 1);
    EXPECT_EQ(one.floor.GetNearEmptyGrid({-500, -500}, false), one.floor.GetGrid(1, 1));
    EXPECT_EQ(one.floor.GetEmptyGrid(), one.floor.GetGrid(1, 1));
    // Cells on the ignore list are treated as taken. With the last empty cell on it the search
    // ends with null.
    std::vector<RoomGridFloor*> ignore{one.floor.GetGrid(1, 1)};
    EXPECT_EQ(one.floor.GetEmptyGrid(&ignore), nullptr);
    EXPECT_EQ(one.floor.GetNearThroughGrid(nullptr, {0, 0}, false), nullptr);

    // Border items snap to the back edges by horizontal distance only.
    auto* right = room.floor.GetRight();
    // The point lies 500 beyond the right corner and at an unrelated height; only its x is
    // compared, so the corner cell still wins. The 999 in the next check makes the same point for
    // the left corner.
    EXPECT_EQ(room.floor.GetNearGridOfBorder({right->GetCenter().x + 500, 0}, false), right);
    auto* left = room.floor.GetLeft();
    EXPECT_EQ(room.floor.GetNearGridOfBorder({left->GetCenter().x, 999}, false), left);
}

// The argument is the side of a square block in the middle of the floor. In a 6 by 6 room a side
// of 2 means the cells 2 and 3 in both directions. The choice is random, so many draws are made to
// catch one outside the block.
TEST(RoomGridFloorManagerTest, RandomCellsOfTheCentralBlock) {
    Room room(6, 6, 5);
    for (int i = 0; i < 200; ++i) {
        auto* cell = room.floor.GetRamdomGrid(2);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->cell.x >= 2 && cell->cell.x <= 3 && cell->cell.z >= 2 && cell->cell.z <= 3);
    }
    // Fills the block of side 2 exactly. A side of 4 also takes in the ring of cells around it,
    // where there is still room.
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(2, 3, 3, 2), 1);
    EXPECT_EQ(room.floor.GetEmptyGrid(2), nullptr);
    EXPECT_NE(room.floor.GetEmptyGrid(4), nullptr);
}

// A commit does not change the display at once. The first LateUpdate after it leaves the cells as
// they are and the second rebuilds them, so the number of LateUpdate calls between the
// expectations matters.
TEST(RoomGridFloorManagerTest, DisplayRebuildsAtTheSecondEndStep) {
    Room room(3, 3, 5);
    Selection selection;
    Modes modes;
    room.context.furnitureManager = &selection;
    room.context.mainMenu = &modes;
    // Counts the cells currently marked as shown; a fully displayed 3 by 3 floor gives 9.
    auto shown = [&room] {
        int n = 0;
        for (const auto& c : room.floor.cells()) n += c->isShown ? 1 : 0;
        return n;
    };
    room.floor.LateUpdate();  // inactive: everything hidden
    EXPECT_FALSE(room.floor.isShown());
    EXPECT_EQ(shown(), 0);

    room.floor.SetActive(true);
    room.floor.LateUpdate();
    EXPECT_EQ(shown(), 0);
    room.floor.LateUpdate();
    EXPECT_EQ(shown(), 9);
    room.floor.LateUpdate();  // nothing asked: the cells keep what they show
    EXPECT_EQ(shown(), 9);

    // A commit while a rebuild is already due shows at the next step.
    room.floor.Commit();
    room.floor.LateUpdate();
    // One step of the first commit has passed when the second commit comes. The rebuild must still
    // happen at the next LateUpdate: a second commit does not start the wait again. It also has to
    // use the clipping mode set in between.
    room.floor.GetGrid(0, 0)->SetHighlight();
    modes.clipping = true;
    room.floor.Commit();
    room.floor.LateUpdate();
    EXPECT_EQ(shown(), 1);  // clipping: only what others marked

    // A border item shows only the cells along the back edges.
    modes.clipping = false;
    // The border is only added and selected, not placed. Two rows of three cells along the back
    // edges share the corner cell, which makes 3 + 3 - 1 = 5.
    auto& border = room.Add(CT::FURNITURE_BORDER, RT::NONE, Rect(2, 2, 1, 1), 1);
    selection.item = &border;
    room.floor.Commit();
    room.floor.LateUpdate();
    room.floor.LateUpdate();
    EXPECT_EQ(shown(), 5);

    room.floor.SetActive(false);
    // Hiding takes a single step, unlike showing, which needs two.
    room.floor.LateUpdate();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(room.floor.isShown());
}

// With a rider selected and the grid raised to level 1, the cells show where it could be put: on
// pieces that accept riders and whose top is at that level. The bare floor and the piece that
// carries nothing stay hidden.
TEST(RoomGridFloorManagerTest, UpsideShowsThePartnersTopsAtTheFocusLevel) {
    Room room(3, 3, 5);
    Selection selection;
    room.context.furnitureManager = &selection;
    room.Place(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(0, 1, 0, 0), 1);
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(2, 2, 0, 0), 1);
    auto& vase = room.Add(CT::FURNITURE_FLOOR, RT::SELF, Rect(0, 0, 0, 0), 1, 1);
    vase.SetDrawOrder(130);
    selection.item = &vase;
    room.floor.SetActive(true);
    room.floor.SetHeight(1);
    // One level raises the drawn grid by the height of one grid unit.
    EXPECT_FLOAT_EQ(room.floor.localY(), room.context.gridUnit.height);
    room.floor.LateUpdate();
    room.floor.LateUpdate();
    EXPECT_TRUE(room.floor.GetGrid(0, 0)->isShown);
    EXPECT_TRUE(room.floor.GetGrid(0, 1)->isShown);
    // One below the vase's order of 130, so that the cells are drawn under the piece being moved.
    EXPECT_EQ(room.floor.GetGrid(0, 1)->rendererList[0].sortingOrder, 129);
    EXPECT_FALSE(room.floor.GetGrid(0, 2)->isShown);  // not a partner
    EXPECT_FALSE(room.floor.GetGrid(1, 1)->isShown);  // no stack
}

// Routes.

std::vector<RoomAxis> Cells(const RoomGridFloorManager::Route& route) {
    std::vector<RoomAxis> out;
    for (auto it = route.rbegin(); it != route.rend(); ++it) out.push_back((*it)->cell);
    return out;
}

// The fourth argument of GetRoute asks for the L-shaped route. The cell where the walker stands is
// left out, so going from (0, 0) to (2, 2) takes four cells. Only when start and end are the same
// does the route hold that one cell.
TEST(RoomGridFloorManagerTest, LRouteWalksZFirstThenX) {
    Room room(4, 4, 5);
    auto& chara = room.Add(CT::AVATAR, RT::NONE, Rect(0, 0, 0, 0), 1);
    struct Case {
        int sx, sz, ex, ez;
        std::vector<RoomAxis> want;
    };
    const Case cases[] = {
        {0, 0, 2, 2, {{0, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}}},
        {2, 2, 0, 0, {{2, 0, 1}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
        {1, 0, 1, 3, {{1, 0, 1}, {1, 0, 2}, {1, 0, 3}}},
        {0, 1, 3, 1, {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}},
        {1, 1, 1, 1, {{1, 0, 1}}},
    };
    for (const auto& c : cases) {
        auto route =
            room.floor.GetRoute(chara, room.floor.GetGrid(c.sz, c.sx), room.floor.GetGrid(c.ez, c.ex), true, false);
        ASSERT_TRUE(route);
        EXPECT_EQ(Cells(*route), c.want);
    }
    // Without a start there is no route; the search answers with an empty result.
    EXPECT_FALSE(room.floor.SearchRoute(nullptr, room.floor.GetGrid(0, 0)));
}

TEST(RoomGridFloorManagerTest, RouteToItselfAndToTheNearestReachable) {
    Room room(4, 4, 5);
    auto& chara = room.Add(CT::AVATAR, RT::NONE, Rect(0, 0, 0, 0), 1);
    auto* start = room.floor.GetGrid(0, 0);
    auto same = room.floor.GetRoute(chara, start, start, false, false);
    ASSERT_TRUE(same);
    EXPECT_EQ(Cells(*same), (std::vector<RoomAxis>{{0, 0, 0}}));

    // A wall of tables along z = 2 shuts off the back half.
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 3, 2, 2), 1);
    // The goal is x = 1, z = 3, behind the tables. The last argument of GetRoute decides what
    // happens when it cannot be reached: false gives no route, true leads to the nearest cell that
    // can be.
    auto* goal = room.floor.GetGrid(3, 1);
    EXPECT_FALSE(room.floor.GetRoute(chara, start, goal, false, false));
    auto near = room.floor.GetRoute(chara, start, goal, false, true);
    ASSERT_TRUE(near);
    // (0, 1) has the centre nearest to the goal's among the open cells.
    EXPECT_EQ(near->front()->cell, (RoomAxis{0, 0, 1}));
    EXPECT_EQ(near->size(), 1u);
    // Standing there already: nothing to walk.
    EXPECT_FALSE(room.floor.GetRoute(chara, room.floor.GetGrid(1, 0), goal, false, true));
}

// Shortest distances by breadth-first search; -1 when unreachable.
int Shortest(RoomGridFloorManager& floor, const RoomContentBase& who, RoomGridFloor* start, RoomGridFloor* end) {
    std::vector<int> dist(floor.cells().size(), -1);
    std::deque<RoomGridFloor*> queue{start};
    // The start is entered without asking IsThrough, since a walker may already stand on a blocked
    // cell and must still be able to leave it.
    dist[static_cast<size_t>(start->index)] = 0;
    while (!queue.empty()) {
        auto* cur = queue.front();
        queue.pop_front();
        // Cells leave the queue in order of distance, so the first time the end comes up its
        // distance is the shortest.
        if (cur == end) return dist[static_cast<size_t>(cur->index)];
        for (auto* next : cur->nextFloor) {
            // Skips the missing neighbours at the edge of the floor, cells that already have a
            // distance, and cells the walker cannot enter.
            if (!next || dist[static_cast<size_t>(next->index)] >= 0 || !next->IsThrough(who)) continue;
            dist[static_cast<size_t>(next->index)] = dist[static_cast<size_t>(cur->index)] + 1;
            queue.push_back(next);
        }
    }
    return -1;
}

// Goes through every pattern of blocked cells on three small shapes, and for each pattern every
// pair of start and end. That is 512 patterns for the 3 by 3 floor and 256 for each of the other
// two.
TEST(RoomGridFloorManagerTest, SearchFindsAShortestRouteOnEverySmallGrid) {
    struct Shape {
        int x, z;
    };
    for (const Shape shape : {Shape{3, 3}, Shape{4, 2}, Shape{2, 4}}) {
        const int n = shape.x * shape.z;
        for (int mask = 0; mask < (1 << n); ++mask) {
            Room room(shape.x, shape.z, 5);
            for (int i = 0; i < n; ++i) {
                // Bit i of the mask blocks cell i, counted along x first. On the 3 by 3 floor mask
                // 5 has bits 0 and 2 set and blocks (0, 0) and (2, 0).
                if (mask & (1 << i)) {
                    room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(i % shape.x, i % shape.x, i / shape.x, i / shape.x),
                               1);
                }
            }
            auto& chara = room.Add(CT::AVATAR, RT::NONE, Rect(0, 0, 0, 0), 1);
            for (int s = 0; s < n; ++s) {
                for (int e = 0; e < n; ++e) {
                    auto* start = room.floor.GetGrid(s);
                    auto* end = room.floor.GetGrid(e);
                    // A blocked end cannot be reached, except by a walker who is already there.
                    const int want = end->IsThrough(chara) || s == e ? Shortest(room.floor, chara, start, end) : -1;
                    auto route = room.floor.GetRoute(chara, start, end, false, false);
                    ASSERT_EQ(route.has_value(), want >= 0) << mask << " " << s << " " << e;
                    if (!route) continue;
                    // The distance from a cell to itself is 0, but that route still holds the one
                    // cell, hence the minimum of 1.
                    ASSERT_EQ(static_cast<int>(route->size()), std::max(want, 1)) << mask << " " << s << " " << e;
                    // Every step goes to a passable neighbour of the one before.
                    RoomGridFloor* at = start;
                    for (auto it = route->rbegin(); it != route->rend(); ++it) {
                        // Here the only cell is the start itself, which is not a neighbour of
                        // where the walk begins.
                        if (s == e) break;
                        const auto& next = at->nextFloor;
                        ASSERT_NE(std::find(next.begin(), next.end(), *it), next.end());
                        ASSERT_TRUE((*it)->IsThrough(chara));
                        at = *it;
                    }
                    if (s != e) {
                        EXPECT_EQ(at, end);
                    }
                }
            }
        }
    }
}

// The former route search, kept as the reference the walker's routes must
// match: depth-first in the order up, down, left, right, remembering the
// fewest steps seen at each cell and giving up on a branch that cannot beat
// the best route found so far.
class DepthFirstRoute {
public:
    // Both tables are filled anew for each query. INT_MAX stands for a cell not reached yet, so
    // the first visit always improves on it.
    std::optional<RoomGridFloorManager::Route> Get(RoomGridFloorManager& floor, const RoomContentBase& who,
                                                   RoomGridFloor* start, RoomGridFloor* end) {
        minStep_.assign(floor.cells().size(), INT_MAX);
        onPath_.assign(floor.cells().size(), 0);
        return Search(who, start, start, end, 0);
    }

private:
    int& MinStep(const RoomGridFloor* f) { return minStep_[static_cast<size_t>(f->index)]; }
    char& OnPath(const RoomGridFloor* f) { return onPath_[static_cast<size_t>(f->index)]; }

    std::optional<RoomGridFloorManager::Route> Search(const RoomContentBase& who, RoomGridFloor* floor,
                                                      RoomGridFloor* start, RoomGridFloor* end, int step) {
        // The step is set without a comparison, because the caller enters a cell only when it
        // improves on the fewest steps seen there.
        MinStep(floor) = step;
        OnPath(floor) = 1;
        std::optional<RoomGridFloorManager::Route> result;
        if (floor->index == end->index) {
            result = RoomGridFloorManager::Route{floor};
        } else if (step + 1 < MinStep(end)) {
            for (auto* next : floor->nextFloor) {
                if (!next || OnPath(next) || MinStep(next) <= step + 1 || !next->IsThrough(who)) continue;
                auto found = Search(who, next, start, end, step + 1);
                if (!found) continue;
                // Cells are added while the recursion returns, so the end comes first. For a line
                // A, B, C the call at C gives {C}, the one at B makes it {C, B}, and A adds
                // nothing because it is the start.
                if (floor->index != start->index) found->push_back(floor);
                result = std::move(found);
            }
        }
        // Only the mark for the current path is taken back, so that another branch may pass
        // through this cell. The fewest steps stay, and they limit later visits.
        OnPath(floor) = 0;
        return result;
    }

    std::vector<int> minStep_;
    std::vector<char> onPath_;
};

// Random floors of every shape up to 12 x 12, from open to crowded, with
// pieces at several heights so that what blocks depends on the walker's
// height: every route, and every route to the nearest reachable cell, is the
// reference's cell for cell.
TEST(RoomGridFloorManagerTest, RoutesMatchTheDepthFirstReferenceOnRandomFloors) {
    // The seed is fixed and the engine's sequence is laid down by the standard, so a failing trial
    // and query can be repeated with the same floor.
    std::mt19937 rng(84);
    // Gives 0 to n - 1. The argument must be at least 1, since the remainder by 0 is undefined.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    DepthFirstRoute reference;
    int found = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int X
        = 1 + pick(12);
        const int Z = 1 + pick(12);
        Room room(X, Z, 6);
        // How full the floor is depends on the trial: every fourth one stays empty. At 12 by 12
        // the fullest kind gives 144 * 3 / 5 + 1 = 87, so up to 86 pieces. The added 1 keeps the
        // argument of pick above 0.
        const int pieces = pick(X * Z * (trial % 4) / 5 + 1);
        for (int i = 0; i < pieces; ++i) {
            const int x = pick(X);
            const int z = pick(Z);
            const int wide = pick(3) == 0 ? 1 : 0;
            // The minimum keeps a two-wide piece at the last column inside the room. Sizes and
            // heights from 0 to 2 mix flat pieces with raised ones, so a low walker may pass where
            // a taller one cannot.
            room.Place(CT::FURNITURE_FLOOR, RT::NONE, Rect(x, std::min(X - 1, x + wide), z, z), pick(3), pick(3));
        }
        auto& walker = room.Add(CT::AVATAR, RT::NONE, Rect(0, 0, 0, 0), 1 + pick(3));
        for (int q = 0; q < 30; ++q) {
            auto* start = room.floor.GetGrid(pick(X * Z));
            // Every tenth query asks for a route from a cell to itself, which random picks on a
            // large floor would seldom produce.
            auto* end = room.floor.GetGrid(q % 10 == 0 ? start->index : pick(X * Z));
            const auto want = reference.Get(room.floor, walker, start, end);
            // Compares both whether there is a route and, if so, its cells one by one. Another
            // route of the same length would fail, so the order in which neighbours are tried is
            // part of what is checked.
            ASSERT_EQ(room.floor.GetRoute(walker, start, end, false, false), want) << trial << " " << q;
            found += want.has_value();

            auto* nearest = room.floor.SearchNearestFloor(walker, start, end);
            std::optional<RoomGridFloorManager::Route> wantNear;
            // No route is expected if nothing can be reached or if the walker already stands on
            // the nearest cell.
            if (nearest && nearest->index != start->index) wantNear = reference.Get(room.floor, walker, start, nearest);
            ASSERT_EQ(room.floor.GetRoute(walker, start, end, false, true), wantNear) << trial << " " << q;
        }
    }
    // The floors were not all walled off.
    EXPECT_GT(found, 3000);
}

TEST(RoomGridFloorManagerTest, RelationTreeHoldsEachPieceOnce) {
    Room room(4, 4, 6);
    auto* base = room.Place(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(0, 3, 3, 0), 1);
    auto* left = room.Place(CT::FURNITURE_FLOOR, RT::BOTH, Rect(0, 1, 1, 0), 1, 1);
    auto* right = room.Place(CT::FURNITURE_FLOOR, RT::BOTH, Rect(2, 3, 1, 0), 1, 1);
    // A board across both: it rests on the left and the right piece.
    auto* board = room.Place(CT::FURNITURE_FLOOR, RT::BOTH, Rect(1, 2, 0, 0), 1, 2);
    auto* cup = room.Place(CT::FURNITURE_FLOOR, RT::SELF, Rect(1, 1, 0, 0), 1, 3);
    RoomFurnitureRelationNode tree(base);
    room.floor.CreateRelationTree(tree);
    std::vector<RoomContentBase*> all;
    tree.Collect(all);
    // The tree is collected depth first. The left piece is visited before the right one, so the
    // board and the cup hang below the left and the right piece has no branch of its own. If the
    // board appeared twice, moving the stack would handle it twice.
    EXPECT_EQ(all, (std::vector<RoomContentBase*>{base, left, board, cup, right}));
    // Four pieces of height 1 stand on one another: base, side piece, board and cup. The right
    // piece is beside the left one and adds nothing.
    EXPECT_EQ(RoomUtility::CalculateRelationHeight(tree), 4);
    // A piece already somewhere in the tree is refused with null, even when it is offered at the
    // root.
    EXPECT_EQ(tree.AddBranch(cup), nullptr);
}

}  // namespace
