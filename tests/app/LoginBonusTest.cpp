// The login bonus end to end: the granted bonuses come one panel each in
// priority order over the running client, injected touches step through the
// stamp and the popup, the skip button leaves, and the caller's continuation
// runs once the last panel has closed.

#include <gtest/gtest.h>

#include <string>

#include "data/master/MasterDataPack.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "net/download/ResourceDownLoad.h"
#include "events/loginbonus/LoginBonus.h"
#include "engine/ui/Text.h"
#include "model/itemlookup/ItemInfo.h"
#include "ui/item/ItemInfoView.h"
#include "frame/nav/PageMonoManager.h"
#include "model/master/shop/MstShopData.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class LoginBonusTest : public wired_test::RewardsScreenTest {
protected:
    // The bonuses are read from the master tables: fetched through a
    // download set, as the preparation page does before it starts the check.
    void SetUp() override {
        RewardsScreenTest::SetUp();
        ASSERT_TRUE(FetchMasters({"m_login_bonus", "m_login_bonus_item", "m_item_group", "m_chara", "m_chara_voice"}));
    }
    // The panel of `id` once it has appeared.
    LoginBonusPanelController* Panel(DEFINE_APP::PANEL_ID id) {
        LoginBonusPanelController* found = nullptr;
        WaitUntil(
            [&] {
                PageMonoManager* page = AppMgrs::page();
                found = page != nullptr ? page->GetCurrentPanelCtrl<LoginBonusPanelController>() : nullptr;
                return found != nullptr && page->currentPanelId() == id && found->baseStatus == BASE_STATUS::DID_APPEAR;
            },
            12000);  // the check's answer may bring master table updates first
        return found;
    }
    static std::vector<bool> Stamps(const LoginBonusPanelController& panel) {
        std::vector<bool> out;
        for (const auto& day : panel.dayViews) out.push_back(Shown(day.Get()->objStamp));
        return out;
    }
};

