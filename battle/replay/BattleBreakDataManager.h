#pragma once
// The interrupted-battle record: {"step", "simulation"} under "battle" in a
// break document of the break store, so a quest closed in mid-battle replays
// the very same battle and goes on from the step it had reached. The record
// is read once, at construction; restoreStep and isRestore describe it as it
// was found, and only SetContinue resets them. Nothing is written while the
// tutorial runs.

#include <string>

#include "battle/sim/BattleUtility.h"
#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"

class BattleBreakDataManager {
public:
    using GAME_BREAK_TYPE = DEFINE_APP::COMMON::GAME_BREAK_TYPE;
    using BREAK_STEP = BattleUtility::BREAK_STEP;

    static constexpr const char* BREAK_KEY_BATTLE = "battle";

    explicit BattleBreakDataManager(GAME_BREAK_TYPE breakType);

    // The "battle" entry of the break document, read afresh; null without one.
    AppDataPtr Load() const;
    // {"step": step, "simulation": simulationDataText}; nothing in the tutorial.
    void Save(BREAK_STEP breakStep);
    void SetSimulationData(const AppDataPtr& simulationData);
    // Forgets the found record and writes PREPARE with an empty log, so the
    // next simulation is new and writes START.
    void SetContinue();

    // The stored step, when the text form holds a defined one.
    static std::optional<BREAK_STEP> ReadStep(const AppDataPtr& record);

    GAME_BREAK_TYPE breakType() const { return breakType_; }
    const std::string& simulationDataText() const { return simulationDataText_; }
    BREAK_STEP restoreStep() const { return restoreStep_; }
    bool isRestore() const { return isRestore_; }

private:
    GAME_BREAK_TYPE breakType_;
    std::string simulationDataText_;
    BREAK_STEP restoreStep_ = BREAK_STEP::NONE;
    bool isRestore_ = false;
};
