// Buttons, toggles, sliders, scroll views and their bars, driven by
// injected touches.

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Controls.h"

namespace {

// The injector feeds touches to the fixture's engine. In these tests a control placed at {0, 0} is
// hit at {400, 300}, and offsets add to that: x = 100 is hit at 500.
class ControlsTest : public UiFixture {
protected:
    InputInjector in{engine};
};

// Two separate switches block a click: the button's own flag, which also shows the disabled
// colour, and a CanvasGroup on the canvas above it. Either one is enough, and clicks come back
// when it is lifted.
TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
    Image* img = ImageAt("btn", nullptr, {0, 0}, {100, 40});
    auto* b = img->object()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frame();
    in.Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(false);
    in.Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tintColor(), b->colors.disabledColor);

    b->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    in.Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;

    // Pressed look while held, normal again after.
    in.Press(0, {400, 300});
    // Press only queues the touch down; the pressed colour can be read after this step has
    // delivered it.
    in.Step();
    EXPECT_EQ(img->tintColor(), b->colors.pressedColor);
    in.Release(0, {400, 300});
    in.Step();
    // Letting go over the same button is what makes the click, so the count rises only now.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(img->tintColor(), b->colors.normalColor);
}

// The swap happens inside SetInteractable, with no frame in between. The normal sprite has to be
// remembered while the grey one is showing, and has to follow a sprite set later from outside.
TEST_F(ControlsTest, DisabledSpriteSwap) {
    auto tex = Texture2D::Create(4, 4);
    auto normal = Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f});
    auto grey = Sprite::Create(tex, {2, 2, 2, 2}, {0.5f, 0.5f});
    Image* img = ImageAt("btn", nullptr, {0, 0}, {100, 40});
    img->SetSprite(normal);
    auto* b = img->object()->AddComponent<Button>();
    b->transition = Selectable::Transition::SpriteSwap;
    b->spriteState.disabledSprite = grey;
    b->SetInteractable(false);
    EXPECT_EQ(img->sprite(), grey);
    b->SetInteractable(true);
    EXPECT_EQ(img->sprite(), normal);

    // A sprite set from outside becomes the normal look: the next state
    // change must not bring the first one back.
    auto other = Sprite::Create(tex, {0, 2, 2, 2}, {0.5f, 0.5f});
    img->SetSprite(other);
    b->SetInteractable(false);
    EXPECT_EQ(img->sprite(), grey);
    b->SetInteractable(true);
    EXPECT_EQ(img->sprite(), other);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndListenersCanBeRemoved) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* t[2];
    std::vector<std::string> log;
    uint64_t ids[2];
    for (int i = 0; i < 2; ++i) {
        // The toggles are centred at x = -100 and 100, so they are tapped at 300 and 500.
        t[i] = ImageAt("t" + std::to_string(i), nullptr, {i * 200.0f - 100, 0}, {100, 40})
                   ->object()
                   ->AddComponent<Toggle>();
        t[i]->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the listener runs;
        // the log outlives the calls and can be a reference.
        ids[i] = t[i]->onValueChanged.AddListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "on" : "off")); });
    }
    t[0]->SetIsOn(true);
    Frame();
    in.Tap({500, 300});  // t1
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    in.Tap({500, 300});  // the last one on stays on
    EXPECT_TRUE(t[1]->isOn());
    // The toggle being switched off reports before the one switched on. The second tap on t1
    // leaves no entry, as its state did not change.
    EXPECT_EQ(log, (std::vector<std::string>{"0on", "0off", "1on"}));

    t[0]->onValueChanged.RemoveListener(ids[0]);
    in.Tap({300, 300});
    EXPECT_TRUE(t[0]->isOn());
    // Toggle 0 did go on, but its listener is gone, so the last entry is toggle 1 being switched
    // off by the group.
    EXPECT_EQ(log.back(), "1off");
    EXPECT_EQ(t[0]->onValueChanged.listenerCount(), 0u);

    group->allowSwitchOff = true;
    // With allowSwitchOff set, a tap on the toggle that is on may leave the group with none on.
    in.Tap({300, 300});
    EXPECT_FALSE(group->AnyTogglesOn());
}

