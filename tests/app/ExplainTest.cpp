// Panel explanations in the running client over the sample world's tables:
// the help top with an explanation row prepares, appears and plays its pages;
// a read explanation is not shown again; a balloon page follows a modal page.

#include <gtest/gtest.h>

#include "data/kvs/AppKvsLocal.h"
#include "frame/options/ShellOptions.h"
#include "shell/explain/ExplainModal.h"
#include "shell/help/HelpPanels.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class ExplainTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FetchMasters({"m_front_explain", "m_front_explain_panel", "m_help", "m_help_category"}));
    }
    void Open(std::shared_ptr<PanelDisplayOption> panel) { AppMgrs::scene()->NextCheckDate(std::move(panel)); }
    // Presses one of the explanation's buttons and waits until the top
    // modal is another one (or none).
    void Press(ExplainModalController* modal, ButtonComponent* button) {
        ASSERT_NE(button, nullptr);
        Touch(button);
        ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() != modal || modal->explainShowCount > 1; }));
    }
};

TEST_F(ExplainTest, TheHelpTopPreparesAndPlaysItsExplanationOnceAndItsCategoryHandsOnToABalloon) {
    Open(std::make_shared<HelpTopPanelDisplayOption>());
    auto* top = ShownPanel<HelpTopPanelController>(DEFINE_APP::PANEL_ID::MENU_HELP_TOP);
    ASSERT_NE(top, nullptr) << "the help top finishes preparing";
    EXPECT_FALSE(top->rows.empty());

    auto* explain = Top<ExplainModalController>();
    ASSERT_NE(explain, nullptr);
    EXPECT_EQ(Label(explain->txtExplainCount), "1/2");
    Picture("explain-help-top-1.png");
    ASSERT_GE(explain->btnNext.size(), 2u);
    Press(explain, explain->btnNext[0].Get());
    EXPECT_EQ(Label(explain->txtExplainCount), "2/2");
    EXPECT_TRUE(Shown(explain->btnEnd));
    const auto read = AppKvsLocal::instance().readExplainPanelIds();
    EXPECT_NE(std::find(read.begin(), read.end(), 1), read.end()) << "seen once its last page is shown";
    Touch(explain->btnNext[1].Get());  // the end mark
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));

    // The category: a modal page, then its balloon page in a modal of its own.
    ASSERT_FALSE(top->rows.empty());
    Touch(top->rows[0].Get()->btn.Get());
    ASSERT_NE(ShownPanel<HelpCategoryDetailPanelController>(DEFINE_APP::PANEL_ID::MENU_HELP_SUB), nullptr);
    auto* page = Top<ExplainModalController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Label(page->txtExplainCount), "1/1");
    Touch(page->btnNext[1].Get());
    ExplainModalController* balloon = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        balloon = dynamic_cast<ExplainModalController*>(AppMgrs::modal()->topModal());
        return balloon != nullptr && balloon != page && balloon->baseStatus == BASE_STATUS::DID_APPEAR &&
               !balloon->isDoingAnimation();
    }));
    EXPECT_EQ(balloon->object()->name().find("ExplainBallonModal"), 0u) << balloon->object()->name();
    Picture("explain-help-balloon.png");
    Touch(balloon->btnNext[0].Get());
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));

    // Back on the help top: its explanation was read and stays away.
    AppMgrs::scene()->BackPanel();
    ASSERT_NE(ShownPanel<HelpTopPanelController>(DEFINE_APP::PANEL_ID::MENU_HELP_TOP), nullptr);
    Frames(60);
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr);
}

}  // namespace
