/*
 * Plays a battle back one command at a time. An event of the command runner reaches a handler,
 * which shows something and then calls Next to fetch the following command, so a handler that
 * never gets to Next leaves the replay standing. Actions find their decks in battleDeckDic and
 * their skill runners in skillRunnerDic, and both tables must be filled before the first action,
 * because an action that finds no entry completes at once without being shown. Work that ends
 * later is tied to the life of the panel, deck or view it touches.
 */
#include "battle/replay/BaseBattlePanelController.h"

#include <fmt/format.h>

#include "battle/replay/BattleCharaVoiceManager.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "battle/view/BattleEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/ui/Text.h"

void BaseBattlePanelController::ViewActionPrep() {
    BuildSkillRunners();
    PanelController::ViewActionPrep();
}

void BaseBattlePanelController::BuildSkillRunners() {
    // Rebuilding destroys the former runners, so this must not happen while one of them is still
    // showing a skill. A skill type left out of this table is not an error: ExecuteActionSkill
    // completes such an action at once.
    skillRunnerDic.clear();
    for (SKILL type : {SKILL::PASSIVE_ATK_UP, SKILL::PASSIVE_ATK_DOWN, SKILL::PASSIVE_DEF_UP, SKILL::PASSIVE_DEF_DOWN,
                       SKILL::PASSIVE_SPD_UP, SKILL::PASSIVE_SPD_DOWN, SKILL::PASSIVE_RECOVERY_UP,
                       SKILL::PASSIVE_RECOVERY_DOWN, SKILL::PASSIVE_SKILL_RATE_UP, SKILL::PASSIVE_SKILL_RATE_DOWN})
        skillRunnerDic[type] = std::make_unique<BattleSkillPassiveRunner>(&context, type);
    skillRunnerDic[SKILL::ACTIVE_MULTIPLE_DAMAGE] = std::make_unique<BattleSkillActiveMultipleDamageRunner>(&context);
    skillRunnerDic[SKILL::ACTIVE_RECOVERY] = std::make_unique<BattleSkillActiveRecoveryRunner>(&context);
    skillRunnerDic[SKILL::ACTIVE_DOUBLE_ATTACK] = std::make_unique<BattleSkillActiveDoubleAttackRunner>(&context);
}

void BaseBattlePanelController::FillBattleDeckDic() {
    // The keys are the numbers that commands carry as deck_id and targetDeckId. Fill again after
    // the context gets other decks, since the entries do not follow it.
    battleDeckDic.clear();
    battleDeckDic[static_cast<int32_t>(context.deckTypes()[0])] = context.playerDeck;
    battleDeckDic[static_cast<int32_t>(context.deckTypes()[1])] = context.enemyDeck;
}

void BaseBattlePanelController::RegisterCommandEvent() {
    // The handlers go to the runner that the context holds now, so a runner set later needs its
    // own call. A second call on the same runner would add the handlers again, and each event
    // would then ask for two commands.
    BattleCommandRunner* runner = context.commandRunner();
    if (runner == nullptr) return;
    // The callbacks hold a handle instead of the bare panel: an event that arrives after the panel
    // is gone finds null and is ignored.
    Handle<BaseBattlePanelController> self(this);
    runner->onStart.Add([self] {
        if (auto* p = self.Get()) p->OnBattleStart();
    });
    runner->onPassiveSkillComplete.Add([self] {
        if (auto* p = self.Get()) p->OnPassiveSkillComplete();
    });
    runner->onAction.Add([self](const BattleCommandActionData& action) {
        if (auto* p = self.Get()) p->OnAction(action);
    });
    runner->onRoundIncrement.Add([self](int32_t round) {
        if (auto* p = self.Get()) p->OnRoundIncrement(round);
    });
    runner->onResult.Add([self](const BattleCommandResultData& result) {
        if (auto* p = self.Get()) p->OnResult(result);
    });
}

void BaseBattlePanelController::Next() {
    if (BattleCommandRunner* runner = context.commandRunner()) runner->Next();
}

void BaseBattlePanelController::OnBattleStart() {
    // Set before Next, so that whatever the next command triggers already sees the battle as
    // playing.
    context.isPlaying = true;
    Next();
}

void BaseBattlePanelController::OnPassiveSkillComplete() { Next(); }
void BaseBattlePanelController::OnAction(const BattleCommandActionData&) { Next(); }
void BaseBattlePanelController::OnRoundIncrement(int32_t) { Next(); }