// The first listener removes the second while Invoke is walking the list, so the second must be
// skipped even in the pass that had already begun. The second Invoke removes the same id again,
// which has no effect.
TEST_F(ControlsTest, ListenerRemovingItselfDuringInvokeIsNotCalledAgain) {
    UIEvent<int> ev;
    int a = 0, b = 0;
    // Captured by reference, because the id it needs is known only after the second AddListener
    // below.
    uint64_t idB = 0;
    const uint64_t idA = ev.AddListener([&](int) {
        ++a;
        ev.RemoveListener(idB);  // removed before its turn in this pass
    });
    idB = ev.AddListener([&](int) { ++b; });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    ev.RemoveListener(idA);
    EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndClamps) {
    SceneObject* s = Box("slider", nullptr, {0, 0}, {200, 20});
    s->AddComponent<Image>();  // the background takes the pointer
    auto* slider = s->AddComponent<Slider>();
    SceneObject* area = Box("fillArea", s, {0, 0}, {0, 0});
    // Anchors from corner to corner with zero size make the area cover the slider, so the fill's
    // anchorMax.x is directly the share that is filled.
    area->rect()->SetAnchorMin({0, 0});
    area->rect()->SetAnchorMax({1, 1});
    SceneObject* fill = Box("fill", area, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    slider->fillRect = fill->rect();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    float seen = -1;
    slider->onValueChanged.AddListener([&](float v) { seen = v; });
    Frame();
    // The slider is 200 wide around 400, so its left edge is at 300 and 150 further is 0.75 of the
    // range.
    in.Tap({300 + 150, 300});       // three quarters along
    EXPECT_EQ(slider->value(), 8);  // 7.5 rounded
    EXPECT_EQ(seen, 8);
    EXPECT_NEAR(fill->rect()->anchorMax().x, 0.8f, 1e-6f);
    slider->SetValue(40);
    EXPECT_EQ(slider->value(), 10);
    slider->SetValueWithoutNotify(2);
    // The clamped SetValue told the listener 10. The silent change to 2 moves the slider but
    // leaves this last reported value alone.
    EXPECT_EQ(seen, 10);
    EXPECT_NEAR(slider->normalizedValue(), 0.2f, 1e-6f);
}

// Sets up a view 300 high over a content 1000 high, which leaves 700 to scroll. The content hangs
// from its top left corner, so anchoredPosition().y is 0 at the top, 700 at the bottom and
// negative when pulled past the top.
class ScrollTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        view = Box("scroll", nullptr, {0, 0}, {200, 300});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* vp = Box("viewport", view, {0, 0}, {0, 0});
        vp->rect()->SetAnchorMin({0, 0});
        vp->rect()->SetAnchorMax({1, 1});
        vp->AddComponent<RectMask2D>();
        SceneObject* c = Box("content", vp, {0, 0}, {200, 1000});
        c->rect()->SetAnchorMin({0, 1});
        c->rect()->SetAnchorMax({0, 1});
        c->rect()->SetPivot({0, 1});
        scroll->viewport = vp->rect();
        scroll->content = c->rect();
        scroll->horizontal = false;
        // Off by default here so that positions depend only on the drag; the inertia test turns it
        // on again.
        scroll->inertia = false;
        // Centred at 110 and 20 wide, the bar spans 100 to 120 and so begins where the view's
        // right edge ends.
        SceneObject* bar = Box("bar", view, {110, 0}, {20, 300});
        vbar = bar->AddComponent<Scrollbar>();
        vbar->direction = Scrollbar::Direction::BottomToTop;
        scroll->SetVerticalScrollbar(vbar);
        Frame();
    }
    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* vbar = nullptr;
};

// Normalized 1 is the top and 0 the bottom, so 0.5 gives y = 350. The bar follows with the same
// value, and its size is the visible share, 300 / 1000 = 0.3. The link also works from bar to
// content.
TEST_F(ScrollTest, NormalizedPositionMapsTheScrollRange) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 700, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 350, 1e-3f);
    EXPECT_NEAR(vbar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(vbar->size(), 0.3f, 1e-4f);
    // Moving the bar moves the content.
    vbar->SetValue(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 1e-3f);
    // A content shorter than the view is at 0 or 1 by where it hangs.
    scroll->content->SetSizeDelta({200, 100});
    // Here 100 is less than 300, so there is no range to divide by; either end is accepted, but
    // nothing in between.
    EXPECT_TRUE(scroll->verticalNormalizedPosition() == 0 || scroll->verticalNormalizedPosition() == 1);
}

