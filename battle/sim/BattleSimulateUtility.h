#pragma once
// The rules of a skill, from the lottery that decides whether a unit uses one
// to the hits it writes: candidates, their order, the cut to the target
// count, and the execution of each skill type on the simulator's units.
// Stateless; everything it changes is the units handed to it.
//
// Every random draw (lottery, random target orders, damage spread) comes from
// AppRandom, so a seeded generator reproduces a battle exactly.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/sim/BattleDeckSlotInfo.h"
#include "battle/sim/BattleUtility.h"
#include "data/tree/AppValue.h"

// One side as the simulator holds it: its units in slot order, each under
// the slot id it was handed with.
struct BattleSimulateSlot {
    int32_t slotId = 0;
    std::shared_ptr<BattleDeckSlotInfo> unit;
};
struct BattleSimulateDeck {
    int32_t deckId = 0;
    std::vector<BattleSimulateSlot> slots;
};
using BattleSimulateDecks = std::vector<BattleSimulateDeck>;
using BattleTargets = std::vector<BattleDeckSlotInfo*>;

struct BattleSimulateUtility {
    // A hit record of the log: target_deck_id, target_slot_id, value.
    static AppValue GetExecuteData(int32_t targetDeckId, int32_t targetSlotId, int32_t value);

    struct Skill {
        // What one execution did: its hit lists (as consecutive runs of
        // `hits`, one size per list) and the damage dealt.
        struct ExecuteInfo {
            std::vector<BattleUtility::ActionExecuteInfo> hits;
            std::vector<uint32_t> groupSizes;
            int32_t totalDamage = 0;

            void Clear() {
                hits.clear();
                groupSizes.clear();
                totalDamage = 0;
            }
            // The hit lists as the log's array of arrays of hit records.
            AppValue result() const;
        };

        // The index of the first skill whose draw fires, or -1 (no draw for
        // an empty list).
        static int32_t Lottery(const std::vector<BattleSkillInfo>& skills, int32_t bonus);
        // One draw in [0, 10000) against bonus + executeRate, clamped to 0..10000.
        static bool IsExecute(const BattleSkillInfo& skill, int32_t bonus);
        // False without actor, skill row or target list; a heal also needs a
        // target below its maximum.
        static bool IsValidConditions(const BattleDeckSlotInfo* actor, const BattleSkillInfo* skill,
                                      const BattleTargets* targets);

        // The ordered candidates: GetTargetSlots, the ordering, and for a heal
        // only the units below their maximum.
        static void SelectTarget(const BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                 const BattleSimulateDecks& decks, BattleTargets& out);
        static BattleTargets SelectTarget(const BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                          const BattleSimulateDecks& decks);
        // The living units of the actor's side (SELF) or of the other sides
        // (ENEMY), in deck then slot order.
        static void GetTargetSlots(const BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                   const BattleSimulateDecks& decks, BattleTargets& out);
        // Orders the candidates by the skill's target colour and priority.
        static void SelectTarget(const BattleSkillInfo& skill, BattleTargets& candidates);
        // Stable sort by the priority alone (RANDOM and unknown values keep
        // the order).
        static void SortByPriority(const BattleSkillInfo& skill, BattleTargets& candidates);
        // How many of the targets a single pass takes.
        static size_t CutTargetSlots(const BattleSkillInfo& skill, const BattleTargets& targets);

        // Applies the skill to the targets. The consecutive attack drops dead
        // targets from the list as it goes.
        static void Execute(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill, BattleTargets& targets,
                            ExecuteInfo& out);
        static ExecuteInfo Execute(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill, BattleTargets targets);
        static void ExecutePassiveSkill(const BattleSkillInfo& skill, const BattleTargets& targets, ExecuteInfo& out);
        static void ExecuteActiveSkill(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                       const BattleTargets& targets, bool isRecovery, ExecuteInfo& out);
        static void ExecuteActiveSkillConsecutiveAttack(BattleDeckSlotInfo& actor, const BattleSkillInfo& skill,
                                                        BattleTargets& targets, ExecuteInfo& out,
                                                        int32_t attackCount = 2);

        // The colour a skill's target attribute refers to (1..5), or 0.
        static int32_t TargetColor(const BattleSkillInfo& skill);
    };
};
