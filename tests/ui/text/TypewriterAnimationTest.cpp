// The typewriter reveal on a label: timing, empty and instant texts, the
// tap that shows everything, and a new reveal replacing a running one.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/UguiTypewriterAnimation.h"

namespace {

// Plays reveals on a label and checks its text and isEnd as time passes. SetUp puts the animator
// on the label's own object, so destroying that object removes both. StartTypewriter begins a
// reveal, Step moves it on, and ShowAllText cuts it short. Expected texts come from a separate
// UIRechTextTypewriter given the same string, so these tests check timing and state and leave the
// splitting rules to that class.
class TextTypewriterAnimationTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        label = Label("Message", {600, 200});
        anim = label->object()->AddComponent<UguiTypewriterAnimation>();
        anim->attachUguiText = label;
    }
    // The prefixes a reveal of `rich` may show.
    static bool IsPrefixOf(const std::string& shown, const std::string& rich) {
        // Starts at -1, which holds the tags alone, as a reveal may show that before its first
        // character. `rich` must not be empty, because an empty text has no prefixes to
        // dereference.
        UIRechTextTypewriter tw(rich);
        for (int32_t i = -1; i < tw.Length(); ++i)
            if (*tw[i] == shown) return true;
        return false;
    }
    Text* label = nullptr;
    UguiTypewriterAnimation* anim = nullptr;
};

TEST_F(TextTypewriterAnimationTest, RevealOfTwentyFiveCharactersTakesTwoSeconds) {
    // 25 visible characters inside colour and bold tags.
    const std::string rich = "<color=red>あいうえお</color>かきくけこ<b>さしすせそ</b>たちつてとなにぬねの";
    ASSERT_EQ(UIRechTextTypewriter(rich).Length(), 25);
    // An animator that has not started anything counts as ended.
    EXPECT_TRUE(anim->isEnd());
    anim->StartTypewriter(rich, true);
    EXPECT_FALSE(anim->isEnd());

    // 25 characters in 2 s are 0.08 s each at the default speed, and half the time lands on the
    // middle index.
    Step(4, 0.25);  // 1 s: index 12 of 0..24
    EXPECT_EQ(label->text(), *UIRechTextTypewriter(rich)[12]);
    EXPECT_FALSE(anim->isEnd());
    Step(3, 0.25);  // 1.75 s
    EXPECT_FALSE(anim->isEnd());
    EXPECT_TRUE(IsPrefixOf(label->text(), rich)) << label->text();
    Step(1, 0.25);  // 2 s
    EXPECT_TRUE(anim->isEnd());
    EXPECT_EQ(label->text(), rich);
}

TEST_F(TextTypewriterAnimationTest, EveryFrameShowsABalancedPrefix) {
    const std::string rich = "<b>強<i>調</i>と</b><size=30>大</size>😀";
    // At most six UTF-16 units at 0.05 s are 0.3 s, so the 30 frames (0.5 s) run well past the
    // end.
    anim->textSpeed = 0.05f;
    anim->StartTypewriter(rich, true);
    for (int f = 0; f < 30; ++f) {
        Step(1, 1.0 / 60);
        EXPECT_TRUE(IsPrefixOf(label->text(), rich)) << "frame " << f << ": " << label->text();
    }
    EXPECT_TRUE(anim->isEnd());
    EXPECT_EQ(label->text(), rich);
}

TEST_F(TextTypewriterAnimationTest, EmptyTextEmptiesTheLabelAndShowAllThenDoesNothing) {
    label->SetText("old");
    anim->StartTypewriter("", true);
    // No frame is needed: an empty text ends within the call.
    EXPECT_TRUE(anim->isEnd());
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(anim->typewriter[0].has_value());
    // A marker text: with nothing to reveal, ShowAllText must not write to the label.
    label->SetText("kept");
    anim->ShowAllText();
    EXPECT_EQ(label->text(), "kept");
}

TEST_F(TextTypewriterAnimationTest, InstantTextAndTapShowEverything) {
    anim->StartTypewriter("<color=red>即</color>時", false);
    // Checked without a Step, as an instant text is complete when the call returns.
    EXPECT_TRUE(anim->isEnd());
    EXPECT_EQ(label->text(), "<color=red>即</color>時");

    const std::string rich = "<i>タップで</i>全部";
    anim->StartTypewriter(rich, true);
    // 0.2 s into a reveal of six characters, which takes about 0.48 s.
    Step(2, 0.1);
    EXPECT_FALSE(anim->isEnd());
    EXPECT_NE(label->text(), rich);
    anim->ShowAllText();
    EXPECT_TRUE(anim->isEnd());
    EXPECT_EQ(label->text(), rich);
    label->SetText("next");  // the reveal is over: nothing writes the label again
    Step(20, 0.1);
    EXPECT_EQ(label->text(), "next");
}

TEST_F(TextTypewriterAnimationTest, NewRevealStopsTheRunningOneWithoutEndingIt) {
    anim->textSpeed = 0.1f;
    anim->StartTypewriter("0123456789", true);  // would end at 1 s
    Step(5, 0.1);
    const std::string second = "<b>abcdefghij</b>klmnopqrst";  // 2 s
    anim->StartTypewriter(second, true);
    // 1.3 s after the first start and 0.8 s into the second reveal. Had the first one kept
    // running, it would have reported the end at 1 s and written digits into the label.
    Step(8, 0.1);  // past the first reveal's end
    EXPECT_FALSE(anim->isEnd());
    EXPECT_TRUE(IsPrefixOf(label->text(), second)) << label->text();
    EXPECT_NE(label->text(), second);
    // Brings the second reveal to its full 2 s.
    Step(12, 0.1);
    EXPECT_TRUE(anim->isEnd());
    EXPECT_EQ(label->text(), second);
}

TEST_F(TextTypewriterAnimationTest, DestroyedDuringARevealStopsQuietly) {
    anim->StartTypewriter("消える前に", true);
    Step(1, 0.1);
    // The tween is still running when its label goes; the count below shows that it does not
    // outlive it.
    label->object()->Destroy();
    Step(20, 0.1);
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

}  // namespace
