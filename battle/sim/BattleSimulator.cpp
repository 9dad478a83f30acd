#include "battle/sim/BattleSimulator.h"

#include <algorithm>
#include <string>

#include "base/util/AppRandom.h"
#include "base/util/UtilSystem.h"
#include "battle/sim/BattleFormula.h"
#include "model/user/DeckSlotInfo.h"

using Skill = BattleSimulateUtility::Skill;
using ACTION_TYPE = BattleUtility::ACTION_TYPE;

std::string_view BattleCommandTypeName(BattleCommandType type) {
    switch (type) {
        case BattleCommandType::START: return "start";
        case BattleCommandType::ACTION: return "action";
        case BattleCommandType::PASSIVE_SKILL_COMPLETE: return "passive_skill_complete";
        case BattleCommandType::ROUND_INCREMENT: return "round_increment";
        case BattleCommandType::RESULT: return "result";
    }
    return "";
}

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

namespace {

AppValue NewMap(size_t reserve) {
    AppValue map = AppValue::NewMap();
    map.map()->reserve(reserve);
    return map;
}

AppValue DeckHpTree(const std::vector<int32_t>& deckIds, const std::vector<BattleHpRecord>& hp) {
    AppValue decks = NewMap(deckIds.size());
    for (int32_t deckId : deckIds) {
        AppValue slots = AppValue::NewMap();
        for (const BattleHpRecord& r : hp) {
            if (r.deckId != deckId) continue;
            AppValue slot = NewMap(1);
            slot.map()->set("hp", AppValue(r.hp));
            slots.map()->set(std::to_string(r.slotId), std::move(slot));
        }
        decks.map()->set(std::to_string(deckId), std::move(slots));
    }
    return decks;
}

}  // namespace

AppValue BattleSimulationRecord::ToTree() const {
    AppValue info = NewMap(5);
    info.map()->set("start_round_count", AppValue(startRoundCount));
    info.map()->set("deck", DeckHpTree(deckIds, startHp));
    info.map()->set("total_command", AppValue(totalCommand));
    info.map()->set("end_round_count", AppValue(endRoundCount));
    info.map()->set("continue_count", AppValue(continueCount));

    AppValue command = NewMap(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        const BattleCommandRecord& c = commands[i];
        const bool isAction = c.type == BattleCommandType::ACTION;
        AppValue entry = NewMap(isAction ? 3 : 2);
        entry.map()->set("type", AppValue(BattleCommandTypeName(c.type)));
        entry.map()->set("round_count", AppValue(c.roundCount));
        if (isAction) {
            AppValue action = NewMap(5);
            action.map()->set("deck_id", AppValue(c.deckId));
            action.map()->set("slot_id", AppValue(c.slotId));
            action.map()->set("action_type", AppValue(EnumName(c.actionType)));
            action.map()->set("skill_index", AppValue(c.skillIndex));
            if (c.actionType == ACTION_TYPE::ATTACK) {
                const BattleUtility::ActionExecuteInfo& hit = hits[c.hitBegin];
                action.map()->set("execute",
                                  BattleSimulateUtility::GetExecuteData(hit.targetDeckId, hit.targetSlotId, hit.value));
            } else {
                AppValue lists = AppValue::NewList();
                lists.list()->reserve(c.groupCount);
                uint32_t next = c.hitBegin;
                for (uint32_t g = 0; g < c.groupCount; ++g) {
                    const uint32_t size = groupSizes[c.groupBegin + g];
                    AppValue group = AppValue::NewList();
                    group.list()->reserve(size);
                    for (uint32_t h = 0; h < size; ++h, ++next) {
                        const BattleUtility::ActionExecuteInfo& hit = hits[next];
                        group.list()->push_back(
                            BattleSimulateUtility::GetExecuteData(hit.targetDeckId, hit.targetSlotId, hit.value));
                    }
                    lists.list()->push_back(std::move(group));
                }
                action.map()->set("execute", std::move(lists));
            }
            entry.map()->set("action", std::move(action));
        }
        command.map()->set(std::to_string(i + 1), std::move(entry));
    }

    AppValue result = NewMap(4);
    result.map()->set("win_deck_id", AppValue(winDeckId));
    result.map()->set("result_command_index", AppValue(resultCommandIndex));
    result.map()->set("round_count", AppValue(endRoundCount));
    result.map()->set("deck", DeckHpTree(deckIds, endHp));

    AppValue root = NewMap(4);
    root.map()->set("info", std::move(info));
    root.map()->set("command", std::move(command));
    root.map()->set("result", std::move(result));
    root.map()->set("log", log.GetTreeData());
    return root;
}

void BattleSimulator::SimulateSlotInfo::Prepare() {
    const int64_t roll = static_cast<int64_t>(source->spd()) * 100 + AppRandom::Range(0, 100);
    // Wraps like the 32-bit arithmetic it stands for, without overflow.
    spd = static_cast<int32_t>(static_cast<uint32_t>(roll));
}

