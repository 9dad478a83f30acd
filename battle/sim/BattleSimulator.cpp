/*
 * Plays out a battle between the decks given to SetDeck and records it as flat lists of commands,
 * hits and group sizes. SimulateRecord applies the passive skills once, then runs rounds in which
 * living units act in speed order until one side is left or the round limit is reached. Walk
 * replays the record to a visitor, and ToTree uses that to build the log tree. The turn order,
 * target list, skill result and record are members reused between steps, so each must be consumed
 * before the next step overwrites it. Units keep their changes after a run; only the record and
 * turn order start afresh.
 */
#include "battle/sim/BattleSimulator.h"

#include <algorithm>
#include <span>
#include <string>

#include "base/util/AppRandom.h"
#include "base/util/UtilSystem.h"
#include "battle/sim/BattleFormula.h"
#include "data/tree/TreeDocument.h"
#include "model/user/DeckSlotInfo.h"

using Skill = BattleSimulateUtility::Skill;
using ACTION_TYPE = BattleUtility::ACTION_TYPE;

// A winner of -1 stands for no winner. Clearing the vectors keeps their capacity, so a repeated
// run can reuse the memory.
void BattleSimulationRecord::Clear() {
    startRoundCount = totalCommand = endRoundCount = continueCount = 0;
    winDeckId = -1;
    resultCommandIndex = 0;
    deckIds.clear();
    startHp.clear();
    endHp.clear();
    commands.clear();
    hits.clear();
    groupSizes.clear();
    log = BattleLog();
}

// A single command and a single action object are refilled for each callback, and their spans
// point into this record. A visitor that keeps data past its callback has to copy it.
void BattleSimulationRecord::Walk(BattleLogVisitor& v) const {
    v.Info(BattleLogInfo{startRoundCount, totalCommand, endRoundCount, continueCount, {true, deckIds, startHp}});
    BattleLogCommand command;
    BattleLogAction action;
    for (size_t i = 0; i < commands.size(); ++i) {
        const BattleCommandRecord& c = commands[i];
        // Counted from 1, which matches resultCommandIndex, taken as the list size right after the
        // result command is added.
        command.index = static_cast<int32_t>(i + 1);
        command.type = c.type;
        command.round_count = c.roundCount;
        // Reset each time because the object is reused; otherwise a round change would still point
        // to the action before it.
        command.action = nullptr;
        if (c.type == BattleCommandType::ACTION) {
            action.deck_id = c.deckId;
            action.slot_id = c.slotId;
            action.action_type = EnumName(c.actionType);
            action.actionType = c.actionType;
            action.skill_index = c.skillIndex;
            action.hasExecute = true;
            // A normal attack has exactly one hit and no groups. For skills the count is not
            // stored but summed: group sizes 3 and 1 mean four hits from hitBegin on.
            size_t hitCount = 1;
            if (c.actionType == ACTION_TYPE::ATTACK) {
                action.groupSizes = {};
            } else {
                action.groupSizes = std::span<const uint32_t>(groupSizes).subspan(c.groupBegin, c.groupCount);
                hitCount = 0;
                for (uint32_t size : action.groupSizes) hitCount += size;
            }
            action.hits = std::span<const BattleUtility::ActionExecuteInfo>(hits).subspan(c.hitBegin, hitCount);
            command.action = &action;
        }
        v.Command(command);
    }
    v.Result(BattleLogResult{winDeckId, resultCommandIndex, endRoundCount, {true, deckIds, endHp}});
    v.Statistics(log);
}

AppValue BattleSimulationRecord::ToTree() const {
    // A log of any length in a handful of allocations: the commands in an
    // arena sized so that a usual battle fits its first chunk (a command
    // takes a little over a kilobyte), the frame around them in a small one.
    TreeDocument::ArenaScope frame(256 + 64 * (startHp.size() + endHp.size()));
    TreeDocument::ArenaScope commandArena(400 * commands.size());
    BattleLogTreeWriter writer(frame.get(), commandArena.get());
    Walk(writer);
    return writer.Take();
}

