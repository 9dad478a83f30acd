/*
 * Drives the snapping scroll components with scripted pointer drags and checks where the content
 * comes to rest. The fixture builds a view, a scroll rect and a row of cells, and attaches the
 * component under test. A test then steps a few frames so that it starts, drags or presses a
 * button, and lets the spring run out. Results are read from the component's index, the content's
 * x and the log of reported cell names. Two tests need no pointer and use a bare Engine instead:
 * one for the loop's replication counts, one for the scale and alpha curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ObjectCloner.h"
#include "engine/ui/Graphic.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/CenterOnChild.h"

namespace {

// A 400 x 200 horizontal scroll view whose content holds `count` cells of
// 400 x 200 side by side; the centre point is the view's middle.
class CenterOnChildTest : public BasicFixture {
protected:
    // The component has not started when this returns, so a test can still set thresholds, buttons
    // or loop data before its first Step. Any component with the same scrollRect and
    // centerChangedAction members can be passed as T, which is how the loop variant shares this
    // scene.
    template <class T = CenterOnChild>
    T* Build(int count, float pitch = 400) {
        view = Box("View", canvasObject, {0, 0}, {400, 200});
        view->AddComponent<Image>();
        scroll = view->AddComponent<UniScrollRect>();
        scroll->vertical = false;
        // With inertia off and movement unrestricted, the scroll rect adds no glide or elastic
        // pull of its own after a release, so the resting place comes from the snapping alone.
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        content = Box("Content", view, {0, 0}, {400, 200});
        scroll->content = content->rect();
        for (int i = 0; i < count; ++i) {
            SceneObject* cell = Box("Cell" + std::to_string(i), content, {i * pitch, 0}, {400, 200});
            cell->AddComponent<Image>();
        }
        T* snap = view->AddComponent<T>();
        snap->scrollRect = scroll;
        snap->centerChangedAction = [this](SceneObject* o) { centred.push_back(o->name()); };
        return snap;
    }
    // Spreads the movement over eight moves with a frame after each, so the scroll rect sees a
    // gradual drag; -80 becomes eight moves of -10. The release comes at the last move's position
    // and adds no distance.
    void Drag(float dx) {
        Vector2 from{400, 300};
        Press(from);
        Step();
        for (int i = 1; i <= 8; ++i) {
            Move({from.x + dx * static_cast<float>(i) / 8, from.y});
            Step();
        }
        Release({from.x + dx, from.y});
        Step();
    }
    // Gives the spring 240 frames to come to rest, so the checks after it read a final position
    // and not one in motion.
    void Settle(int frames = 240) { Step(frames); }
    float ContentX() const { return content->rect()->anchoredPosition().x; }

    SceneObject* view = nullptr;
    // ContentX reads through this pointer, so a test that works on a cloned view must point it at
    // the clone's content first.
    SceneObject* content = nullptr;
    UniScrollRect* scroll = nullptr;
    // Names of the centred cells in the order they were reported; back() is the latest.
    std::vector<std::string> centred;
};

// The cases run on one list, so each starts where the one before it stopped. A drag of -80 springs
// back, while -140 pages on although the old cell is still the nearer one (140 of a pitch of 400).
// Long drags go by distance: -600 from x -400 ends on cell 2. At the last cell, -900 and a further
// -140 both end at index 3, x -1200.
TEST_F(CenterOnChildTest, ReleaseSpringsToTheNearestOrPagesPastTheThreshold) {
    CenterOnChild* snap = Build(4);
    Step(3);  // start, jump to index 0, first report
    ASSERT_EQ(centred, (std::vector<std::string>{"Cell0"}));
    EXPECT_FLOAT_EQ(ContentX(), 0);
    struct Case {
        float drag;
        int32_t index;
        float contentX;
    };
    for (const Case& c : {Case{-80, 0, 0}, Case{-140, 1, -400}, Case{-140, 2, -800}, Case{140, 1, -400},
                          Case{-600, 2, -800}, Case{-900, 3, -1200}, Case{-140, 3, -1200}}) {
        SCOPED_TRACE(c.drag);
        Drag(c.drag);
        Settle();
        EXPECT_EQ(snap->centerIdx, c.index);
        EXPECT_NEAR(ContentX(), c.contentX, 0.5);
        EXPECT_EQ(centred.back(), "Cell" + std::to_string(c.index));
    }
}

// The ten moves add up to 350, which leaves Cell1 only about 50 from the centre while the pointer
// is still down. The exact comparison at the end also proves that the release causes one report,
// not several.
TEST_F(CenterOnChildTest, DraggingChangesNothingUntilRelease) {
    CenterOnChild* snap = Build(4);
    Step(3);
    centred.clear();
    Press({400, 300});
    Step();
    for (int i = 1; i <= 10; ++i) {
        Move({400 - 35.0f * i, 300});  // past the next cell while held
        Step();
    }
    EXPECT_TRUE(centred.empty());
    EXPECT_EQ(snap->centerIdx, 0);
    Release({50, 300});
    Settle();
    EXPECT_EQ(centred, (std::vector<std::string>{"Cell1"}));
}

// Calls GetCenterObject directly on hand-placed content, without a drag or spring. At x -200 both
// cells are 200 away and index 0 wins; at -201 the distances are 201 and 199, so index 1 wins.
TEST_F(CenterOnChildTest, EqualDistancesGoToTheLowerIndex) {
    CenterOnChild* snap = Build(3);
    Step(3);
    content->rect()->SetAnchoredPosition({-200, 0});  // halfway between 0 and 1
    int32_t idx = -1;
    RectLayout* best = snap->GetCenterObject(idx);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(idx, 0);
    content->rect()->SetAnchoredPosition({-201, 0});
    snap->GetCenterObject(idx);
    EXPECT_EQ(idx, 1);
    // inactive children take no part but keep their sibling index
    content->transform()->GetChild(1)->object()->SetActive(false);
    // With Cell1 inactive, Cell0 at 201 beats Cell2 at 599.
    snap->GetCenterObject(idx);
    EXPECT_EQ(idx, 0);
}

TEST_F(CenterOnChildTest, StepButtonsHideAtTheirEnds) {
    CenterOnChild* snap = Build(3);
    auto* left = Box("Left", canvasObject, {-300, 0}, {40, 40})->AddComponent<ButtonComponent>();
    auto* right = Box("Right", canvasObject, {300, 0}, {40, 40})->AddComponent<ButtonComponent>();
    // Both buttons are assigned before the first frames, so the start at index 0 already hides the
    // left one.
    snap->leftButton = left;
    snap->rightButton = right;
    Step(3);
    EXPECT_FALSE(left->object()->activeSelf());
    EXPECT_TRUE(right->object()->activeSelf());
    struct Case {
        ButtonComponent* press;
        int32_t index;
        bool leftShown, rightShown;
    };
    for (const Case& c : {Case{right, 1, true, true}, Case{right, 2, true, false}, Case{left, 1, true, true},
                          Case{left, 0, false, true}}) {
        // Done() fires the button's action directly, so no pointer has to hit the button.
        c.press->Done();
        Settle();
        EXPECT_EQ(snap->centerIdx, c.index);
        EXPECT_EQ(left->object()->activeSelf(), c.leftShown) << c.index;
        EXPECT_EQ(right->object()->activeSelf(), c.rightShown) << c.index;
    }
}

// In the scrolling cases the count is the smallest that gives at least showMax + 2 cells. For 2
// items with 3 shown that is 5 cells, so 3 copies make 6; 5 items with 3 shown need just 1. A
// single item is not repeated, and its scroll rect is disabled.
TEST(CenterOnChildLoopTest, ReplicationCounts) {
    struct Case {
        int32_t base, showMax, replication;
        bool scrollEnabled;
    };
    for (const Case& c : {Case{1, 1, 1, false}, Case{2, 1, 2, true}, Case{3, 1, 1, true}, Case{2, 3, 3, true},
                          Case{4, 3, 2, true}, Case{5, 3, 1, true}}) {
        Engine engine;
        SceneObject* o = SceneObject::CreateRect("View");
        auto* scroll = o->AddComponent<UniScrollRect>();
        auto* loop = o->AddComponent<CenterOnChildLoop>();
        loop->scrollRect = scroll;
        loop->showMaxCount = c.showMax;
        loop->InitLoopInfo(c.base, nullptr);
        EXPECT_EQ(loop->replicationCount(), c.replication) << c.base << "/" << c.showMax;
        EXPECT_EQ(scroll->enabled(), c.scrollEnabled) << c.base;
    }
}

TEST_F(CenterOnChildTest, LoopOfTwoKeepsTheDataIndexUnderTheCentre) {
    auto* loop = Build<CenterOnChildLoop>(4);
    loop->interval = 0;
    loop->InitLoopInfo(2, [this](SceneObject* o) { centred.push_back(o->name()); });
    ASSERT_EQ(loop->replicationCount(), 2);  // the caller made 2 copies: 4 cells
    // The loop keeps the centred child in a fixed sibling place, so children change order as it
    // turns; the layout group turns that order back into positions.
    auto* group = content->AddComponent<HorizontalLayoutGroup>();
    (void)group;
    for (SceneObject* c : content->children()) c->AddComponent<LayoutElement>()->minWidth = 400;
    Step(4);
    auto dataIndexUnderCentre = [this] {
        // cells are named Cell0..Cell3 for data 0, 1, 0, 1
        const std::string& name = centred.back();
        return (name.back() - '0') % 2;
    };
    // Three pages one way and four the other are more than the two data items, so the index has to
    // wrap in both directions.
    for (float drag : {-140.f, -140.f, -140.f, 140.f, 140.f, 140.f, 140.f, -140.f}) {
        Drag(drag);
        Settle();
        ASSERT_GE(loop->currentIdx(), 0);
        ASSERT_LE(loop->currentIdx(), 1);
        EXPECT_EQ(loop->currentIdx(), dataIndexUnderCentre()) << drag;
        // the centre child sits in the middle sibling place
        EXPECT_EQ(loop->centerIdx, 2);
    }
}

// Both values fall linearly with the horizontal distance and stop at 150: scale goes from 1.3 to
// 1, alpha from 1 to 0.3. At 75, halfway, that gives 1.15 and 0.65. The y offset of 40 has no
// effect, since x 0 still yields the full values.
TEST(CenterOnChildContentScaleTest, ScaleAndAlphaByOffset) {
    Engine engine;
    struct Case {
        float offset, scale, alpha;
    };
    for (const Case& c : {Case{0, 1.3f, 1.0f}, Case{75, 1.15f, 0.65f}, Case{-75, 1.15f, 0.65f}, Case{200, 1.0f, 0.3f},
                          Case{150, 1.0f, 0.3f}}) {
        SceneObject* o = SceneObject::CreateRect("Child");
        auto* raw = o->AddComponent<RawImage>();
        CenterOnChildContentScale::CenterChangeScale({c.offset, 40}, o->rect());
        EXPECT_NEAR(o->transform()->localScale().x, c.scale, 1e-5) << c.offset;
        EXPECT_NEAR(raw->color().a, c.alpha, 1e-5) << c.offset;
    }
}

// Cloning happens before any Step, so neither list has started. References inside the view must
// lead to the copy's own parts, and plain settings such as the threshold must carry over.
TEST_F(CenterOnChildTest, ACopyMadeBeforeItStartsSnapsItsOwnContent) {
    CenterOnChild* snap = Build(4);
    snap->nextPageThreshold = 300;
    snap->centerAnchor = {0.5f, 0.5f};
    view->AddComponent<CenterOnChildContentScale>()->Init(snap);
    SceneObject* copyView = ObjectCloner::Clone(view, canvasObject);
    // The original is switched off so that the drags at the same screen position reach only the
    // copy.
    view->SetActive(false);
    auto* copy = copyView->GetComponent<CenterOnChild>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scrollRect, copyView->GetComponent<UniScrollRect>());
    EXPECT_FLOAT_EQ(copy->nextPageThreshold, 300);
    // The copied scaler drives the copied list.
    EXPECT_EQ(copyView->GetComponent<CenterOnChildContentScale>()->centerOnChild, copy);
    EXPECT_TRUE(static_cast<bool>(copy->centerChangeScale));
    Step(3);
    content = copyView->Find("Content");
    // A drag under the raised threshold springs back; past it, pages on.
    Drag(-200);
    Settle();
    EXPECT_EQ(copy->centerIdx, 0);
    Drag(-350);
    Settle();
    EXPECT_EQ(copy->centerIdx, 1);
    EXPECT_NEAR(ContentX(), -400, 0.5);
    EXPECT_EQ(snap->centerIdx, 0);  // the original did not move
}

}  // namespace
