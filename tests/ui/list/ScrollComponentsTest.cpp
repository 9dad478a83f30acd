#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "ui/list/ScrollContentsComponent.h"
#include "ui/list/ScrollRectComponent.h"
#include "ui/list/SpeedGrid.h"

namespace {

TEST(ScrollContentsTest, SwipeDistanceToCellCount) {
    Engine engine;
    SceneObject* o = SceneObject::CreateRect("Strip");
    auto* grid = o->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 100};
    grid->spacing = {20, 0};  // pitch 200
    auto* strip = o->AddComponent<ScrollContentsComponent>();
    strip->grid = grid;
    strip->thresholdPixel = 20;
    struct Case {
        ScrollContentsComponent::arrangementEnum axis;
        Vector2 swipe;
        int32_t cells;
    };
    using A = ScrollContentsComponent::arrangementEnum;
    for (const Case& c : std::vector<Case>{
             {A::HORIZONTAL, {-10, 0}, 0},  // under the threshold
             {A::HORIZONTAL, {-50, 0}, 1},  // to the left: the next cell
             {A::HORIZONTAL, {-150, 0}, 1},
             {A::HORIZONTAL, {-350, 0}, 2},
             {A::HORIZONTAL, {50, 0}, -1},  // to the right: back
             {A::HORIZONTAL, {301, 0}, -2},
             {A::HORIZONTAL, {20, 0}, -1},  // at the threshold it counts
             {A::VERTICAL, {0, 10}, 0},     // vertical pitch 100: upward is forward
             {A::VERTICAL, {0, 30}, 1},
             {A::VERTICAL, {0, -151}, -2},
         }) {
        strip->arrangement = c.axis;
        EXPECT_EQ(strip->GetMoveCount({400, 300}, Vector2{400, 300} + c.swipe), c.cells)
            << c.swipe.x << "," << c.swipe.y;
    }
}

// A strip of five cells on a grid under a scroll view, driven by injected
// drags.
class PagingStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        UIScreen::SetSize(800, 600);
        SceneObject* canvasObject = SceneObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<GraphicRaycaster>();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        view = SceneObject::CreateRect("View", canvasObject);
        view->rect()->SetSizeDelta({200, 100});
        view->AddComponent<Image>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        content = SceneObject::CreateRect("Content", view);
        scroll->content = content->rect();
        strip = view->AddComponent<ScrollContentsComponent>();
        strip->scrollRect = scroll;
        strip->content = content->rect();
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {180, 100};
        grid->spacing = {20, 0};
        strip->grid = grid;
        strip->thresholdPixel = 20;
        for (int i = 0; i < 5; ++i) {
            SceneObject* cell = SceneObject::CreateRect("Cell" + std::to_string(i), content);
            cells.push_back(cell);
        }
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        content->rect()->SetSizeDelta({980, 100});
        LayoutRebuilder::ForceRebuildLayoutImmediate(content->rect());
        strip->InitScrollCenter(
            cells, nullptr, [this](int32_t i) { ends.push_back(i); }, 0);
    }
    void TearDown() override { Input::Reset(); }
    float CellOffset(int i) const {
        return cells[static_cast<size_t>(i)]->transform()->position().x - view->transform()->position().x;
    }
    void Settle() {
        for (int i = 0; i < 120 && strip->isMovingToCenter; ++i) injector.Step();
    }

    Engine engine;
    InputInjector injector{engine};
    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollContentsComponent* strip = nullptr;
    std::vector<SceneObject*> cells;
    std::vector<int32_t> ends;
};

