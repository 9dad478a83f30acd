#pragma once
// How one skill action is shown: a runner per skill type plays the acting
// unit's effect on each hit list of the action in turn, applies every hit at
// the effect's damage moment (at once without an effect), waits 0.7 s ÷ the
// play speed after each list and reports the end. Exactly one action is on
// screen at a time, so one runner object per skill type serves a whole
// battle; Complete clears its per-action state.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "battle/replay/BattleCharaVoiceManager.h"
#include "battle/replay/BattleCommandRunner.h"
#include "battle/sim/BattleUtility.h"
#include "data/define/DefineAppGame.h"

class BattleContext;
class BattleDeck;
class BattleDeckSlotDataViewBase;
class BattleDeckSlotInfo;
class BattleEffect;
class BattleSkillInfo;

// Deck type (1 player, 2 enemy) -> the deck on screen.
using BattleDeckDic = std::map<int32_t, BattleDeck*>;

// The acting unit's passive or active skill at the action's index; null
// when the deck, the unit or the index is missing.
const BattleSkillInfo* ActionSkillOf(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action);

class BattleSkillBaseRunner {
public:
    using ExecuteInfo = BattleUtility::ActionExecuteInfo;
    using ApplyTarget = std::function<void(const ExecuteInfo&)>;

    // The wait after a hit list, before the play speed.
    static constexpr float GROUP_WAIT = 0.7f;
    // A list followed by another waits this share of it.
    static constexpr float FOLLOWED_GROUP_RATE = 0.7f;

    explicit BattleSkillBaseRunner(BattleContext* context) : context_(context) {}
    virtual ~BattleSkillBaseRunner() = default;

    virtual void Execute(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                         std::function<void()> onComplete) = 0;

    bool isRunning() const { return actionCommand_.has_value(); }

protected:
    // Keeps the action, moves the acting unit forward and finds its skill;
    // false when the unit or the skill is missing (the action then completes).
    bool Begin(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
               std::function<void()> onComplete);
    // Plays hit list `group` and goes on to the next, or completes.
    void ExecuteDefault(ApplyTarget onApplyTarget, int32_t group = 0);
    // The group's hits whose target is on screen, in log order.
    std::vector<ExecuteInfo> GetExecuteInfoList(int32_t group) const;
    void Complete();

    // The cut-in of the three active runners, then `start`.
    void CutIn(std::function<void()> start);
    bool isPlayerSide() const;
    BattleDeckSlotDataViewBase* ActingView() const;
    BattleDeckSlotInfo* TargetUnit(const ExecuteInfo& info) const;
    BattleDeckSlotDataViewBase* TargetView(const ExecuteInfo& info) const;
    int32_t GroupCount() const;

    BattleContext* context_;
    BattleDeckDic battleDeckDic_;
    std::optional<BattleCommandActionData> actionCommand_;
    std::function<void()> onComplete_;
    BattleDeck* actionDeck_ = nullptr;
    const BattleSkillInfo* skillInfo_ = nullptr;
    std::vector<ExecuteInfo> executeInfos_;
    ApplyTarget onApplyTarget_;

private:
    void After(float seconds, std::function<void()> next);
    void Apply(const std::vector<ExecuteInfo>& infos);
};

class BattleSkillPassiveRunner : public BattleSkillBaseRunner {
public:
    BattleSkillPassiveRunner(BattleContext* context, DEFINE_APP::CARD_SKILL_TYPE type)
        : BattleSkillBaseRunner(context), type_(type) {}
    void Execute(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                 std::function<void()> onComplete) override;
    // The stat change of a passive skill type on one unit.
    static void ApplyStatChange(DEFINE_APP::CARD_SKILL_TYPE type, BattleDeckSlotInfo& unit, int32_t value);

private:
    DEFINE_APP::CARD_SKILL_TYPE type_;
};

// Damage on every target, with the hurt line chosen before the hits.
class BattleSkillActiveMultipleDamageRunner : public BattleSkillBaseRunner {
public:
    using BattleSkillBaseRunner::BattleSkillBaseRunner;
    void Execute(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                 std::function<void()> onComplete) override;

protected:
    std::optional<BattleCharaVoiceManager::PlayData> voicePlayData_;
};

class BattleSkillActiveRecoveryRunner : public BattleSkillBaseRunner {
public:
    using BattleSkillBaseRunner::BattleSkillBaseRunner;
    void Execute(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                 std::function<void()> onComplete) override;
};

// As the multiple damage; its two hits are two hit lists of the log.
class BattleSkillActiveDoubleAttackRunner : public BattleSkillActiveMultipleDamageRunner {
public:
    using BattleSkillActiveMultipleDamageRunner::BattleSkillActiveMultipleDamageRunner;
};
