/*
 * Plays a skill action through a chain of callbacks. Execute calls Begin, an active runner then
 * passes through CutIn, and ExecuteDefault handles one hit list at a time, calling itself again
 * after a timed wait until the lists run out and Complete reports the end. The action's state sits
 * in the members between these steps, so a second Execute on the same runner must wait for
 * Complete. Handlers that change hit points or stats work on captured copies, because an effect's
 * damage moment can arrive after the members have been cleared.
 */
#include "battle/replay/BattleSkillRunners.h"

#include "battle/replay/BattleContext.h"
#include "battle/replay/BattleSkillCutInShowChecker.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "battle/view/BattleEffect.h"
#include "battle/view/IBattleScreenEffectHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ObservableScheduler.h"

using SKILL = DEFINE_APP::CARD_SKILL_TYPE;

namespace {

// Runs `then` once the effect reaches its damage moment (its damage signal
// completes), for as long as `life` stands.
void AtDamage(BattleEffect* effect, Component* life, std::function<void()> then) {
    Observable<Unit> damage = effect->OnDamage();
    if (life) damage = damage.TakeUntilDestroy(life);
    // Shared by all copies of the completion callback, so `then` runs at most once even if
    // completion is signalled twice.
    auto done = std::make_shared<bool>(false);
    damage.Subscribe([](const Unit&) {},
                     [done, then = std::move(then)] {
                         if (*done) return;
                         *done = true;
                         then();
                     });
}

// Takes the deck map as an argument so that a hit handler can search its own copy after Complete
// has emptied battleDeckDic_. A missing or null deck gives null.
BattleDeckSlotInfo* UnitIn(const BattleDeckDic& dic, const BattleUtility::ActionExecuteInfo& info) {
    const auto deck = dic.find(info.targetDeckId);
    return deck != dic.end() && deck->second ? deck->second->GetSlotInfo(info.targetSlotId) : nullptr;
}

BattleDeckSlotDataViewBase* ViewIn(const BattleDeckDic& dic, const BattleUtility::ActionExecuteInfo& info) {
    const auto deck = dic.find(info.targetDeckId);
    return deck != dic.end() && deck->second ? deck->second->GetDataView(info.targetSlotId) : nullptr;
}

}  // namespace

const BattleSkillInfo* ActionSkillOf(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action) {
    const auto deck = battleDeckDic.find(action.deck_id);
    const BattleDeckSlotInfo* unit =
        deck != battleDeckDic.end() && deck->second ? deck->second->GetSlotInfo(action.slot_id) : nullptr;
    if (!unit || !action.isSkill()) return nullptr;
    const auto& list = action.isPassiveSkill() ? unit->passiveSkillInfos() : unit->activeSkillInfos();
    // The index comes from the action data and is checked at both ends: with two skills, 0 and 1
    // pass while -1 and 2 give null.
    if (action.skill_index < 0 || static_cast<size_t>(action.skill_index) >= list.size()) return nullptr;
    // Points into the unit's list instead of copying the skill, so it holds only while that list
    // is left unchanged.
    return &list[static_cast<size_t>(action.skill_index)];
}

bool BattleSkillBaseRunner::Begin(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                                  std::function<void()> onComplete) {
    battleDeckDic_ = battleDeckDic;
    actionCommand_ = action;
    onComplete_ = std::move(onComplete);
    const auto deck = battleDeckDic_.find(action.deck_id);
    actionDeck_ = deck != battleDeckDic_.end() ? deck->second : nullptr;
    // The unit steps forward before its skill is looked up, so the OnBackward in Complete has its
    // counterpart also when the skill is missing. ActingView needs the action and the deck, which
    // is why both are set above.
    if (auto* view = ActingView()) view->OnForward();
    skillInfo_ = ActionSkillOf(battleDeckDic_, action);
    if (skillInfo_ == nullptr) {
        // onComplete has already run when false is returned, so the caller must simply leave and
        // not touch the action's state.
        Complete();
        return false;
    }
    return true;
}

bool BattleSkillBaseRunner::isPlayerSide() const {
    return actionCommand_ && actionCommand_->deck_id == static_cast<int32_t>(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER);
}

