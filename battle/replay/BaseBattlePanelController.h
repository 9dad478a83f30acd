#pragma once
// The base of every battle screen (quest, test and tutorial battles): holds
// the battle's context, wires the command runner's events to overridable
// handlers and shows one action command at a time, an ordinary attack or a
// skill through the runner registered for the skill's type. Each handler asks
// the runner for the next command only when its presentation has finished.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "battle/replay/BattleContext.h"
#include "battle/replay/BattleSkillRunners.h"
#include "frame/nav/PanelController.h"

class Text;

class BaseBattlePanelController : public PanelController {
public:
    using SKILL = DEFINE_APP::CARD_SKILL_TYPE;

    static constexpr float ATTACK_DURATION = 0.7f;
    static constexpr float REPLAY_START_DELAY = 0.2f;
    static constexpr const char* ROUND_FORMAT = "{0}/{1}ターン";

    BattleContext context;
    BattleDeckDic battleDeckDic;
    std::map<SKILL, std::unique_ptr<BattleSkillBaseRunner>> skillRunnerDic;
    // The round plate (may be absent) and whether the start effect is over,
    // for the screens that show them.
    Text* txtRound = nullptr;
    bool isCompleteStartEffect = false;

    // The runner table, then the panel base's preparation. Derived panels
    // prepare first and call this last.
    void ViewActionPrep() override;
    // One runner per skill type, each bound to the context.
    void BuildSkillRunners();

    // The five replay handlers on the current runner's events.
    virtual void RegisterCommandEvent();
    virtual void OnBattleStart();
    virtual void OnPassiveSkillComplete();
    virtual void OnAction(const BattleCommandActionData& action);
    virtual void OnRoundIncrement(int32_t roundCount);
    virtual void OnResult(const BattleCommandResultData& result);

    // Shows one action; onComplete when it is over (at once for anything
    // that cannot be shown).
    void ExecuteAction(const BattleCommandActionData& action, std::function<void()> onComplete);

    // The player's deck under the first deck type, the enemy's under the second.
    void FillBattleDeckDic();
    // The replay starts GetDuration(0.2) later, or a quest resumed past its
    // battle goes to the result at once.
    void StartReplay();
    // "{0}/{1}ターン" on `label`.
    static std::string RoundText(int32_t round, int32_t maxRound);
    void Next();
    // Runs `action` after `seconds` of game time (real time when unscaled)
    // while the panel stands.
    void After(float seconds, std::function<void()> action, bool unscaled = false);

protected:
    // The playback of a battle screen with skill-name notices, a round plate
    // and a start effect, for the handlers of the panels that show them.
    // The notices readied, the passive skills' notice begun.
    void BeginPassiveSkillNotices();
    // Waits frame by frame for the start effect, then plays and asks for
    // the first command.
    void PlayWhenStartEffectEnds();
    // The passive skills' notice ended, then the next command.
    void EndPassiveSkillNotices();
    // The skill's name on the notices (a passive one only for the player),
    // then the action; the next command when it is over.
    void ExecuteActionWithNotices(const BattleCommandActionData& action);
    // The new round on the plate; the next command GetDuration(0.5) later.
    void ShowNextRound(int32_t roundCount);
    // "{0}/{1}ターン" of the context's round limit on the plate.
    void SetRound(int32_t round);

    void ExecuteAttack(const BattleCommandActionData& action, std::function<void()> onComplete);
    void ExecuteActionSkill(const BattleCommandActionData& action, std::function<void()> onComplete);
};