// Multiplying by 100 leaves room for a roll of 0 to 99 that decides only between equal speeds.
// Speed 12 gives 1200 to 1299 and speed 13 gives 1300 to 1399, so short of a wrap the faster unit
// stays ahead.
void BattleSimulator::SimulateSlotInfo::Prepare() {
    const int64_t roll = static_cast<int64_t>(source->spd()) * 100 + AppRandom::Range(0, 100);
    // Wraps like the 32-bit arithmetic it stands for, without overflow.
    spd = static_cast<int32_t>(static_cast<uint32_t>(roll));
}

// Adds to a deck or updates it. Slots that the new dictionary does not mention keep their unit,
// and null entries are skipped.
void BattleSimulator::SetDeck(int32_t deckId, const BattleSlotInfoDic& slotInfoDic) {
    BattleSimulateDeck* deck = FindDeck(deckId);
    if (deck == nullptr) {
        sourceDeckDic_.push_back(BattleSimulateDeck{deckId, {}});
        // Taken after the push, since growing the vector can move the decks and would leave an
        // earlier pointer dangling.
        deck = &sourceDeckDic_.back();
    }
    for (const auto& [slotId, unit] : slotInfoDic) {
        if (!unit) continue;
        // The battle changes HP and stats, so it works on the result of Copy rather than on the
        // unit passed in.
        std::shared_ptr<BattleDeckSlotInfo> copy = unit->Copy();
        auto it = std::find_if(deck->slots.begin(), deck->slots.end(),
                               [slotId = slotId](const BattleSimulateSlot& s) { return s.slotId == slotId; });
        // Replacing in place keeps the slot's position. That position matters, because candidates,
        // HP lists and the first rolls follow it.
        if (it != deck->slots.end()) it->unit = std::move(copy);
        else deck->slots.push_back(BattleSimulateSlot{slotId, std::move(copy)});
    }
}

BattleSimulateDeck* BattleSimulator::FindDeck(int32_t deckId) {
    for (BattleSimulateDeck& d : sourceDeckDic_)
        if (d.deckId == deckId) return &d;
    return nullptr;
}

// Gives null for an unknown deck or slot. The pointer is borrowed from the deck and ends with the
// unit stored there.
BattleDeckSlotInfo* BattleSimulator::FindUnit(int32_t deckId, int32_t slotId) {
    BattleSimulateDeck* deck = FindDeck(deckId);
    if (deck == nullptr) return nullptr;
    for (BattleSimulateSlot& s : deck->slots)
        if (s.slotId == slotId) return s.unit.get();
    return nullptr;
}

void BattleSimulator::RollAndSort() {
    // Rolls are drawn in the current order of the list, so that order is part of what makes a
    // seeded run repeatable. From the second call on it is the order of the previous sort.
    for (SimulateSlotInfo& s : order_) s.Prepare();
    // Faster first; on a tie the player's side, then the lower slot, so the
    // order never depends on the sort algorithm.
    std::sort(order_.begin(), order_.end(), [](const SimulateSlotInfo& a, const SimulateSlotInfo& b) {
        if (a.spd != b.spd) return a.spd > b.spd;
        if (a.deckId() != b.deckId()) return a.deckId() < b.deckId();
        return a.slotId() < b.slotId();
    });
}

// Takes dead units out of the turn order only; they stay in their decks and still appear in the
// final HP list. Must not run while order_ is being looped over, as erasing invalidates the
// iterators.
void BattleSimulator::DropDead() {
    std::erase_if(order_, [](const SimulateSlotInfo& s) { return s.source->currentHp() < 1; });
}

int32_t BattleSimulator::LivingDeckCount() const {
    int32_t n = 0;
    // any_of yields a bool, so each deck adds 0 or 1.
    for (const BattleSimulateDeck& d : sourceDeckDic_)
        n += std::any_of(d.slots.begin(), d.slots.end(),
                         [](const BattleSimulateSlot& s) { return !s.unit->isEmpty() && s.unit->currentHp() > 0; });
    return n;
}

// Gives -1 both when no deck is alive and when more than one is, so the caller cannot tell a
// double wipe-out from an undecided battle.
int32_t BattleSimulator::OnlyLivingDeck() const {
    int32_t found = -1;
    for (const BattleSimulateDeck& d : sourceDeckDic_) {
        const bool alive = std::any_of(d.slots.begin(), d.slots.end(), [](const BattleSimulateSlot& s) {
            return !s.unit->isEmpty() && s.unit->currentHp() > 0;
        });
        if (!alive) continue;
        if (found != -1) return -1;
        found = d.deckId;
    }
    return found;
}

