#include "app/EventWalk.h"

#include "data/tree/AppData.h"
#include "engine/ui/Canvas.h"
#include "events/EventTopPackage.h"
#include "events/event/EventType01Panels.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"

namespace EventWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    if (page->isNavigating() || top != nullptr) return "";
    using P = DEFINE_APP::PANEL_ID;
    switch (page->currentPanelId()) {
        case P::EVENT_01_TOP: {
            // Its animated top plays its pages in turn: the second one, once
            // it has faded in fully, is a screen of its own.
            auto* top = page->GetCurrentPanelCtrl<TopPanelController>();
            EventTopPackage* package = top ? top->topAnimationPackage.Get() : nullptr;
            const bool second = package != nullptr && package->pageList.size() > 1 &&
                                package->currentStateInfo.IsTag("002") && package->pageList[1]->canvasGroup &&
                                package->pageList[1]->canvasGroup->alpha() >= 1.0f;
            return second ? "event-top-002" : "event-top";
        }
        case P::EVENT_01_RANKING: {
            auto* ranking = page->GetCurrentPanelCtrl<RankingPanelController>();
            RankingInfoManager* m = ranking ? ranking->rankingManager.Get() : nullptr;
            return m != nullptr && m->tabIndex == 1 ? "event-ranking-border" : "event-ranking";
        }
        case P::EVENT_01_REWARD: {
            auto* reward = page->GetCurrentPanelCtrl<RewardPanelController>();
            if (reward == nullptr) return "";
            return reward->GetTabStatus() == RewardPanelController::TAB_STATUS::POINT ? "event-reward-point"
                                                                                      : "event-reward-ranking";
        }
        default: return "";
    }
}

}  // namespace

std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen); }

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return CardWalk::MakeOverLists(
        engine, output, screenshotDir,
        TouchWalk::Script{"event",
                          "went through the event page",
                          "event walk",
                          {{"event-top", "BtnEventRanking"},
                           {"event-ranking", "Tab1"},  // the reward borders
                           {"event-ranking-border", "BtnRewardList"},
                           {"event-reward-ranking", "BtnPointReward"},
                           {"event-reward-point", "BtnBack"},  // the header's: back to the ranking
                           {"event-ranking", "BtnBack"},
                           // Back on the top, its package plays on to its second page.
                           {"event-top-002", nullptr}},
                          CurrentScreen,
                          {},
                          [] {
                              // As a banner's or a transition's navigation data names it.
                              // {"page": {"id": 5000, "param": "event_id=1"}}
                              AppValue page = AppValue::NewMap();
                              page.map()->set("id", AppValue(static_cast<int32_t>(DEFINE_APP::PAGE_ID::EVENT)));
                              page.map()->set("param", AppValue(std::string("event_id=1")));
                              AppValue root = AppValue::NewMap();
                              root.map()->set("page", std::move(page));
                              const AppDataPtr nav = std::make_shared<TreeData>(std::move(root));
                              if (SceneMonoManager* scene = AppMgrs::scene())
                                  scene->Next(ParamPageDisplayOption::GetPageOptByParam(nav), true);
                          }});
}

}  // namespace EventWalk
