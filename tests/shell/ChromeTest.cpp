// The header and footer as the panels drive them: which header kind shows,
// the back button, the callback without a header, the texts kept before
// login, where the stamina time sits, the footer's entry timing, its
// buttons' refusals and when its badges show.

#include <gtest/gtest.h>

#include "data/tree/AppData.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "net/badge/BadgeManager.h"
#include "shell/footer/FooterController.h"
#include "shell/footer/FooterPerformer.h"
#include "shell/header/HeaderController.h"
#include "model/user/UserDataPack.h"
#include "shell/param/UserParamDataView.h"
#include "tests/engine/ui/ScreenBox.h"
#include "tests/frame/core/FrameTestSupport.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// A panel option whose header kind, back button and footer are picked by the test. Its id and
// title are fixed, and the title is the text the login test looks for in the header.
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
    // The base sets up first, then the shared services are pointed at the fake, whose shown count
    // tells how often the purchase screen was asked for. Both templates must be registered before
    // Make can build anything.
    void SetUp() override {
        BasicFixture::SetUp();
        frameServices->purchase = &purchase;
        RegisterHeaderTemplate();
        RegisterFooterTemplate();
    }
    // Returns null when the template cannot be built or its root lacks the component, so callers
    // can assert on one pointer.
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
    // One header goes through all the cases, so each update must also switch off what the case
    // before it had shown. NONE has to stay last: it leaves the header without a current one,
    // which the callback check after the loop depends on.
    for (const Case& c : cases) {
        header->UpdateHeader(std::make_shared<KindPanel>(c.kind, c.back, true));
        EXPECT_EQ(header->headerDefualt.Get()->object()->activeSelf(), c.defaultShown) << static_cast<int>(c.kind);
        EXPECT_EQ(header->headerSimple.Get()->object()->activeSelf(), c.simpleShown) << static_cast<int>(c.kind);
        EXPECT_EQ(header->btnBack.Get()->object()->activeSelf(), c.backShown) << static_cast<int>(c.kind);
        EXPECT_EQ(header->currentHeader() != nullptr, c.kind != Kind::NONE);
        // 30 frames of 0.02 s give the switch 0.6 s to play out before the next kind is asked for.
        Step(30, 0.02);
    }
    // Without a current header the callback runs at once.
    int called = 0;
    // No frame is stepped between the call and the check, so a callback put off to a later frame
    // would fail here.
    header->SetHeaderActive(false, [&] { ++called; });
    EXPECT_EQ(called, 1);
}

// Two separate conditions guard the purchase button: the header must not be busy with its show
// animation, and the shop must be allowed to open. Each is refused by itself before the press that
// succeeds.
TEST_F(ChromeTest, HeaderShowAnimationHoldsTheBusyCounterAndBuyObeysCanOpenShop) {
    auto* header = Make<HeaderController>(SceneMonoManager::kHeaderPrefab);
    header->UpdateHeader(std::make_shared<KindPanel>(PanelDisplayOption::headerTypeEnum::DEFAULT, false, true));
    EXPECT_TRUE(header->isProcess());
    HeaderComponent* current = header->currentHeader();
    current->OnBuy();  // busy: refused
    EXPECT_EQ(purchase.shown, 0);
    // 0.4 s lets the show animation finish and release the busy state. After this a refusal can
    // come only from the shop flag.
    Step(20, 0.02);
    EXPECT_FALSE(header->isProcess());
    current->SetCanOpenShop(false);
    current->OnBuy();
    EXPECT_EQ(purchase.shown, 0);
    current->SetCanOpenShop(true);
    current->OnBuy();
    EXPECT_EQ(purchase.shown, 1);
}

// Steps are counted from the call to SetFotterActive, and the checks fall just before and just
// after the moments icons are due. A change to the entry's delays has to be carried over into the
// step counts.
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
    // 38 frames make 0.76 s: icon 0 was due at 0.7 s, icon 1 only at 0.9 s.
    Step(6, 0.02);  // 0.76 s
    EXPECT_TRUE(iconOn(0));
    EXPECT_FALSE(iconOn(1));
    footer->OnBtnShop();  // the entry holds the footer busy
    EXPECT_EQ(purchase.shown, 0);
    Step(48, 0.02);  // 1.72 s
    EXPECT_TRUE(iconOn(5));
    // Another 3 s takes the run to 4.72 s, past its end. The callback must have come exactly once,
    // and the first-show flag drops with it, so that later shows take the short run.
    Step(150, 0.02);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(footer->isFirst());
    // The same press that was refused during the entry now goes through. With the shop closed by
    // the flag the count stays at 1.
    footer->OnBtnShop();
    EXPECT_EQ(purchase.shown, 1);
    footer->SetCanOpenShop(false);
    footer->OnBtnShop();
    EXPECT_EQ(purchase.shown, 1);

    // Hiding ends at once; the next show is the short run.
    int hidden = 0;
    // The callback runs inside the call, with no frame between, and the icons are already off when
    // it returns.
    footer->SetFotterActive(false, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(iconOn(0));
    // An empty callback is allowed. Two frames, 0.04 s, are enough for the last icon, which took
    // 1.7 s on the first show.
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

// Names are listed in the order they appear on screen, and each box must end at or before the
// start of the next; touching is allowed. A control added to the header template has to be added
// here in its place, or nothing checks it.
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
            // A lambda that returns a value cannot use ASSERT, so a missing object is reported and
            // replaced by an empty box, and the remaining names are still looked up.
            SceneObject* o = root->Find(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? ui_test::ScreenBox(o) : ui_test::Box{};
        };
        std::vector<ui_test::Box> boxes;
        for (const char* name : c.leftToRight) boxes.push_back(boxOf(name));
        // Written as i + 1 < size because size() is unsigned and size() - 1 would wrap round for
        // an empty list.
        for (size_t i = 0; i + 1 < boxes.size(); ++i)
            EXPECT_LE(boxes[i].r, boxes[i + 1].l) << c.leftToRight[i] << " runs into " << c.leftToRight[i + 1];
        // The header's bar marks the screen's right edge; the last button must end at least 8
        // units short of it.
        EXPECT_LE(boxes.back().r, boxOf("Bar").r - kEdgeMargin) << c.leftToRight.back() << " touches the screen's edge";
    }
}

