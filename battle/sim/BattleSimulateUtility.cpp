/*
 * Turns a skill into hits on the units of a battle. A caller draws a skill, lets SelectTarget
 * gather the living candidates and put them in order, then hands that list to Execute, which works
 * from the front. The calls must come in that order, because the cut to the target count goes by
 * list position alone. The lists hold raw pointers to units owned by the decks, so HP and stat
 * changes land directly on those units. Results are kept as one flat run of hits plus group sizes,
 * from which result() rebuilds the nested lists.
 */
#include "battle/sim/BattleSimulateUtility.h"

#include <algorithm>
#include <span>

#include "base/util/AppRandom.h"
#include "base/util/UtilSystem.h"
#include "battle/sim/BattleFormula.h"
#include "battle/sim/BattleLogShape.h"

using DEFINE_APP::CARD_SKILL_TARGET_ATTR;
using DEFINE_APP::CARD_SKILL_TARGET_PRIORITY;
using DEFINE_APP::CARD_SKILL_TARGET_TYPE;
using DEFINE_APP::CARD_SKILL_TYPE;
using Skill = BattleSimulateUtility::Skill;

namespace {

// Built on the first call and then shared by the shuffles here, so nothing depends on the order in
// which statics are initialised.
const RandomRange& Random() {
    static const RandomRange random = AppRandom::AsRange();
    return random;
}

// A random order of the range: a shuffle from the game's generator stands in
// for sorting by fresh random keys, which would not be reproducible.
void Shuffle(BattleTargets& list, size_t begin, size_t end) {
    // The span covers just [begin, end), so units outside it keep their places and two groups can
    // be shuffled without mixing. An empty range gives an empty span.
    std::span<BattleDeckSlotInfo*> part(list.data() + begin, end - begin);
    UtilSystem::ListShuffle(part, Random());
}

// Stable and allocation-free; the lists hold a handful of units.
template <class Less>
void StableInsertionSort(BattleTargets& list, size_t begin, size_t end, Less less) {
    // Starting at begin + 1 makes ranges of zero or one unit a no-op.
    for (size_t i = begin + 1; i < end; ++i) {
        BattleDeckSlotInfo* v = list[i];
        size_t j = i;
        // less must be strict: on equal keys the shift stops, which is what keeps the sort stable.
        // Ascending keys 30a, 10, 30b become 10, 30a, 30b.
        while (j > begin && less(v, list[j - 1])) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = v;
    }
}

// The ascending and descending form of a priority share one key; SortRange decides the direction.
// A value not listed here that passes SortRange's check is keyed on speed.
int32_t PriorityKey(CARD_SKILL_TARGET_PRIORITY priority, const BattleDeckSlotInfo& u) {
    switch (priority) {
        case CARD_SKILL_TARGET_PRIORITY::CURRENT_HP_ASC:
        case CARD_SKILL_TARGET_PRIORITY::CURRENT_HP_DESC: return u.currentHp();
        case CARD_SKILL_TARGET_PRIORITY::HP_ASC:
        case CARD_SKILL_TARGET_PRIORITY::HP_DESC: return u.hp();
        case CARD_SKILL_TARGET_PRIORITY::ATK_ASC:
        case CARD_SKILL_TARGET_PRIORITY::ATK_DESC: return u.atk();
        case CARD_SKILL_TARGET_PRIORITY::DEF_ASC:
        case CARD_SKILL_TARGET_PRIORITY::DEF_DESC: return u.def();
        default: return u.spd();
    }
}

void SortRange(const BattleSkillInfo& skill, BattleTargets& list, size_t begin, size_t end) {
    const auto priority = skill.mstSkill->target_priority;
    const int32_t p = static_cast<int32_t>(priority);
    // Values outside 1 to 10 have no sort key, so the range keeps the order it came in.
    if (p < 1 || p > 10) return;
    // The direction is read from the parity of the enum value: 3 sorts ascending, 4 descending. A
    // priority added to the enum has to follow this numbering.
    const bool descending = p % 2 == 0;
    StableInsertionSort(list, begin, end, [priority, descending](BattleDeckSlotInfo* a, BattleDeckSlotInfo* b) {
        const int32_t ka = PriorityKey(priority, *a);
        const int32_t kb = PriorityKey(priority, *b);
        // Descending swaps the comparison instead of negating it. A negated less would be true on
        // ties and would reverse units with equal keys.
        return descending ? ka > kb : ka < kb;
    });
}

// These forms remove candidates of other colours, while the plain forms below only reorder the
// list.
bool IsOnlyForm(CARD_SKILL_TARGET_ATTR attr) {
    switch (attr) {
        case CARD_SKILL_TARGET_ATTR::RED_ONLY:
        case CARD_SKILL_TARGET_ATTR::BLUE_ONLY:
        case CARD_SKILL_TARGET_ATTR::GREEN_ONLY:
        case CARD_SKILL_TARGET_ATTR::YELLOW_ONLY:
        case CARD_SKILL_TARGET_ATTR::PURPLE_ONLY:
        case CARD_SKILL_TARGET_ATTR::ADVANTAGES_ONLY:
        case CARD_SKILL_TARGET_ATTR::DISADVANTAGES_ONLY: return true;
        default: return false;
    }
}

bool IsPlainColor(CARD_SKILL_TARGET_ATTR attr) {
    switch (attr) {
        case CARD_SKILL_TARGET_ATTR::RED:
        case CARD_SKILL_TARGET_ATTR::BLUE:
        case CARD_SKILL_TARGET_ATTR::GREEN:
        case CARD_SKILL_TARGET_ATTR::YELLOW:
        case CARD_SKILL_TARGET_ATTR::PURPLE:
        case CARD_SKILL_TARGET_ATTR::ADVANTAGES:
        case CARD_SKILL_TARGET_ATTR::DISADVANTAGES: return true;
        default: return false;
    }
}

// Colour 0 means that the skill refers to no colour and matches no unit, not even one whose
// attribute is 0.
bool HasColor(const BattleDeckSlotInfo* u, int32_t color) {
    return color != 0 && static_cast<int32_t>(u->attribute()) == color;
}

// Moves the units of the colour to the back (colorLast) or the front, keeping
// the order within each group; answers where the second group starts.
size_t StablePartitionByColor(BattleTargets& list, int32_t color, bool colorLast) {
    // True only when a belongs to the first group and b to the second. Two units of the same group
    // compare as equal, so their order survives.
    StableInsertionSort(list, 0, list.size(), [color, colorLast](BattleDeckSlotInfo* a, BattleDeckSlotInfo* b) {
        return (HasColor(a, color) != colorLast) && (HasColor(b, color) == colorLast);
    });
    // The size of the first group is also the index where the second starts. Colours 1, 2, 1, 3
    // with colour 1 last become 2, 3, 1, 1 and give 2.
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [color, colorLast](BattleDeckSlotInfo* u) {
        return HasColor(u, color) != colorLast;
    }));
}

