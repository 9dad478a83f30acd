/*
 * Keeps the step a battle has reached, together with its simulation log, in the break store, and
 * on construction works out whether there is a battle to resume. Save writes the log held in
 * memory, so SetSimulationData has to come before it.
 */
#include "battle/replay/BattleBreakDataManager.h"

#include "data/kvs/AppKvsBreak.h"
#include "data/tree/AppJson.h"
#include "data/util/UtilAppData.h"
#include "frame/core/ITutorial.h"

BattleBreakDataManager::BattleBreakDataManager(GAME_BREAK_TYPE breakType) : breakType_(breakType) {
    if (auto step = ReadStep(Load())) restoreStep_ = *step;
    // A record found at RESULT keeps that step in restoreStep_, yet does not count as a battle to
    // resume.
    isRestore_ = restoreStep_ != BREAK_STEP::NONE && restoreStep_ != BREAK_STEP::RESULT;
}

std::optional<BattleBreakDataManager::BREAK_STEP> BattleBreakDataManager::ReadStep(const AppDataPtr& record) {
    if (!record || !record->isMap() || !record->IsInt("step")) return std::nullopt;
    const int32_t step = record->GetInt("step", -1);
    // The check relies on NONE and GIVE_UP being the lowest and highest steps; a step added beyond
    // them would be read as no step.
    if (step < static_cast<int32_t>(BREAK_STEP::NONE) || step > static_cast<int32_t>(BREAK_STEP::GIVE_UP))
        return std::nullopt;
    return static_cast<BREAK_STEP>(step);
}

AppDataPtr BattleBreakDataManager::Load() const {
    return AppKvsBreak::instance().GetGameTemporaryBreakData(breakType_, BREAK_KEY_BATTLE);
}

void BattleBreakDataManager::Save(BREAK_STEP breakStep) {
    if (ITutorialState::IsTutorialRunning()) return;
    TreeDataPtr record = TreeData::Map();
    record->SetItem("step", AppValue(static_cast<int32_t>(breakStep)));
    record->SetItem("simulation", AppValue(simulationDataText_));
    AppKvsBreak::instance().SetGameTemporaryBreakData(breakType_, record, std::string(BREAK_KEY_BATTLE));
}

void BattleBreakDataManager::SetSimulationData(const AppDataPtr& simulationData) {
    // The log's text form, as every stored document: each number a quoted
    // decimal text, which the replay's readers take as well as a number.
    simulationDataText_ = simulationData ? AppJson::Serialize(AppDataDump::GetObject(simulationData)) : "";
}

void BattleBreakDataManager::SetContinue() {
    restoreStep_ = BREAK_STEP::NONE;
    isRestore_ = false;
    // Cleared before Save, which would otherwise store the old log again.
    simulationDataText_.clear();
    Save(BREAK_STEP::PREPARE);
}
