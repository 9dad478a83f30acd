/*
 * Turns the records of a battle log into the data that listeners receive, and steps through the
 * commands. The constructor reads the info, result and log nodes into info_, result_ and
 * battleLog_; after that, Next reads commands by cursor_ through a short-lived Reading visitor,
 * which passes each one to Raise. Raise reports whether anyone was told, and Next goes on reading
 * until someone was, the log ends or the runner is paused.
 */
#include "battle/replay/BattleCommandRunner.h"

#include <stdexcept>
#include <string>

BattleCommandDeckData::BattleCommandDeckData(const BattleLogDecks& deck) {
    // Makes an entry even for a deck without hp records, so operator[] gives an empty map for it
    // instead of throwing.
    for (int32_t deckId : deck.deckIds) deckDic[deckId];
    for (const BattleHpRecord& r : deck.hp) deckDic[r.deckId][r.slotId] = SlotInfo{r.hp};
}

const BattleCommandDeckData::SlotInfo* BattleCommandDeckData::GetSlotInfo(int32_t deckId, int32_t slotId) const {
    auto d = deckDic.find(deckId);
    if (d == deckDic.end()) return nullptr;
    auto s = d->second.find(slotId);
    return s == d->second.end() ? nullptr : &s->second;
}

BattleCommandInfoData::BattleCommandInfoData(const BattleLogInfo& info)
    : total_command(info.total_command),
      start_round_count(info.start_round_count),
      end_round_count(info.end_round_count),
      continue_count(info.continue_count) {
    if (info.deck.present) deck.emplace(info.deck);
}

BattleCommandResultData::BattleCommandResultData(const BattleLogResult& result)
    : win_deck_id(result.win_deck_id),
      result_command_index(result.result_command_index),
      round_count(result.round_count) {
    if (result.deck.present) deck.emplace(result.deck);
}

BattleCommandActionData::BattleCommandActionData(const BattleLogCommand& command) : round_count(command.round_count) {
    const BattleLogAction* action = command.action;
    if (!action) return;
    deck_id = action->deck_id;
    slot_id = action->slot_id;
    action_type = action->action_type;
    skill_index = action->skill_index;
    actionType = action->actionType;
    // Without execute data both optionals stay empty, which listeners must check before reading
    // hits.
    if (!action->hasExecute) return;
    if (actionType == BattleUtility::ACTION_TYPE::ATTACK) {
        // An attack with execute data but no hit still gets a default record, so attackExecuteInfo
        // has a value here.
        attackExecuteInfo = action->hits.empty() ? BattleUtility::ActionExecuteInfo() : action->hits.front();
        return;
    }
    // The hits lie in one flat list and groupSizes cuts it up: sizes 2 and 1 give hits 0 and 1,
    // then hit 2. The sizes must not add up to more than the number of hits.
    auto& groups = skillExecuteInfos.emplace();
    groups.reserve(action->groupSizes.size());
    size_t next = 0;
    for (uint32_t size : action->groupSizes) {
        groups.emplace_back(action->hits.begin() + static_cast<std::ptrdiff_t>(next),
                            action->hits.begin() + static_cast<std::ptrdiff_t>(next + size));
        next += size;
    }
}

void BattleCommandRunner::Reading::Fail(Fault kind, std::string text) {
    // The replay reads what it can; only a deck it could not name is beyond it.
    if (kind == Fault::BadKey) throw std::invalid_argument(text);
}

BattleCommandRunner::BattleCommandRunner(AppDataPtr simulationData) : reader_(std::move(simulationData)) {
    Reading reading(*this);
    // Runs in the body, once all members exist, because the visitor writes into info_, result_ and
    // battleLog_.
    reader_.Nodes(reading);
}

// False makes Next move on to the following command. A command nobody listens to must give false:
// no one would be there to call Next again, and the replay would stand still.
bool BattleCommandRunner::Raise(const BattleLogCommand& command) {
    if (!command.type) return false;
    switch (*command.type) {
        case BattleCommandType::START:
            if (onStart.empty()) return false;
            onStart.Invoke();
            return true;
        case BattleCommandType::ACTION:
            if (onAction.empty()) return false;
            onAction.Invoke(BattleCommandActionData(command));
            return true;
        case BattleCommandType::PASSIVE_SKILL_COMPLETE:
            if (onPassiveSkillComplete.empty()) return false;
            onPassiveSkillComplete.Invoke();
            return true;
        case BattleCommandType::ROUND_INCREMENT:
            if (onRoundIncrement.empty()) return false;
            onRoundIncrement.Invoke(command.round_count);
            return true;
        case BattleCommandType::RESULT:
            if (onResult.empty() || !result_) return false;
            onResult.Invoke(*result_);
            return true;
    }
    return false;
}

void BattleCommandRunner::Next() {
    while (!isPause_) {
        // Commands count from 1 and total_command is the last one read. Without an info node the
        // total is 0, so Next returns at once.
        if (cursor_ < 0 || cursor_ > totalCommand()) return;
        Reading reading(*this);
        // The cursor moves on before the listener runs, so a listener that calls Next itself gets
        // the following command and not this one again.
        reader_.Command(cursor_++, reading);
        if (reading.raised) return;
    }
    isNextWhilePaused_ = true;
}
void BattleCommandRunner::SetPause(bool isPause) {
    const bool held = isNextWhilePaused_;
    isPause_ = isPause;
    // isPause_ is already false here; otherwise Next would only be held once more.
    if (!isPause && held) Next();
    isNextWhilePaused_ = false;
}

void BattleCommandRunner::SkipToResult() {
    // Past the last command, also when no round was played and the result
    // index is 0 (which would replay the battle from its first command).
    cursor_ = totalCommand() + 1;
    // The cursor is already past the end, so a listener that calls Next from here replays nothing.
    if (result_ && !onResult.empty()) onResult.Invoke(*result_);
}