// The pointer goes down by 100 in four moves while the content is already at its top. Clamped
// holds it at 0, Elastic lets it out part of the way and brings it back, and Unrestricted lets it
// go and leaves it there.
TEST_F(ScrollTest, MovementTypesAtTheEdge) {
    struct Case {
        ScrollRect::MovementType type;
        bool beyondWhileHeld;
        bool backAfter;
    };
    for (const Case& c :
         {Case{ScrollRect::MovementType::Clamped, false, true}, Case{ScrollRect::MovementType::Elastic, true, true},
          Case{ScrollRect::MovementType::Unrestricted, true, false}}) {
        scroll->movementType = c.type;
        // Puts the content back at the top, so that no case starts from where the one before it
        // came to rest.
        scroll->SetVerticalNormalizedPosition(1);
        Frame();
        // Dragging down at the top pulls the content past its edge.
        in.Press(0, {400, 300});
        in.Step();
        for (int i = 1; i <= 4; ++i) {
            in.Move(0, {400, 300.0f - i * 25});
            in.Step();
        }
        const float held = scroll->content->anchoredPosition().y;
        if (c.beyondWhileHeld) {
            EXPECT_LT(held, -1) << static_cast<int>(c.type);
        } else {
            EXPECT_NEAR(held, 0, 1e-3f) << static_cast<int>(c.type);
        }
        if (c.type == ScrollRect::MovementType::Elastic) {
            EXPECT_GT(held, -100);  // rubber band: less than the drag
        }
        in.Release(0, {400, 200});
        // Gives the elastic return time to settle; the tolerance of 0.5 below allows for a small
        // rest.
        in.Step(60);
        const float after = scroll->content->anchoredPosition().y;
        if (c.backAfter) {
            EXPECT_NEAR(after, 0, 0.5f) << static_cast<int>(c.type);
        } else {
            EXPECT_NEAR(after, held, 1e-3f) << static_cast<int>(c.type);
        }
    }
}

TEST_F(ScrollTest, InertiaCarriesOnAfterReleaseAndDecays) {
    scroll->inertia = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    in.Press(0, {400, 300});
    in.Step();
    // The pointer moves up by 100 in five steps, which scrolls away from the top. With 700 to
    // scroll there is room left for the content to coast after the release.
    for (int i = 1; i <= 5; ++i) {
        in.Move(0, {400, 300.0f + i * 20});
        in.Step();
    }
    in.Release(0, {400, 400});
    in.Step();
    const float atRelease = scroll->content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    in.Step(10);
    EXPECT_GT(scroll->content->anchoredPosition().y, atRelease);
    in.Step(600);
    // An exact comparison: the speed has to end at 0, not just become very small.
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollTest, ScrollBarModes) {
    scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
    Frame();
    EXPECT_TRUE(vbar->object()->activeSelf());
    scroll->content->SetSizeDelta({200, 250});  // fits
    Frame();
    EXPECT_FALSE(vbar->object()->activeSelf());

    scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport;
    Frame();
    EXPECT_FALSE(vbar->object()->activeSelf());
    // While the bar is hidden the viewport keeps the full width of the view.
    EXPECT_EQ(scroll->viewport->sizeDelta().x, 0);
    scroll->content->SetSizeDelta({200, 900});
    Frame();
    EXPECT_TRUE(vbar->object()->activeSelf());
    // The viewport is stretched by its anchors, so a negative sizeDelta makes it narrower: it
    // gives up the bar's width of 20, leaving 200 - 20 = 180.
    EXPECT_EQ(scroll->viewport->sizeDelta().x, -20);
    EXPECT_NEAR(scroll->viewport->rect().width, 180, 1e-3f);

    scroll->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::Permanent;
    // Far shorter than the view, so either of the hiding modes would have hidden the bar.
    scroll->content->SetSizeDelta({200, 10});
    Frame();
    EXPECT_TRUE(vbar->object()->activeSelf());
}

// A subclass may take over the drag and the late step.
class SnapScroll : public ScrollRect {
public:
    int drags = 0;
    void OnDrag(PointerEventData& e) override {
        ++drags;
        // The base call does the actual scrolling; without it the drag would be counted but the
        // content would stay put.
        ScrollRect::OnDrag(e);
    }
    void LateUpdateStep(float dt) override {
        // The base step goes first so that the snapping below works on its result. Snapping waits
        // for the drag to end, as otherwise the content would jump between hundreds under the
        // finger.
        ScrollRect::LateUpdateStep(dt);
        if (!isDragging() && content)
            content->SetAnchoredPosition({0, std::round(content->anchoredPosition().y / 100) * 100});
    }
};

// Both overrides must be reached through the base class's calls: one OnDrag for each of the four
// moves, and the late step after release. Even the full 130 of travel lies nearer to 100 than to
// 200, since 1.3 rounds to 1, so the content rests at 100.
TEST_F(ControlsTest, ScrollSubclassOverridesDragAndLateStep) {
    SceneObject* v = Box("snap", nullptr, {0, 0}, {200, 300});
    v->AddComponent<Image>();
    auto* s = v->AddComponent<SnapScroll>();
    SceneObject* c = Box("content", v, {0, 0}, {200, 1000});
    c->rect()->SetAnchorMin({0, 1});
    c->rect()->SetAnchorMax({0, 1});
    c->rect()->SetPivot({0, 1});
    s->content = c->rect();
    s->horizontal = false;
    s->inertia = false;
    Frame();
    in.Drag({400, 300}, {400, 430}, 4);
    EXPECT_EQ(s->drags, 4);
    EXPECT_EQ(c->rect()->anchoredPosition().y, 100);
}

}  // namespace
