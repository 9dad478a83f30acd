#include "teams/CharaPowerDetailModalDisplayOption.h"

#include "model/user/DeckSlotInfo.h"

std::shared_ptr<CharaPowerDetailModalDisplayOption> CharaPowerDetailModalDisplayOption::Make(
    TAB_TYPE firstTab, std::shared_ptr<DeckSlotInfo> slotInfo, bool isEventEffect, int32_t eventId) {
    std::shared_ptr<CharaPowerDetailModalDisplayOption> o(new CharaPowerDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->firstTab = firstTab;
    o->deckSlotInfo = std::move(slotInfo);
    o->isEventEffect = isEventEffect;
    o->eventId = eventId;
    return o;
}