TEST_F(PagingStripTest, SwipesPageAndTheGlideEndsOnTheCell) {
    injector.Step();  // the start position and its callback
    ASSERT_EQ(ends, (std::vector<int32_t>{0}));
    EXPECT_NEAR(CellOffset(0), 0, 1e-3);
    struct Step {
        float swipe;
        int32_t index;
    };
    for (const Step& s : {Step{-150, 1}, Step{-350, 3}, Step{-10, 3}, Step{-900, 4}, Step{60, 3}}) {
        SCOPED_TRACE(s.swipe);
        ends.clear();
        injector.Drag({400, 300}, {400 + s.swipe, 300}, 6);
        Settle();
        EXPECT_EQ(strip->centerDataIdx, s.index);
        EXPECT_FALSE(strip->isMovingToCenter);
        EXPECT_EQ(ends, (std::vector<int32_t>{s.index}));  // one call per glide
        EXPECT_NEAR(CellOffset(s.index), 0, 1e-3);
    }
}

TEST(ScrollRectComponentTest, ClampsWhileTheContentFits) {
    Engine engine;
    UIScreen::SetSize(800, 600);
    SceneObject* canvasObject = SceneObject::CreateRect("Canvas");
    canvasObject->AddComponent<Canvas>();
    SceneObject* view = SceneObject::CreateRect("View", canvasObject);
    view->rect()->SetSizeDelta({200, 300});
    auto* scroll = view->AddComponent<ScrollRectComponent>();
    scroll->horizontal = false;
    scroll->isDisableDragIfFits = true;
    SceneObject* content = SceneObject::CreateRect("Content", view);
    content->rect()->SetSizeDelta({200, 200});
    scroll->content = content->rect();
    SceneObject* barObject = SceneObject::CreateRect("Bar", view);
    auto* bar = barObject->AddComponent<Scrollbar>();
    scroll->SetVerticalScrollbar(bar);
    scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
    ASSERT_TRUE(scroll->isEnable());
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    content->rect()->SetSizeDelta({200, 900});
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Elastic);
    // a permanent bar: the check does not apply
    scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::Permanent;
    content->rect()->SetSizeDelta({200, 100});
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Elastic);
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    EXPECT_FALSE(scroll->isEnable());
}

TEST(SpeedGridTest, RowsOfTheColumnLimitSkippingInactiveChildren) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Grid");
    auto* grid = root->AddComponent<SpeedGrid>();
    grid->columnLimit = 3;
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(SceneObject::Create("c" + std::to_string(i), root));
    kids[2]->SetActive(false);
    kids[2]->transform()->SetLocalPosition({-7, -7, 0});
    grid->reposition = true;
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_FALSE(grid->reposition);
    const std::vector<Vector2> want = {{0, 0}, {100, 0}, {-7, -7}, {200, 0}, {0, -100}, {100, -100}};
    for (size_t i = 0; i < kids.size(); ++i) {
        EXPECT_FLOAT_EQ(kids[i]->transform()->localPosition().x, want[i].x) << i;
        EXPECT_FLOAT_EQ(kids[i]->transform()->localPosition().y, want[i].y) << i;
    }
}

TEST(ScrollObjectTest, StripsWrapByTheWholeSpan) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Strips");
    root->SetActive(false);
    for (int i = 0; i < 3; ++i) SceneObject::Create("s" + std::to_string(i), root);
    auto* strips = root->AddComponent<ScrollObject>();
    strips->useChildren = true;
    strips->isUpdateAuto = true;
    root->SetActive(true);
    ASSERT_EQ(strips->backGrounds.size(), 3u);
    EXPECT_FLOAT_EQ(strips->backGrounds[2]->transform()->localPosition().x, 20);
    engine.StepFrames(10, 1.0 / 60);  // one unit a frame: strip 0 at -10, not past it
    EXPECT_FLOAT_EQ(strips->backGrounds[0]->transform()->localPosition().x, -10);
    engine.StepFrames(1, 1.0 / 60);  // -11 < -10: forward by 30
    EXPECT_FLOAT_EQ(strips->backGrounds[0]->transform()->localPosition().x, 19);
    EXPECT_FLOAT_EQ(strips->backGrounds[1]->transform()->localPosition().x, -1);
    strips->moveSpeed = -1;
    strips->MoveBackGround(12);  // strip 0 goes past +10 on the other side... 31 > 10: back by 30
    EXPECT_FLOAT_EQ(strips->backGrounds[0]->transform()->localPosition().x, 1);
}

}  // namespace