// Up and down types share one setter, with the sign turned for the down form. Types not listed
// leave the unit unchanged.
void ApplyPassive(CARD_SKILL_TYPE type, int32_t x, BattleDeckSlotInfo& t) {
    switch (type) {
        case CARD_SKILL_TYPE::PASSIVE_ATK_UP: t.UpAtk(x); break;
        case CARD_SKILL_TYPE::PASSIVE_ATK_DOWN: t.UpAtk(-x); break;
        case CARD_SKILL_TYPE::PASSIVE_DEF_UP: t.UpDef(x); break;
        case CARD_SKILL_TYPE::PASSIVE_DEF_DOWN: t.UpDef(-x); break;
        case CARD_SKILL_TYPE::PASSIVE_SPD_UP: t.UpSpd(x); break;
        case CARD_SKILL_TYPE::PASSIVE_SPD_DOWN: t.UpSpd(-x); break;
        case CARD_SKILL_TYPE::PASSIVE_RECOVERY_UP: t.UpRecoveryRate(x); break;
        case CARD_SKILL_TYPE::PASSIVE_RECOVERY_DOWN: t.UpRecoveryRate(-x); break;
        case CARD_SKILL_TYPE::PASSIVE_SKILL_RATE_UP: t.UpActiveSkillRate(x); break;
        case CARD_SKILL_TYPE::PASSIVE_SKILL_RATE_DOWN: t.UpActiveSkillRate(-x); break;
        default: break;
    }
}

