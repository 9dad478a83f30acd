/*
 * Exercises the press, hold and swipe areas and the number selector built on top of them. Holds
 * and taps go through injected pointer input with chosen frame lengths, since the exact frame of a
 * repeat matters, while swipes call the drag handlers directly with made-up deltas. The selector
 * tests combine buttons and hold areas on the same objects and check that both sides switch off at
 * the limits.
 */
#include "ui/basic/PressAreas.h"

#include "engine/ui/Text.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/NumberSelectorComponent.h"

namespace {
// Screen point that hits a box placed at offset 0; a box at offset 100 is hit at x 500, one at
// -100 at x 300.
const Vector2 kCentre{400, 300};
}

class PressAreasTest : public BasicFixture {};

TEST_F(PressAreasTest, HoldRepeatsAfterTheHoldTimeThenAboutOneFrameEarly) {
    LongPressContents* area = ImageAt("Plus", nullptr, {0, 0}, {80, 80})->object()->AddComponent<LongPressContents>();
    area->intervalTime = 0.5f;  // with frames of 1/8 s every step is exact
    std::vector<int> fires;
    int frame = 0;
    area->Init([&] { fires.push_back(frame); });
    Step();
    Press(kCentre);
    // The callback reads the loop counter by reference, so each entry in the list is the frame in
    // which a repeat fired.
    for (frame = 0; frame <= 12; ++frame) Step(1, 0.125);
    // Pressed in frame 0; 0.5 s later (frame 4) nothing yet; the first repeat
    // at 0.625 s; then every three frames (0.375 s + the frame counted twice).
    EXPECT_EQ(fires, (std::vector<int>{5, 9, 12}));
    // Each of the three repeats plays the sound, not just the first.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("se:se_main_0139")), 3);

    Release(kCentre);
    Step(8, 0.125);
    EXPECT_EQ(fires.size(), 3u);
}

TEST_F(PressAreasTest, HoldingPlusStopsAtTheMaximum) {
    SceneObject* root = Box("Selector", nullptr, {0, 0}, {400, 100});
    NumberSelectorComponent* sel = root->AddComponent<NumberSelectorComponent>();
    Image* plus = ImageAt("Plus", root, {100, 0}, {80, 80});
    Image* minus = ImageAt("Minus", root, {-100, 0}, {80, 80});
    sel->plusBtnComponent = plus->object()->AddComponent<ButtonComponent>();
    sel->plusPressComponent = plus->object()->AddComponent<LongPressContents>();
    sel->minusBtnComponent = minus->object()->AddComponent<ButtonComponent>();
    sel->minusPressComponent = minus->object()->AddComponent<LongPressContents>();
    sel->numTxt = Box("Num", root, {0, 0}, {100, 40})->AddComponent<Text>();
    std::vector<int32_t> reported;
    // The arguments are start, maximum, minimum and the change callback; starting at 8 of 9 leaves
    // room for one step.
    sel->InitSelector(8, 9, 1, [&](int32_t n) { reported.push_back(n); });
    Step();

    Press({500, 300});
    Step(60);
    // Letting go after the long hold must not count as a tap on plus: the list below still holds
    // just one value.
    Release({500, 300});
    Step();
    EXPECT_EQ(reported, (std::vector<int32_t>{9}));  // one repeat, then the plus side is off
    EXPECT_TRUE(sel->IsMaxNum());
    EXPECT_FALSE(sel->plusBtnComponent->GetEnabled());
    EXPECT_FALSE(sel->plusPressComponent->enabled());
    EXPECT_EQ(sel->numTxt->text(), "9");

    // A tap on minus goes through the button.
    Press({300, 300});
    Step();
    Release({300, 300});
    Step();
    EXPECT_EQ(reported, (std::vector<int32_t>{9, 8}));
    EXPECT_TRUE(sel->plusBtnComponent->GetEnabled());
}