TEST_F(LoginBonusTest, BonusesInPriorityOrderWithTheStampThePopupAndTheSkip) {
    // Day 5 of the event bonus (priority 20) and day 3 of the daily one (10).
    server_->SetCommandHandler("loginbonus/check", [](StandinCommand&) {
        StandinAnswer a;
        AppValue list = AppValue::NewList();
        for (auto [id, no] : {std::pair{2, 5}, std::pair{1, 3}}) {
            AppValue e = AppValue::NewMap();
            e.map()->set("login_bonus_id", AppValue(id));
            e.map()->set("login_bonus_no", AppValue(no));
            list.list()->push_back(std::move(e));
        }
        AppValue unknown = AppValue::NewMap();
        unknown.map()->set("login_bonus_id", AppValue(99));  // not in the master: skipped
        list.list()->push_back(std::move(unknown));
        a.action.map()->set("login_bonus_data", std::move(list));
        return a;
    });
    bool finished = false;
    LoginBonusManager::Start([&] { finished = true; });

    LoginBonusPanelController* daily = Panel(DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL);
    ASSERT_NE(daily, nullptr);
    // A month of days shows whole: every day inside the calendar's area,
    // none over another, in rows of seven.
    ASSERT_EQ(daily->dayViews.size(), 28u);
    std::vector<bool> stamped(28, false);
    stamped[0] = stamped[1] = true;
    EXPECT_EQ(Stamps(*daily), stamped);
    const Box area = ScreenBox(daily->trnItemRoot.Get());
    std::vector<Box> days;
    for (const auto& day : daily->dayViews) days.push_back(ScreenBox(day.Get()->object()));
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_TRUE(days[i].Inside(area)) << "day " << i + 1;
        for (size_t j = i + 1; j < days.size(); ++j)
            EXPECT_FALSE(days[i].Overlaps(days[j])) << "days " << i + 1 << " and " << j + 1;
    }
    EXPECT_FLOAT_EQ(days[7].t, days[8].t);
    EXPECT_GT(days[0].b, days[7].t);
    ASSERT_NE(daily->targetDataView.Get(), nullptr);
    EXPECT_EQ(daily->targetDataView.Get()->mstLoginBonusItemData->login_bonus_no, 3);
    EXPECT_EQ(daily->step, LoginBonusPanelController::Step::Opening);
    // A tap ends the opening wait: the stamp lands on today at once.
    Touch(daily->btnLoginBonusModal.Get());
    EXPECT_EQ(daily->step, LoginBonusPanelController::Step::Stamp);
    Touch(daily->btnLoginBonusModal.Get());  // jumps the stamp to its end
    EXPECT_EQ(daily->step, LoginBonusPanelController::Step::Settle);
    stamped[2] = true;
    EXPECT_EQ(Stamps(*daily), stamped);
    Touch(daily->btnLoginBonusModal.Get());
    EXPECT_EQ(daily->step, LoginBonusPanelController::Step::TapPrompt);
    EXPECT_TRUE(Shown(daily->popupObject));
    EXPECT_TRUE(Shown(daily->objTapScreenItem));
    Picture("login-bonus-daily.png");
    // Every day's icon and the popup's say how many the day gives.
    auto quantity = [](const Handle<ItemInfoView>& icon) {
        const Text* t = icon.Get() != nullptr ? icon.Get()->txtItemQuantity.Get() : nullptr;
        return t != nullptr ? t->text() : std::string("(none)");
    };
    for (const auto& day : daily->dayViews) {
        const std::shared_ptr<ItemInfo>& item = day.Get()->mstLoginBonusItemData->itemInfo();
        ASSERT_NE(item, nullptr);
        std::string q = quantity(day.Get()->itemInfoView);
        std::erase(q, ',');  // "1,000"
        EXPECT_NE(q.find(std::to_string(item->item_qty)), std::string::npos) << q;
    }
    EXPECT_NE(quantity(daily->popupItemInfoView), "(none)");
    EXPECT_NE(quantity(daily->popupItemInfoView), "");
    Touch(daily->btnGetItemModal.Get());  // the popup closes
    EXPECT_EQ(daily->step, LoginBonusPanelController::Step::Leaving);
    EXPECT_FALSE(finished);
    Touch(daily->btnLoginBonusModal.Get());  // and the panel

    LoginBonusPanelController* event = Panel(DEFINE_APP::PANEL_ID::LOGIN_BONUS_SUB);
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->dayViews.size(), 5u);
    // The event calendar is placed and scaled from its days' master rows.
    for (const auto& day : event->dayViews) {
        const auto& row = day.Get()->mstLoginBonusItemData;
        EXPECT_EQ(day.Get()->object()->rect()->anchoredPosition().x, static_cast<float>(row->pos_x));
        EXPECT_FLOAT_EQ(day.Get()->object()->transform()->localScale().x, row->scale);
    }
    Picture("login-bonus-event.png");
    EXPECT_FALSE(finished);
    Touch(event->btnSkip.Get());
    EXPECT_TRUE(RunUntil([&] { return finished; }));
}

// A popup that opens until a tap takes it on and closes a moment after
// its closing step is set.
constexpr const char* kPopupController = R"({"name": "popup",
  "parameters": [{"name": "LoginBonusTrigger", "type": "Int", "default": 0}],
  "layers": [{"name": "Base Layer", "default": "ItemOpen", "states": [
    {"name": "ItemOpen", "transitions": [{"to": "LoginBonusActive",
       "conditions": [{"parameter": "LoginBonusTrigger", "mode": "Equals", "threshold": 1}]}]},
    {"name": "LoginBonusActive", "transitions": [{"to": "PopupClose",
       "conditions": [{"parameter": "LoginBonusTrigger", "mode": "Equals", "threshold": 2}]}]},
    {"name": "PopupClose", "speed": 2, "transitions": [{"to": "PopupClosed", "hasExitTime": true, "exitTime": 1}]},
    {"name": "PopupClosed"}
  ]}]})";