void BattleSimulator::SetDeck(int32_t deckId, const BattleSlotInfoDic& slotInfoDic) {
    BattleSimulateDeck* deck = FindDeck(deckId);
    if (deck == nullptr) {
        sourceDeckDic_.push_back(BattleSimulateDeck{deckId, {}});
        deck = &sourceDeckDic_.back();
    }
    for (const auto& [slotId, unit] : slotInfoDic) {
        if (!unit) continue;
        std::shared_ptr<BattleDeckSlotInfo> copy = unit->Copy();
        auto it = std::find_if(deck->slots.begin(), deck->slots.end(),
                               [slotId = slotId](const BattleSimulateSlot& s) { return s.slotId == slotId; });
        if (it != deck->slots.end()) it->unit = std::move(copy);
        else deck->slots.push_back(BattleSimulateSlot{slotId, std::move(copy)});
    }
}

BattleSimulateDeck* BattleSimulator::FindDeck(int32_t deckId) {
    for (BattleSimulateDeck& d : sourceDeckDic_)
        if (d.deckId == deckId) return &d;
    return nullptr;
}

BattleDeckSlotInfo* BattleSimulator::FindUnit(int32_t deckId, int32_t slotId) {
    BattleSimulateDeck* deck = FindDeck(deckId);
    if (deck == nullptr) return nullptr;
    for (BattleSimulateSlot& s : deck->slots)
        if (s.slotId == slotId) return s.unit.get();
    return nullptr;
}

void BattleSimulator::RollAndSort() {
    for (SimulateSlotInfo& s : order_) s.Prepare();
    // Faster first; on a tie the player's side, then the lower slot, so the
    // order never depends on the sort algorithm.
    std::sort(order_.begin(), order_.end(), [](const SimulateSlotInfo& a, const SimulateSlotInfo& b) {
        if (a.spd != b.spd) return a.spd > b.spd;
        if (a.deckId() != b.deckId()) return a.deckId() < b.deckId();
        return a.slotId() < b.slotId();
    });
}

void BattleSimulator::DropDead() {
    std::erase_if(order_, [](const SimulateSlotInfo& s) { return s.source->currentHp() < 1; });
}

int32_t BattleSimulator::LivingDeckCount() const {
    int32_t n = 0;
    for (const BattleSimulateDeck& d : sourceDeckDic_)
        n += std::any_of(d.slots.begin(), d.slots.end(),
                         [](const BattleSimulateSlot& s) { return !s.unit->isEmpty() && s.unit->currentHp() > 0; });
    return n;
}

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

bool BattleSimulator::IsWipedOutExcept(int32_t deckId) const {
    for (const BattleSimulateDeck& d : sourceDeckDic_) {
        if (d.deckId == deckId) continue;
        for (const BattleSimulateSlot& s : d.slots)
            if (!s.unit->isEmpty() && s.unit->currentHp() >= 1) return false;
    }
    return true;
}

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

