#pragma once
// The request to open a character's power detail modal: the first tab, the
// slot (a team slot, a supporter's, or none), and whether the event's
// effect badges show for which event. The least form the quest run needs
// to open it from a party slot; the modal itself, the supporter form and
// the friend actions belong to the characters' screens.

#include <cstdint>
#include <memory>

#include "frame/modal/ModalDisplayOption.h"

class DeckSlotInfo;

class CharaPowerDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Chara/CharaPowerDetailModal";
    enum class TAB_TYPE : int32_t { TAB_POWER_INFO = 0, TAB_SKILL_INFO = 1, TAB_PLAYER_INFO = 2 };

    static std::shared_ptr<CharaPowerDetailModalDisplayOption> Make(TAB_TYPE firstTab,
                                                                    std::shared_ptr<DeckSlotInfo> slotInfo,
                                                                    bool isEventEffect, int32_t eventId);

    TAB_TYPE firstTab = TAB_TYPE::TAB_POWER_INFO;
    std::shared_ptr<DeckSlotInfo> deckSlotInfo;
    bool isEventEffect = false;
    int32_t eventId = -1;

protected:
    CharaPowerDetailModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};