// Looks only at the other decks and says nothing about the given one. Without other decks it is
// true.
bool BattleSimulator::IsWipedOutExcept(int32_t deckId) const {
    for (const BattleSimulateDeck& d : sourceDeckDic_) {
        if (d.deckId == deckId) continue;
        for (const BattleSimulateSlot& s : d.slots)
            if (!s.unit->isEmpty() && s.unit->currentHp() >= 1) return false;
    }
    return true;
}

// Dead units are written too, while empty slots are left out, so the start and end lists cover the
// same units in the same order.
void BattleSimulator::WriteHp(std::vector<BattleHpRecord>& out) const {
    for (const BattleSimulateDeck& d : sourceDeckDic_)
        for (const BattleSimulateSlot& s : d.slots)
            if (!s.unit->isEmpty()) out.push_back(BattleHpRecord{d.deckId, s.slotId, s.unit->currentHp()});
}

void BattleSimulator::PushCommand(BattleCommandType type, int32_t roundCount) {
    BattleCommandRecord c;
    c.type = type;
    c.roundCount = roundCount;
    record_.commands.push_back(c);
}

// Copies the last skill result into the record, so it has to follow Execute before another skill
// overwrites execute_.
void BattleSimulator::PushSkillAction(const BattleDeckSlotInfo& actor, ACTION_TYPE type, int32_t roundCount,
                                      int32_t skillIndex) {
    BattleCommandRecord c;
    c.type = BattleCommandType::ACTION;
    c.roundCount = roundCount;
    c.deckId = actor.deckId();
    c.slotId = actor.slotId();
    c.actionType = type;
    c.skillIndex = skillIndex;
    // The start positions are read before the inserts below. With 5 hits recorded and 3 new ones,
    // this action starts at 5 and the next at 8.
    c.hitBegin = static_cast<uint32_t>(record_.hits.size());
    c.groupBegin = static_cast<uint32_t>(record_.groupSizes.size());
    c.groupCount = static_cast<uint32_t>(execute_.groupSizes.size());
    record_.hits.insert(record_.hits.end(), execute_.hits.begin(), execute_.hits.end());
    record_.groupSizes.insert(record_.groupSizes.end(), execute_.groupSizes.begin(), execute_.groupSizes.end());
    record_.commands.push_back(c);
}

TreeDataPtr BattleSimulator::Simulate(int32_t roundCount, int32_t maxRound, int32_t continueCount) {
    return TreeData::New(SimulateRecord(roundCount, maxRound, continueCount).ToTree());
}

