#include "battle/replay/BattleCommandRunner.h"

#include <string>

#include "base/util/UtilSystem.h"

namespace {

// The member of a map node, or null when the node is no map or lacks it
// (reading an absent key of a parsed document would throw).
AppDataPtr Child(const AppDataPtr& node, std::string_view key) {
    if (!node || !node->isMap() || !node->ContainsKey(key)) return nullptr;
    return node->Item(key);
}

int32_t IntOf(const AppDataPtr& node, std::string_view key) { return node ? node->GetInt(key, -1) : -1; }

}  // namespace

BattleCommandDeckData::BattleCommandDeckData(const AppDataPtr& deck) {
    for (const AppDataItem& d : deck) {
        SlotDic& slots = deckDic[UtilSystem::ParseInt32(d.key)];
        for (const AppDataItem& s : d.value) slots[UtilSystem::ParseInt32(s.key)] = SlotInfo{IntOf(s.value, "hp")};
    }
}

const BattleCommandDeckData::SlotInfo* BattleCommandDeckData::GetSlotInfo(int32_t deckId, int32_t slotId) const {
    auto d = deckDic.find(deckId);
    if (d == deckDic.end()) return nullptr;
    auto s = d->second.find(slotId);
    return s == d->second.end() ? nullptr : &s->second;
}

BattleCommandInfoData::BattleCommandInfoData(const AppDataPtr& info) {
    total_command = IntOf(info, "total_command");
    start_round_count = IntOf(info, "start_round_count");
    end_round_count = IntOf(info, "end_round_count");
    continue_count = IntOf(info, "continue_count");
    if (AppDataPtr d = Child(info, "deck")) deck.emplace(d);
}

BattleCommandResultData::BattleCommandResultData(const AppDataPtr& result) {
    win_deck_id = IntOf(result, "win_deck_id");
    result_command_index = IntOf(result, "result_command_index");
    round_count = IntOf(result, "round_count");
    if (AppDataPtr d = Child(result, "deck")) deck.emplace(d);
}

BattleCommandActionData::BattleCommandActionData(const AppDataPtr& command) {
    round_count = IntOf(command, "round_count");
    const AppDataPtr action = Child(command, "action");
    deck_id = IntOf(action, "deck_id");
    slot_id = IntOf(action, "slot_id");
    action_type = action ? action->GetString("action_type").value_or("") : "";
    skill_index = IntOf(action, "skill_index");
    actionType = UtilSystem::ToEnum<BattleUtility::ACTION_TYPE>(action_type, StringComparison::OrdinalIgnoreCase);
    const AppDataPtr execute = Child(action, "execute");
    if (!execute) return;
    if (actionType == BattleUtility::ACTION_TYPE::ATTACK) {
        attackExecuteInfo.emplace(execute);
        return;
    }
    auto& groups = skillExecuteInfos.emplace();
    for (const AppDataItem& g : execute) {
        auto& group = groups.emplace_back();
        for (const AppDataItem& hit : g.value) group.emplace_back(hit.value);
    }
}

BattleCommandRunner::BattleCommandRunner(AppDataPtr simulationData) : simulationData_(std::move(simulationData)) {
    if (AppDataPtr info = Child(simulationData_, "info")) info_.emplace(info);
    if (AppDataPtr result = Child(simulationData_, "result")) result_.emplace(result);
    if (AppDataPtr log = Child(simulationData_, "log")) battleLog_.emplace(log);
    commands_ = Child(simulationData_, "command");
}

bool BattleCommandRunner::Raise(const AppDataPtr& command) {
    if (!command || !command->isMap()) return false;
    const std::optional<std::string> type = command->GetString("type");
    if (!type) return false;
    if (*type == "start") {
        if (onStart.empty()) return false;
        onStart.Invoke();
    } else if (*type == "action") {
        if (onAction.empty()) return false;
        onAction.Invoke(BattleCommandActionData(command));
    } else if (*type == "passive_skill_complete") {
        if (onPassiveSkillComplete.empty()) return false;
        onPassiveSkillComplete.Invoke();
    } else if (*type == "round_increment") {
        if (onRoundIncrement.empty()) return false;
        onRoundIncrement.Invoke(IntOf(command, "round_count"));
    } else if (*type == "result") {
        if (onResult.empty() || !result_) return false;
        onResult.Invoke(*result_);
    } else {
        return false;
    }
    return true;
}

void BattleCommandRunner::Next() {
    while (!isPause_) {
        if (cursor_ < 0 || cursor_ > totalCommand()) return;
        const AppDataPtr command = Child(commands_, std::to_string(cursor_));
        ++cursor_;
        if (Raise(command)) return;
    }
    isNextWhilePaused_ = true;
}

void BattleCommandRunner::SetPause(bool isPause) {
    const bool held = isNextWhilePaused_;
    isPause_ = isPause;
    if (!isPause && held) Next();
    isNextWhilePaused_ = false;
}

void BattleCommandRunner::SkipToResult() {
    // Past the last command, also when no round was played and the result
    // index is 0 (which would replay the battle from its first command).
    cursor_ = totalCommand() + 1;
    if (result_ && !onResult.empty()) onResult.Invoke(*result_);
}
