#pragma once
// One side of a battle on screen: its units by slot id and the views that
// show them. The player deck's units belong to the quest run for the whole
// quest (hp carries over between battles); enemy decks are new per battle.
// Views come from view templates, so any screen (or test) that registers
// "Prefabs/Parts/Battle/BattleDeckPlayerDataView" and
// "Prefabs/Parts/Battle/BattleDeckQuestEnemyDataView" gets its own kind.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleDeckSlotInfo.h"
#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "data/define/DefineAppGame.h"
#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class DeckSlotInfo;
class UserCharaData;
class UserDeckData;
class SceneObject;
class IBattleScreenEffectHandler;

class BattleDeck : public ContentsBehaviour {
public:
    using BATTLE_DECK_TYPE = DEFINE_APP::BATTLE_DECK_TYPE;
    using Filter = std::function<bool(const BattleDeckSlotInfo&)>;
    using SlotAction = BattleDeckSlotDataViewBase::SlotAction;

    static constexpr const char* PLAYER_VIEW_PATH = "Prefabs/Parts/Battle/BattleDeckPlayerDataView";
    static constexpr const char* ENEMY_VIEW_PATH = "Prefabs/Parts/Battle/BattleDeckQuestEnemyDataView";

    // The view positions for a deck of k enemies (pattern k, counted from 1).
    struct ParentPatternInfo {
        std::vector<SceneObject*> parents;
    };

    // Set on the screen's view template.
    SceneObject* parent = nullptr;
    std::vector<ParentPatternInfo> parentPatterns;

    // Over the caller's units themselves (shared, not copied): every unit
    // gets the deck type as deck id and its key as slot id.
    void Init(BATTLE_DECK_TYPE type, const BattleSlotInfoDic& units);
    // The player's team, then the supporter (an empty follower without one)
    // under the next slot id.
    void Init(const UserDeckData& userDeckData, std::shared_ptr<DeckSlotInfo> supportSlotInfo);
    // Enemies of m_quest_enemy at one state, under slot ids 1 to n. An id or
    // state the table lacks throws std::out_of_range and leaves the deck as
    // it was.
    void Init(const std::vector<int32_t>& questEnemyIds, int32_t status);

    int32_t enableSlotCount() const;
    int32_t aliveCount() const;

    // A random slot id among the units passing the filter; -1 without one.
    int32_t GetSlotIndex(const Filter& filter) const;
    int32_t GetAliveSlotIndex() const;
    // The passing slot ids in order, or a random targetCount of them in
    // random order when there are more.
    std::vector<int32_t> GetSlotIndexes(const Filter& filter, int32_t targetCount) const;
    std::vector<int32_t> GetAliveSlotIndexes(int32_t targetCount) const;
    // The character of a random living unit; null when none lives or the
    // unit has no team slot.
    std::shared_ptr<UserCharaData> GetRandomAliveCharaData() const;

    // After a won battle (reset, hp kept) or a continue (reset and refill).
    void Continue(bool isResetStatus, bool isHpMax, bool isImmediate);

    // Board gimmicks: a percentage of each target's maximum hp. Damage
    // shuffles the targets and shows the hits 0.03 s ÷ speed apart in real
    // time; recovery shows the computed amount at once.
    void SetGimmickDamage(float damageRatio, std::vector<int32_t>& targets);
    void SetGimmickRecovery(float recoveryRatio, const std::vector<int32_t>& targets);

    void SetScreenEffectHandler(IBattleScreenEffectHandler* handler);
    void UpdateDataViews(bool isImmediate);
    void SetAnimationSpeed(float speed);
    float GetDuration(float duration) const { return duration / animationSpeed_; }
    // Only non-empty units answer taps.
    void SetTapEvent(const SlotAction& handler);
    void SetLongTapEvent(const SlotAction& handler);
    void SetSerifText(int32_t slotId, const std::string& text, float duration);
    void SetSerifId(int32_t slotId, const std::string& voiceId, float duration);

    float animationSpeed() const { return animationSpeed_; }
    const std::vector<int32_t>& slotIds() const { return slotIds_; }
    BATTLE_DECK_TYPE deckType() const { return deckType_; }
    const BattleSlotInfoDic& slotInfoDic() const { return slotInfoDic_; }
    // The unit under the slot id, or null.
    BattleDeckSlotInfo* GetSlotInfo(int32_t slotId) const;
    // The view under the slot id, or null when it has none (or it is gone).
    BattleDeckSlotDataViewBase* GetDataView(int32_t slotId) const;

private:
    void Reset(BATTLE_DECK_TYPE type, BattleSlotInfoDic units, std::vector<int32_t> slotIds);
    void CreateDataView();
    void CreateDataViewPlayer();
    void CreateDataViewQuestEnemy();
    BattleDeckSlotDataViewBase* LoadView(const char* path, SceneObject* under,
                                         const std::shared_ptr<BattleDeckSlotInfo>& unit,
                                         std::optional<BattleDeckSlotDataViewOption> option);

    float animationSpeed_ = 1.0f;
    std::vector<int32_t> slotIds_;
    BATTLE_DECK_TYPE deckType_ = BATTLE_DECK_TYPE::PLAYER;
    BattleSlotInfoDic slotInfoDic_;
    std::map<int32_t, Handle<BattleDeckSlotDataViewBase>> dataViewDic_;
};