BattleDeckSlotDataViewBase* BattleSkillBaseRunner::ActingView() const {
    return actionDeck_ && actionCommand_ ? actionDeck_->GetDataView(actionCommand_->slot_id) : nullptr;
}

BattleDeckSlotInfo* BattleSkillBaseRunner::TargetUnit(const ExecuteInfo& info) const {
    return UnitIn(battleDeckDic_, info);
}

BattleDeckSlotDataViewBase* BattleSkillBaseRunner::TargetView(const ExecuteInfo& info) const {
    return ViewIn(battleDeckDic_, info);
}

int32_t BattleSkillBaseRunner::GroupCount() const {
    if (!actionCommand_ || !actionCommand_->skillExecuteInfos) return 0;
    return static_cast<int32_t>(actionCommand_->skillExecuteInfos->size());
}

std::vector<BattleSkillBaseRunner::ExecuteInfo> BattleSkillBaseRunner::GetExecuteInfoList(int32_t group) const {
    std::vector<ExecuteInfo> list;
    // An action without hit lists still asks for group 0 and gets an empty list here;
    // ExecuteDefault then goes through its wait once and completes.
    if (group < 0 || group >= GroupCount()) return list;
    for (const ExecuteInfo& info : (*actionCommand_->skillExecuteInfos)[static_cast<size_t>(group)])
        if (TargetUnit(info)) list.push_back(info);
    return list;
}

void BattleSkillBaseRunner::After(float seconds, std::function<void()> next) {
    Observable<int64_t> timer = ObservableScheduler::Timer(seconds);
    // Ties the wait to the acting view: once the view is destroyed, `next` is no longer called.
    if (auto* view = ActingView()) timer = timer.TakeUntilDestroy(view);
    timer.Subscribe([next = std::move(next)](const int64_t&) { next(); });
}

void BattleSkillBaseRunner::Apply(const std::vector<ExecuteInfo>& infos) {
    for (const ExecuteInfo& info : infos)
        if (onApplyTarget_) onApplyTarget_(info);
}

// Needs a Begin that returned true, since the action and the skill are dereferenced without a
// test. The handler is passed along from group to group, and each call replaces executeInfos_ with
// its own list.
void BattleSkillBaseRunner::ExecuteDefault(ApplyTarget onApplyTarget, int32_t group) {
    onApplyTarget_ = std::move(onApplyTarget);
    executeInfos_ = GetExecuteInfoList(group);
    BattleDeckSlotDataViewBase* acting = ActingView();
    const bool passive = actionCommand_->isPassiveSkill();
    if (!passive && !actionCommand_->isActiveSkill()) {
        Complete();
        return;
    }
    auto makeEffect = [&](SceneObject* target) -> BattleEffect* {
        if (acting == nullptr) return nullptr;
        return passive ? acting->OnPassiveSkill(actionCommand_->skill_index, *skillInfo_, target)
                       : acting->OnActiveSkill(actionCommand_->skill_index, *skillInfo_, target);
    };
    auto receive = [&](const ExecuteInfo& info, BattleEffect* effect) {
        if (auto* view = TargetView(info))
            passive ? view->OnReceivePassiveSkill(*skillInfo_, effect)
                    : view->OnReceiveActiveSkill(*skillInfo_, effect);
    };
    // The hits are applied by a copy of the handler: a late damage moment may
    // come after the runner has moved on.
    auto applyLater = [apply = onApplyTarget_](std::vector<ExecuteInfo> infos) {
        return [apply, infos = std::move(infos)] {
            for (const ExecuteInfo& info : infos)
                if (apply) apply(info);
        };
    };

    BattleEffect* lastEffect = nullptr;
    const bool targetsAll = skillInfo_->mstSkill && skillInfo_->mstSkill->isTargetAll();
    // A skill on all targets plays a single effect under the screen effect's parent. Its one
    // damage moment applies the whole list, and every target's view receives that same effect.
    if (targetsAll) {
        SceneObject* parent = context_ && context_->screenEffect ? context_->screenEffect->parent() : nullptr;
        BattleEffect* effect = makeEffect(parent);
        if (effect) AtDamage(effect, acting, applyLater(executeInfos_));
        else Apply(executeInfos_);
        for (const ExecuteInfo& info : executeInfos_) receive(info, effect);
        lastEffect = effect;
    } else {
        // Otherwise each target gets an effect of its own and is hit at that effect's damage
        // moment. The effect of the last target is the one that times the step to the next group.
        for (const ExecuteInfo& info : executeInfos_) {
            BattleDeckSlotDataViewBase* target = TargetView(info);
            BattleEffect* effect = makeEffect(target ? target->object() : nullptr);
            if (effect) AtDamage(effect, acting, applyLater({info}));
            else if (onApplyTarget_) onApplyTarget_(info);
            receive(info, effect);
            lastEffect = effect;
        }
    }

    const int32_t groups = GroupCount();
    const bool followed = group + 1 < groups;
    // `apply` is a copy, because the next ExecuteDefault moves its argument into onApplyTarget_
    // and the handler is needed again for each further group.
    std::function<void()> next =
        followed ? std::function<void()>([this, apply = onApplyTarget_, group] { ExecuteDefault(apply, group + 1); })
                 : std::function<void()>([this] { Complete(); });
    float wait = context_ ? context_->GetDuration(GROUP_WAIT) : GROUP_WAIT;
    if (lastEffect) {
        // A followed list with an effect waits 0.7 of the usual time: a wait of 0.7 s becomes 0.49
        // s, while the last list keeps the full 0.7 s. Without an effect the wait is not
        // shortened.
        if (groups >= 2 && followed) wait *= FOLLOWED_GROUP_RATE;
        // The wait is counted from the damage moment, not from the start of the effect.
        AtDamage(lastEffect, acting, [this, wait, next] { After(wait, next); });
    } else {
        After(wait, next);
    }
}