// The returned reference is to the member record, which the next call clears and refills.
const BattleSimulationRecord& BattleSimulator::SimulateRecord(int32_t roundCount, int32_t maxRound,
                                                              int32_t continueCount) {
    BattleSimulationRecord& rec = record_;
    rec.Clear();
    // A limit of zero or less still allows round 1.
    const int32_t limit = std::max(1, maxRound);

    order_.clear();
    for (const BattleSimulateDeck& d : sourceDeckDic_) {
        rec.deckIds.push_back(d.deckId);
        for (const BattleSimulateSlot& s : d.slots)
            if (!s.unit->isEmpty()) order_.push_back(SimulateSlotInfo{0, s.unit.get()});
    }
    // This first roll fixes the order in which passive skills fire; each round rolls again for
    // itself.
    RollAndSort();
    rec.startRoundCount = roundCount;

    int32_t myHpSum = 0, enemyHpSum = 0;
    for (const SimulateSlotInfo& s : order_) {
        // Deck 1 counts as the player's side and each other deck as the enemy. Units that start
        // without HP are included, because DropDead runs later.
        if (s.deckId() == 1) myHpSum += s.source->baseHp();
        else enemyHpSum += s.source->baseHp();
        const auto& slot = s.source->slotInfo();
        if (slot && slot->isFollower()) rec.log.SetSupportVal(slot->slotPower());
    }
    rec.log.SetMyHpSum(myHpSum);
    rec.log.SetEnemyHpSum(enemyHpSum);
    // Written before the passive skills, so the log starts from the HP the units came in with.
    WriteHp(rec.startHp);

    PushCommand(BattleCommandType::START, roundCount);
    DropDead();
    for (const SimulateSlotInfo& s : order_) CreateActionCommandPassiveSkill(s, roundCount, continueCount);
    PushCommand(BattleCommandType::PASSIVE_SKILL_COMPLETE, roundCount);

    int32_t winner = -1;
    // The battle starts past its limit, so no round and no result command is written. With
    // roundCount 6 and maxRound 5, the end round is 5, the result index 0 and the winner stays -1.
    if (limit < roundCount) {
        rec.resultCommandIndex = 0;
        rec.endRoundCount = roundCount - 1;
    } else if (LivingDeckCount() < 2) {
        // A side that has no living unit when the battle starts has lost
        // before anyone acts; without this its foes would attack nobody.
        winner = OnlyLivingDeck();
        PushCommand(BattleCommandType::RESULT, roundCount);
        // With no passive skill used, the commands are start, passive complete and result, so the
        // index is 3.
        rec.resultCommandIndex = static_cast<int32_t>(rec.commands.size());
        rec.endRoundCount = roundCount;
    } else {
        for (int32_t r = roundCount;; ++r) {
            // Rolled anew each round, so units of equal speed can change places from one round to
            // the next.
            RollAndSort();
            for (const SimulateSlotInfo& s : order_) {
                // Once a side has won, the remaining units of the round do not act.
                if (winner != -1) break;
                // A unit killed earlier in this round is still in the list until DropDead runs,
                // and must not get its turn.
                if (s.source->currentHp() < 1) continue;
                CreateActionCommand(s, r, winner);
            }
            DropDead();
            // Widened so that r + 1 cannot overflow. From round 1 with a limit of 3, rounds 1, 2
            // and 3 are played, and 4 > 3 ends the battle.
            if (winner != -1 || static_cast<int64_t>(r) + 1 > limit) {
                PushCommand(BattleCommandType::RESULT, r);
                rec.resultCommandIndex = static_cast<int32_t>(rec.commands.size());
                rec.endRoundCount = r;
                break;
            }
            // Carries the number of the round about to start, not of the one just finished.
            PushCommand(BattleCommandType::ROUND_INCREMENT, r + 1);
        }
    }

    rec.totalCommand = static_cast<int32_t>(rec.commands.size());
    rec.winDeckId = winner;
    WriteHp(rec.endHp);
    rec.continueCount = continueCount;
    rec.log.SetTurnCount(rec.endRoundCount);
    // True only if deck 1 won; a defeat and a battle stopped by the round limit both count as not
    // cleared.
    rec.log.SetBattleClear(winner == 1);
    return rec;
}

// Returns true only when an action was recorded.
bool BattleSimulator::CreateActionCommandPassiveSkill(const SimulateSlotInfo& unit, int32_t roundCount,
                                                      int32_t continueCount) {
    BattleDeckSlotInfo& actor = *unit.source;
    const std::vector<BattleSkillInfo>& skills = actor.passiveSkillInfos();
    int32_t index;
    // With a continue count above 0, deck 1 gets its first passive skill without a draw, whatever
    // its rate. Other decks still go through the lottery, with no bonus.
    if (continueCount > 0 && unit.deckId() == 1) {
        if (skills.empty()) return false;
        index = 0;
    } else {
        index = Skill::Lottery(skills, 0);
        if (index < 0) return false;
    }
    const BattleSkillInfo& skill = skills[static_cast<size_t>(index)];
    Skill::SelectTarget(actor, skill, sourceDeckDic_, targets_);
    // An empty target list stops only a recovery skill here. Other types go on and are logged as
    // an action without hits.
    if (!Skill::IsValidConditions(&actor, &skill, &targets_)) return false;
    Skill::Execute(actor, skill, targets_, execute_);
    // A unit carries at most one passive skill.
    PushSkillAction(actor, ACTION_TYPE::PASSIVE_SKILL, roundCount, 0);
    return true;
}

