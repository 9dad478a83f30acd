// Contents and their depth order: the state a content saves and derives,
// the front-of relation, insertion and repair of a layer, and the draw
// orders handed out.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <memory>
#include <random>

#include "RoomFixture.h"

using namespace roomtest;
using LAYER = RoomContentDrawOrder::LAYER_TYPE;

namespace {

TEST(RoomContentTest, ActiveGridStateAndFrontOrder) {
    Room room(4, 4, 5);
    auto& item = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(1, 1, 1, 1), 1, 2);
    item.SetActiveGrid(room.floor.GetGrid(3, 2));
    EXPECT_EQ(item.cell, (RoomAxis{2, 2, 3}));  // the height stays
    item.SetRotation(3);
    item.SaveCurrentState();
    item.SetActiveGrid(nullptr);
    EXPECT_EQ(item.cell, (RoomAxis{0, 2, 0}));
    EXPECT_EQ(item.beforeRotation(), 3);
    EXPECT_EQ(item.beforeCellY(), 2);
    EXPECT_EQ(item.beforeGrid(), room.floor.GetGrid(3, 2));
    // A wall cell's row lands in z.
    item.SetActiveGrid(room.wall.GetGrid(5, 3));
    EXPECT_EQ(item.cell, (RoomAxis{5, 2, 3}));

    item.range = 3;
    item.SetDrawOrder(110);
    EXPECT_EQ(item.GetFrontDrawOrder(), 114);
    EXPECT_FLOAT_EQ(item.localPosition.z, -11.0f);
    EXPECT_EQ(item.topHeight(), 3);

    RoomContext::GridColor colors;
    EXPECT_EQ(colors.GetProper(&item, false), colors.reject);
    EXPECT_EQ(colors.GetProper(&item, true), colors.ride);
    item.cell.y = 0;
    EXPECT_EQ(colors.GetProper(&item, true), colors.permit);
}

TEST(RoomContentDrawOrderTest, WhoIsInFront) {
    Room room(6, 6, 6);
    auto& rug = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 3, 3, 0), 0);
    auto& smallRug = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(1, 2, 2, 1), 0);
    auto& table = room.Add(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(1, 2, 2, 1), 1);
    auto& vase = room.Add(CT::FURNITURE_FLOOR, RT::SELF, Rect(2, 2, 2, 2), 1, 1);
    auto& a = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 0, 0), 1);
    auto& b = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(1, 1, 1, 1), 1);
    auto& inner = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(1, 1, 1, 1), 1);
    auto& outer = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 2, 2, 0), 1);
    auto& lower = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 1, 3, 1), 1);  // overlaps outer, neither inside
    auto& nearRight = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 3, 3), 1);
    auto& behind = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(4, 4, 5, 5), 1);
    auto& high = room.Add(CT::FURNITURE_FLOOR, RT::SELF, Rect(3, 3, 3, 3), 1, 2);

    struct Case {
        const char* what;
        TestContent* c1;
        TestContent* c2;
        bool front;
    };
    const Case cases[] = {
        {"solid before flat", &table, &rug, true},
        {"flat behind solid", &rug, &table, false},
        {"smaller flat in front", &smallRug, &rug, true},
        {"larger flat behind", &rug, &smallRug, false},
        {"resting higher, overlapping", &vase, &table, true},
        {"nearer cell", &a, &b, true},
        {"farther cell", &b, &a, false},
        {"inside the other", &inner, &outer, true},
        {"around the other", &outer, &inner, false},
        {"same level, higher top, smaller right", &lower, &outer, true},
        {"no overlap, left and above", &nearRight, &behind, true},
        {"higher, behind and to the right", &high, &a, false},
        {"higher, in front by top and right", &high, &behind, true},
    };
    for (const auto& c : cases) EXPECT_EQ(RoomContentDrawOrder::IsDepthFront(*c.c1, *c.c2), c.front) << c.what;
}

TEST(RoomContentDrawOrderTest, CharactersOnOneCell) {
    Room room(3, 3, 5);
    auto& p = room.Add(CT::AVATAR, RT::NONE, Rect(1, 1, 1, 1), 2);
    auto& q = room.Add(CT::AVATAR, RT::NONE, Rect(1, 1, 1, 1), 2);
    p.SetActiveGrid(room.floor.GetGrid(1, 1));
    q.SetActiveGrid(room.floor.GetGrid(1, 1));
    p.localPosition.y = 50;  // higher on the screen
    q.localPosition.y = 10;
    EXPECT_TRUE(RoomContentDrawOrder::IsDepthFront(q, p));
    p.acting = true;  // acting wins over the screen position
    EXPECT_TRUE(RoomContentDrawOrder::IsDepthFront(p, q));
    EXPECT_FALSE(RoomContentDrawOrder::IsDepthFront(q, p));
    q.acting = true;
    EXPECT_TRUE(RoomContentDrawOrder::IsDepthFront(q, p));
}

