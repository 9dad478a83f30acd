#pragma once
// The trust overlay after a won quest battle: each listed member's trust
// gain plays on its unit view, and a tap anywhere goes on, but only once
// every listed member has finished and only the first tap counts.

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "teams/CharaTrustResponseData.h"
#include "frame/core/PrefabBehaviour.h"

class BattleDeck;
class BattleDeckSlotInfo;
class ButtonComponent;
class TemplateRegistry;

class QuestBattleResult : public PrefabBehaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/QuestBattleResult";
    static void RegisterTemplate(TemplateRegistry& templates);

    Handle<ButtonComponent> btnScreen;
    std::vector<BattleDeckSlotInfo*> slotInfoList;
    std::vector<CharaTrustResponseData> charaTrustResponseList;
    std::function<void()> onComplete;
    int32_t completedSlotResultCount = 0;

    // Lists the deck's set members that are not the supporter and starts
    // their trust animations. A member the answer holds no record for counts
    // as finished at once, so the overlay can always close.
    void Init(BattleDeck* playerDeck, std::vector<CharaTrustResponseData> trust, std::function<void()> complete);
    void SetResult(BattleDeckSlotInfo* slot, BattleDeck* playerDeck);
    void OnCompleteSlotResult();
    void OnTap();
};
