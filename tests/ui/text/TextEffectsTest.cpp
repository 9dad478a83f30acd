// Per-character typing, the marquee, and the labels that adjust their size
// and alignment to their text.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/LabelTypingAnimator.h"
#include "ui/text/TextAutoAdjust.h"
#include "ui/text/UGUITextMarquee.h"

namespace {

// Runs the label widgets frame by frame and checks what the label shows after each step. Step(n,
// s) runs n frames of s seconds, so the expected texts and positions follow from adding up frame
// times. The three fixtures cover typing, the scrolling caption, and the components that change
// font size or alignment. Where a test sets a FixedWidthText width, the result does not depend on
// the installed font; the font size test needs real line breaks and is skipped without a font.
class TextTypingTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        label = Label("Typing", {400, 100});
        typing = label->object()->AddComponent<LabelTypingAnimator>();
        typing->typingLabel = label;
    }
    Text* label = nullptr;
    LabelTypingAnimator* typing = nullptr;
};

TEST_F(TextTypingTest, AtMostOneCharacterPerFrameAndOneEveryInterval) {
    // Frames longer than the interval still add one character each.
    typing->SetLabel("abc", true);
    // One entry a frame: 0.2 s frames could hold more than one interval, yet the text grows by a
    // single character.
    const char* expected[] = {"a", "ab", "abc"};
    for (const char* e : expected) {
        Step(1, 0.2);
        EXPECT_EQ(label->text(), e);
    }
    // The whole text is showing, but the state goes to NONE only in the frame after the last
    // character.
    EXPECT_EQ(typing->playState, LabelTypingAnimator::STATE::PLAYING);
    Step(1, 0.2);
    EXPECT_EQ(typing->playState, LabelTypingAnimator::STATE::NONE);

    // Frames shorter than the interval: one character every second frame.
    typing->typingInterval = 0.05f;
    // SetLabel leaves the old text in place until the first character is due, so "abc" is still
    // there after 0.03 s of the 0.05 s interval; the second frame reaches 0.06 s and shows "x".
    typing->SetLabel("xyz", true);
    Step(1, 0.03);
    EXPECT_EQ(label->text(), "abc");
    Step(1, 0.03);
    EXPECT_EQ(label->text(), "x");
    Step(2, 0.03);
    EXPECT_EQ(label->text(), "xy");
}

TEST_F(TextTypingTest, WaitingKeepsTheLabelEmptyUntilStarted) {
    label->SetText("before");
    // With false the label is emptied and the text held back until StartTypingAnimation.
    typing->SetLabel("go", false);
    Step(3, 0.2);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(typing->playState, LabelTypingAnimator::STATE::WAITING);
    typing->StartTypingAnimation();
    Step(1, 0.2);
    EXPECT_EQ(label->text(), "g");
}

TEST_F(TextTypingTest, CountsUtf16UnitsAndNeverShowsHalfACharacter) {
    typing->SetLabel("あ😀い", true);
    // Four units in four frames: the emoji takes two, so the second frame falls in the middle of
    // the pair and the label stays as it was.
    const char* expected[] = {"あ", "あ", "あ😀", "あ😀い"};
    for (const char* e : expected) {
        Step(1, 0.1);
        EXPECT_EQ(label->text(), e);
    }
}

TEST_F(TextTypingTest, AutoRestartsWhenTheLabelChangesAfterTyping) {
    typing->isAuto = true;
    typing->SetLabel("ab", true);
    // Two frames for the letters and a third for the change to NONE.
    Step(3, 0.1);
    EXPECT_EQ(typing->playState, LabelTypingAnimator::STATE::NONE);
    Step(2, 0.1);  // the label matches: nothing restarts
    EXPECT_EQ(label->text(), "ab");
    // The text is set from outside. Within one frame the component takes it over as typingText and
    // already cuts the label to its first letter.
    label->SetText("new");
    Step(1, 0.1);
    EXPECT_EQ(typing->typingText, "new");
    EXPECT_EQ(label->text(), "n");
    Step(2, 0.1);
    EXPECT_EQ(label->text(), "new");
}

class TextMarqueeTest : public TextFixture {
protected:
    // The label is 200 wide at x = 10 under the caption. Its preferred width is 0 until a test
    // sets one, so by default the text fits.
    void SetUp() override {
        TextFixture::SetUp();
        parent = Box("Caption", canvasObject, {50, 20}, {400, 100});
        SceneObject* o = Box("Label", parent, {10, 0}, {200, 40});
        label = o->AddComponent<FixedWidthText>();
        label->SetText("a long caption");
        marquee = o->AddComponent<UGUITextMarquee>();
    }
    // Relative to the parent: the caption at first, the mask once CreateMask has run.
    float X()
    const { return label->rectTransform()->anchoredPosition().x; }
    SceneObject* parent = nullptr;
    FixedWidthText* label = nullptr;
    UGUITextMarquee* marquee = nullptr;
};

