// The character cut-in: the slide, the line, the pause after a slid-in line,
// the skip's order of precedence and the fade-out, on a stepped clock.

#include <gtest/gtest.h>

#include "cards/CharaStandViews.h"
#include "engine/core/Transform.h"
#include "quest/battle/QuestCharaCutIn.h"
#include "tests/quest/QuestRunTestSupport.h"
#include "ui/basic/ButtonComponent.h"

namespace quest_test {
namespace {

class QuestCharaCutInTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        QuestCharaCutIn::RegisterTemplate(engine.templates());
        cutIn = engine.templates().Instantiate<QuestCharaCutIn>(QuestCharaCutIn::PREFAB_PATH, canvasObject);
        ASSERT_NE(cutIn, nullptr);
        ASSERT_NE(cutIn->charaMassageDataView.Get(), nullptr);
        cutIn->Init();
    }
    float X()
    const { return cutIn->charaParent.Get()->transform()->localPosition().x; }

    QuestCharaCutIn* cutIn = nullptr;
    int ends = 0;
};

TEST_F(QuestCharaCutInTest, ASlidInLineEndsASecondAfterItsTypingAndASecondLineAtOnce) {
    cutIn->DisplayCutIn(
        10, "こんにちは", [this] { ++ends; }, true);
    EXPECT_FLOAT_EQ(X(), QuestCharaCutIn::SLIDE_FROM_X);
    EXPECT_TRUE(cutIn->isActive);
    Run(0.35f);
    EXPECT_FLOAT_EQ(X(), 0);
    // The line types, then the pause of one second.
    Run(3.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(cutIn->messageWaitTween, nullptr);

    // On screen already: no slide, and the end comes with the typing.
    cutIn->DisplayCutIn(
        10, "また", [this] { ++ends; }, true);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(cutIn->cutinFadeInTween, nullptr);
    Run(1.5f);
    EXPECT_EQ(ends, 2);

    // An empty line shows the picture and never ends.
    cutIn->HideCutIn();
    cutIn->DisplayCutIn(
        10, "", [this] { ++ends; }, false);
    Run(3.0f);
    EXPECT_EQ(ends, 2);
}

TEST_F(QuestCharaCutInTest, TheSkipHurriesTheSlideThenThePauseThenTheFadeOut) {
    cutIn->DisplayCutIn(
        10, "はやく", [this] { ++ends; }, true);
    cutIn->MassageWaitSkip();  // the slide ends and the line starts
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(cutIn->cutinFadeInTween, nullptr);
    cutIn->MassageWaitSkip();  // the typing shows the whole line
    Run(0.1f);
    ASSERT_NE(cutIn->messageWaitTween, nullptr);
    EXPECT_EQ(ends, 0);
    cutIn->MassageWaitSkip();  // the pause ends at once
    EXPECT_EQ(ends, 1);

    cutIn->HideCutIn();
    ASSERT_NE(cutIn->cutinFadeOutTween, nullptr);
    EXPECT_FALSE(cutIn->btnSkip.Get()->object()->activeSelf());
    cutIn->MassageWaitSkip();
    EXPECT_EQ(cutIn->cutinFadeOutTween, nullptr);
    EXPECT_FALSE(cutIn->charaStandDataView.Get()->object()->activeSelf());
    EXPECT_FALSE(cutIn->isActive);
}

}  // namespace
}  // namespace quest_test