// The relation as it was written case by case, kept as the reference the
// masked form must match.
bool FormerIsDepthFront(const RoomContentDrawOrder::Depth& c1, const RoomContentDrawOrder::Depth& c2) {
    using namespace RoomUtility;
    if (c1.avatar && c2.avatar && c1.hasGrid && c2.hasGrid && c1.gridIndex == c2.gridIndex) {
        if (c1.acting != c2.acting) return c1.acting;
        return c1.screenY < c2.screenY;
    }
    const bool flat1 = c1.size.y < 1;
    const bool flat2 = c2.size.y < 1;
    if (flat1 && flat2) return c1.size.x * c1.size.z < c2.size.x * c2.size.z;
    if (flat1 != flat2) return flat2;
    const RoomRect& r1 = c1.rect;
    const RoomRect& r2 = c2.rect;
    if (c1.cellY > c2.cellY) return IsOverlapRect(r1, r2) || (r1.top <= r2.top && r1.right <= r2.right);
    if (c1.cellY == c2.cellY && IsOverlapRect(r1, r2)) {
        if (IsContainRect(r1, r2)) return true;
        if (IsContainRect(r2, r1)) return false;
        if (r1.top < r2.top) return true;
        return r1.right < r2.right;
    }
    return (r1.top < r2.bottom && r1.left <= r2.right) || (r1.right < r2.left && r1.bottom <= r2.top);
}

// Random pairs over small ranges, so that equal edges, heights, cells and
// screen heights are common, characters with and without a cell, and
// sizes flat, solid and of equal area; a NaN screen height now and then.
TEST(RoomContentDrawOrderTest, RelationMatchesTheCaseByCaseFormOnRandomPairs) {
    std::mt19937 rng(84);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto depth = [&] {
        RoomContentDrawOrder::Depth d;
        d.avatar = pick(2) == 0;
        d.hasGrid = pick(3) != 0;
        d.acting = pick(3) == 0;
        d.gridIndex = pick(3);
        d.screenY = pick(12) == 0 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(pick(3));
        d.size = {1 + pick(3), pick(3), 1 + pick(3)};
        d.rect = Rect(pick(5), pick(5), pick(5), pick(5));
        d.cellY = pick(3);
        return d;
    };
    int fronts = 0;
    for (int i = 0; i < 200000; ++i) {
        const auto c1 = depth();
        const auto c2 = depth();
        const bool front = FormerIsDepthFront(c1, c2);
        fronts += front;
        ASSERT_EQ(RoomContentDrawOrder::IsDepthFront(c1, c2), front) << "pair " << i;
    }
    EXPECT_GT(fronts, 50000);
    EXPECT_LT(fronts, 150000);
}

TEST(RoomContentDrawOrderTest, OrdersFollowRangesFromTheBack) {
    Room room(6, 6, 5);
    auto& back = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(4, 4, 4, 4), 1);
    auto& middle = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(2, 2, 2, 2), 1);
    auto& front = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 0, 0), 1);
    middle.range = 3;
    // Registered in any order, they settle by the end of the frame.
    room.drawOrder.Register(&middle, false);
    room.drawOrder.Register(&front, false);
    room.drawOrder.Register(&back, false);
    EXPECT_TRUE(room.drawOrder.layer(LAYER::NORMAL).isExecute);
    room.drawOrder.LateUpdate();
    EXPECT_EQ(back.drawOrder(), 101);
    EXPECT_EQ(middle.drawOrder(), 102);
    EXPECT_EQ(front.drawOrder(), 105);
    EXPECT_FALSE(room.drawOrder.layer(LAYER::NORMAL).isExecute);

    // The foreground applies at once, from its own base.
    room.drawOrder.Register(&middle, true);
    EXPECT_EQ(middle.drawOrder(), 450);
    EXPECT_EQ(room.drawOrder.layer(LAYER::NORMAL).sortingList.size(), 2u);
    middle.ResetDrawOrder();
    EXPECT_EQ(middle.drawOrder(), 0);
    EXPECT_TRUE(room.drawOrder.layer(LAYER::FOREGROUND).sortingList.empty());
    room.drawOrder.LateUpdate();
    EXPECT_EQ(middle.drawOrder(), 102);
    middle.ForceForeground();
    EXPECT_EQ(middle.drawOrder(), 450);

    // Removing what no layer holds changes nothing.
    auto& stranger = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(5, 5, 5, 5), 1);
    room.drawOrder.Remove(&stranger);
    EXPECT_EQ(room.drawOrder.layer(LAYER::NORMAL).sortingList.size(), 2u);
}