TEST_F(TextMarqueeTest, CreateMaskPutsTheLabelUnderAMaskOfItsPlaceAndSize) {
    // World position, because the anchored position changes with the parent and could not be
    // compared.
    const Vector3 before = label->transform()->position();
    marquee->CreateMask();
    SceneObject* maskObject = label->object()->parent();
    ASSERT_NE(maskObject, nullptr);
    EXPECT_EQ(maskObject->name(), "Mask");
    EXPECT_EQ(maskObject->parent(), parent);
    Mask* m = maskObject->GetComponent<Mask>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->showMaskGraphic);
    EXPECT_NE(maskObject->GetComponent<Image>(), nullptr);
    EXPECT_EQ(marquee->mask.Get(), m);
    // The mask takes over the offset of 10 that the label had, which is why the label's own offset
    // falls to about 0 below.
    EXPECT_EQ(maskObject->rect()->anchoredPosition(), (Vector2{10, 0}));
    EXPECT_EQ(maskObject->rect()->sizeDelta(), (Vector2{200, 40}));
    // The label keeps its place on the screen, now at the mask's centre.
    const Vector3 after = label->transform()->position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_NEAR(label->rectTransform()->anchoredPosition().x, 0, 1e-4);
    // A second call makes nothing more.
    marquee->CreateMask();
    // A second mask would have come between the label and the first one.
    EXPECT_EQ(label->object()->parent(), maskObject);
}

TEST_F(TextMarqueeTest, WaitsScrollsThePreferredWidthJumpsBackAndWaitsAgain) {
    // 300 is wider than the 200 of the mask, so the text has to scroll. Frames of 0.125 s add up
    // exactly in binary, and at 80 units per second each one moves the text by 10.
    label->width = 300;
    marquee->CreateMask();
    Step(1, 0.125);  // start: remembers the place
    const float x0 = marquee->initPosition.x;
    EXPECT_EQ(X(), x0);
    EXPECT_EQ(label->horizontalOverflow(), Text::HorizontalWrapMode::Overflow);
    Step(6, 0.125);  // 0.875 s: still waiting
    EXPECT_EQ(X(), x0);
    Step(1, 0.125);  // 1 s: the first move, 80 units per second
    EXPECT_FLOAT_EQ(X(), x0 - 10);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleLeft);
    // With the first move this makes 30 moves of 10.
    Step(29, 0.125);  // 300 units moved: the whole text has passed
    EXPECT_FLOAT_EQ(X(), x0 - 300);
    // The next frame returns to the start instead of moving on to -310, and the waiting time
    // counts from 0 again.
    Step(1, 0.125);
    EXPECT_EQ(X(), x0);
    EXPECT_EQ(marquee->elapsedTime, 0);
    Step(7, 0.125);  // waits again
    EXPECT_EQ(X(), x0);
    Step(1, 0.125);
    EXPECT_FLOAT_EQ(X(), x0 - 10);
}

TEST_F(TextMarqueeTest, TextThatFitsStaysAndNoMaskDisables) {
    label->width = 150;
    marquee->CreateMask();
    // Five seconds, far past the one second wait, so a text that scrolled would have moved.
    Step(40, 0.125);
    EXPECT_EQ(X(), marquee->initPosition.x);

    SceneObject* o = Box("Plain", canvasObject, {0, 0}, {100, 40});
    o->AddComponent<FixedWidthText>()->width = 500;
    // The text is too wide for its box, but CreateMask was never called: the marquee switches
    // itself off and leaves the label where it is.
    auto* bare = o->AddComponent<UGUITextMarquee>();
    Step(20, 0.125);
    EXPECT_FALSE(bare->enabled());
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{0, 0}));
}

class TextAdjustTest : public TextFixture {};

TEST_F(TextAdjustTest, LongMessagesShrinkOneFrameLater) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    Text* label = Label("Message", {300, 600}, "短い");
    auto* changer = label->object()->AddComponent<TextParamChanger>();
    changer->txtMessage = label;
    Step();
    EXPECT_EQ(label->fontSize(), TextParamChanger::DEFAULT_FONT_SIZE);
    Step();
    EXPECT_EQ(label->fontSize(), 28);
    EXPECT_FLOAT_EQ(label->lineSpacing(), 1.0f);

    label->SetText("とても長いメッセージはこのラベルの幅には収まりきらないので何行にも折り返されて表示される");
    Step();
    EXPECT_EQ(label->fontSize(), 28);  // defaults first
    // Makes sure the message really wraps with the installed font; otherwise the shrink expected
    // next would prove nothing.
    ASSERT_GE(label->lineCount(), 3);
    Step();
    EXPECT_EQ(label->fontSize(), TextParamChanger::LONG_FONT_SIZE);
    EXPECT_FLOAT_EQ(label->lineSpacing(), 0.65f);
    Step(3);  // the same text: left alone
    EXPECT_EQ(label->fontSize(), 20);

    label->SetText("短い");
    Step(2);
    EXPECT_EQ(label->fontSize(), 28);
    EXPECT_FLOAT_EQ(label->lineSpacing(), 1.0f);
}

TEST_F(TextAdjustTest, AlignmentFollowsThePreferredWidthWhenTheTextChanges) {
    auto* label = Label<FixedWidthText>("Aligned", {300, 100}, "one");
    auto* align = label->object()->AddComponent<UGUITextAlignmentComponent>();
    align->checkText = label;
    align->widthMax = 200;
    align->oneLineAnchor = TextAnchor::MiddleCenter;
    align->multipleLineAnchor = TextAnchor::UpperLeft;
    label->width = 120;
    // 120 is below widthMax, so the one-line anchor is used.
    Step();
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    label->width = 260;  // wider, but the text is the same: nothing happens
    Step();
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    // The new text makes the component measure again; it now sees 260, which is over 200.
    label->SetText("two");
    Step();
    EXPECT_EQ(label->alignment(), TextAnchor::UpperLeft);
    // If the limit counted as narrow, the anchor would go back to MiddleCenter here.
    label->width = 200;  // at the limit counts as wide
    label->SetText("three");
    Step();
    EXPECT_EQ(label->alignment(), TextAnchor::UpperLeft);
}

}  // namespace
