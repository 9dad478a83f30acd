/*
 * Builds the request that opens the power detail, either for another player or for one team slot.
 * Both factories fill deckSlotInfo; the slot version leaves supportUserParamData and paramList
 * null.
 */
#include "teams/CharaPowerDetailModalDisplayOption.h"

#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "shell/friend/FriendDataViewParamList.h"

std::shared_ptr<CharaPowerDetailModalDisplayOption> CharaPowerDetailModalDisplayOption::Make(
    TAB_STATE firstView, std::shared_ptr<SupportUserParamData> data, std::shared_ptr<FriendDataViewParamList> paramList,
    bool enableEventEffectBadge, int32_t eventId) {
    // The constructor is protected, so std::make_shared could not reach it; new works because this
    // is a member.
    std::shared_ptr<CharaPowerDetailModalDisplayOption> o(new CharaPowerDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->firstView = firstView;
    // Read the slot before the next line moves data away, which leaves it null. Null data gives a
    // null slot.
    o->deckSlotInfo = data ? data->slotInfo() : nullptr;
    o->supportUserParamData = std::move(data);
    o->paramList = std::move(paramList);
    o->enableEventEffectBadge = enableEventEffectBadge;
    o->eventId = eventId;
    return o;
}

std::shared_ptr<CharaPowerDetailModalDisplayOption> CharaPowerDetailModalDisplayOption::Make(
    TAB_STATE firstView, std::shared_ptr<DeckSlotInfo> slotInfo, bool enableEventEffectBadge, int32_t eventId) {
    std::shared_ptr<CharaPowerDetailModalDisplayOption> o(new CharaPowerDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->firstView = firstView;
    o->deckSlotInfo = std::move(slotInfo);
    o->enableEventEffectBadge = enableEventEffectBadge;
    o->eventId = eventId;
    return o;
}