void BaseBattlePanelController::OnResult(const BattleCommandResultData&) {
    context.isPlaying = false;
    Next();
}

void BaseBattlePanelController::BeginPassiveSkillNotices() {
    if (auto* notices = context.skillCutInNotice) {
        notices->Prepare(&context);
        notices->BeginPassiveSkill();
    }
}

void BaseBattlePanelController::PlayWhenStartEffectEnds() {
    // The callback has to end its own subscription, which exists only once Subscribe has returned;
    // the shared holder lets it reach the value assigned afterwards.
    auto subscription = std::make_shared<Disposable>();
    Handle<BaseBattlePanelController> self(this);
    *subscription = ObservableScheduler::UpdateAsObservable(this).Subscribe([self, subscription](const Unit&) {
        auto* p = self.Get();
        if (!p || !p->isCompleteStartEffect) return;
        // isCompleteStartEffect stays true, so without this the following frames would each ask
        // for another command.
        if (*subscription) (*subscription)->Dispose();
        p->context.isPlaying = true;
        p->Next();
    });
}

void BaseBattlePanelController::EndPassiveSkillNotices() {
    if (auto* notices = context.skillCutInNotice) notices->EndPassiveSkill();
    Next();
}

void BaseBattlePanelController::ExecuteActionWithNotices(const BattleCommandActionData& action) {
    const bool isPlayer = action.deck_id == static_cast<int32_t>(context.deckTypes()[0]);
    if (action.isSkill() && context.skillCutInNotice) {
        // A null skill only leaves the notice without a name; the action below still runs.
        const BattleSkillInfo* skill = ActionSkillOf(battleDeckDic, action);
        if (skill && action.isPassiveSkill() && isPlayer)
            context.skillCutInNotice->SetPassiveSkill(skill->skillName, true);
        if (skill && action.isActiveSkill()) context.skillCutInNotice->SetActiveSkill(skill->skillName, isPlayer);
    }
    Handle<BaseBattlePanelController> self(this);
    // Comes after the names are set, because an action that cannot be shown completes inside this
    // call and moves on to the next command at once.
    ExecuteAction(action, [self] {
        if (auto* p = self.Get()) p->Next();
    });
}

void BaseBattlePanelController::ShowNextRound(int32_t roundCount) {
    SetRound(roundCount);
    // The bare this is enough here, as After drops its timer together with the panel.
    After(context.GetDuration(0.5f), [this] { Next(); });
}

void BaseBattlePanelController::SetRound(int32_t round) {
    if (txtRound) txtRound->SetText(RoundText(round, context.maxRound()));
}

std::string BaseBattlePanelController::RoundText(int32_t round, int32_t maxRound) {
    // Round 3 of 10 gives "3/10ターン".
    return fmt::format("{0}/{1}ターン", round, maxRound);
}

void BaseBattlePanelController::After(float seconds, std::function<void()> action, bool unscaled) {
    // If the panel is destroyed first, the action never runs, so nothing that must happen in every
    // case may depend on it.
    ObservableScheduler::Timer(seconds, -1, unscaled)
        .TakeUntilDestroy(this)
        .Subscribe([action = std::move(action)](const int64_t&) { action(); });
}

void BaseBattlePanelController::StartReplay() {
    // Skip takes the place of the first Next here; starting the timer as well would also request a
    // command.
    if (context.isResumedPastBattle()) {
        context.Skip();
        return;
    }
    After(context.GetDuration(REPLAY_START_DELAY), [this] { Next(); });
}

void BaseBattlePanelController::ExecuteAction(const BattleCommandActionData& action, std::function<void()> onComplete) {
    switch (action.actionType) {
        case BattleUtility::ACTION_TYPE::ATTACK: ExecuteAttack(action, std::move(onComplete)); return;
        case BattleUtility::ACTION_TYPE::PASSIVE_SKILL:
        case BattleUtility::ACTION_TYPE::ACTIVE_SKILL: ExecuteActionSkill(action, std::move(onComplete)); return;
    }
    // An action type without a case still completes, so the replay goes on instead of stalling.
    if (onComplete) onComplete();
}