TEST(RoomContentDrawOrderTest, NormalOrdersMayRunPastTheForegroundBase) {
    Room room(20, 20, 5);
    for (int i = 0; i < 20; ++i) {
        auto& c = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(i, i, i, i), 1);
        c.range = 20;
        room.drawOrder.Register(&c, false);
    }
    room.drawOrder.LateUpdate();
    EXPECT_EQ(room.contents.front()->drawOrder(), 101 + 19 * 20);
}

// After a repair every pair that the relation orders one way is in that
// order, on random layouts of single-level boxes (where the relation has no
// cycles).
TEST(RoomContentDrawOrderTest, PreciseModeKeepsEveryOrderedPair) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 40; ++trial) {
        Room room(12, 12, 5);
        room.drawOrder.SetPrecisely(true);
        std::vector<TestContent*> placed;
        for (int i = 0; i < 12; ++i) {
            const int x = static_cast<int>(rng() % 12);
            const int z = static_cast<int>(rng() % 12);
            bool free = true;
            for (auto* p : placed) free = free && !(p->rect.left == x && p->rect.bottom == z);
            if (!free) continue;
            auto& c = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(x, x, z, z), 1);
            room.drawOrder.Register(&c, false);
            placed.push_back(&c);
        }
        room.drawOrder.ApplyDrawOrder(LAYER::NORMAL);
        for (auto* c1 : placed) {
            for (auto* c2 : placed) {
                if (c1 != c2 && RoomContentDrawOrder::IsDepthFront(*c1, *c2) &&
                    !RoomContentDrawOrder::IsDepthFront(*c2, *c1)) {
                    EXPECT_GT(c1->drawOrder(), c2->drawOrder()) << trial;
                }
            }
        }
    }
}

// The former repair, kept as the reference the layer's order must match:
// it asks every pair of the list on every repair.
struct ReferenceLayer {
    std::list<RoomContentBase*> list;
    bool isExecute = false;

    void Remove(RoomContentBase* c) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) list.erase(it);
    }
    void AddTarget(RoomContentBase* c, bool isIntegrity) {
        auto it = list.begin();
        while (it != list.end() && !RoomContentDrawOrder::IsDepthFront(*c, **it)) ++it;
        list.insert(it, c);
        isExecute = true;
        if (isIntegrity) Integrity();
    }
    void Integrity() {
        const std::vector<RoomContentBase*> order(list.begin(), list.end());
        std::vector<RoomContentBase*> retargets;
        for (size_t a = 0; a < order.size(); ++a) {
            for (size_t b = a + 1; b < order.size(); ++b) {
                if (RoomContentDrawOrder::IsDepthFront(*order[b], *order[a]) &&
                    std::find(retargets.begin(), retargets.end(), order[b]) == retargets.end()) {
                    retargets.push_back(order[b]);
                }
            }
        }
        for (auto* c : retargets) list.remove(c);
        for (auto* c : retargets) AddTarget(c, false);
    }
};

// A registration outside precise mode places the newcomer by what the
// contents show at that moment. The next repair must still match the
// reference when that is not what they show by then: the newcomer changed
// after it came in, or the piece it was placed against changed and changed
// back. Flat pieces by area: the smaller is in front.
TEST(RoomContentDrawOrderTest, ARepairSeesChangesAroundARegistration) {
    struct Case {
        const char* what;
        int rugSide[3];  // before, while the mat registers, at the repair
        int matSide[2];  // while it registers, at the repair
    };
    for (const Case& k : {Case{"the newcomer changed after it came in", {2, 2, 2}, {2, 1}},
                          Case{"the rug changed and changed back around it", {3, 1, 3}, {2, 2}}}) {
        SCOPED_TRACE(k.what);
        Room room(6, 6, 6);
        ReferenceLayer ref;
        auto& rug = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(0, 0, 0, 0), 0);
        auto& mat = room.Add(CT::FURNITURE_FLOOR, RT::NONE, Rect(3, 3, 3, 3), 0);
        auto side = [](TestContent& c, int n) { c.size = RoomSize{n, 0, n}; };
        auto both = [&](RoomContentBase& c) {
            room.drawOrder.Register(&c, false);
            ref.Remove(&c);
            ref.AddTarget(&c, false);
        };
        auto repair = [&] {
            room.drawOrder.Integrity(LAYER::NORMAL);
            ref.Integrity();
        };
        side(rug, k.rugSide[0]);
        both(rug);
        repair();
        side(rug, k.rugSide[1]);
        side(mat, k.matSide[0]);
        both(mat);
        side(rug, k.rugSide[2]);
        side(mat, k.matSide[1]);
        repair();
        const auto& got = room.drawOrder.layer(LAYER::NORMAL).sortingList;
        EXPECT_EQ(std::vector<RoomContentBase*>(got.begin(), got.end()),
                  std::vector<RoomContentBase*>(ref.list.begin(), ref.list.end()));
        EXPECT_EQ(ref.list.front(), &mat);
    }
}