AppValue HitMap(const BattleUtility::ActionExecuteInfo& hit) {
    return BattleSimulateUtility::GetExecuteData(hit.targetDeckId, hit.targetSlotId, hit.value);
}

}  // namespace

AppValue BattleSimulateUtility::GetExecuteData(int32_t targetDeckId, int32_t targetSlotId, int32_t value) {
    return BattleLogHitTree(BattleUtility::ActionExecuteInfo(targetDeckId, targetSlotId, value));
}

// One index runs through hits across all groups, so the group sizes may not add up to more than
// hits.size(). Sizes 2 and 1 over hits h0, h1, h2 give [[h0, h1], [h2]], and a size of 0 gives an
// empty list.
AppValue Skill::ExecuteInfo::result() const {
    AppValue lists = AppValue::NewList();
    lists.list()->reserve(groupSizes.size());
    size_t next = 0;
    for (uint32_t size : groupSizes) {
        AppValue group = AppValue::NewList();
        group.list()->reserve(size);
        for (uint32_t i = 0; i < size; ++i) group.list()->push_back(HitMap(hits[next++]));
        lists.list()->push_back(std::move(group));
    }
    return lists;
}

// Draws in list order and stops at the first success, so a later skill gets a chance only when the
// earlier ones miss. With two skills at 5000 each, the first comes up in 50% of cases, the second
// in 25% and none in 25%. The number of draws used varies with the outcome.
int32_t Skill::Lottery(const std::vector<BattleSkillInfo>& skills, int32_t bonus) {
    for (size_t i = 0; i < skills.size(); ++i)
        if (IsExecute(skills[i], bonus)) return static_cast<int32_t>(i);
    return -1;
}

bool Skill::IsExecute(const BattleSkillInfo& skill, int32_t bonus) {
    // The sum is taken in 64 bits so that a large bonus cannot overflow before the clamp. Bonus
    // 500 and rate 2500 give 3000, a 30% chance; a threshold of 0 never fires and 10000 always
    // does, yet both still use up a draw.
    const int64_t threshold = std::clamp<int64_t>(static_cast<int64_t>(bonus) + skill.executeRate(), 0, 10000);
    return AppRandom::Range(0, 10000) < threshold;
}

bool Skill::IsValidConditions(const BattleDeckSlotInfo* actor, const BattleSkillInfo* skill,
                              const BattleTargets* targets) {
    if (actor == nullptr || skill == nullptr || !skill->mstSkill || targets == nullptr) return false;
    // Other skill types pass even with an empty list, so a caller that needs a target has to check
    // for that itself.
    if (skill->mstSkill->skill_type != CARD_SKILL_TYPE::ACTIVE_RECOVERY) return true;
    // An empty list fails here, since any_of over nothing is false.
    return std::any_of(targets->begin(), targets->end(),
                       [](const BattleDeckSlotInfo* t) { return t->currentHp() < t->hp(); });
}

