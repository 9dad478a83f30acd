/*
 * Checks the virtualised list: where entries are placed, which of them get a view, and how views
 * are reused. The fixture's loader and fill callback log every view made and every item filled, so
 * tests can tell a reused view from a new one and count refills. InitData lays out the entries and
 * shows the first ones. After that a test moves the content and either steps a frame, which checks
 * the window only after enough movement, or calls UpdateActivate directly. Shown() reads the
 * list's result and Expected() works out the same set by brute force.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "ui/list/DataViewListComponent.h"
#include "ui/list/ScrollRectComponent.h"

namespace {

using Axis = DataViewListComponent::axis;

// A scroll area of 400 x 300 whose content is the watched node and holds
// the rows; the pre-load window is the area itself.
class DataViewListTest : public ::testing::Test {
protected:
    // InitSetting comes last, after the layout fields and the loader are in place. Without a
    // window the list has nothing to test entries against and gives each of them a view. Tests
    // that loop over cases call this again after destroying the old area.
    void Build(Axis arrangement, int32_t limit, Vector2 cell, Vector2 space, bool withWindow = true) {
        area = SceneObject::CreateRect("Area");
        area->rect()->SetSizeDelta({400, 300});
        content = SceneObject::CreateRect("Content", area);
        list = content->AddComponent<DataViewListComponent>();
        list->checkTrigger = content;
        list->parentList = content;
        list->arrangement = arrangement;
        list->limitCount = limit;
        list->cellSize = cell;
        list->spacing = space;
        if (withWindow) {
            SceneObject* window = SceneObject::CreateRect("Preload", area);
            window->rect()->SetSizeDelta({400, 300});
            list->preloadArea = window->rect();
        }
        // Views are logged in creation order, so made[i] names a particular view for the rest of
        // the test, whichever entry holds it.
        list->viewLoader = [this](const std::string&, SceneObject* parent, const std::string& suffix) {
            SceneObject* o = SceneObject::CreateRect("Row" + suffix, parent);
            made.push_back(o->AddComponent<BaseDataView>());
            return made.back();
        };
        list->InitSetting("Prefabs/Test/Row",
                          [this](BaseDataView*, const std::any& data) { filled.push_back(std::any_cast<int>(data)); });
    }
    // Holding a view is not enough to count as shown: in non-reuse mode a hidden entry keeps its
    // view and is only marked isPoolParent.
    std::set<int32_t> Shown() const {
        std::set<int32_t> out;
        for (const auto& info : list->contentsInfoList)
            if (info.prefabComponent != nullptr && !info.isPoolParent) out.insert(info.idx);
        return out;
    }
    // The entries a walk over every one of them would want.
    std::set<int32_t> Expected() const {
        // Entry positions are local to the content, so each is taken to world space, with the
        // content's scale and offset, before CheckDisplay. The first and last entries are added
        // without a test because the list keeps both ends shown wherever it is scrolled.
        std::set<int32_t> out;
        const int32_t n = static_cast<int32_t>(list->contentsInfoList.size());
        for (int32_t i = 0; i < n; ++i) {
            Vector2 p = list->contentsInfoList[static_cast<size_t>(i)].pos;
            Vector3 w = content->transform()->TransformPoint({p.x, p.y, 0});
            if (i == 0 || i == n - 1 || list->CheckDisplay({w.x, w.y})) out.insert(i);
        }
        return out;
    }
    void MoveContent(Vector2 by) {
        Vector2 a = content->rect()->anchoredPosition();
        content->rect()->SetAnchoredPosition(a + by);
    }
    void Frame() { engine.StepFrames(1, 1.0 / 60); }
    // Each item equals its index, so the numbers in filled can be read as entry indices.
    static std::vector<int> Items(int n) {
        std::vector<int> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
        return v;
    }

    Engine engine;
    SceneObject* area = nullptr;
    SceneObject* content = nullptr;
    DataViewListComponent* list = nullptr;
    // Raw pointers to views in the scene. They dangle once the area is destroyed, so looping tests
    // clear this vector between cases.
    std::vector<BaseDataView*> made;
    std::vector<int> filled;
};

TEST_F(DataViewListTest, GridPositionsLineCountAndContentSize) {
    struct Case {
        Axis arrangement;
        int32_t limit;
        int items;
        int32_t freeCount;
        Vector2 size;
        std::vector<Vector2> firstPositions;
    };
    // cell (100, 50), spacing (10, 20), padding left 3, right 4, top 5, bottom 6
    const std::vector<Case> cases = {
        {Axis::HORIZONTAL, 2, 3, 2, {3 + 4 + 200 + 10, 5 + 6 + 100 + 20}, {{53, -30}, {163, -30}, {53, -100}}},
        {Axis::VERTICAL, 2, 3, 2, {3 + 4 + 200 + 10, 5 + 6 + 100 + 20}, {{53, 30}, {53, 100}, {163, 30}}},
        // no items with one cell a line: no line, the size across is the
        // paddings less one spacing
        {Axis::HORIZONTAL, 1, 0, 0, {3 + 4 + 100, 5 + 6 - 20}, {}},
        // a limit of 0 puts everything on one line sized for no cell
        {Axis::HORIZONTAL, 0, 4, 1, {3 + 4 - 10, 5 + 6 + 50}, {{53, -30}, {163, -30}, {273, -30}, {383, -30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " items " << c.items);
        Build(c.arrangement, c.limit, {100, 50}, {10, 20}, false);
        // The padding order is left, right, top, bottom. It is set before InitData, which does the
        // layout.
        list->SetPadding({3, 4, 5, 6});
        list->InitData(Items(c.items));
        EXPECT_EQ(list->freeCount, c.freeCount);
        EXPECT_FLOAT_EQ(content->rect()->sizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(content->rect()->sizeDelta().y, c.size.y);
        ASSERT_EQ(list->contentsInfoList.size(), c.firstPositions.size());
        for (size_t i = 0; i < c.firstPositions.size(); ++i) {
            EXPECT_FLOAT_EQ(list->contentsInfoList[i].pos.x, c.firstPositions[i].x) << i;
            EXPECT_FLOAT_EQ(list->contentsInfoList[i].pos.y, c.firstPositions[i].y) << i;
            EXPECT_EQ(list->contentsInfoList[i].idx, static_cast<int32_t>(i));
        }
        // without a window every entry is shown
        EXPECT_EQ(Shown().size(), c.firstPositions.size());
        area->Destroy();
        made.clear();
        filled.clear();
    }
}

// The fill must create views for the visible rows and the two ends only, 4 out of 100. Row 2 at
// -145 is just inside the window and row 3 at -205 is outside; 99 is there because it is the last.
TEST_F(DataViewListTest, OnlyRowsInTheWindowAndBothEndsGetViews) {
    Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 10});  // pitch 60
    list->InitData(Items(100));
    // rows at y = -25, -85, -145, -205 ... against a window down to -150
    EXPECT_EQ(Shown(), (std::set<int32_t>{0, 1, 2, 99}));
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 99}));
    EXPECT_EQ(list->createdViewCount(), 4u);
    EXPECT_FLOAT_EQ(list->limitBottomLeft->transform()->localScale().x, 0);
    // The list clears preloadArea during the fill, so code that runs later cannot read the window
    // from it.
    EXPECT_EQ(list->preloadArea, nullptr);
}

// One pitch is 50 + 10 = 60. A move of exactly 60 is not enough, 60.5 is, and the direction does
// not matter.
TEST_F(DataViewListTest, WindowIsCheckedOnlyAfterMoreThanOnePitch) {
    struct Case {
        float move;
        bool rechecked;
    };
    for (const Case& c : {Case{60, false}, Case{60.5f, true}, Case{-61, true}}) {
        SCOPED_TRACE(c.move);
        Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 10});
        list->InitData(Items(100));
        // Without this frame the forced check would still be pending and would run after the move,
        // so the case of 60 would look rechecked.
        Frame();  // the forced check after the fill
        Vector3 before = list->prePosition;
        MoveContent({0, c.move});
        Frame();
        // prePosition is updated only when the window is checked, so a change in it shows that a
        // check took place.
        EXPECT_EQ(list->prePosition.y != before.y, c.rechecked);
        area->Destroy();
        made.clear();
        filled.clear();
    }
}

// 257 items leave the last line partly filled at 2, 3 or 4 a line, and the cases also cover a
// limit of 0 and content scaled down and up. The fixed seed repeats the same moves on each run, so
// a failing frame number can be reproduced.
TEST_F(DataViewListTest, ScrollingMatchesAWalkOverEveryEntry) {
    struct Case {
        Axis arrangement;
        int32_t limit;
        float scale;
    };
    for (const Case& c : {Case{Axis::HORIZONTAL, 3, 1}, Case{Axis::VERTICAL, 2, 1}, Case{Axis::HORIZONTAL, 0, 1},
                          Case{Axis::HORIZONTAL, 4, 0.5f}, Case{Axis::VERTICAL, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " scale " << c.scale);
        Build(c.arrangement, c.limit, {90, 40}, {7, 11});
        content->transform()->SetLocalScale({c.scale, c.scale, 1});
        list->InitData(Items(257));
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> step(-180, 180);
        for (int frame = 0; frame < 120; ++frame) {
            MoveContent({step(rng), step(rng)});
            // Called directly because a frame would skip the check after a move of less than one
            // pitch, and the comparison has to hold after every move.
            list->UpdateActivate();
            ASSERT_EQ(Shown(), Expected()) << "frame " << frame;
            // every view is either on an entry or in the pool, never both
            size_t onEntries = 0;
            for (const auto& info : list->contentsInfoList) onEntries += info.prefabComponent != nullptr;
            // Each view ever created must be accounted for: the sum comes out short if one is lost
            // and too high if one is both in use and pooled.
            ASSERT_EQ(onEntries + list->poolList.size(), list->createdViewCount());
        }
        area->Destroy();
        made.clear();
        filled.clear();
    }
}

// A refill first parks the views in use at the back of the pool and then takes from the front.
// After the fill with 3 the pool holds views 3 to 9. The next fill adds 0, 1 and 2 behind them, so
// entry 0 gets view 3 and entry 7 gets view 0, and no new view is made.
TEST_F(DataViewListTest, PoolIsFirstInFirstOut) {
    Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 10}, false);
    list->InitData(Items(10));
    ASSERT_EQ(made.size(), 10u);
    list->InitData(Items(3));
    // the first three parked views serve the new entries, the rest wait
    EXPECT_EQ(list->contentsInfoList[0].prefabComponent, made[0]);
    EXPECT_EQ(list->contentsInfoList[2].prefabComponent, made[2]);
    ASSERT_EQ(list->poolList.size(), 7u);
    EXPECT_EQ(list->poolList.front(), made[3]);
    EXPECT_EQ(made[5]->object()->parent(), list->parentPool != nullptr ? list->parentPool->object() : content);
    list->InitData(Items(10));
    // the surplus of the short fill is reused before the views just parked
    EXPECT_EQ(list->contentsInfoList[0].prefabComponent, made[3]);
    EXPECT_EQ(list->contentsInfoList[7].prefabComponent, made[0]);
    EXPECT_EQ(made.size(), 10u);
    // A view that has been parked must be back at full scale when it is used again.
    EXPECT_FLOAT_EQ(made[0]->transform()->localScale().x, 1);
    // an empty fill parks everything and shows nothing
    list->InitData(Items(0));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list->poolList.size(), 10u);
}

// A move of 600 is ten pitches, which puts entry 8 at y 95 and entry 12 at -145, while 7 at 155 is
// just outside. Five entries come in but only two views are released, so the pool runs empty and
// the other three views are new.
TEST_F(DataViewListTest, ReleasedViewsGoBackInIndexOrder) {
    Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 10});
    list->InitData(Items(100));  // 0, 1, 2 and 99 shown
    BaseDataView* v1 = list->contentsInfoList[1].prefabComponent;
    BaseDataView* v2 = list->contentsInfoList[2].prefabComponent;
    MoveContent({0, 600});  // lines 0..2 leave; 10..12 enter
    list->UpdateActivate();
    EXPECT_EQ(Shown(), (std::set<int32_t>{0, 8, 9, 10, 11, 12, 99}));
    // the two released rows serve the first two entering entries
    EXPECT_EQ(list->contentsInfoList[8].prefabComponent, v1);
    EXPECT_EQ(list->contentsInfoList[9].prefabComponent, v2);
    EXPECT_TRUE(list->poolList.empty());
    // A reused view must also be moved to its new entry's position; here that is -25 - 8 * 60 =
    // -505.
    EXPECT_FLOAT_EQ(v1->transform()->localPosition().y, list->contentsInfoList[8].pos.y);
}

// With isReuseObj off, a row that scrolls out keeps its view, still under the content, and is only
// flagged. Scrolling back clears the flag and shows the same view without another fill, so the
// fill count must not change.
TEST_F(DataViewListTest, NonReuseModeKeepsViewsInPlaceAndDoesNotRefill) {
    Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 10});
    // Set before InitData, so the first views are already handled in this mode.
    list->isReuseObj = false;
    list->InitData(Items(100));
    BaseDataView* v1 = list->contentsInfoList[1].prefabComponent;
    MoveContent({0, 600});
    list->UpdateActivate();
    EXPECT_EQ(list->contentsInfoList[1].prefabComponent, v1);
    EXPECT_TRUE(list->contentsInfoList[1].isPoolParent);
    EXPECT_EQ(v1->object()->parent(), content);
    EXPECT_TRUE(list->poolList.empty());
    size_t fills = filled.size();
    MoveContent({0, -600});
    list->UpdateActivate();
    EXPECT_FALSE(list->contentsInfoList[1].isPoolParent);
    EXPECT_EQ(list->contentsInfoList[1].prefabComponent, v1);
    EXPECT_EQ(filled.size(), fills);
}

TEST_F(DataViewListTest, SetCenterScrollsToTheLineAndClampsAtTheEnd) {
    Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 0});
    auto* scroll = area->AddComponent<ScrollRectComponent>();
    scroll->horizontal = false;
    scroll->content = content->rect();
    list->scrollRect = scroll;
    // With the pivot at the top, the content grows downwards when it is refilled, and its anchored
    // y can be read as the scroll distance.
    content->rect()->SetPivot({0.5f, 1});
    list->InitData(Items(3));  // 150 high in a 300 high view: fits
    list->SetCenter(0);
    const Vector2 start = content->rect()->anchoredPosition();
    list->SetCenter(2);
    EXPECT_EQ(content->rect()->anchoredPosition().y, start.y);
    list->InitData(Items(20));  // 1000 high
    struct Case {
        int32_t idx;
        float offset;
    };
    list->SetCenter(0);
    const float top = content->rect()->anchoredPosition().y;
    for (const Case& c : {Case{10, 500}, Case{19, 700}, Case{0, 0}}) {
        list->SetCenter(c.idx);
        EXPECT_FLOAT_EQ(content->rect()->anchoredPosition().y - top, c.offset) << c.idx;
        // No frame runs between SetCenter and this check, so SetCenter itself has to bring the
        // shown rows up to date.
        EXPECT_EQ(Shown(), Expected()) << c.idx;
    }
}

// The action runs for every entry in index order, including 3 and 4, which lie below the window
// and have no view. A callback passed to SendAction must therefore be ready for a null view.
TEST_F(DataViewListTest, SendActionPassesNoViewForEntriesWithout) {
    Build(Axis::HORIZONTAL, 1, {100, 50}, {0, 10});
    list->InitData(Items(6));  // 0, 1, 2 and 5 shown
    std::vector<bool> hasView;
    list->SendAction([&](BaseDataView* v, const std::any&) { hasView.push_back(v != nullptr); });
    EXPECT_EQ(hasView, (std::vector<bool>{true, true, true, false, false, true}));
}

}  // namespace
