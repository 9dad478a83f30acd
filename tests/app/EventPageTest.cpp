// The event page end to end over loopback: page 5000 from navigation data,
// the top read from "event/001/top", the ranking's tabs from "ranking/list",
// the reward panel's two tabs, the buttons of each period, the ranking
// reward of a finished event and the winners' page, by injected touches.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/master/MasterDataPack.h"
#include "frame/core/FrameServices.h"
#include "engine/platform/UrlOpener.h"
#include "data/define/DefinePrefab.h"
#include "data/tree/AppJson.h"
#include "engine/ui/Canvas.h"
#include "events/EventTopPackage.h"
#include "events/event/EventQuestResult.h"
#include "events/event/EventType01Panels.h"
#include "frame/modal/DrawnModal.h"
#include "quest/run/QuestContext.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"
#include "cards/CardViewKit.h"

namespace {

using PANEL_ID = DEFINE_APP::PANEL_ID;

class EventPageTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        ASSERT_TRUE(
            FetchMasters({"m_event", "m_event_quest", "m_event_accumulation_reward", "m_event_ranking_reward",
                          "m_event_chara_voice", "m_story_event", "m_item_group", "m_item_group_info", "m_chara"}));
        FrameServices::Get().urlOpener = &opener_;
    }
    LocalUrlOpener opener_;
    void OpenEvent(int32_t eventId) {
        AppMgrs::scene()->Next(
            AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::EVENT, "event_id=" + std::to_string(eventId)),
            true);
    }
    // The panel of type P once it has appeared and nothing runs.
    template <class P>
    P* Panel() {
        P* found = nullptr;
        WaitUntil(
            [&] {
                PageMonoManager* page = AppMgrs::page();
                found = page != nullptr ? page->GetCurrentPanelCtrl<P>() : nullptr;
                return found != nullptr && found->baseStatus == BASE_STATUS::DID_APPEAR &&
                       !found->IsProcess(false, true, true);
            },
            12000);
        return found;
    }
    static bool Grey(const TopPanelManager::ButtonInfo& b) { return b.greyed; }
    static bool Visible(const TopPanelManager::ButtonInfo& b) { return Shown(b.button); }
};

