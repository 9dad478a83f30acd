#pragma once
// The battle screen of a quest run (panel 2100). The board opens it for an
// enemy mass or the zone's boss; it fights over the run's own party records
// (hit points carry back to the board, nothing is copied), plays the
// simulated log back, reports the outcome, shows the trust gains and the
// treasure of a win and hands the run back: to the board after a normal
// win, to the result screen after a boss win, to the quest page after a
// retire. Every step it reaches is kept in the battle's break record, so a
// run interrupted here goes on from that step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/replay/BaseBattlePanelController.h"
#include "engine/core/Handle.h"
#include "quest/battle/QuestBattleCalls.h"

class BattleSideMenu;
class ModalDisplayOption;
class QuestBattlePanelDisplayOption;
class QuestBattleResult;
class QuestContext;
class QuestPerformerBase;
class SceneObject;
class TemplateRegistry;
class Text;
namespace Performances {
class BattleLosePerformer;
class BattleWinPerformer;
}  // namespace Performances

class QuestBattlePanelController : public BaseBattlePanelController {
public:
    using BREAK_STEP = BattleUtility::BREAK_STEP;

    static constexpr const char* BACK_REFUSED = "戻るボタンを使用できません。";
    static constexpr float WIN_DELAY = 2.5f;
    static constexpr float SKIPPED_WIN_DELAY = 0.5f;
    static constexpr float LOSE_DELAY = 0.5f;
    static constexpr float MENU_RESUME_DELAY = 0.2f;

    // What the battle asks of the world around it: the request queue, the
    // notices, modals and navigation. The scene's by default; tests put a
    // recorder in.
    class IBattleHost {
    public:
        virtual ~IBattleHost() = default;
        // Sends a report with the request layer's notices off; `userTables`
        // (comma separated, may be empty) are asked back. `onSuccess` only
        // when it succeeded; failures are the request layer's.
        virtual void Send(const QuestRunCalls::Request& request, const std::string& userTables,
                          std::function<void(const AppDataPtr&)> onSuccess) = 0;
        // The pending notices of `tag`; `then` after the last.
        virtual void ShowNotices(const std::string& tag, std::function<void()> then) = 0;
        virtual void ShowToast(const std::string& text) = 0;
        virtual void ShowModal(std::shared_ptr<ModalDisplayOption> option) = 0;
        virtual void BackToBoard() = 0;
        virtual void GoResult(std::shared_ptr<QuestContext> context, AppDataPtr answer) = 0;
        // The quest page on the area selection of the quest.
        virtual void GoQuestPage(int32_t questId) = 0;
        virtual bool isTutorial() = 0;
    };
    IBattleHost* battleHost = nullptr;
    IBattleHost& host();

    static constexpr const char* PREFAB_PATH = "Prefabs/Pages/Battle/QuestBattlePanel";
    static void RegisterTemplate(TemplateRegistry& templates);

    // ---- the view template's parts ----
    SceneObject* screenRoot = nullptr;
    SceneObject* menuRoot = nullptr;
    BattleSideMenu* sideMenu = nullptr;
    Handle<QuestPerformerBase> questPerformer;

    // ---- the battle ----
    std::shared_ptr<QuestBattlePanelDisplayOption> displayOption;
    std::shared_ptr<QuestContext> questContext;
    QuestBattleCalls::BattleSetup setup;
    Handle<Performances::BattleWinPerformer> winPerformer;
    Handle<Performances::BattleLosePerformer> losePerformer;
    Handle<QuestBattleResult> battleResult;

    bool isBoss() const;
    BREAK_STEP restoreStep() const;

    void OnBack() override;
    void OnBattleStart() override;
    void OnPassiveSkillComplete() override;
    void OnAction(const BattleCommandActionData& action) override;
    void OnRoundIncrement(int32_t roundCount) override;
    void OnResult(const BattleCommandResultData& result) override;

    void OpenMenu();
    void Win();
    void Defeat(int32_t roundCount);
    void Continue(int32_t roundCount);
    void ExecuteContinue(int32_t roundCount);
    void GiveUp();

    void OnAccessQuestBattleResultApi();
    void OnAccessQuestResultApi();
    void OnSuccessQuestBattleResult(const AppDataPtr& answer);
    void OnSuccessQuestResult(const AppDataPtr& answer);
    void QuestCompleted(const AppDataPtr& answer);

    // The battle's statistics as a continue or retire carries them.
    AppDataPtr BattleParams() const;

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    void Save(BREAK_STEP step);
    bool BuildDecks();
    void PlayBattleStartEffect();
    void SetPreDownload();
    void PlayVoice(const std::string& action);
    void PlayWinEffect(std::function<void()> then);
    void PlayLoseEffect(std::function<void()> then);
    void ShowWinSequence(const AppDataPtr& answer);
    void ShowResult(const AppDataPtr& answer, std::function<void()> next);
    void ShowTreasureModal(const AppDataPtr& answer, std::function<void()> next);
    void EndWin(const AppDataPtr& answer);
    void LeaveForQuestPage();
    // A battle that cannot be fought (no enemy the master holds).
    void Unplayable();

    bool unplayable_ = false;
};