TEST_F(PressAreasTest, SelectorLimits) {
    struct Case {
        int32_t start, max, min;
        int32_t shownMax, shownNow;
        bool plus, minus;
        const char* label;
    };
    // Row one caps the maximum of 20000 at 9999 and pulls the start of 12000 down with it. In row
    // two the minus side is off because 0 is already under the minimum of 1. In the last row
    // maximum and minimum are equal, so neither side can be pressed.
    const Case cases[] = {
        {12000, 20000, 1, 9999, 9999, false, true, "9999"},
        {0, 10, 1, 10, 0, true, false, "0"},  // a start below the minimum stays
        {5, 10, 1, 10, 5, true, true, "5"},
        {1, 1, 1, 1, 1, false, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject* root = Box("Selector", nullptr, {0, 0}, {400, 100});
        NumberSelectorComponent* sel = root->AddComponent<NumberSelectorComponent>();
        sel->plusBtnComponent = ImageAt("Plus", root, {100, 0}, {80, 80})->object()->AddComponent<ButtonComponent>();
        sel->minusBtnComponent = ImageAt("Minus", root, {-100, 0}, {80, 80})->object()->AddComponent<ButtonComponent>();
        sel->numTxt = Box("Num", root, {0, 0}, {100, 40})->AddComponent<Text>();
        // The hold areas are not assigned and the callback is empty, so the set-up has to work
        // without them.
        sel->InitSelector(c.start, c.max, c.min, {});
        EXPECT_EQ(sel->maxNum, c.shownMax);
        EXPECT_EQ(sel->GetNowNum(), c.shownNow);
        EXPECT_EQ(sel->plusBtnComponent->GetEnabled(), c.plus);
        EXPECT_EQ(sel->minusBtnComponent->GetEnabled(), c.minus);
        EXPECT_EQ(sel->numTxt->text(), c.label);
        root->Destroy();
        Step();
    }
}

TEST_F(PressAreasTest, LongTapFiresOnceAfterMoreThanTheHoldTime) {
    LongTapContents* area = ImageAt("Row", nullptr, {0, 0}, {80, 80})->object()->AddComponent<LongTapContents>();
    int fired = 0;
    area->Init([&] { ++fired; });
    Step();
    Press(kCentre);
    // This frame takes in the press and the hold is counted from it, so the next four frames make
    // 1 s and not 1.25 s.
    Step(1, 0.25);
    Step(4, 0.25);  // exactly 1 s held
    EXPECT_EQ(fired, 0);
    Step(1, 0.25);
    EXPECT_EQ(fired, 1);
    // Two more seconds of holding would show a repeat if this area had one.
    Step(8, 0.25);
    Release(kCentre);
    Step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.empty());  // no sound
}

TEST_F(PressAreasTest, SwipeThresholdAndDirections) {
    struct Case {
        SwipeContents::DIRECTION dir;
        Vector2 moved;
        const char* expected;
    };
    using D = SwipeContents::DIRECTION;
    const Case cases[] = {
        {D::Horizontal, {-60, 0}, "next"}, {D::Horizontal, {-59.9f, 0}, ""}, {D::Horizontal, {60, 0}, "prev"},
        {D::Horizontal, {0, 200}, ""},     {D::Vertical, {0, -60}, "prev"},  // finger moved down
        {D::Vertical, {0, 60}, "next"},    {D::Vertical, {300, 10}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moved.x) + "," + std::to_string(c.moved.y));
        SceneObject* o = Box("Swipe", nullptr, {0, 0}, {100, 100});
        SwipeContents* s = o->AddComponent<SwipeContents>();
        s->direction = c.dir;
        std::string got;
        s->SetCallBack([&] { got = "prev"; }, [&] { got = "next"; });
        // The movement arrives in three parts: begin, one drag, end.
        PointerEventData e;
        // The shares of a half, a quarter and a quarter add up to the row's movement: -60 arrives
        // as -30, -15 and -15. The threshold includes 60 itself, and -59.9 falls just short.
        e.delta = c.moved * 0.5f;
        s->OnBeginDrag(e);
        e.delta = c.moved * 0.25f;
        s->OnDrag(e);
        s->OnEndDrag(e);
        EXPECT_EQ(got, c.expected);
        o->Destroy();
    }
}

TEST_F(PressAreasTest, SwipeInertWhenDisabledOrHalfBound) {
    SceneObject* o = Box("Swipe", nullptr, {0, 0}, {100, 100});
    SwipeContents* s = o->AddComponent<SwipeContents>();
    int runs = 0;
    s->SetCallBack([&] { ++runs; }, [&] { ++runs; });
    PointerEventData e;
    e.delta = {-100, 0};
    s->OnBeginDrag(e);
    // Disabling in the middle of the drag must be enough to stop the callback, even though -100 is
    // far past the threshold.
    s->SetEnabled(false);
    s->OnEndDrag(e);
    EXPECT_EQ(runs, 0);
    // Two deltas of -100 were sent, one before and one after the disabling, and the sum holds one
    // of them.
    EXPECT_EQ(s->dragDelta.x, -100.0f);  // summed, not acted on

    s->SetEnabled(true);
    // A leftward swipe asks for "next", which is the callback left empty here, so nothing may run.
    s->SetCallBack([&] { ++runs; }, {});
    s->OnBeginDrag(e);
    s->OnEndDrag(e);
    EXPECT_EQ(runs, 0);
}
