#include "events/EventsSubsystem.h"

#include "events/items/ItemCostViews.h"
#include "events/items/ItemList.h"
#include "events/mission/Mission.h"
#include "events/present/PresentBox.h"

void EventsSubsystem::Register(TemplateRegistry& templates) {
    PresentBoxTemplates::Register(templates);
    ItemListTemplates::Register(templates);
    ItemCostTemplates::Register(templates);
    MissionTemplates::Register(templates);
}

std::shared_ptr<ModalDisplayOption> EventsSubsystem::ItemGroupDetailOption(int32_t itemGroupId) {
    return ItemGroupDetailModalDisplayOption::Make(itemGroupId);
}
