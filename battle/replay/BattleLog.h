#pragma once
// The seven battle statistics the quest run sends to the server: rounds,
// damage dealt by each side, each side's base hp, the supporter's power and
// whether the player's side won. The simulator fills them; the replay reads
// them back from the log's "log" node.

#include <cstdint>

#include "data/tree/AppData.h"
#include "data/tree/AppValue.h"

class BattleDeckSlotInfo;

class BattleLog {
public:
    BattleLog() = default;
    // From a "log" map; a missing or unreadable field reads as -1.
    explicit BattleLog(const AppDataPtr& log);

    // The seven keys in the log's order (in the arena while it is open).
    AppValue GetTreeData(TreeArena* arena = nullptr) const;
    TreeDataPtr GetTree() const { return TreeData::New(GetTreeData()); }
    // The six keys a continue or retire request carries ("support_val" is not
    // among them).
    AppValue GetRequestParameters() const;
    // Writes the seven keys in the log's order into `map` (after what it
    // holds already), as a battle or result request carries them.
    void AppendTo(AppValue& map) const;

    // A damage of at least 1 is added to the side of the acting unit: deck 1
    // is the player's, any other the enemy's.
    void SetDamageSum(const BattleDeckSlotInfo& actionSlot, int32_t value);
    void SetDamageSum(int32_t actionDeckId, int32_t value);
    // The total damage of one skill action, when it is at least 1.
    void SetActionSum(const BattleDeckSlotInfo& actionSlot, int32_t totalDamage);

    void SetTurnCount(int32_t v) { turnCount_ = v; }
    void SetMyDamageSum(int32_t v) { myDamageSum_ = v; }
    void SetEnemyDamageSum(int32_t v) { enemyDamageSum_ = v; }
    void SetMyHpSum(int32_t v) { myHpSum_ = v; }
    void SetEnemyHpSum(int32_t v) { enemyHpSum_ = v; }
    void SetSupportVal(int32_t v) { supportVal_ = v; }
    void SetBattleClear(bool v) { battleClear_ = v ? 1 : 0; }

    int32_t turnCount() const { return turnCount_; }
    int32_t myDamageSum() const { return myDamageSum_; }
    int32_t enemyDamageSum() const { return enemyDamageSum_; }
    int32_t myHpSum() const { return myHpSum_; }
    int32_t enemyHpSum() const { return enemyHpSum_; }
    int32_t supportVal() const { return supportVal_; }
    int32_t battleClear() const { return battleClear_; }

    friend bool operator==(const BattleLog&, const BattleLog&) = default;

private:
    // The statistics and their keys, in the log's order: the one list that
    // reading, writing and the requests walk.
    struct Field {
        const char* key;
        int32_t BattleLog::*member;
        bool inRequest;
    };
    static const Field kFields[7];
    AppValue ToMap(bool requestOnly, TreeArena* arena) const;

    int32_t turnCount_ = 0;
    int32_t myDamageSum_ = 0;
    int32_t enemyDamageSum_ = 0;
    int32_t myHpSum_ = 0;
    int32_t enemyHpSum_ = 0;
    int32_t supportVal_ = 0;
    int32_t battleClear_ = 0;
};