TEST_F(EventPageTest, TopRankingAndRewardsOfARunningEvent) {
    OpenEvent(1);
    TopPanelController* top = Panel<TopPanelController>();
    ASSERT_NE(top, nullptr);
    TopPanelManager* m = top->topPanelManager.Get();
    // 350 points, place 150; the next item reward is at 500, the next story at 1000.
    EXPECT_EQ(Label(m->txtRank), "150<size=25> 位</size>");
    EXPECT_EQ(Label(m->txtTotalPoint), "350<size=25> PT</size>");
    EXPECT_EQ(Label(m->txtNextRewardNeedPoint), "150<size=20> PT</size>");
    EXPECT_EQ(Label(m->txtNextRewardItem), "スタミナドリンク×2");
    EXPECT_EQ(Label(m->txtNextStoryRewardNeedPoint), "650<size=20> PT</size>");
    EXPECT_EQ(Label(m->txtNextStoryReward), "学園祭ライブ 第2話");
    EXPECT_EQ(Label(m->txtOpenCloseData), "開催期間:2026/1/1 00:00 〜 2030/12/1 00:00");
    EXPECT_EQ(Label(m->txtCoinNum), "35");
    EXPECT_TRUE(Shown(m->btnMissionList.badge));
    EXPECT_TRUE(Shown(m->btnEventStoryTop.badge));
    EXPECT_FALSE(Shown(m->eventEndBanner));
    EXPECT_FALSE(Shown(m->btnWinner));
    for (auto* b : {&m->btnEventQuestMain, &m->btnEventRanking, &m->btnEventReward, &m->btnGachaTop})
        EXPECT_TRUE(Visible(*b) && !Grey(*b));
    // The first entry has no prologue to play: the top opens for taps.
    EXPECT_TRUE(RunUntil([&] { return !top->isLocked; }));
    // The next reward's icon lies on its area, under the "次の報酬まで" line.
    ASSERT_NE(m->nextRewardItemInfoView.Get(), nullptr);
    const SceneObject* pointArea = m->nextRewardItemInfoView.Get()->object()->parent();
    const Box icon = ScreenBox(m->nextRewardItemInfoView.Get()->object());
    EXPECT_TRUE(icon.Inside(ScreenBox(pointArea)));
    EXPECT_FALSE(icon.Overlaps(ScreenBox(pointArea->FindChild("NextLabel"))));
    // The event's bundle gave the top its animation package, playing its first page.
    EventTopPackage* package = top->topAnimationPackage.Get();
    ASSERT_NE(package, nullptr);
    ASSERT_EQ(package->pageList.size(), 2u);
    EXPECT_FLOAT_EQ(package->canvasGroup->alpha(), 1);
    EXPECT_TRUE(package->stateMachine->enabled());
    EXPECT_FLOAT_EQ(package->pageList[0]->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(package->pageList[1]->canvasGroup->alpha(), 0);
    Picture("event-top.png");

    Touch(m->btnEventRanking.button.Get());
    RankingPanelController* ranking = Panel<RankingPanelController>();
    ASSERT_NE(ranking, nullptr);
    RankingInfoManager* rm = ranking->rankingManager.Get();
    std::vector<std::string> tabs;
    for (const auto& t : rm->tabButtons)
        if (Shown(t)) tabs.push_back(CardViewKit::ButtonLabel(t.Get())->text());
    EXPECT_EQ(tabs, (std::vector<std::string>{"自分の周囲", "報酬ボーダー", "〜100位"}));
    EXPECT_EQ(rm->tabDict, (std::map<int32_t, std::string>{{0, "my"}, {1, "border"}, {2, "100"}}));
    EXPECT_EQ(rm->tabIndex, 0);
    ASSERT_NE(rm->shownRows(), nullptr);
    EXPECT_EQ(rm->shownRows()->size(), 7u);  // places 147 to 153
    EXPECT_FALSE(Shown(rm->txtNoDataView.Get() ? Handle<SceneObject>(rm->txtNoDataView.Get()->object()) : nullptr));
    EXPECT_EQ(Label(rm->pointRankText), "150<size=25> 位</size>");
    EXPECT_EQ(Label(rm->totalPointText), "350<size=22> PT</size>");
    // Both end on the right, so their whole text shows when their boxes
    // clear the button and each other.
    const Box points = ScreenBox(rm->totalPointText.Get()->object());
    EXPECT_LE(points.r, ScreenBox(rm->btnRewardList.Get()->object()).l);
    EXPECT_FALSE(points.Overlaps(ScreenBox(rm->pointRankText.Get()->object())));
    EXPECT_NE(Label(ranking->charaName), "？？？？？");
    EXPECT_EQ(ranking->eventCoreData->prevPanelId, PANEL_ID::EVENT_01_TOP);
    Picture("event-ranking.png");
    const int32_t fills = rm->listFills;
    Touch(rm->tabButtons[1].Get());
    EXPECT_EQ(rm->tabIndex, 1);
    EXPECT_EQ(rm->shownRows()->size(), 3u);
    Touch(rm->tabButtons[1].Get());  // the tab on show is not filled again
    EXPECT_EQ(rm->listFills, fills + 1);

    Touch(rm->btnRewardList.Get());
    RewardPanelController* reward = Panel<RewardPanelController>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetTabStatus(), RewardPanelController::TAB_STATUS::RANKING);
    EXPECT_EQ(Label(reward->txtPageTitle), "ランキング報酬");
    EXPECT_EQ(Label(reward->rankingInfoManager.Get()->txtNowRanking), "150<size=25> 位</size>");
    EXPECT_EQ(Label(reward->rankingInfoManager.Get()->txtNextRewardRankingDiff), "50<size=25> 位</size>");
    Picture("event-reward-ranking.png");
    // Each band's caption sits above its reward icons, and the icons stay on
    // the band's row.
    int bands = 0;
    for (auto* band :
         reward->rankingInfoManager.Get()->object()->GetComponentsInChildren<RewardRankingInfoDataView>()) {
        ASSERT_NE(band->txtRewardItemText.Get(), nullptr);
        const Box caption = ScreenBox(band->txtRewardItemText.Get()->object());
        const Box row = ScreenBox(band->object());
        for (const Handle<ItemInfoView>& icon : band->shownItems) {
            const Box box = ScreenBox(icon.Get()->object());
            EXPECT_FALSE(box.Overlaps(caption)) << Label(band->txtRewardItemText);
            EXPECT_TRUE(box.Inside(row)) << Label(band->txtRewardItemText);
        }
        bands += band->shownItems.empty() ? 0 : 1;
    }
    EXPECT_GT(bands, 0);
    Touch(reward->btnPointReward.Get());
    EXPECT_EQ(Label(reward->txtPageTitle), "ポイント達成報酬");
    EXPECT_FALSE(Shown(Handle<SceneObject>(reward->rankingInfoManager.Get()->object())));
    Picture("event-reward-point.png");
}

