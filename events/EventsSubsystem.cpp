/*
 * Joins the rewards screens to the rest of the client: it registers their templates and makes the
 * display options that open them. Callers get base-class pointers or an interface, so they need
 * not know the concrete event types.
 */
#include "events/EventsSubsystem.h"

#include "events/exchange/ExchangeShop.h"
#include "events/items/ItemList.h"
#include "events/loginbonus/LoginBonus.h"
#include "events/mission/Mission.h"
#include "events/present/PresentBox.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "events/event/EventOptions.h"
#include "events/event/EventType01Panels.h"
#include "events/event/GameEvent.h"
#include "frame/options/EventOptions.h"
#include "shell/ShellServices.h"

void EventsSubsystem::Register(TemplateRegistry& templates) {
    EventType01Templates::Register(templates);
    PresentBoxTemplates::Register(templates);
    ItemListTemplates::Register(templates);
    MissionTemplates::Register(templates);
    LoginBonusTemplates::Register(templates);
    ExchangeShopTemplates::Register(templates);
}

std::shared_ptr<ModalDisplayOption> EventsSubsystem::ItemGroupDetailOption(int32_t itemGroupId) {
    return ItemGroupDetailModalDisplayOption::Make(itemGroupId);
}

std::shared_ptr<PageDisplayOption> EventsSubsystem::EventPageOption(const std::shared_ptr<AppData>& param) {
    // The result is never null. If "event_id" is absent or not in the master, the option comes
    // back with no record and no first panel.
    return std::make_shared<EventPageDisplayOption<EventType01Data>>(param);
}

std::shared_ptr<PanelDisplayOption> EventsSubsystem::EventPanelOption(DEFINE_APP::PANEL_ID panelId) {
    auto option = std::make_shared<EventPanelDisplayOption<EventType01Data>>();
    // Replaces the default EVENT_01_TOP. The record stays null here, so bgmName() falls back to
    // the base panel's music.
    option->overridePanelId = panelId;
    return option;
}

namespace {

class RealRewardScreens final : public IRewardScreens {
public:
    void ShowPresentBox() override {
        // The scene is looked up on every call rather than stored, and without one the request
        // does nothing.
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(PresentBoxModalDisplayOption::Make());
    }
    void ShowMissionTop() override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<MissionTopPageDisplayOption>());
    }
};

}  // namespace

IRewardScreens& EventsSubsystem::RewardScreens() {
    // One stateless instance, created on first use and shared by all callers, who must not delete
    // it.
    static RealRewardScreens screens;
    return screens;
}