void BattleSimulator::PushSkillAction(const BattleDeckSlotInfo& actor, ACTION_TYPE type, int32_t roundCount,
                                      int32_t skillIndex) {
    BattleCommandRecord c;
    c.type = BattleCommandType::ACTION;
    c.roundCount = roundCount;
    c.deckId = actor.deckId();
    c.slotId = actor.slotId();
    c.actionType = type;
    c.skillIndex = skillIndex;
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

const BattleSimulationRecord& BattleSimulator::SimulateRecord(int32_t roundCount, int32_t maxRound,
                                                              int32_t continueCount) {
    BattleSimulationRecord& rec = record_;
    rec.Clear();
    const int32_t limit = std::max(1, maxRound);

    order_.clear();
    for (const BattleSimulateDeck& d : sourceDeckDic_) {
        rec.deckIds.push_back(d.deckId);
        for (const BattleSimulateSlot& s : d.slots)
            if (!s.unit->isEmpty()) order_.push_back(SimulateSlotInfo{0, s.unit.get()});
    }
    RollAndSort();
    rec.startRoundCount = roundCount;

    int32_t myHpSum = 0, enemyHpSum = 0;
    for (const SimulateSlotInfo& s : order_) {
        if (s.deckId() == 1) myHpSum += s.source->baseHp();
        else enemyHpSum += s.source->baseHp();
        const auto& slot = s.source->slotInfo();
        if (slot && slot->isFollower()) rec.log.SetSupportVal(slot->slotPower());
    }
    rec.log.SetMyHpSum(myHpSum);
    rec.log.SetEnemyHpSum(enemyHpSum);
    WriteHp(rec.startHp);

    PushCommand(BattleCommandType::START, roundCount);
    DropDead();
    for (const SimulateSlotInfo& s : order_) CreateActionCommandPassiveSkill(s, roundCount, continueCount);
    PushCommand(BattleCommandType::PASSIVE_SKILL_COMPLETE, roundCount);

    int32_t winner = -1;
    if (limit < roundCount) {
        rec.resultCommandIndex = 0;
        rec.endRoundCount = roundCount - 1;
    } else if (LivingDeckCount() < 2) {
        // A side that has no living unit when the battle starts has lost
        // before anyone acts; without this its foes would attack nobody.
        winner = OnlyLivingDeck();
        PushCommand(BattleCommandType::RESULT, roundCount);
        rec.resultCommandIndex = static_cast<int32_t>(rec.commands.size());
        rec.endRoundCount = roundCount;
    } else {
        for (int32_t r = roundCount;; ++r) {
            RollAndSort();
            for (const SimulateSlotInfo& s : order_) {
                if (winner != -1) break;
                if (s.source->currentHp() < 1) continue;
                CreateActionCommand(s, r, winner);
            }
            DropDead();
            if (winner != -1 || static_cast<int64_t>(r) + 1 > limit) {
                PushCommand(BattleCommandType::RESULT, r);
                rec.resultCommandIndex = static_cast<int32_t>(rec.commands.size());
                rec.endRoundCount = r;
                break;
            }
            PushCommand(BattleCommandType::ROUND_INCREMENT, r + 1);
        }
    }

    rec.totalCommand = static_cast<int32_t>(rec.commands.size());
    rec.winDeckId = winner;
    WriteHp(rec.endHp);
    rec.continueCount = continueCount;
    rec.log.SetTurnCount(rec.endRoundCount);
    rec.log.SetBattleClear(winner == 1);
    return rec;
}

bool BattleSimulator::CreateActionCommandPassiveSkill(const SimulateSlotInfo& unit, int32_t roundCount,
                                                      int32_t continueCount) {
    BattleDeckSlotInfo& actor = *unit.source;
    const std::vector<BattleSkillInfo>& skills = actor.passiveSkillInfos();
    int32_t index;
    if (continueCount > 0 && unit.deckId() == 1) {
        if (skills.empty()) return false;
        index = 0;
    } else {
        index = Skill::Lottery(skills, 0);
        if (index < 0) return false;
    }
    const BattleSkillInfo& skill = skills[static_cast<size_t>(index)];
    Skill::SelectTarget(actor, skill, sourceDeckDic_, targets_);
    if (!Skill::IsValidConditions(&actor, &skill, &targets_)) return false;
    Skill::Execute(actor, skill, targets_, execute_);
    // A unit carries at most one passive skill.
    PushSkillAction(actor, ACTION_TYPE::PASSIVE_SKILL, roundCount, 0);
    return true;
}

void BattleSimulator::CreateActionCommand(const SimulateSlotInfo& unit, int32_t roundCount, int32_t& winDeckId) {
    BattleDeckSlotInfo& actor = *unit.source;
    const std::vector<BattleSkillInfo>& skills = actor.activeSkillInfos();
    const int32_t index = Skill::Lottery(skills, actor.upActiveSkillRate());
    bool usable = false;
    if (index >= 0) {
        const BattleSkillInfo& skill = skills[static_cast<size_t>(index)];
        Skill::SelectTarget(actor, skill, sourceDeckDic_, targets_);
        usable = !targets_.empty() && Skill::IsValidConditions(&actor, &skill, &targets_);
        if (usable) {
            Skill::Execute(actor, skill, targets_, execute_);
            PushSkillAction(actor, ACTION_TYPE::ACTIVE_SKILL, roundCount, index);
            record_.log.SetActionSum(actor, execute_.totalDamage);
        }
    }
    if (!usable) {
        // No skill drawn, or none usable: a normal attack on a random foe.
        const int32_t targetDeck = LotteryTargetDeckId(actor.deckId());
        const int32_t targetSlot = targetDeck == -1 ? -1 : LotteryTargetSlotId(targetDeck);
        BattleDeckSlotInfo* target = targetSlot == -1 ? nullptr : FindUnit(targetDeck, targetSlot);
        BattleCommandRecord c;
        c.type = BattleCommandType::ACTION;
        c.roundCount = roundCount;
        c.deckId = actor.deckId();
        c.slotId = actor.slotId();
        c.actionType = ACTION_TYPE::ATTACK;
        c.skillIndex = -1;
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
    if (scratch_.size() > 1) UtilSystem::ListShuffle(scratch_, AppRandom::AsRange());
    return scratch_.front();
}

int32_t BattleSimulator::LotteryTargetSlotId(int32_t deckId) {
    const BattleSimulateDeck* deck = FindDeck(deckId);
    if (deck == nullptr) return -1;
    scratch_.clear();
    for (const BattleSimulateSlot& s : deck->slots)
        if (!s.unit->isEmpty() && s.unit->currentHp() > 0) scratch_.push_back(s.slotId);
    if (scratch_.empty()) return -1;
    return scratch_[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(scratch_.size())))];
}
