#pragma once
// The request to open a fighting unit's power detail: the tab it opens on,
// and either a team slot (two tabs: power and skills) or another player
// (a profile tab in front, with the favourite cards and, from a friend
// list, the friend actions), plus whether the cards show the event's
// effect badge for which event.

#include <cstdint>
#include <memory>

#include "frame/modal/ModalDisplayOption.h"

class DeckSlotInfo;
class SupportUserParamData;
struct FriendDataViewParamList;

class CharaPowerDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Chara/CharaPowerDetailModal";
    enum class TAB_STATE : int32_t { TAB_PLAYER_INFO = 0, TAB_POWER_INFO = 1, TAB_SKILL_INFO = 2, TAB_MAX = 3 };

    // Another player; the slot shown is the player's lent slot. paramList
    // (may be null) offers the friend actions of the list it came from.
    static std::shared_ptr<CharaPowerDetailModalDisplayOption> Make(TAB_STATE firstView,
                                                                    std::shared_ptr<SupportUserParamData> data,
                                                                    std::shared_ptr<FriendDataViewParamList> paramList,
                                                                    bool enableEventEffectBadge, int32_t eventId);
    // One team slot.
    static std::shared_ptr<CharaPowerDetailModalDisplayOption> Make(TAB_STATE firstView,
                                                                    std::shared_ptr<DeckSlotInfo> slotInfo,
                                                                    bool enableEventEffectBadge, int32_t eventId);

    TAB_STATE firstView = TAB_STATE::TAB_POWER_INFO;
    std::shared_ptr<FriendDataViewParamList> paramList;
    std::shared_ptr<SupportUserParamData> supportUserParamData;
    std::shared_ptr<DeckSlotInfo> deckSlotInfo;
    bool enableEventEffectBadge = false;
    int32_t eventId = 0;

protected:
    CharaPowerDetailModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};