// Records exactly one action, either the drawn skill or a normal attack, then checks whether it
// decided the battle.
void BattleSimulator::CreateActionCommand(const SimulateSlotInfo& unit, int32_t roundCount, int32_t& winDeckId) {
    BattleDeckSlotInfo& actor = *unit.source;
    const std::vector<BattleSkillInfo>& skills = actor.activeSkillInfos();
    const int32_t index = Skill::Lottery(skills, actor.upActiveSkillRate());
    bool usable = false;
    if (index >= 0) {
        const BattleSkillInfo& skill = skills[static_cast<size_t>(index)];
        Skill::SelectTarget(actor, skill, sourceDeckDic_, targets_);
        // If the drawn skill has no target, the unit falls back to a normal attack; the skills
        // after it in the list are not tried.
        usable = !targets_.empty() && Skill::IsValidConditions(&actor, &skill, &targets_);
        if (usable) {
            Skill::Execute(actor, skill, targets_, execute_);
            PushSkillAction(actor, ACTION_TYPE::ACTIVE_SKILL, roundCount, index);
            // Reads the total while execute_ still belongs to this actor. It is 0 for a recovery
            // skill.
            record_.log.SetActionSum(actor, execute_.totalDamage);
        }
    }
    if (!usable) {
        // No skill drawn, or none usable: a normal attack on a random foe.
        const int32_t targetDeck = LotteryTargetDeckId(actor.deckId());
        // The deck is drawn before the slot, so living foe decks have equal chances however many
        // units each has left.
        const int32_t targetSlot = targetDeck == -1 ? -1 : LotteryTargetSlotId(targetDeck);
        BattleDeckSlotInfo* target = targetSlot == -1 ? nullptr : FindUnit(targetDeck, targetSlot);
        BattleCommandRecord c;
        c.type = BattleCommandType::ACTION;
        c.roundCount = roundCount;
        c.deckId = actor.deckId();
        c.slotId = actor.slotId();
        c.actionType = ACTION_TYPE::ATTACK;
        c.skillIndex = -1;
        // Read before the hit is added. Both branches below add exactly one hit, as Walk relies on
        // for normal attacks.
        c.hitBegin = static_cast<uint32_t>(record_.hits.size());
        if (target != nullptr) {
            const int32_t damage =
                BattleFormula::GetAttackDamage(actor.atk(), target->def(), actor.attribute(), target->attribute(), 100);
            target->AddCurrentHp(-damage);
            record_.log.SetDamageSum(actor, damage);
            record_.hits.emplace_back(target->deckId(), target->slotId(), damage);
        } else {
            // Unreachable while the battle starts with two living sides and
            // ends on a wipe-out; kept readable all the same.
            record_.hits.emplace_back(targetDeck, targetSlot, 0);
        }
        record_.commands.push_back(c);
    }
    // Checked after each action, so a winner is known at once and the round loop can stop.
    if (IsWipedOutExcept(actor.deckId())) winDeckId = actor.deckId();
}

int32_t BattleSimulator::LotteryTargetDeckId(int32_t deckId) {
    scratch_.clear();
    for (const BattleSimulateDeck& d : sourceDeckDic_) {
        if (d.deckId == deckId) continue;
        const bool alive = std::any_of(d.slots.begin(), d.slots.end(), [](const BattleSimulateSlot& s) {
            return !s.unit->isEmpty() && s.unit->currentHp() > 0;
        });
        if (alive) scratch_.push_back(d.deckId);
    }
    if (scratch_.empty()) return -1;
    // With a single living foe deck the shuffle is skipped, so no random draw is spent on it.
    // Changing that would shift the draws after it in a seeded battle.
    if (scratch_.size() > 1) UtilSystem::ListShuffle(scratch_, AppRandom::AsRange());
    return scratch_.front();
}

// Reuses scratch_, overwriting the deck ids of the draw before it; that works because the chosen
// deck id was returned by value.
int32_t BattleSimulator::LotteryTargetSlotId(int32_t deckId) {
    const BattleSimulateDeck* deck = FindDeck(deckId);
    if (deck == nullptr) return -1;
    scratch_.clear();
    for (const BattleSimulateSlot& s : deck->slots)
        if (!s.unit->isEmpty() && s.unit->currentHp() > 0) scratch_.push_back(s.slotId);
    if (scratch_.empty()) return -1;
    // The upper bound is exclusive: three living units give an index from 0 to 2. Here a single
    // candidate still goes through a draw.
    return scratch_[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(scratch_.size())))];
}
