#pragma once
// The board panel of the quest page: it owns a run while the party is on
// the board. It prepares the run's model (new or restored from its suspend
// record), asks the server for the start or the waves, builds the four rows,
// and then drives the run once per frame by its state: each state's handler
// starts an effect, a request or a modal and leaves the state at WAIT until
// the completion sets the next one. Buttons act on the run only through the
// model's reserved action, which runs at the next SELECT_WAIT frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Handle.h"
#include "frame/nav/PanelController.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestRunCalls.h"
#include "quest/run/effects/QuestEffectType.h"
#include "shell/performers/IQuestEffect.h"

class BattleDeck;
class ButtonComponent;
class Camera;
class GameImageView;
class Image;
class QuestMainPanelDisplayOption;
class QuestMassDataView;
class QuestPerformerBase;
class QuestStatusEffectController;
class QuestTreasureCounter;
class SceneObject;
class SwitchingButtonComponent;
class TemplateRegistry;
class Text;
namespace Performances {
class BossIconPerformer;
class QuestEffectAutoButtonPerformer;
class QuestEffectDangerZoneUpdatePerformer;
}  // namespace Performances

class QuestMainPanelController : public PanelController {
public:
    using QUEST_STATE = QuestContext::QUEST_STATE;
    using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;

    // What the board asks of the world around it: the request queue, the
    // scene's navigation, modals and explanations. The scene's by default;
    // tests replace it.
    class IBoardHost {
    public:
        virtual ~IBoardHost() = default;
        // Sends a request; exactly one of the callbacks runs, or none when
        // the request layer keeps retrying. `onStatusError` gets the status.
        virtual void Send(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)> onSuccess,
                          std::function<void()> onGiveUp, std::function<void(int32_t)> onStatusError) = 0;
        // The board's errors the player must read: a one-button modal whose
        // button runs `onClose`.
        virtual void ShowMessage(const std::string& title, const std::string& message,
                                 std::function<void()> onClose) = 0;
        // "はい" runs `onYes`, "いいえ" `onNo`.
        virtual void ShowQuestion(const std::string& title, const std::string& message, std::function<void()> onYes,
                                  std::function<void()> onNo) = 0;
        virtual void ShowToast(const std::string& text) = 0;
        // The tutorial's explanation `id` (speaker type 22); `onClose` after it.
        virtual void ShowExplain(int32_t id, std::function<void()> onClose) = 0;
        virtual void OpenMenu(QuestMainPanelController& panel) = 0;
        virtual void GoBattle(std::shared_ptr<QuestContext> context, bool isBoss) = 0;
        // The quest page after a retire (area selection of the quest).
        virtual void GoQuestPage(int32_t questId) = 0;
        virtual void GoHome() = 0;
        virtual void Reboot() = 0;
        virtual bool isTutorial() = 0;
    };
    IBoardHost* boardHost = nullptr;
    IBoardHost& board();

    // ---- the view template's parts ----
    Handle<SceneObject> objProgressParent;
    Handle<SceneObject> objWaveParent;
    Handle<BattleDeck> battleDeck;
    Handle<SwitchingButtonComponent> btnAutoPlay;
    Handle<ButtonComponent> btnMenu;
    Handle<ButtonComponent> btnBossBattle;
    Handle<SwitchingButtonComponent> btnChangePlaySpeed;
    Handle<Camera> trMapCamera;
    Handle<Camera> massEffectCamera;
    Handle<QuestPerformerBase> questPerformer;
    Handle<QuestTreasureCounter> questTreasureCounter;
    Handle<QuestStatusEffectController> questStatusEffectController;
    Handle<GameImageView> imgBG;  // the quest's picture
    Handle<SceneObject> objDangerBgMask;
    Handle<Image> imgCurtain;
    Handle<Text> txtQuestName;
    // The indicators the board drives itself: the auto button's decoration,
    // the boss button's announcement and the danger zone's particles.
    Handle<Performances::QuestEffectAutoButtonPerformer> effAutoButton;
    Handle<Performances::BossIconPerformer> effBossIcon;
    Handle<Performances::QuestEffectDangerZoneUpdatePerformer> effDangerUpdate;

    // ---- the run ----
    std::shared_ptr<QuestContext> questContext;
    float autoPlayWaitCounter = 0;
    int32_t moveFinishCount = 0;
    std::set<int32_t> isAlreadyDispExplainId;
    bool isDisplayed = false;
#ifndef NDEBUG
    // Development switch: ALIVE_CHECK treats the party as alive.
    bool isDebugMode = false;
#endif

    // Prepares the run from the option (new or restored) and sends the first
    // request; false when there is nothing to play (the player is sent home).
    bool PrepareRun(const QuestMainPanelDisplayOption& option);
    // One frame of the run.
    virtual void Step(float deltaSeconds);
    void OnUpdate() override;

    // ---- the state handlers ----
    virtual void SelectWait(float deltaSeconds);
    virtual void AliveCheck();
    virtual void ZoneChange();
    virtual void AfterZoneChange();
    virtual void BossEncount();
    virtual void GoBossBattle();
    void Opening();
    void MovingWave();
    void ProgressCheck();
    void GameOver();
    void Continue();
    void Retire();
    void CheckBossButton();

    // ---- server calls ----
    void OnAccessQuestStartApi();
    void OnAccessRequestWaveInfoApi();
    virtual void CreateMassInfoData(const AppDataPtr& mapData);
    void OnSuccessQuestStart(const AppDataPtr& data);
    void OnSuccessRequestWaveInfo(const AppDataPtr& data);

    // ---- buttons ----
    void OnSelectMenu();
    virtual void OnSelectBossBattle();
    void OnSelectChangeSpeed(int32_t index, const std::string& argument);
    void OnSelectAutoPlay(int32_t index, const std::string& argument);
    void OnMenuQuestRetire();
    void OnBack() override;
    // The menu closed with "ゲーム再開": the speed is read from the options again.
    static constexpr const char* RESUME_BUTTON = "ゲーム再開";
    void OnMenuResume();

    // The mass a player or auto play chose, on the front row.
    void SelectFrontMass(int32_t index);
    // After a mass's gimmick: the tutorial explanation, then ALIVE_CHECK.
    void AfterMassAction();
    // Shown again after a won battle.
    void ResumeAfterBattle();

    // Mends of a broken board: a suspend record that cannot be restored, a
    // front row without a selectable mass.
    void RejectRecord();
    void OfferRetireForStuckBoard();

    static void RegisterTemplate(TemplateRegistry& templates);
    // The board's view under `parent`, its controller made by `addController`
    // on the root (a kind of the board shares the layout).
    static SceneObject* BuildView(SceneObject* parent,
                                  const std::function<QuestMainPanelController*(SceneObject*)>& addController);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(QuestMainPanelController)

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;

    // SELECT_WAIT once nothing is busy and no reserved action ran: auto play
    // and confusion choose a mass.
    void SelectByAutoPlay(float deltaSeconds);
    void BuildRows(bool restored);
    void RunEffect(QuestEffectType type, const Performances::QuestEffectArgs& args, std::function<void()> then);
    void FadeCurtain(float to, float seconds, std::function<void()> then);
    void InitButtons();
    // The files the board and its battles show: the quest's picture, the
    // party's faces and the quest's cue sheets.
    void SetPreDownload();

private:
    void OnTutorialMessageCheck(std::function<void()> next);
    void ShowBossChoice(std::function<void()> onBoss, std::function<void()> onAhead);
    void ApplyDangerLook();
    void SaveRun() const;
    bool stuckOffered_ = false;
};
