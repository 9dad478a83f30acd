#include "events/EventsSubsystem.h"

#include "events/exchange/ExchangeShop.h"
#include "events/items/ItemList.h"
#include "events/loginbonus/LoginBonus.h"
#include "events/mission/Mission.h"
#include "events/present/PresentBox.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/EventOptions.h"
#include "shell/ShellServices.h"

void EventsSubsystem::Register(TemplateRegistry& templates) {
    PresentBoxTemplates::Register(templates);
    ItemListTemplates::Register(templates);
    MissionTemplates::Register(templates);
    LoginBonusTemplates::Register(templates);
    ExchangeShopTemplates::Register(templates);
}

std::shared_ptr<ModalDisplayOption> EventsSubsystem::ItemGroupDetailOption(int32_t itemGroupId) {
    return ItemGroupDetailModalDisplayOption::Make(itemGroupId);
}

namespace {

class RealRewardScreens final : public IRewardScreens {
public:
    void ShowPresentBox() override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(PresentBoxModalDisplayOption::Make());
    }
    void ShowMissionTop() override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<MissionTopPageDisplayOption>());
    }
};

}  // namespace

IRewardScreens& EventsSubsystem::RewardScreens() {
    static RealRewardScreens screens;
    return screens;
}