void BattleSkillBaseRunner::Complete() {
    // Comes first, because ActingView finds nothing once the deck and the action are cleared.
    if (auto* view = ActingView()) view->OnBackward();
    std::function<void()> done = std::move(onComplete_);
    battleDeckDic_.clear();
    actionCommand_.reset();
    onComplete_ = nullptr;
    actionDeck_ = nullptr;
    skillInfo_ = nullptr;
    executeInfos_.clear();
    onApplyTarget_ = nullptr;
    // Called last, from a local copy, so the callback may start the next action on this same
    // runner without having its new state wiped by the lines above.
    if (done) done();
}

void BattleSkillBaseRunner::CutIn(std::function<void()> start) {
    const int32_t skillId = skillInfo_->mstSkill ? skillInfo_->mstSkill->skill_id : 0;
    // Asked for the enemy's skills too, so they count as seen.
    const bool show =
        context_ && context_->skillCutInChecker ? context_->skillCutInChecker->IsShowSkillCutIn(skillId) : true;
    BattleDeckSlotDataViewBase* acting = ActingView();
    std::optional<Observable<Unit>> signal =
        acting ? acting->OnBeforeActiveSkill(actionCommand_->skill_index, !show) : std::nullopt;
    // No signal means there is nothing to wait for, so the hits start within this call.
    if (!signal) {
        start();
        return;
    }
    // Only the first signal counts; a second one would play the hit lists twice.
    signal->First().TakeUntilDestroy(acting).Subscribe([start = std::move(start)](const Unit&) { start(); });
}