TEST_F(EventPageTest, ButtonsFollowThePeriodAndAResultAnnouncesTheReward) {
    // Event 2 finished a day ago at most: its ranking is being counted.
    OpenEvent(2);
    TopPanelController* counting = Panel<TopPanelController>();
    ASSERT_NE(counting, nullptr);
    TopPanelManager* m = counting->topPanelManager.Get();
    EXPECT_EQ(Label(m->txtRank), "<size=44>ランキング集計中</size>");
    for (auto* b : {&m->btnEventRanking, &m->btnEventReward, &m->btnEventQuestMain, &m->btnGachaTop})
        EXPECT_TRUE(Visible(*b) && Grey(*b));
    for (auto* b : {&m->btnEventStoryTop, &m->btnMissionList, &m->btnExchange}) EXPECT_TRUE(Visible(*b) && !Grey(*b));
    Touch(m->btnEventRanking.button.Get());  // greyed: it does nothing
    Frames(60);
    EXPECT_EQ(AppMgrs::page()->currentPanelId(), PANEL_ID::EVENT_01_TOP);

    // Event 3's result is out: a first entry shows no reward; the next one
    // announces the reward of place 5 (the band from 2).
    auto nextTop = [&](TopPanelController* before) {
        TopPanelController* found = nullptr;
        WaitUntil([&] {
            found = AppMgrs::page()->GetCurrentPanelCtrl<TopPanelController>();
            return found != nullptr && found != before && found->baseStatus == BASE_STATUS::DID_APPEAR &&
                   !found->IsProcess(false, true, true);
        });
        return found;
    };
    OpenEvent(3);
    TopPanelController* first = nextTop(counting);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
    OpenEvent(3);
    TopPanelController* result = nextTop(first);
    ASSERT_NE(result, nullptr);
    auto* modal = Top<EventRankingRewardAcquireModalController>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtTitle.Get()->text(), "<size=38><color=red>ラ</color></size>ンキング報酬付与");
    EXPECT_EQ(Label(modal->txtModalTopExplain), "5位入賞おめでとうございます。");
    EXPECT_EQ(modal->shownItems.size(), 1u);
    Picture("event-result-reward.png");
    Touch(modal->BtnCompTable[BTN_TYPE::CANCEL][0].Get());
    WaitUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); });
    m = result->topPanelManager.Get();
    for (auto* b : {&m->btnExchange, &m->btnMissionList, &m->btnEventQuestMain, &m->btnGachaTop})
        EXPECT_FALSE(Visible(*b));
    for (auto* b : {&m->btnEventRanking, &m->btnEventReward, &m->btnEventStoryTop}) EXPECT_TRUE(Visible(*b));
    EXPECT_TRUE(Shown(m->eventEndBanner));
    ASSERT_TRUE(Shown(m->btnWinner));
    Touch(m->btnWinner.Get());
    const LocalUrlOpener* opener = &opener_;
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0].rfind("https://www.example.com/winners/ev00000003?game_id=", 0), 0u)
        << opener->opened()[0];
    EXPECT_NE(opener->opened()[0].find("&unique_key=W"), std::string::npos);
}

TEST_F(EventPageTest, TheQuestResultsEventPartCountsUpAndAnnouncesTheRewardsReached) {
    SceneObject* host = DrawnModal::Root("ResultHost", AppMgrs::scene()->object());
    // Loaded as the result screen loads it: the template, then its view.
    SceneObject* made = Engine::current()->templates().Instantiate(
        std::string(DEFINE_PREFAB::PARTS::EVENT::EVENT_TYPE01::RESULT_REWARD_VIEW), host);
    auto* view = made ? made->GetComponent<ResultRewardView>() : nullptr;
    ASSERT_NE(view, nullptr);
    auto quest = std::make_shared<QuestContext>(30101, 1, nullptr, 1);
    // 600 points gained up to 1000: the rewards at 500 and the two at 1000 are new.
    const AppDataPtr reply = std::make_shared<TreeData>(AppJson::Parse(R"({"action":{"result":{"event":{
        "event_pt":1000,"get_event_pt":600,"skip_effect_value":0,"effect_value":-5,"get_event_coin":60,
        "is_new_extra_quest":1,"released_story":[9002,9001]}}}})"));
    int ended = 0;
    view->InitEvent(reply, quest, false, [&] { ++ended; });
    EXPECT_EQ(view->unlockStoryTitle, "学園祭ライブ 第2話");
    EXPECT_TRUE(view->openExtra);
    // The event step may come before the coin picture has answered.
    view->OnStartAnim(nullptr);
    EventType01QuestResultPerformer* p = view->performer.Get();
    ASSERT_TRUE(RunUntil([&] { return Shown(p->btnScreenTap); }, 12000));
    EXPECT_TRUE(view->hasModel());
    EXPECT_EQ(Label(p->getPoint), "600");
    EXPECT_EQ(Label(p->getCoin), "60");
    EXPECT_FALSE(Shown(p->objSkipEffect));     // a skip bonus of 0
    EXPECT_TRUE(Shown(p->objSnapmemoEffect));  // a negative card bonus still shows
    EXPECT_EQ(Label(p->SnapmemoEffectNumText), "-5");
    auto* achieved = Top<EventPointAchievedModalController>();
    ASSERT_NE(achieved, nullptr);
    EXPECT_EQ(achieved->GetOption<EventPointAchievedModalDisplayOption>()->achievedRewardList.size(), 3u);
    Picture("event-quest-result.png");
    Touch(achieved->btnCancel.Get());
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); }));
    EXPECT_EQ(ended, 0);
    Touch(p->btnScreenTap.Get());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown(p->btnScreenTap));
}

TEST_F(EventPageTest, AnEventPanelWithoutItsEventGoesHome) {
    AppMgrs::scene()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::EVENT, "event_id=1"),
                           AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::EVENT_01_RANKING, std::string()), true);
    EXPECT_TRUE(RunUntil([] { return AppMgrs::page()->currentPageId() == DEFINE_APP::PAGE_ID::HOME; }, 12000));
}

}  // namespace
