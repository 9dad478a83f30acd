// Pointer events through the UI caster: order of events, click versus drag,
// click counts, and what a pointer can hit.

#include <string>
#include <vector>

#include "../ui/UiFixture.h"

namespace {

// Records every pointer event it gets as "name:event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    std::vector<std::string>* log = nullptr;
    int lastClickCount = 0;
    void Add(const char* what) { log->push_back(object()->name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Add("click");
    }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnScroll(PointerEventData&) override { Add("scroll"); }
};

class EventSystemTest : public UiFixture {
protected:
    Recorder* Target(const std::string& name, Vector2 pos, Vector2 size, SceneObject* parent = nullptr) {
        Image* img = ImageAt(name, parent, pos, size);
        auto* r = img->object()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    std::string Log() const {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }
    // The name of the topmost object under a screen point ("" for none).
    std::string HitAt(Vector2 screen) {
        PointerEventData e;
        e.position = screen;
        std::vector<RaycastResult> hits;
        events->RaycastAll(e, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExit) {
    Target("btn", {0, 0}, {100, 50});
    InputInjector in(engine);
    Frame();
    in.Tap({400, 300});
    EXPECT_EQ(Log(), "btn:enter btn:down btn:up btn:click btn:exit");
}

TEST_F(EventSystemTest, SmallMovesStillClickAndLargeOnesDrag) {
    Recorder* r = Target("btn", {0, 0}, {300, 100});
    InputInjector in(engine);
    Frame();
    in.Drag({400, 300}, {406, 302}, 3);  // under the 10-pixel threshold
    EXPECT_EQ(Log(), "btn:enter btn:down btn:up btn:click btn:exit");
    log.clear();
    in.Drag({400, 300}, {430, 300}, 3);
    // The drag begins at the first move of 10 pixels. An object that takes
    // both the press and the drag still gets its click; handlers that care
    // tell the cases apart by their own drag state.
    EXPECT_EQ(Log(), "btn:enter btn:down btn:begin btn:drag btn:drag btn:drag btn:up btn:click btn:end btn:exit");
    (void)r;
}

TEST_F(EventSystemTest, DragHandledByAParentTakesThePointerFromThePressedChild) {
    // A list row (click) inside a scrolling parent (drag): once the drag
    // starts, the row gets its up and no click. The list itself is no ray-cast
    // target, so leaving the row leaves the list.
    Recorder* parent = Target("list", {0, 0}, {300, 300});
    parent->object()->GetComponent<Image>()->SetRaycastTarget(false);
    struct ClickOnly : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        std::vector<std::string>* log;
        void OnPointerDown(PointerEventData&) override { log->push_back("row:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("row:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("row:click"); }
    };
    Image* row = ImageAt("row", parent->object(), {0, 0}, {100, 40});
    row->object()->AddComponent<ClickOnly>()->log = &log;
    InputInjector in(engine);
    Frame();
    in.Drag({400, 300}, {400, 340}, 2);
    EXPECT_EQ(Log(), "list:enter row:down list:begin row:up list:drag list:exit list:drag list:end");
}

TEST_F(EventSystemTest, ClickCountGrowsWithinTheIntervalAndResets) {
    Recorder* r = Target("btn", {0, 0}, {100, 50});
    InputInjector in(engine);
    Frame();
    in.Tap({400, 300});
    EXPECT_EQ(r->lastClickCount, 1);
    in.Tap({400, 300});
    EXPECT_EQ(r->lastClickCount, 2);
    in.Step(30);  // half a second
    in.Tap({400, 300});
    EXPECT_EQ(r->lastClickCount, 1);
    in.Step(30);  // the mouse's button is the same finger: let its count reset
    in.MouseClick({400, 300});
    in.MouseClick({400, 300});
    EXPECT_EQ(r->lastClickCount, 2);
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectAndNoClickElsewhere) {
    Target("a", {-100, 0}, {100, 100});
    Target("b", {100, 0}, {100, 100});
    InputInjector in(engine);
    Frame();
    in.Press(0, {300, 300});
    in.Step();
    in.Move(0, {500, 300});
    in.Step();
    in.Release(0, {500, 300});
    in.Step();
    EXPECT_EQ(Log(), "a:enter a:down a:exit b:enter a:begin a:drag a:up a:end b:exit");
}

TEST_F(EventSystemTest, HitOrderHonoursDrawingOrderGroupsMasksAndFlags) {
    Target("under", {0, 0}, {200, 200});
    Recorder* over = Target("over", {0, 0}, {100, 100});
    Frame();
    EXPECT_EQ(HitAt({400, 300}), "over");

    auto* group = over->object()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({400, 300}), "under");
    group->blocksRaycasts = true;

    over->object()->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitAt({400, 300}), "under");
    over->object()->GetComponent<Image>()->SetRaycastTarget(true);

    over->object()->SetActive(false);
    EXPECT_EQ(HitAt({400, 300}), "under");
    over->object()->SetActive(true);

    // Zero scale and zero size are never hit.
    over->object()->transform()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(HitAt({400, 300}), "under");
    over->object()->transform()->SetLocalScale({1, 1, 1});
    over->object()->rect()->SetSizeDelta({0, 100});
    EXPECT_EQ(HitAt({400, 300}), "under");
    over->object()->rect()->SetSizeDelta({100, 100});

    // A mask hides the part of its child outside it.
    SceneObject* maskObj = Box("mask", nullptr, {0, 0}, {20, 20});
    maskObj->AddComponent<RectMask2D>();
    Target("masked", {0, 0}, {300, 300}, maskObj);
    EXPECT_EQ(HitAt({400, 300}), "masked");
    EXPECT_EQ(HitAt({450, 300}), "over");

    // A nested canvas sorted above wins although it comes first.
    SceneObject* sub = Box("sub", nullptr, {0, 0}, {10, 10});
    sub->SetSiblingIndex(0);
    auto* c = sub->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(5);
    Target("front", {0, 0}, {10, 10}, sub);
    EXPECT_EQ(HitAt({400, 300}), "front");
    EXPECT_EQ(HitAt({10, 10}), "");
}

TEST_F(EventSystemTest, CanvasSortedHigherIsCastFirst) {
    Target("low", {0, 0}, {100, 100});
    SceneObject* second = SceneObject::CreateRect("Canvas2");
    auto* c2 = second->AddComponent<Canvas>();
    c2->SetSortingOrder(3);
    second->AddComponent<GraphicRaycaster>();
    Target("high", {0, 0}, {100, 100}, second);
    Frame();
    EXPECT_EQ(HitAt({400, 300}), "high");
    c2->SetSortingOrder(-1);
    EXPECT_EQ(HitAt({400, 300}), "low");
}

TEST_F(EventSystemTest, PointerFilterKeepsLaterFingersAway) {
    Target("btn", {0, 0}, {100, 50});
    caster->pointerFilter = [](const PointerEventData& e) { return e.pointerId < 1; };
    InputInjector in(engine);
    Frame();
    in.Tap({400, 300}, 1);
    EXPECT_EQ(Log(), "");
    in.Tap({400, 300}, 0);
    EXPECT_EQ(Log(), "btn:enter btn:down btn:up btn:click btn:exit");
}

TEST_F(EventSystemTest, CancelledTouchEndsWithoutAClick) {
    Target("btn", {0, 0}, {100, 50});
    InputInjector in(engine);
    Frame();
    in.Press(0, {400, 300});
    in.Step();
    in.Cancel(0);
    in.Step();
    EXPECT_EQ(Log(), "btn:enter btn:down btn:up btn:exit");
}

TEST_F(EventSystemTest, MouseHoverAndScroll) {
    Target("btn", {0, 0}, {100, 50});
    InputInjector in(engine);
    Frame();
    in.MouseMove({400, 300});
    in.Step();
    in.Scroll({401, 300}, {0, -1});
    in.MouseMove({10, 10});
    in.Step();
    EXPECT_EQ(Log(), "btn:enter btn:scroll btn:exit");
}

}  // namespace
