/*
 * Holds one button with a first finger and taps another with a second, once with single-tap mode
 * on and once with it off, and compares the clicks each button gets.
 */
#include "ui/basic/MultitapControlRaycasters.h"

#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

class MultitapRaycasterTest : public BasicFixture {};

TEST_F(MultitapRaycasterTest, SecondFingerReachesNoButtonInSingleTapMode) {
    // The fixture's own caster is switched off so that the one under test decides the hits.
    caster->SetEnabled(false);
    auto* single = canvasObject->AddComponent<MultitapControlGraphicRaycaster>();
    ButtonComponent* left = ImageAt("L", nullptr, {-200, 0}, {100, 100})->object()->AddComponent<ButtonComponent>();
    ButtonComponent* right = ImageAt("R", nullptr, {200, 0}, {100, 100})->object()->AddComponent<ButtonComponent>();
    int l = 0, r = 0;
    left->BtnInit([&] { ++l; });
    right->BtnInit([&] { ++r; });
    Step();

    struct Case {
        bool singleMode;
        int rightClicks;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        single->isSingleTapMode = c.singleMode;
        l = r = 0;
        Press({200, 300}, 0);  // first finger holds the left button
        Step();
        Press({600, 300}, 1);
        Step();
        EXPECT_EQ(right->IsPointerDown(), c.rightClicks == 1);
        Release({600, 300}, 1);
        Step();
        Release({200, 300}, 0);
        Step(30);
        EXPECT_EQ(r, c.rightClicks);
        // The left button counts its click in both modes, so the second finger does not cancel the
        // first.
        EXPECT_EQ(l, 1);
    }
}