// A decrease goes through the same setter as its increase with the sign turned: 15 for
// PASSIVE_ATK_DOWN becomes UpAtk(-15). Types without a case change nothing.
void BattleSkillPassiveRunner::ApplyStatChange(SKILL type, BattleDeckSlotInfo& unit, int32_t v) {
    switch (type) {
        case SKILL::PASSIVE_ATK_UP: unit.UpAtk(v); break;
        case SKILL::PASSIVE_ATK_DOWN: unit.UpAtk(-v); break;
        case SKILL::PASSIVE_DEF_UP: unit.UpDef(v); break;
        case SKILL::PASSIVE_DEF_DOWN: unit.UpDef(-v); break;
        case SKILL::PASSIVE_SPD_UP: unit.UpSpd(v); break;
        case SKILL::PASSIVE_SPD_DOWN: unit.UpSpd(-v); break;
        case SKILL::PASSIVE_RECOVERY_UP: unit.UpRecoveryRate(v); break;
        case SKILL::PASSIVE_RECOVERY_DOWN: unit.UpRecoveryRate(-v); break;
        case SKILL::PASSIVE_SKILL_RATE_UP: unit.UpActiveSkillRate(v); break;
        case SKILL::PASSIVE_SKILL_RATE_DOWN: unit.UpActiveSkillRate(-v); break;
        default: break;
    }
}

void BattleSkillPassiveRunner::Execute(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                                       std::function<void()> onComplete) {
    if (!Begin(battleDeckDic, action, std::move(onComplete))) return;
    // Slot and side are read before ExecuteDefault, which can reach Complete and reset the action;
    // isPlayerSide would then answer false.
    const int32_t slotId = action.slot_id;
    const bool player = isPlayerSide();
    // Captures the deck map and the type by value and not `this`, so a late hit still finds its
    // unit after Complete.
    ExecuteDefault([dic = battleDeckDic_, type = type_](const ExecuteInfo& info) {
        BattleDeckSlotInfo* unit = UnitIn(dic, info);
        if (!unit) return;
        ApplyStatChange(type, *unit, info.value);
        if (auto* view = ViewIn(dic, info)) view->OnSetDisplay(false);
    });
    // The support line follows the start of the presentation.
    if (player && context_ && context_->charaVoice) context_->charaVoice->Play(slotId, "support_skill");
}

void BattleSkillActiveMultipleDamageRunner::Execute(const BattleDeckDic& battleDeckDic,
                                                    const BattleCommandActionData& action,
                                                    std::function<void()> onComplete) {
    // Cleared before Begin, so an action that fails there does not keep the previous action's
    // line.
    voicePlayData_.reset();
    if (!Begin(battleDeckDic, action, std::move(onComplete))) return;
    BattleCharaVoiceManager* voice = context_ ? context_->charaVoice.get() : nullptr;
    if (voice && isPlayerSide()) voice->Play(action.slot_id, "battle_skill_attack");
    // The hurt line is chosen from the hit points before the hits.
    if (voice) voicePlayData_ = voice->GetActiveSkillDamageVoice(action);
    // The line is captured by value, but `voice` is a plain pointer to the manager owned by the
    // context, which must outlive the pending hits.
    CutIn([this, voice, played = voicePlayData_] {
        ExecuteDefault([dic = battleDeckDic_, voice, played](const ExecuteInfo& info) {
            BattleDeckSlotInfo* unit = UnitIn(dic, info);
            if (!unit) return;
            // The log holds damage as an amount to take away, hence the minus: a value of 120
            // lowers the hit points by 120. The recovery runner adds its value as it is.
            unit->AddCurrentHp(-info.value);
            if (auto* view = ViewIn(dic, info)) view->OnDamage(BattleUtility::SOURCE_TYPE::BATTLE, info.value);
            if (voice) voice->Play(played);
        });
    });
}

void BattleSkillActiveRecoveryRunner::Execute(const BattleDeckDic& battleDeckDic, const BattleCommandActionData& action,
                                              std::function<void()> onComplete) {
    // Takes the same path as the damage runner, but no hurt line is chosen and the handler needs
    // no voice.
    if (!Begin(battleDeckDic, action, std::move(onComplete))) return;
    if (context_ && context_->charaVoice && isPlayerSide())
        context_->charaVoice->Play(action.slot_id, "battle_skill_recovery");
    CutIn([this] {
        ExecuteDefault([dic = battleDeckDic_](const ExecuteInfo& info) {
            BattleDeckSlotInfo* unit = UnitIn(dic, info);
            if (!unit) return;
            unit->AddCurrentHp(info.value);
            if (auto* view = ViewIn(dic, info)) view->OnRecovery(BattleUtility::SOURCE_TYPE::BATTLE, info.value);
        });
    });
}