// The assertions guard the pointers used further down, so a renamed object ends the test with a
// message and not a crash.
TEST_F(ChromeTest, TheTimeUntilStaminaIsFullSitsInItsBoxUnderItsCaption) {
    auto* header = Make<HeaderController>(SceneMonoManager::kHeaderPrefab);
    ASSERT_NE(header, nullptr);
    header->UpdateHeader(std::make_shared<KindPanel>(PanelDisplayOption::headerTypeEnum::DEFAULT, true, true));
    SceneObject* root = header->currentHeader()->object();
    SceneObject* box = root->Find("UserParamDataView/Stamina");
    ASSERT_NE(box, nullptr);
    UserParamDataView* view = header->currentHeader()->userParamDataView.Get();
    ASSERT_NE(view->txtStaminaLimit.Get(), nullptr);
    SceneObject* captionObject = box->Find("TxtStaminaLimitCaption");
    ASSERT_NE(captionObject, nullptr) << "the time has no caption";
    Text* caption = captionObject->GetComponent<Text>();
    EXPECT_EQ(caption->text(), "全回復まで");
    // Time, caption and value inside the box, the value above the time.
    const ui_test::Box outer = ui_test::ScreenBox(box);
    const ui_test::Box time = ui_test::ScreenBox(view->txtStaminaLimit.Get()->object());
    const ui_test::Box value = ui_test::ScreenBox(view->txtStaminaFraction.Get()->object());
    EXPECT_TRUE(time.Inside(outer));
    EXPECT_TRUE(value.Inside(outer));
    EXPECT_TRUE(ui_test::ScreenBox(captionObject).Inside(outer));
    // y grows upwards, so the time lies under the value when its top is no higher than the value's
    // bottom.
    EXPECT_LE(time.t, value.b);
}

// The stored login key decides whether texts are filled in. The same panel is shown twice, first
// without a key and then with one: the header appears both times, the title only the second time.
TEST_F(ChromeTest, BeforeLoginTheHeaderShowsButKeepsItsTexts) {
    auto* header = Make<HeaderController>(SceneMonoManager::kHeaderPrefab);
    ASSERT_NE(header, nullptr);
    auto panel = std::make_shared<KindPanel>(PanelDisplayOption::headerTypeEnum::SIMPLE, true, true);
    for (bool loggedIn : {false, true}) {
        UserDataPack::instance().authKey = loggedIn ? "key" : "";
        header->UpdateHeader(panel);
        EXPECT_TRUE(header->headerSimple.Get()->object()->activeSelf());
        EXPECT_EQ(header->currentHeader()->txtPanelTile.Get()->text(), loggedIn ? "ホーム" : "") << loggedIn;
    }
    // The key lives in a singleton that outlasts the fixture. Left set, it would make later tests
    // run as logged in, and the footer test above counts on nobody being so.
    UserDataPack::instance().authKey.clear();
}

namespace {
// Answers the tutorial question with whatever the test last put into running.
class FixedTutorial : public ITutorialState {
public:
    bool running = false;
    bool isTutorial() override { return running; }
};
}  // namespace

// Card, gacha and shop each get one id to report, so only login and tutorial state decide whether
// their badges show. The shown case comes first, so the later two must actively hide what is
// already visible.
TEST_F(ChromeTest, FooterBadgesShowOnlyLoggedInOutsideTheTutorial) {
    auto* footer = Make<FooterController>(SceneMonoManager::kFooterPrefab);
    ASSERT_NE(footer, nullptr);
    FixedTutorial tutorial;
    frameServices->tutorial = &tutorial;
    BadgeManager::instance().SetServerBadge(
        MiniJsonData::Deserialize(R"({"card_ids": [10], "gacha_badge_ids": [6], "shop_badge_ids": [5]})"));
    struct Case {
        bool loggedIn, inTutorial, shown;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        UserDataPack::instance().authKey = c.loggedIn ? "key" : "";
        tutorial.running = c.inTutorial;
        footer->UpdateFooterButtonBadge();
        for (auto* info : {&footer->btnInfoCard, &footer->btnInfoGacha, &footer->btnInfoShop})
            EXPECT_EQ(info->objBadge.Get()->activeSelf(), c.shown) << c.loggedIn << c.inTutorial;
        EXPECT_FALSE(footer->btnInfoQuest.objBadge.Get()->activeSelf());  // quest has no badge
    }
    // The badge data is shared through a singleton, so empty lists replace the ids before the next
    // test.
    BadgeManager::instance().SetServerBadge(
        MiniJsonData::Deserialize(R"({"card_ids": [], "gacha_badge_ids": [], "shop_badge_ids": []})"));
    UserDataPack::instance().authKey.clear();
    // The tutorial object is a local, and the services must not keep a pointer to it once the test
    // returns.
    frameServices->tutorial = nullptr;
}
