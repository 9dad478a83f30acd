#pragma once
// One battle decided in one call: speed rolls, the passive phase, then rounds
// of actions until a side is wiped out or the round limit is reached. The
// simulator works on its own copies of the units and writes every step as a
// numbered command: first into a flat record, then into the battle log
// document the replay and the break record read.
//
//   BattleSimulator sim;
//   sim.SetDeck(1, playerUnits);
//   sim.SetDeck(2, enemyUnits);
//   TreeDataPtr log = sim.Simulate(1, maxRound, 0);
//
// Every draw comes from AppRandom: with the generator seeded, two decks give
// the same log bit for bit.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/replay/BattleLog.h"
#include "battle/sim/BattleDeckSlotInfo.h"
#include "battle/sim/BattleLogShape.h"
#include "battle/sim/BattleSimulateUtility.h"
#include "data/tree/AppData.h"

// One command of the flat record.
struct BattleCommandRecord {
    BattleCommandType type = BattleCommandType::START;
    int32_t roundCount = 0;
    // Action commands only.
    int32_t deckId = 0;
    int32_t slotId = 0;
    BattleUtility::ACTION_TYPE actionType = BattleUtility::ACTION_TYPE::ATTACK;
    int32_t skillIndex = -1;
    // ATTACK: the one hit at hitBegin. Skills: groupCount hit lists whose
    // sizes start at groupBegin of groupSizes, their hits from hitBegin on.
    uint32_t hitBegin = 0;
    uint32_t groupBegin = 0;
    uint32_t groupCount = 0;
};

// Everything the log document holds, as plain vectors.
struct BattleSimulationRecord {
    int32_t startRoundCount = 0;
    int32_t totalCommand = 0;
    int32_t endRoundCount = 0;
    int32_t continueCount = 0;
    int32_t winDeckId = -1;
    int32_t resultCommandIndex = 0;
    // Decks in order; the hp lists name only non-empty units.
    std::vector<int32_t> deckIds;
    std::vector<BattleHpRecord> startHp;
    std::vector<BattleHpRecord> endHp;
    std::vector<BattleCommandRecord> commands;
    std::vector<BattleUtility::ActionExecuteInfo> hits;
    std::vector<uint32_t> groupSizes;
    BattleLog log;

    // Empties the vectors and keeps their storage.
    void Clear();
    // Hands the log's nodes to the visitor in document order.
    void Walk(BattleLogVisitor& v) const;
    // The battle log document: "info", "command", "result", "log".
    AppValue ToTree() const;
};

class BattleSimulator {
public:
    // One non-empty unit in the action order.
    struct SimulateSlotInfo {
        int32_t spd = 0;
        BattleDeckSlotInfo* source = nullptr;
        int32_t deckId() const { return source->deckId(); }
        int32_t slotId() const { return source->slotId(); }
        // speed × 100 + a draw in [0, 100).
        void Prepare();
    };

    BattleSimulator() = default;

    // Stores a copy of every unit under its slot id (replacing one there);
    // the first call for a deck id fixes that deck's place in the order.
    void SetDeck(int32_t deckId, const BattleSlotInfoDic& slotInfoDic);

    // Plays the battle from round roundCount up to maxRound (below 1 counts
    // as 1) and answers the log document.
    TreeDataPtr Simulate(int32_t roundCount, int32_t maxRound, int32_t continueCount);
    // The same battle into the flat record only (the tree is made from it).
    const BattleSimulationRecord& SimulateRecord(int32_t roundCount, int32_t maxRound, int32_t continueCount);

    // The deck a normal attack of a unit of deckId goes to (-1 without one):
    // another deck with a living unit, drawn when there are several.
    int32_t LotteryTargetDeckId(int32_t deckId);
    // A living unit of that deck, every one equally likely; -1 without one.
    int32_t LotteryTargetSlotId(int32_t deckId);

    const BattleSimulateDecks& sourceDeckDic() const { return sourceDeckDic_; }
    const BattleLog& battleLog() const { return record_.log; }
    const BattleSimulationRecord& record() const { return record_; }

private:
    BattleSimulateDeck* FindDeck(int32_t deckId);
    BattleDeckSlotInfo* FindUnit(int32_t deckId, int32_t slotId);
    bool CreateActionCommandPassiveSkill(const SimulateSlotInfo& unit, int32_t roundCount, int32_t continueCount);
    void CreateActionCommand(const SimulateSlotInfo& unit, int32_t roundCount, int32_t& winDeckId);
    void PushCommand(BattleCommandType type, int32_t roundCount);
    void PushSkillAction(const BattleDeckSlotInfo& actor, BattleUtility::ACTION_TYPE type, int32_t roundCount,
                         int32_t skillIndex);
    void RollAndSort();
    void DropDead();
    // The deck that alone has living units, -1 when none or several do.
    int32_t OnlyLivingDeck() const;
    int32_t LivingDeckCount() const;
    bool IsWipedOutExcept(int32_t deckId) const;
    void WriteHp(std::vector<BattleHpRecord>& out) const;

    BattleSimulateDecks sourceDeckDic_;
    std::vector<SimulateSlotInfo> order_;
    BattleSimulationRecord record_;
    BattleTargets targets_;
    BattleSimulateUtility::Skill::ExecuteInfo execute_;
    std::vector<int32_t> scratch_;
};
