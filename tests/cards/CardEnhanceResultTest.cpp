// The enhancement result modal: locked until the first end signal, the
// presentation's sound by pattern, the risen stats at the first full bar,
// and the way out at the level cap.

#include <gtest/gtest.h>

#include "cards/CardEnhanceResult.h"
#include "cards/CardParameterDataView.h"
#include "engine/ui/Text.h"
#include "frame/core/DeviceKeys.h"
#include "tests/cards/CardModalFixture.h"

namespace {

using card_modal_test::CardModalTest;

// Follows the result modal from opening to close, comparing the owned card 101 with a changed copy
// of it. OpenResult hands over both records and a callback that counts in transitions, the test
// steps frames so that the meter runs, and Press closes the modal. Order matters: a press made
// before isReleased turns true leaves the modal on the stack, so the closing presses come after
// the steps that finish the run.
class CardEnhanceResultTest : public CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        CardEnhanceResultModalController::RegisterTemplate(engine_->templates());
    }
    // Works on a copy, so the held card 101 keeps its values and can still serve as the state
    // before the enhancement.
    static std::shared_ptr<UserCardData> After(int32_t lv, int32_t exp, int32_t hp) {
        auto c = std::make_shared<UserCardData>(*UserDataPack::instance().card().at(101));
        c->set_lv(lv);
        c->set_exp(exp);
        c->set_hp(hp);
        return c;
    }
    CardEnhanceResultModalController* OpenResult(int32_t pattern, std::shared_ptr<UserCardData> after) {
        auto option = CardEnhanceResultModalDisplayOption::Make(pattern, UserDataPack::instance().card().at(101),
                                                                std::move(after), [this] { ++transitions; });
        return Open<CardEnhanceResultModalController>(option);
    }
    bool Played(const std::string& call) const {
        return std::find(audio_.calls.begin(), audio_.calls.end(), call) != audio_.calls.end();
    }
    int transitions = 0;
};

// 220 experience is below the 250 that level 3 takes, so the bar does not fill and hp stays white.
TEST_F(CardEnhanceResultTest, WithinTheBandNothingRisesAndTheModalUnlocksAtTheEnd) {
    auto* modal = OpenResult(2, After(2, 220, 1000));
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(Played("seName:se_main_0168"));
    // Locked: the close button, the curtain and the back key do nothing.
    EXPECT_FALSE(modal->isReleased);
    // The key release and the tap are both made before Press steps its 30 frames, so one check of
    // the top modal covers the two.
    QueuedDeviceKeys::Default().Release(DeviceKey::Back);
    Press(BTN_TYPE::CANCEL, modal);
    EXPECT_EQ(AppMgrs::modal()->topModal(), modal);
    Step(120);
    EXPECT_TRUE(modal->isReleased);
    EXPECT_EQ(modal->hp.Get()->txtAfterValue.Get()->text(), "1000");
    EXPECT_EQ(modal->hp.Get()->txtAfterValue.Get()->color(), Color::white());
    // rfind from position 0 can match only a prefix, so 0 would mean that a voice was played.
    for (const auto& c : audio_.calls) EXPECT_NE(c.rfind("voice:", 0), 0u) << c;
    Press(BTN_TYPE::CANCEL, modal);
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
    EXPECT_EQ(transitions, 0);
}

TEST_F(CardEnhanceResultTest, ReachingTheCapRaisesTheStatsAndLeavesThePanel) {
    auto* modal = OpenResult(1, After(4, 450, 1240));
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(Played("seName:se_main_0003"));
    Step(30);
    WritePicture("card_enhance_result_modal.png");
    Step(200);
    EXPECT_EQ(modal->hp.Get()->txtAfterValue.Get()->text(), "1240");
    EXPECT_EQ(modal->hp.Get()->txtAfterValue.Get()->color(), (Color{0, 218 / 255.0f, 171 / 255.0f, 1}));
    // After sets hp but not atk, so atk is equal on both sides and keeps the plain colour.
    EXPECT_EQ(modal->atk.Get()->txtAfterValue.Get()->color(), Color::white());  // unchanged
    EXPECT_EQ(modal->meterAnimDataView.Get()->txtNextNeedExpValue.Get()->text(), "0");
    Press(BTN_TYPE::CURTAIN, modal);
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
    EXPECT_EQ(transitions, 1);
}

TEST_F(CardEnhanceResultTest, AnUnknownPatternPlaysNothingAndStillReleases) {
    auto* modal = OpenResult(0, After(2, 220, 1000));
    ASSERT_NE(modal, nullptr);
    for (const auto& c : audio_.calls) EXPECT_NE(c.rfind("seName:se_main", 0), 0u) << c;
    // A few frames are enough here, where the run of a known pattern is given 120.
    Step(2);
    EXPECT_TRUE(modal->isReleased);  // the presentation ended at once
}

}  // namespace