// Random rooms of furniture (flat, solid, resting at several heights, often
// overlapping, so the relation has cycles) and characters sharing cells,
// changed at random: added, moved and registered again, changed without a
// registration (a character walking, a table lifted), removed, destroyed and
// replaced, added twice, repaired now or at the end of the frame, in precise
// and in normal mode. After every step the layer holds the reference's order.
TEST(RoomContentDrawOrderTest, OrderMatchesTheReferenceOnRandomRooms) {
    std::mt19937 rng(84);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 120; ++trial) {
        Room room(10, 10, 6);
        room.drawOrder.SetPrecisely(trial % 2 == 0);
        ReferenceLayer ref;
        const int most = trial % 3 == 0 ? 150 : 25;
        std::vector<std::unique_ptr<TestContent>> contents;
        auto shape = [&](TestContent& c) {
            const int x = pick(10);
            const int z = pick(10);
            c.rect = Rect(x, std::min(9, x + pick(3)), std::min(9, z + pick(3)), z);
            c.size = {c.rect.right - c.rect.left + 1, pick(4) == 0 ? 0 : 1 + pick(2), c.rect.top - c.rect.bottom + 1};
            c.cell.y = pick(3);
            if (c.contentType() == CT::AVATAR) {
                c.SetActiveGrid(pick(3) == 0 ? nullptr : room.floor.GetGrid(pick(2), pick(2)));
                c.localPosition.y = static_cast<float>(pick(3) * 10);
                c.acting = pick(3) == 0;
            }
        };
        auto make = [&] {
            const CT type = pick(3) == 0 ? CT::AVATAR : CT::FURNITURE_FLOOR;
            auto c = std::make_unique<TestContent>(&room.context, type, RT::NONE, RoomSize{1, 1, 1}, Rect(0, 0, 0, 0));
            shape(*c);
            return c;
        };
        auto precise = [&] { return room.drawOrder.isPrecisely(); };
        for (int step = 0; step < (most > 100 ? 400 : 150); ++step) {
            const int op = contents.empty() ? 0 : pick(9);
            TestContent* c = contents.empty()
                                 ? nullptr
                                 : contents[static_cast<size_t>(pick(static_cast<int>(contents.size())))].get();
            switch (op) {
                case 0:  // a new content
                    if (static_cast<int>(contents.size()) >= most) break;
                    contents.push_back(make());
                    c = contents.back().get();
                    [[fallthrough]];
                case 1:  // moved, then registered again
                    if (op == 1) shape(*c);
                    room.drawOrder.Register(c, false);
                    ref.Remove(c);
                    ref.AddTarget(c, precise());
                    break;
                case 2:  // changed without a registration
                    shape(*c);
                    break;
                case 3:
                    room.drawOrder.Remove(c);
                    ref.Remove(c);
                    break;
                case 4:  // destroyed, and a new one likely at the same address
                    while (std::find(ref.list.begin(), ref.list.end(), c) != ref.list.end()) {
                        room.drawOrder.Remove(c);
                        ref.Remove(c);
                    }
                    for (auto& owned : contents) {
                        if (owned.get() == c) {
                            owned.reset();
                            owned = make();
                        }
                    }
                    break;
                case 5:
                    room.drawOrder.LateUpdate();
                    if (ref.isExecute) ref.Integrity();
                    ref.isExecute = false;
                    break;
                case 6:
                    room.drawOrder.Integrity(LAYER::NORMAL);
                    ref.Integrity();
                    break;
                case 7:  // added once more, without leaving
                    if (pick(4) != 0) break;
                    room.drawOrder.AddTarget(LAYER::NORMAL, c, precise());
                    ref.AddTarget(c, precise());
                    break;
                case 8: room.drawOrder.SetPrecisely(!precise()); break;
            }
            const auto& got = room.drawOrder.layer(LAYER::NORMAL).sortingList;
            ASSERT_EQ(std::vector<RoomContentBase*>(got.begin(), got.end()),
                      std::vector<RoomContentBase*>(ref.list.begin(), ref.list.end()))
                << "trial " << trial << " step " << step << " op " << op;
        }
    }
}

TEST(RoomContentDrawOrderTest, FloorAttachRegistersAndDetachRemoves) {
    Room room(4, 4, 5);
    auto* table = room.Place(CT::FURNITURE_FLOOR, RT::PARTNER, Rect(1, 2, 2, 1), 1);
    auto* vase = room.Place(CT::FURNITURE_FLOOR, RT::SELF, Rect(2, 2, 2, 2), 1, 1);
    room.drawOrder.LateUpdate();
    EXPECT_GT(vase->drawOrder(), table->drawOrder());
    room.floor.Detach(vase);
    EXPECT_EQ(room.drawOrder.layer(LAYER::NORMAL).sortingList.size(), 1u);
}

}  // namespace