void Skill::GetTargetSlots(const BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                           const BattleSimulateDecks& decks, BattleTargets& out) {
    // Cleared before the early returns, so a reused list never carries over targets of an earlier
    // skill.
    out.clear();
    if (!skill.mstSkill) return;
    const auto type = skill.mstSkill->target_type;
    if (type != CARD_SKILL_TARGET_TYPE::SELF && type != CARD_SKILL_TARGET_TYPE::ENEMY) return;
    const bool own = type == CARD_SKILL_TARGET_TYPE::SELF;
    for (const BattleSimulateDeck& deck : decks) {
        // SELF keeps the deck whose id equals the actor's, ENEMY keeps each deck whose id differs.
        // With more than two decks, all the others are foes.
        if ((deck.deckId == actor.deckId()) != own) continue;
        // The list receives plain pointers, so it must not outlive the units held by the slots.
        for (const BattleSimulateSlot& slot : deck.slots)
            if (!slot.unit->isEmpty() && slot.unit->currentHp() > 0) out.push_back(slot.unit.get());
    }
}

// The plain and the ONLY form of a colour give the same number; SelectTarget tells them apart by
// the attribute itself.
int32_t Skill::TargetColor(const BattleSkillInfo& skill) {
    if (!skill.mstSkill) return 0;
    switch (skill.mstSkill->target_attr) {
        case CARD_SKILL_TARGET_ATTR::RED:
        case CARD_SKILL_TARGET_ATTR::RED_ONLY: return 1;
        case CARD_SKILL_TARGET_ATTR::BLUE:
        case CARD_SKILL_TARGET_ATTR::BLUE_ONLY: return 2;
        case CARD_SKILL_TARGET_ATTR::GREEN:
        case CARD_SKILL_TARGET_ATTR::GREEN_ONLY: return 3;
        case CARD_SKILL_TARGET_ATTR::YELLOW:
        case CARD_SKILL_TARGET_ATTR::YELLOW_ONLY: return 4;
        case CARD_SKILL_TARGET_ATTR::PURPLE:
        case CARD_SKILL_TARGET_ATTR::PURPLE_ONLY: return 5;
        case CARD_SKILL_TARGET_ATTR::ADVANTAGES:
        case CARD_SKILL_TARGET_ATTR::ADVANTAGES_ONLY: {
            // The colour depends on the skill's own attribute. An attribute missing from the table
            // gives 0, which matches no unit: the ONLY form then empties the list, while the plain
            // form finds no unit to set apart.
            const auto& table = DEFINE_APP::COMMON::ATTRIBUTE_ADVANTAGES_TABLE();
            auto it = table.find(skill.attribute);
            return it == table.end() ? 0 : static_cast<int32_t>(it->second);
        }
        case CARD_SKILL_TARGET_ATTR::DISADVANTAGES:
        case CARD_SKILL_TARGET_ATTR::DISADVANTAGES_ONLY: {
            const auto& table = DEFINE_APP::COMMON::ATTRIBUTE_DISADVANTAGES_TABLE();
            auto it = table.find(skill.attribute);
            return it == table.end() ? 0 : static_cast<int32_t>(it->second);
        }
        default: return 0;
    }
}

void Skill::SortByPriority(const BattleSkillInfo& skill, BattleTargets& candidates) {
    if (!skill.mstSkill) return;
    SortRange(skill, candidates, 0, candidates.size());
}