void BaseBattlePanelController::ExecuteAttack(const BattleCommandActionData& action, std::function<void()> onComplete) {
    auto deckOf = [this](int32_t deckId) -> BattleDeck* {
        const auto it = battleDeckDic.find(deckId);
        return it != battleDeckDic.end() ? it->second : nullptr;
    };
    BattleDeck* actionDeck = deckOf(action.deck_id);
    const auto& hit = action.attackExecuteInfo;
    BattleDeck* targetDeck = hit ? deckOf(hit->targetDeckId) : nullptr;
    BattleDeckSlotInfo* target = targetDeck ? targetDeck->GetSlotInfo(hit->targetSlotId) : nullptr;
    // A missing hit or target deck also ends up as a null target, so past this point hit and
    // targetDeck can be used without a test. Nothing has moved or lost hit points yet.
    if (!actionDeck || !actionDeck->GetSlotInfo(action.slot_id) || !target) {
        if (onComplete) onComplete();
        return;
    }
    // Either view may be null. The attack then has no effect object, but the damage still lands.
    BattleDeckSlotDataViewBase* acting = actionDeck->GetDataView(action.slot_id);
    BattleDeckSlotDataViewBase* targetView = targetDeck->GetDataView(hit->targetSlotId);
    if (acting) acting->OnForward();
    BattleEffect* effect = acting && targetView ? acting->OnAttack(targetView->object()) : nullptr;
    BattleCharaVoiceManager* voice = context.charaVoice.get();
    // The hurt line is chosen from the hit points before the hit.
    const auto hurt = voice ? voice->GetAttackDamageVoice(action) : std::nullopt;
    // Copied out because the damage may land after this call has returned, when the action
    // reference may no longer be valid.
    const int32_t value = hit->value;
    const int32_t slotId = hit->targetSlotId;
    Handle<BattleDeck> targetDeckLife(targetDeck);
    // Looks the unit up again at the moment of the hit and does nothing if the deck is gone. A
    // value of 120 adds -120 to the hit points.
    auto damage = [targetDeckLife, slotId, value, voice, hurt] {
        BattleDeck* deck = targetDeckLife.Get();
        BattleDeckSlotInfo* unit = deck ? deck->GetSlotInfo(slotId) : nullptr;
        if (!unit) return;
        unit->AddCurrentHp(-value);
        if (auto* view = deck->GetDataView(slotId)) view->OnDamage(BattleUtility::SOURCE_TYPE::BATTLE, value);
        if (voice) voice->Play(hurt);
    };
    if (effect) {
        auto done = std::make_shared<bool>(false);
        // The damage hangs on the second callback, the end of the stream, and not on its values.
        // The done flag keeps the hit from being applied twice. acting cannot be null here, since
        // an effect exists only when both views do.
        effect->OnDamage().TakeUntilDestroy(acting).Subscribe([](const Unit&) {},
                                                              [done, damage] {
                                                                  if (*done) return;
                                                                  *done = true;
                                                                  damage();
                                                              });
    } else {
        damage();
    }
    if (targetView) targetView->OnReceiveAttack(effect);
    // The attack ends after its fixed time even when the damage moment is
    // later: the late damage then follows.
    Handle<BattleDeckSlotDataViewBase> actingLife(acting);
    // If the attacker's view is gone by then, only its step back is left out; onComplete still
    // runs and the replay continues.
    After(context.GetDuration(ATTACK_DURATION), [actingLife, onComplete = std::move(onComplete)] {
        if (auto* view = actingLife.Get()) view->OnBackward();
        if (onComplete) onComplete();
    });
    if (voice && action.deck_id == static_cast<int32_t>(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER))
        voice->Play(action.slot_id, "attack");
}

void BaseBattlePanelController::ExecuteActionSkill(const BattleCommandActionData& action,
                                                   std::function<void()> onComplete) {
    const BattleSkillInfo* skill = ActionSkillOf(battleDeckDic, action);
    // No skill, no master data and an unregistered type all lead to end(), so the single test
    // below covers them.
    const auto runner =
        skill && skill->mstSkill ? skillRunnerDic.find(skill->mstSkill->skill_type) : skillRunnerDic.end();
    if (runner == skillRunnerDic.end() || !runner->second) {
        if (onComplete) onComplete();
        return;
    }
    // From here on the replay waits for the skill runner to call onComplete.
    runner->second->Execute(battleDeckDic, action, std::move(onComplete));
}
