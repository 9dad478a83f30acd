// The header and footer as the panels drive them: which header kind shows,
// the back button, the callback without a header, the footer's entry timing
// and its buttons' refusals.

#include <gtest/gtest.h>

#include "engine/template/TemplateRegistry.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "shell/footer/FooterController.h"
#include "shell/footer/FooterPerformer.h"
#include "shell/header/HeaderController.h"
#include "tests/engine/ui/ScreenBox.h"
#include "tests/frame/core/FrameTestSupport.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class KindPanel : public PanelDisplayOption {
public:
    KindPanel(headerTypeEnum kind, bool back, bool footer) : kind_(kind), back_(back), footer_(footer) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_TOP; }
    headerTypeEnum headerType() const override { return kind_; }
    bool isDisplayBackButton() const override { return back_; }
    bool isFooter() const override { return footer_; }
    std::string panelTitle() const override { return "ホーム"; }
    std::string panelSubTitle() const override { return ""; }

private:
    headerTypeEnum kind_;
    bool back_, footer_;
};

class ChromeTest : public BasicFixture {
protected:
    frame_test::FakePurchase purchase;
    void SetUp() override {
        BasicFixture::SetUp();
        frameServices->purchase = &purchase;
        RegisterHeaderTemplate();
        RegisterFooterTemplate();
    }
    template <class T>
    T* Make(const char* path) {
        SceneObject* o = engine.templates().Instantiate(path, nullptr);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(ChromeTest, HeaderKindFollowsThePanel) {
    auto* header = Make<HeaderController>(SceneMonoManager::kHeaderPrefab);
    ASSERT_NE(header, nullptr);
    using Kind = PanelDisplayOption::headerTypeEnum;
    struct Case {
        Kind kind;
        bool back;
        bool defaultShown, simpleShown, backShown;
    } cases[] = {
        {Kind::DEFAULT, true, true, false, true},
        {Kind::SIMPLE, false, false, true, false},
        {Kind::NONE, false, false, false, false},
    };
    for (const Case& c : cases) {
        header->UpdateHeader(std::make_shared<KindPanel>(c.kind, c.back, true));
        EXPECT_EQ(header->headerDefualt.Get()->object()->activeSelf(), c.defaultShown) << static_cast<int>(c.kind);
        EXPECT_EQ(header->headerSimple.Get()->object()->activeSelf(), c.simpleShown) << static_cast<int>(c.kind);
        EXPECT_EQ(header->btnBack.Get()->object()->activeSelf(), c.backShown) << static_cast<int>(c.kind);
        EXPECT_EQ(header->currentHeader() != nullptr, c.kind != Kind::NONE);
        Step(30, 0.02);
    }
    // Without a current header the callback runs at once.
    int called = 0;
    header->SetHeaderActive(false, [&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST_F(ChromeTest, HeaderShowAnimationHoldsTheBusyCounterAndBuyObeysCanOpenShop) {
    auto* header = Make<HeaderController>(SceneMonoManager::kHeaderPrefab);
    header->UpdateHeader(std::make_shared<KindPanel>(PanelDisplayOption::headerTypeEnum::DEFAULT, false, true));
    EXPECT_TRUE(header->isProcess());
    HeaderComponent* current = header->currentHeader();
    current->OnBuy();  // busy: refused
    EXPECT_EQ(purchase.shown, 0);
    Step(20, 0.02);
    EXPECT_FALSE(header->isProcess());
    current->SetCanOpenShop(false);
    current->OnBuy();
    EXPECT_EQ(purchase.shown, 0);
    current->SetCanOpenShop(true);
    current->OnBuy();
    EXPECT_EQ(purchase.shown, 1);
}

TEST_F(ChromeTest, FooterFirstShowStartsIconsInTurnAndIgnoresButtonsMeanwhile) {
    auto* footer = Make<FooterController>(SceneMonoManager::kFooterPrefab);
    ASSERT_NE(footer, nullptr);
    Performances::FooterPerformer* performer = footer->performer.Get();
    ASSERT_EQ(performer->icons.size(), 6u);
    int shown = 0;
    footer->SetFotterActive(true, [&] { ++shown; });
    EXPECT_TRUE(footer->isFirst());
    // Icon k starts at 0.5 + 0.2 (k + 1) s: icon 0 at 0.7 s, icon 5 at 1.7 s.
    auto iconOn = [&](int k) { return performer->icons[static_cast<size_t>(k)].Get()->object()->activeSelf(); };
    Step(32, 0.02);  // 0.64 s
    EXPECT_FALSE(iconOn(0));
    Step(6, 0.02);  // 0.76 s
    EXPECT_TRUE(iconOn(0));
    EXPECT_FALSE(iconOn(1));
    footer->OnBtnShop();  // the entry holds the footer busy
    EXPECT_EQ(purchase.shown, 0);
    Step(48, 0.02);  // 1.72 s
    EXPECT_TRUE(iconOn(5));
    Step(150, 0.02);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(footer->isFirst());
    footer->OnBtnShop();
    EXPECT_EQ(purchase.shown, 1);
    footer->SetCanOpenShop(false);
    footer->OnBtnShop();
    EXPECT_EQ(purchase.shown, 1);

    // Hiding ends at once; the next show is the short run.
    int hidden = 0;
    footer->SetFotterActive(false, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(iconOn(0));
    footer->SetFotterActive(true, {});
    Step(2, 0.02);
    EXPECT_TRUE(iconOn(5));
}

TEST_F(ChromeTest, FooterWithoutFooterFlagHidesWithoutBadges) {
    auto* footer = Make<FooterController>(SceneMonoManager::kFooterPrefab);
    footer->UpdateFooter(std::make_shared<KindPanel>(PanelDisplayOption::headerTypeEnum::NONE, false, false));
    for (FooterController::FooterButtonInfo* info : footer->buttons()) {
        EXPECT_FALSE(info->btn.Get()->object()->activeSelf());
        EXPECT_FALSE(info->objBadge.Get()->activeSelf());  // nobody logged in: no badge either way
    }
}

}  // namespace

TEST_F(ChromeTest, TheHeadersValueBoxesAndButtonsLieApartAndClearOfTheScreensEdge) {
    auto* header = Make<HeaderController>(SceneMonoManager::kHeaderPrefab);
    ASSERT_NE(header, nullptr);
    using Kind = PanelDisplayOption::headerTypeEnum;
    struct Case {
        Kind kind;
        std::vector<const char*> leftToRight;
    } cases[] = {
        {Kind::DEFAULT,
         {"UserParamDataView/Rank", "UserParamDataView/Stamina", "BtnStaminaRecovery", "UserParamDataView/Money",
          "UserParamDataView/Stone", "BtnPurchase"}},
        {Kind::SIMPLE, {"BtnHome", "UserParamView/Money", "UserParamView/Stone", "BtnPurchase"}},
    };
    // A button flush with the screen's edge reads as cut off.
    constexpr float kEdgeMargin = 8;
    for (const Case& c : cases) {
        header->UpdateHeader(std::make_shared<KindPanel>(c.kind, true, true));
        SceneObject* root = header->currentHeader()->object();
        auto boxOf = [&](const char* name) {
            SceneObject* o = root->Find(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? ui_test::ScreenBox(o) : ui_test::Box{};
        };
        std::vector<ui_test::Box> boxes;
        for (const char* name : c.leftToRight) boxes.push_back(boxOf(name));
        for (size_t i = 0; i + 1 < boxes.size(); ++i)
            EXPECT_LE(boxes[i].r, boxes[i + 1].l) << c.leftToRight[i] << " runs into " << c.leftToRight[i + 1];
        EXPECT_LE(boxes.back().r, boxOf("Bar").r - kEdgeMargin) << c.leftToRight.back() << " touches the screen's edge";
    }
}