void Skill::SelectTarget(const BattleSkillInfo& skill, BattleTargets& candidates) {
    if (!skill.mstSkill) return;
    const auto attr = skill.mstSkill->target_attr;
    const int32_t color = TargetColor(skill);
    // Filtering comes before ordering, so the shuffles and sorts below see only units that may be
    // hit.
    if (IsOnlyForm(attr)) std::erase_if(candidates, [color](BattleDeckSlotInfo* u) { return !HasColor(u, color); });

    if (skill.mstSkill->target_priority == CARD_SKILL_TARGET_PRIORITY::RANDOM) {
        // Without a unit of the target colour there is nothing to prefer, and one shuffle over the
        // whole list is enough.
        const bool anyColor = attr != CARD_SKILL_TARGET_ATTR::NONE &&
                              std::any_of(candidates.begin(), candidates.end(),
                                          [color](BattleDeckSlotInfo* u) { return HasColor(u, color); });
        if (anyColor) {
            // The target colour goes to the front and each group is shuffled on its own, so the
            // cut reaches other colours only once the first group is used up. With two matching
            // units out of five and a target count of 3, both are taken plus one random other.
            const size_t split = StablePartitionByColor(candidates, color, false);
            Shuffle(candidates, 0, split);
            Shuffle(candidates, split, candidates.size());
        } else {
            Shuffle(candidates, 0, candidates.size());
        }
        return;
    }

    // One group is enough here: either no colour is asked for, or the filter above has left a
    // single colour. An attribute that is neither of these nor a plain colour keeps the incoming
    // order.
    if (attr == CARD_SKILL_TARGET_ATTR::NONE || IsOnlyForm(attr)) {
        SortRange(skill, candidates, 0, candidates.size());
    } else if (IsPlainColor(attr)) {
        // The other colours first, the target colour last, each by priority.
        const size_t split = StablePartitionByColor(candidates, color, true);
        SortRange(skill, candidates, 0, split);
        SortRange(skill, candidates, split, candidates.size());
    }
}

void Skill::SelectTarget(const BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                         const BattleSimulateDecks& decks, BattleTargets& out) {
    GetTargetSlots(actor, skill, decks, out);
    SelectTarget(skill, out);
    // Removing units keeps the order of the rest. A unit at 80 of 80 goes, one at 79 of 80 stays,
    // so the target count is not spent on units that need no healing.
    if (skill.mstSkill && skill.mstSkill->skill_type == CARD_SKILL_TYPE::ACTIVE_RECOVERY)
        std::erase_if(out, [](BattleDeckSlotInfo* u) { return u->currentHp() >= u->hp(); });
}

BattleTargets Skill::SelectTarget(const BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                  const BattleSimulateDecks& decks) {
    BattleTargets out;
    SelectTarget(actor, skill, decks, out);
    return out;
}

// Target-all skills take the whole list; otherwise the count is capped by the list, so a target
// count of 3 with 2 targets gives 2. Callers may index the list up to the result.
size_t Skill::CutTargetSlots(const BattleSkillInfo& skill, const BattleTargets& targets) {
    if (!skill.mstSkill || skill.mstSkill->isTargetAll() || targets.empty()) return targets.size();
    return std::min(static_cast<size_t>(skill.mstSkill->target_count), targets.size());
}

void Skill::Execute(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill, BattleTargets& targets, ExecuteInfo& out) {
    // Clearing first means that a skill type matched by no branch below leaves an empty result
    // rather than the previous one.
    out.Clear();
    if (!skill.mstSkill) return;
    const int32_t type = static_cast<int32_t>(skill.mstSkill->skill_type);
    // The passive types are recognised by their number range, 100 to 109, before the active types
    // are compared one by one.
    if (type >= 100 && type <= 109) ExecutePassiveSkill(skill, targets, out);
    else if (type == static_cast<int32_t>(CARD_SKILL_TYPE::ACTIVE_MULTIPLE_DAMAGE))
        ExecuteActiveSkill(actor, skill, targets, false, out);
    else if (type == static_cast<int32_t>(CARD_SKILL_TYPE::ACTIVE_RECOVERY))
        ExecuteActiveSkill(actor, skill, targets, true, out);
    else if (type == static_cast<int32_t>(CARD_SKILL_TYPE::ACTIVE_DOUBLE_ATTACK))
        ExecuteActiveSkillConsecutiveAttack(actor, skill, targets, out, 2);
}

// Takes its own copy of the list, so targets dropped by a consecutive attack stay in the caller's
// list. The units themselves are still changed.
Skill::ExecuteInfo Skill::Execute(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill, BattleTargets targets) {
    ExecuteInfo out;
    Execute(actor, skill, targets, out);
    return out;
}