TEST_F(LoginBonusTest, APopupAnimatorIsTakenOnByTheTapsAndClosesBeforeTheLeavingTap) {
    server_->SetCommandHandler("loginbonus/check", [](StandinCommand&) {
        StandinAnswer a;
        AppValue e = AppValue::NewMap();
        e.map()->set("login_bonus_id", AppValue(1));
        e.map()->set("login_bonus_no", AppValue(3));
        AppValue list = AppValue::NewList();
        list.list()->push_back(std::move(e));
        a.action.map()->set("login_bonus_data", std::move(list));
        return a;
    });
    bool finished = false;
    LoginBonusManager::Start([&] { finished = true; });
    LoginBonusPanelController* panel = Panel(DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL);
    ASSERT_NE(panel, nullptr);
    auto* popup = panel->popupObject.Get()->AddComponent<Animator>();
    popup->SetController(AnimatorController::FromJson(kPopupController));
    panel->popupAnimator = popup;
    auto state = [popup] { return popup->GetCurrentAnimatorStateInfo(0).name; };
    using Step = LoginBonusPanelController::Step;
    for (int i = 0; i < 3; ++i) Touch(panel->btnLoginBonusModal.Get());  // the stamp, its end, the settle
    Frames(30);
    // The popup waits in its opening for a tap; the prompt is not up yet.
    EXPECT_EQ(panel->step, Step::Popup);
    EXPECT_EQ(state(), "ItemOpen");
    EXPECT_FALSE(Shown(panel->objTapScreenItem));
    panel->OnTap();
    EXPECT_TRUE(RunUntil([&] { return panel->step == Step::TapPrompt; }));
    EXPECT_EQ(popup->GetInteger("LoginBonusTrigger"), 1);
    Frames(2);
    EXPECT_EQ(state(), "LoginBonusActive");
    // The next tap sets the popup's closing step; the panel stays for one
    // more tap.
    Touch(panel->btnGetItemModal.Get());
    EXPECT_EQ(popup->GetInteger("LoginBonusTrigger"), 2);
    EXPECT_TRUE(RunUntil([&] { return state() == "PopupClosed"; }));
    Frames(5);
    EXPECT_EQ(panel->step, Step::Leaving);
    EXPECT_FALSE(finished);
    panel->OnTap();
    EXPECT_TRUE(RunUntil([&] { return finished; }));
}

TEST_F(LoginBonusTest, TheFirstCheckOfALoginGrantsTheNextDayAndASecondOneNothing) {
    bool first = false;
    LoginBonusManager::Start([&] { first = true; });
    for (DEFINE_APP::PANEL_ID id : {DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL, DEFINE_APP::PANEL_ID::LOGIN_BONUS_SUB}) {
        LoginBonusPanelController* panel = Panel(id);
        ASSERT_NE(panel, nullptr) << static_cast<int>(id);
        // A first login: day 1, nothing stamped before it.
        ASSERT_NE(panel->targetDataView.Get(), nullptr);
        EXPECT_EQ(panel->targetDataView.Get()->mstLoginBonusItemData->login_bonus_no, 1);
        EXPECT_EQ(Stamps(*panel).front(), false);
        Touch(panel->btnSkip.Get());
    }
    ASSERT_TRUE(RunUntil([&] { return first; }));
    EXPECT_GT(Cache::lastCheckLoginBounusDate, DateTime::MinValue);

    // The last panel stays until the caller moves on; no new one comes.
    PanelController* last = AppMgrs::page()->currentPanelCtrl();
    bool second = false;
    LoginBonusManager::Start([&] { second = true; });
    ASSERT_TRUE(RunUntil([&] { return second; }));
    Frames(30);
    EXPECT_EQ(AppMgrs::page()->currentPanelCtrl(), last);
    EXPECT_FALSE(AppMgrs::page()->isNavigating());
}

}  // namespace