// The skill row must be present, which Execute checks. The hit records the effect value as given,
// while the sign lives only in ApplyPassive: an attack-down of 20 lowers attack by 20 and is
// logged as 20.
void Skill::ExecutePassiveSkill(const BattleSkillInfo& skill, const BattleTargets& targets, ExecuteInfo& out) {
    const size_t n = CutTargetSlots(skill, targets);
    const int32_t x = skill.mstSkill->effect_value;
    for (size_t i = 0; i < n; ++i) {
        ApplyPassive(skill.mstSkill->skill_type, x, *targets[i]);
        out.hits.emplace_back(targets[i]->deckId(), targets[i]->slotId(), x);
    }
    // Written even for zero targets, so the log then holds one empty list.
    out.groupSizes.push_back(static_cast<uint32_t>(n));
}

void Skill::ExecuteActiveSkill(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill, const BattleTargets& targets,
                               bool isRecovery, ExecuteInfo& out) {
    const size_t n = CutTargetSlots(skill, targets);
    const int32_t power = skill.mstSkill->effect_value;
    for (size_t i = 0; i < n; ++i) {
        BattleDeckSlotInfo& t = *targets[i];
        int32_t value;
        if (isRecovery) {
            // Healing depends on the skill's level and power and on the target's recovery rate;
            // the actor's stats play no part.
            value = BattleFormula::GetRecovery(skill.lv, power, t.recoveryRate());
            t.AddCurrentHp(value);
        } else {
            value = BattleFormula::GetAttackDamage(actor.atk(), t.def(), actor.attribute(), t.attribute(), power);
            t.AddCurrentHp(-value);
            // Both the total and the hit take the value from the formula, whatever HP the target
            // had left. Healing leaves the total at 0.
            out.totalDamage += value;
        }
        out.hits.emplace_back(t.deckId(), t.slotId(), value);
    }
    out.groupSizes.push_back(static_cast<uint32_t>(n));
}

// Each attack forms a group of its own. With a target count of 1, units A and B in that order, a
// fixed priority and a first blow that kills A, the second attack hits B and the group sizes are 1
// and 1.
void Skill::ExecuteActiveSkillConsecutiveAttack(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                                BattleTargets& targets, ExecuteInfo& out, int32_t attackCount) {
    const MstCardSkillData& row = *skill.mstSkill;
    // Fixed before the first attack. It is only an upper bound, so it still holds when the list
    // shrinks.
    const size_t perAttack = row.isTargetAll() ? targets.size() : static_cast<size_t>(row.target_count);
    for (int32_t attack = 0; attack < attackCount; ++attack) {
        // A random skill draws its order again for each attack. Other priorities keep the first
        // order, so survivors at the front are hit again.
        if (!row.isTargetAll() && row.target_priority == CARD_SKILL_TARGET_PRIORITY::RANDOM)
            SelectTarget(skill, targets);
        uint32_t inGroup = 0;
        for (BattleDeckSlotInfo* t : targets) {
            if (inGroup >= perAttack) break;
            // Dead units are passed over without counting towards the attack's limit.
            if (t->currentHp() <= 0) continue;
            const int32_t damage = BattleFormula::GetAttackDamage(actor.atk(), t->def(), actor.attribute(),
                                                                  t->attribute(), row.effect_value);
            t->AddCurrentHp(-damage);
            out.totalDamage += damage;
            out.hits.emplace_back(t->deckId(), t->slotId(), damage);
            ++inGroup;
        }
        out.groupSizes.push_back(inGroup);
        // Done after the loop, because erasing inside it would invalidate its iterators.
        std::erase_if(targets, [](BattleDeckSlotInfo* t) { return t->currentHp() < 1; });
        // With nobody left the remaining attacks are skipped, so there can be fewer groups than
        // attackCount.
        if (targets.empty()) return;
    }
}
