/*
 * Runs one quest battle on screen, from building the decks through the replay to the win report or
 * the defeat choices. ViewActionPrep prepares decks, effects and downloads, ViewActionInstantiate
 * starts the replay, and OnResult sends the outcome to Win, Defeat or GiveUp. The steps after that
 * are chained by callbacks, most of which hold a Handle and stop when the panel is gone. Progress
 * is saved as a break step along the way, and Defeat reads the stored step to resume a choice
 * already made. Requests, modals and panel changes go through host(), so another IBattleHost can
 * stand in for the scene.
 */
#include "quest/battle/QuestBattlePanel.h"

#include <memory>

#include "base/AppDebug.h"
#include "battle/replay/BattleCharaVoiceManager.h"
#include "battle/replay/BattleScreenParts.h"
#include "battle/replay/BattleSideMenu.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "battle/replay/BattleSkillCutInShowChecker.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattlePerformers.h"
#include "battle/view/BattleScreenEffect.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/NavigationHost.h"
#include "frame/options/QuestOptions.h"
#include "model/battle/MstQuestEnemyData.h"
#include "model/master/MstQuestData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/download/ResourceDownLoad.h"
#include "net/notice/NoticeManager.h"
#include "net/resource/ResourceDataPack.h"
#include "quest/battle/QuestBattleResult.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestRunOptions.h"
#include "quest/run/QuestTreasure.h"
#include "shell/settings/ConfigModal.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using Performances::BattleLosePerformer;
using Performances::BattleStartPerformer;
using Performances::BattleWinPerformer;

namespace {

// The scene's request queue, notices, modals and navigation.
class SceneBattleHost : public QuestBattlePanelController::IBattleHost {
public:
    void Send(const QuestRunCalls::Request& request, const std::string& userTables,
              std::function<void(const AppDataPtr&)> onSuccess) override {
        AccessMonoManager* queue = AppMgrs::access();
        if (queue == nullptr) {
            AppDebug::LogError("[QuestBattlePanel] no request queue for " + request.path, AppDebug::LogType::Develop);
            return;
        }
        // The panel shows the notices itself once the win has been shown.
        auto call = ApiAccess::Create(
            request.path, request.params,
            [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& data) {
                if (onSuccess) onSuccess(data);
            },
            false, nullptr, nullptr);
        // An empty string means no user tables are asked for; normal battles and the tutorial send
        // it so.
        if (!userTables.empty()) call->SetUserTableData(userTables);
        queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    }
    void ShowNotices(const std::string& tag, std::function<void()> then) override {
        NoticeManager::instance().ShowNotice(std::move(then), std::vector<std::string>{tag});
    }
    void ShowToast(const std::string& text) override { NavigationHost::Current().ShowToast(text); }
    void ShowModal(std::shared_ptr<ModalDisplayOption> option) override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
    }
    void BackToBoard() override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
    }
    void GoResult(std::shared_ptr<QuestContext> context, AppDataPtr answer) override {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestResultPanelDisplayOption>(std::move(context), std::move(answer)));
    }
    void GoQuestPage(int32_t questId) override {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestPageDisplayOption>(
                            std::make_shared<QuestAreaSelectPanelDisplayOption>(questId, -1, false)),
                        true);
    }
    bool isTutorial() override { return ITutorialState::IsTutorialRunning(); }
};

// The component is added before the frame is built because BuildFrame works on the panel's own
// context. The roots stored here are what ViewActionPrep later hands to BuildField.
SceneObject* BuildPanel(SceneObject* parent) {
    auto root = ObjectBuilder::Rect("QuestBattlePanel", parent).Stretch();
    auto* panel = root.object()->AddComponent<QuestBattlePanelController>();
    const BattleScreenParts::Frame frame = BattleScreenParts::BuildFrame(root, panel->context);
    panel->screenRoot = frame.screenRoot;
    panel->menuRoot = frame.menuRoot;
    panel->txtRound = frame.txtRound;
    return root;
}

// A named picture the resource list does not hold would fail the whole
// pre-download (and hold the battle at its retry dialog): it is left out
// and the view shows its placeholder.
bool Listed(const std::string& imagePath) {
    ResourceDataPack& pack = ResourceDataPack::instance();
    // Until the resource list is loaded nothing can be looked up, so every picture passes as
    // listed.
    if (!pack.isLoaded() || pack.GetResourceFileOne("image/" + imagePath) != nullptr) return true;
    AppDebug::LogWarning("[QuestBattlePanel] " + imagePath + " is not in the resource list; not fetched",
                         AppDebug::LogType::Develop);
    return false;
}

// Gives null without a running engine or a parent. The effect methods below treat null as nothing
// to show and go straight on to their next step.
template <class T>
T* Instantiate(const char* path, SceneObject* parent) {
    Engine* engine = Engine::current();
    return engine != nullptr && parent != nullptr ? engine->templates().Instantiate<T>(path, parent) : nullptr;
}

}  // namespace

// A host set in battleHost wins. The fallback has no state of its own, so one static instance
// serves every panel.
QuestBattlePanelController::IBattleHost& QuestBattlePanelController::host() {
    static SceneBattleHost scene;
    return battleHost != nullptr ? *battleHost : scene;
}

void QuestBattlePanelController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestBattlePanelController>("QuestBattlePanelController");
    QuestBattleResult::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_BATTLE);
    // The check keeps a repeated call from registering the panel's template twice.
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}

bool QuestBattlePanelController::isBoss() const { return displayOption && displayOption->isBoss; }

// Reads as NONE until ViewActionPrep has made the break data; Save does nothing before then.
QuestBattlePanelController::BREAK_STEP QuestBattlePanelController::restoreStep() const {
    return context.breakData ? context.breakData->restoreStep() : BREAK_STEP::NONE;
}

void QuestBattlePanelController::Save(BREAK_STEP step) {
    if (context.breakData) context.breakData->Save(step);
}

// ---- preparation ----

void QuestBattlePanelController::ViewActionPrep() {
    displayOption = GetOption<QuestBattlePanelDisplayOption>();
    questContext = displayOption ? displayOption->questContext : nullptr;
    context.breakData = std::make_unique<BattleBreakDataManager>(GAME_BREAK_TYPE::QUEST);
    // A restored battle keeps its stored step. Writing PREPARE over it would lose the CONTINUE or
    // GIVE_UP that Defeat looks for.
    if (!context.breakData->isRestore()) Save(BREAK_STEP::PREPARE);
    BattleScreenParts::BuildField(context, screenRoot, menuRoot, sideMenu);
    // BuildDecks fills `setup`, so the round limit is only known after it succeeds. The steps
    // inside also have an order: SetPreDownload dereferences charaVoice and walks both decks, so
    // it comes last.
    if (BuildDecks()) {
        context.Init(setup.maxRound);
        PlayBattleStartEffect();
        context.charaVoice = std::make_unique<BattleCharaVoiceManager>();
        context.skillCutInChecker = std::make_unique<BattleSkillCutInShowChecker>();
        SetPreDownload();
    } else {
        // Only noted here. ViewActionInstantiate does the leaving, once the base class has
        // finished its own part.
        unplayable_ = true;
    }
    BaseBattlePanelController::ViewActionPrep();
}

// Returns false when there is no run, no party, no deck to fill or no enemy left after SetupFor's
// filtering. `setup` is filled before those last checks, so it may hold values even on failure.
bool QuestBattlePanelController::BuildDecks() {
    if (!questContext) {
        AppDebug::LogError("[QuestBattlePanel] opened without its run", AppDebug::LogType::Develop);
        return false;
    }
    // questContext was taken from displayOption, so a non-null run proves that displayOption is
    // set too.
    setup = QuestBattleCalls::SetupFor(*questContext, displayOption->questEnemyIds, displayOption->isBoss);
    BattleDeck* party = questContext->battleDeck.Get();
    if (setup.enemyIds.empty() || party == nullptr || !context.playerDeck || !context.enemyDeck) {
        AppDebug::LogError("[QuestBattlePanel] no battle can be made (" +
                               std::string(setup.enemyIds.empty() ? "no enemy the master holds" : "no party") + ")",
                           AppDebug::LogType::Develop);
        return false;
    }
    // The run's own unit records: what the battle does to them the board sees.
    context.playerDeck->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER, party->slotInfoDic());
    BattleScreenParts::PlaceParty(context.playerDeck);
    context.enemyDeck->Init(setup.enemyIds, setup.enemyState);
    return true;
}

// The flag goes down before the effect starts and up at its first signal. Without an effect it
// goes up at once, since no signal would ever raise it.
void QuestBattlePanelController::PlayBattleStartEffect() {
    isCompleteStartEffect = false;
    auto* start = Instantiate<BattleStartPerformer>(BattleStartPerformer::PREFAB_PATH,
                                                    context.screenEffect ? context.screenEffect->parent() : nullptr);
    if (start == nullptr) {
        isCompleteStartEffect = true;
        return;
    }
    // The signal may come after the panel is gone, so the callback holds a Handle and tests it
    // instead of capturing `this`.
    Handle<QuestBattlePanelController> self(this);
    start->Initialize(isBoss()).First().Subscribe([self](const Unit&) {
        if (auto* p = self.Get()) p->isCompleteStartEffect = true;
    });
    start->SetSpeed(context.playSpeedValue());
}

void QuestBattlePanelController::SetPreDownload() {
    // Called before the early returns, so the voices are set up even when there is no download to
    // add their sheets to.
    const std::vector<std::string> sheets = context.charaVoice->Initialize(context.playerDeck);
    if (!prefabDispOpt) return;
    const auto& download = prefabDispOpt->preDownload();
    if (!download) return;
    std::shared_ptr<ResourceDownLoad> set = download->keeper();
    using IMAGE = DEFINE_APP::FILE::IMAGE_TYPE;
    using LOADER = DEFINE_APP::ACCESS::LOADER_TYPE;
    // Pictures need the keeper's set, while the cue sheets at the end go through `download` itself
    // and are added even without one.
    if (set) {
        // Pictures named by a path in the master data are checked with Listed first; those
        // addressed by card id are added directly.
        if (auto quest = questContext->mstQuest(); quest && !quest->image_path.empty() && Listed(quest->image_path))
            set->AddImage(quest->image_path, LOADER::None);
        for (const auto& [key, unit] : context.playerDeck->slotInfoDic()) {
            const auto& slot = unit->slotInfo();
            if (!slot) continue;
            if (slot->chara()) set->AddImage(IMAGE::CARD_STAND_NORMAL, slot->chara()->image_card_id(), LOADER::None);
            // Main and sub card are each optional; an empty one is skipped without dropping the
            // other.
            for (const auto& card : {slot->main(), slot->sub()})
                if (card) set->AddImage(IMAGE::CARD_M, card->card_id(), card->illust_type(), LOADER::None);
        }
        for (const auto& [key, unit] : context.enemyDeck->slotInfoDic())
            if (unit && unit->mstQuestEnemy() && !unit->mstQuestEnemy()->image_path.empty() &&
                Listed(unit->mstQuestEnemy()->image_path))
                set->AddImage(unit->mstQuestEnemy()->image_path, LOADER::None);
    }
    for (const std::string& sheet : sheets) download->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
}

void QuestBattlePanelController::ViewActionInstantiate() {
    // A missing command runner is handled like a failed preparation. The base call comes first so
    // that this panel's start is complete before Unplayable moves away from it.
    if (unplayable_ || !context.commandRunner()) {
        BaseBattlePanelController::ViewActionInstantiate();
        Unplayable();
        return;
    }
    questContext->questSound.PlayBGM(setup.bgm);
    if (sideMenu) sideMenu->Init(&context, [this] { OpenMenu(); });
    FillBattleDeckDic();
    // Registered before StartReplay, just as ExecuteContinue registers again before calling
    // Next().
    RegisterCommandEvent();
    SetRound(1);
    if (QuestPerformerBase* performer = questPerformer.Get()) performer->Initialize(questContext.get(), 1.0f);
    StartReplay();
    BaseBattlePanelController::ViewActionInstantiate();
}

void QuestBattlePanelController::Unplayable() {
    // Nothing to fight: a normal battle counts as passed (the board goes
    // on), a boss battle cannot be passed and the run is given up.
    if (!questContext || !isBoss()) {
        // Clears the step so that no stage of this skipped battle stays stored when the board
        // takes over.
        Save(BREAK_STEP::NONE);
        host().BackToBoard();
        return;
    }
    // Does not go through GiveUp: nothing was fought, so there are no battle parameters to pass
    // and no defeat effect to end.
    questContext->QuestRetire([this] { LeaveForQuestPage(); }, nullptr);
}

void QuestBattlePanelController::PlayVoice(const std::string& action) {
    if (context.charaVoice) context.charaVoice->Play(action);
}

// ---- playback ----

void QuestBattlePanelController::OnBattleStart() {
    // Opened here and closed again by OnPassiveSkillComplete.
    BeginPassiveSkillNotices();
    PlayVoice(setup.startVoice);
    PlayWhenStartEffectEnds();
}

void QuestBattlePanelController::OnPassiveSkillComplete() { EndPassiveSkillNotices(); }

void QuestBattlePanelController::OnAction(const BattleCommandActionData& action) { ExecuteActionWithNotices(action); }

void QuestBattlePanelController::OnRoundIncrement(int32_t roundCount) { ShowNextRound(roundCount); }

// The first deck type winning means a win, the second a defeat. Any other id, with neither side
// the winner, goes to GiveUp without an offer to continue.
void QuestBattlePanelController::OnResult(const BattleCommandResultData& result) {
    SetRound(result.round_count);
    // Lowered before the delay starts, so OnBack and OpenMenu already refuse the menu while the
    // outcome is waiting to be shown.
    context.isPlaying = false;
    const int32_t round = result.round_count;
    if (result.win_deck_id == static_cast<int32_t>(context.deckTypes()[0])) {
        After(context.GetDuration(context.isBattleSkip() ? SKIPPED_WIN_DELAY : WIN_DELAY), [this] { Win(); });
    } else if (result.win_deck_id == static_cast<int32_t>(context.deckTypes()[1])) {
        After(context.GetDuration(LOSE_DELAY), [this, round] { Defeat(round); });
    } else {
        After(context.GetDuration(LOSE_DELAY), [this] { GiveUp(); });
    }
}

// Null when there is no runner or no log. Defeat and GiveUp pass the result on to the run as it
// is.
AppDataPtr QuestBattlePanelController::BattleParams() const {
    BattleCommandRunner* runner = context.commandRunner();
    if (runner == nullptr || !runner->battleLog()) return nullptr;
    return AppDataPtr(TreeData::New(runner->battleLog()->GetRequestParameters()));
}

// ---- win and the reports ----

void QuestBattlePanelController::Win() {
    if (restoreStep() != BREAK_STEP::WIN) Save(BREAK_STEP::WIN);
    context.playerDeck->Continue(true, false, false);
    // The battle worked on the run's own unit records, so the run's deck is refreshed before a
    // report is built; Alive reads that same deck for the boss report.
    if (BattleDeck* board = questContext->battleDeck.Get()) board->UpdateDataViews(true);
    if (isBoss()) OnAccessQuestResultApi();
    else OnAccessQuestBattleResultApi();
}

void QuestBattlePanelController::OnAccessQuestBattleResultApi() {
    const std::string token = QuestRunCalls::TokenFor(QuestBattleCalls::BATTLE_TOKEN_KEY);
    // Stored before the send, because a break between sending and the answer must leave the token
    // in the break document. Storing it afterwards would open a gap in which a report is out with
    // no record of its token.
    QuestRunCalls::StoreToken(QuestBattleCalls::BATTLE_TOKEN_KEY, token);
    const BattleCommandRunner* runner = context.commandRunner();
    // Copies the log, or uses an empty one when there is none, so the request builder has a log to
    // append in either case.
    const BattleLog log = runner && runner->battleLog() ? *runner->battleLog() : BattleLog();
    auto request = QuestBattleCalls::BattleRequest(*questContext, log, token, host().isTutorial());
    if (!request) return;
    Handle<QuestBattlePanelController> self(this);
    host().Send(*request, "", [self](const AppDataPtr& answer) {
        if (auto* p = self.Get()) p->OnSuccessQuestBattleResult(answer);
    });
}

void QuestBattlePanelController::OnAccessQuestResultApi() {
    const BattleCommandRunner* runner = context.commandRunner();
    const BattleLog log = runner && runner->battleLog() ? *runner->battleLog() : BattleLog();
    const bool tutorial = host().isTutorial();
    auto request = QuestBattleCalls::ResultRequest(*questContext, log, tutorial);
    if (!request) return;
    Handle<QuestBattlePanelController> self(this);
    // The tutorial uses its own step path and asks for no user tables; other runs ask for those in
    // RESULT_USER_TABLES.
    host().Send(*request, tutorial ? "" : QuestBattleCalls::RESULT_USER_TABLES, [self](const AppDataPtr& answer) {
        if (auto* p = self.Get()) p->OnSuccessQuestResult(answer);
    });
}

void QuestBattlePanelController::OnSuccessQuestBattleResult(const AppDataPtr& answer) {
    // The answer has arrived, so the token is spent. Left in place it would still count as
    // belonging to a pending report.
    QuestRunCalls::ClearToken(QuestBattleCalls::BATTLE_TOKEN_KEY);
    if (restoreStep() != BREAK_STEP::RESULT) Save(BREAK_STEP::RESULT);
    ShowWinSequence(answer);
}

// The boss report carries no token, so unlike the normal battle there is nothing to clear before
// the shared win sequence.
void QuestBattlePanelController::OnSuccessQuestResult(const AppDataPtr& answer) {
    if (restoreStep() != BREAK_STEP::RESULT) Save(BREAK_STEP::RESULT);
    ShowWinSequence(answer);
}

// Runs in a fixed order: win effect, result overlay, trust notices, treasure modal, EndWin. Each
// step receives the rest as a callback and must call it, or the player stays on this panel. The
// effect, overlay and treasure steps call it at once when they have nothing to show. The same
// answer is carried through to the end, where a boss battle hands it to the result panel.
void QuestBattlePanelController::ShowWinSequence(const AppDataPtr& answer) {
    Handle<QuestBattlePanelController> self(this);
    PlayWinEffect([self, answer] {
        auto* p = self.Get();
        if (!p) return;
        p->ShowResult(answer, [self, answer] {
            auto* q = self.Get();
            if (!q) return;
            q->host().ShowNotices(NoticeManager::CONST::CHARA_TRUST_RANK_UP, [self, answer] {
                auto* r = self.Get();
                if (!r) return;
                r->ShowTreasureModal(answer, [self, answer] {
                    if (auto* s = self.Get()) s->EndWin(answer);
                });
            });
        });
    });
}

void QuestBattlePanelController::PlayWinEffect(std::function<void()> then) {
    auto* win = Instantiate<BattleWinPerformer>(
        isBoss() ? BattleWinPerformer::BOSS_PREFAB_PATH : BattleWinPerformer::PREFAB_PATH,
        context.screenEffect ? context.screenEffect->parent() : nullptr);
    // Played before the null check, so the voice is heard even when the effect could not be made.
    PlayVoice(setup.winVoice);
    if (win == nullptr) {
        then();
        return;
    }
    // Kept because EndWin later plays the closing part of this same performer.
    winPerformer = win;
    win->Initialize().First().Subscribe([then](const Unit&) { then(); });
    win->SetSpeed(context.playSpeedValue());
}

void QuestBattlePanelController::ShowResult(const AppDataPtr& answer, std::function<void()> next) {
    auto* overlay = PrefabBehaviour::Load<QuestBattleResult>(QuestBattleResult::PREFAB_PATH, context.uiRoot);
    if (overlay == nullptr) {
        next();
        return;
    }
    battleResult = overlay;
    // From here the overlay owns the continuation; the sequence goes on only when it calls `next`.
    overlay->Init(context.playerDeck, QuestBattleCalls::TrustOf(answer), std::move(next));
}

void QuestBattlePanelController::ShowTreasureModal(const AppDataPtr& answer, std::function<void()> next) {
    const std::optional<int32_t> treasure = QuestBattleCalls::TreasureOf(answer);
    std::shared_ptr<TreasureGetModalDisplayOption> option =
        treasure ? TreasureGetModalDisplayOption::Make(*treasure) : nullptr;
    if (!option) {
        next();
        return;
    }
    // Every button keeps its label and sound and goes on once.
    auto once = std::make_shared<std::function<void()>>(std::move(next));
    for (auto& [type, button] : *option->action) {
        if (!button) continue;
        auto before = button->modalAct;
        button->modalAct = [before, once](const std::shared_ptr<ModalDisplayOption>& o) {
            if (before) before(o);
            auto go = std::move(*once);
            *once = nullptr;
            if (go) go();
        };
    }
    host().ShowModal(option);
    questContext->questSound.PlayVoiceByAlive("collection_get");
}

void QuestBattlePanelController::EndWin(const AppDataPtr& answer) {
    Handle<QuestBattlePanelController> self(this);
    auto leave = [self, answer] {
        auto* p = self.Get();
        if (!p) return;
        if (p->isBoss()) p->QuestCompleted(answer);
        else p->host().BackToBoard();
    };
    // Without a win performer there is no closing part to wait for, so the panel is left at once.
    BattleWinPerformer* win = winPerformer.Get();
    if (win == nullptr) {
        leave();
        return;
    }
    win->End().First().Subscribe([leave](const Unit&) { leave(); });
}

void QuestBattlePanelController::QuestCompleted(const AppDataPtr& answer) {
    // Matched by the ProcessDecrement in `open`, which is reached directly without a performer or
    // at the performer's first signal. A new way out of this method has to go through `open` too,
    // or the count stays raised.
    ProcessIncrement();
    questContext->questSound.PlayBGM(QuestSound::BGM_PLAY_TYPE::RESULT);
    Handle<QuestBattlePanelController> self(this);
    auto open = [self, answer] {
        auto* p = self.Get();
        if (!p) return;
        p->ProcessDecrement();
        p->host().GoResult(p->questContext, answer);
    };
    QuestPerformerBase* performer = questPerformer.Get();
    if (performer == nullptr) {
        open();
        return;
    }
    performer->Run(QuestEffectType::QUEST_COMPLETED).First().Subscribe([open](const Unit&) { open(); });
}

// ---- defeat, continue, retire ----

void QuestBattlePanelController::Defeat(int32_t roundCount) {
    // Read once, before anything is saved, so the branches below test the step found on entry. A
    // step up to WIN is replaced by LOSE, while a stored CONTINUE or GIVE_UP is a choice already
    // made and is carried out without the effect or the question. After LOSE the effect plays and
    // the run asks the player.
    const BREAK_STEP stored = restoreStep();
    if (stored <= BREAK_STEP::WIN) Save(BREAK_STEP::LOSE);
    if (stored == BREAK_STEP::CONTINUE) {
        Continue(roundCount);
        return;
    }
    if (stored == BREAK_STEP::GIVE_UP) {
        GiveUp();
        return;
    }
    Handle<QuestBattlePanelController> self(this);
    PlayLoseEffect([self, roundCount] {
        auto* p = self.Get();
        if (!p) return;
        auto again = [self, roundCount] {
            if (auto* q = self.Get()) q->Continue(roundCount);
        };
        auto giveUp = [self] {
            if (auto* q = self.Get()) q->GiveUp();
        };
        // Two of the run's outcomes share `giveUp`: whichever of them is called, the run is
        // retired. Only `again` resumes the battle at the round it was lost in.
        p->questContext->Continue(again, giveUp, giveUp, p->BattleParams());
    });
}

void QuestBattlePanelController::PlayLoseEffect(std::function<void()> then) {
    auto* lose = Instantiate<BattleLosePerformer>(BattleLosePerformer::PREFAB_PATH,
                                                  context.screenEffect ? context.screenEffect->parent() : nullptr);
    PlayVoice(setup.loseVoice);
    if (lose == nullptr) {
        then();
        return;
    }
    // Kept for whichever choice follows: Continue plays its Next() and GiveUp its End().
    losePerformer = lose;
    lose->Initialize().First().Subscribe([then](const Unit&) { then(); });
    lose->SetSpeed(context.playSpeedValue());
}

void QuestBattlePanelController::Continue(int32_t roundCount) {
    if (restoreStep() != BREAK_STEP::CONTINUE) Save(BREAK_STEP::CONTINUE);
    BattleLosePerformer* lose = losePerformer.Get();
    // A restored CONTINUE arrives here without a defeat effect having been played, so there is
    // nothing to finish first.
    if (lose == nullptr) {
        ExecuteContinue(roundCount);
        return;
    }
    Handle<QuestBattlePanelController> self(this);
    // The signals themselves are ignored; the battle resumes in the second callback, when the
    // performance completes.
    lose->Next().Subscribe([](const Unit&) {},
                           [self, roundCount] {
                               auto* p = self.Get();
                               if (!p) return;
                               // Dropped so that a later GiveUp, for example from the menu, does
                               // not try to end a performer that has already finished.
                               p->losePerformer = nullptr;
                               p->ExecuteContinue(roundCount);
                           });
}

void QuestBattlePanelController::ExecuteContinue(int32_t roundCount) {
    // No start effect is played on a continue, so the flag is raised by hand.
    isCompleteStartEffect = true;
    const BattleCommandRunner* runner = context.commandRunner();
    // Counts this continue on top of the earlier ones: a stored 0 becomes 1 and 2 becomes 3.
    // Without replay info it counts as the first.
    const int32_t count = runner && runner->info() ? runner->info()->continue_count + 1 : 1;
    context.Continue(roundCount, count);
    // Done after context.Continue has set the battle up again and before Next() asks for the first
    // command.
    RegisterCommandEvent();
    Next();
}

// Reached from a battle without a winner, a declined or restored defeat choice, and the menu's
// retire button. The panel is left only once the run reports the retirement done, and after the
// defeat effect's closing part if one is on screen.
void QuestBattlePanelController::GiveUp() {
    if (restoreStep() != BREAK_STEP::GIVE_UP) Save(BREAK_STEP::GIVE_UP);
    Handle<QuestBattlePanelController> self(this);
    questContext->QuestRetire(
        [self] {
            auto* p = self.Get();
            if (!p) return;
            BattleLosePerformer* lose = p->losePerformer.Get();
            if (lose == nullptr) {
                p->LeaveForQuestPage();
                return;
            }
            lose->End().Subscribe([](const Unit&) {},
                                  [self] {
                                      if (auto* q = self.Get()) q->LeaveForQuestPage();
                                  });
        },
        BattleParams());
}

void QuestBattlePanelController::LeaveForQuestPage() {
    // Reset before the page changes, so the run just given up is not left in the break data to be
    // restored.
    QuestRunCalls::ResetQuestBreakData();
    host().GoQuestPage(questContext ? questContext->questId : -1);
}

// ---- menu and back key ----

void QuestBattlePanelController::OnBack() {
    if (IsProcess(true, true, true)) return;
    // Refused in the tutorial and whenever the replay is not playing, which includes the time
    // after OnResult.
    if (host().isTutorial() || !context.isPlaying) {
        host().ShowToast(BACK_REFUSED);
        return;
    }
    OpenMenu();
}

void QuestBattlePanelController::OpenMenu() {
    // Tested again here because the side menu button calls this directly and does not pass through
    // OnBack.
    if (!context.isPlaying || !questContext) return;
    // The replay stays paused behind the menu. Of the menu's actions set here only the cancel
    // button's lifts the pause, after its delay; opening the settings or retiring does not.
    if (BattleCommandRunner* runner = context.commandRunner()) runner->SetPause(true);
    Handle<QuestBattlePanelController> self(this);
    auto option = QuestMenuModalDisplayOption::Make(
        questContext.get(),
        [self] {
            if (auto* p = self.Get()) p->host().ShowModal(ConfigModalDisplayOption::Make());
        },
        [self] {
            auto* p = self.Get();
            if (!p) return;
            // Set before GiveUp so that the mark is already in place when the run handles the
            // retirement.
            p->questContext->isSelectRetire = true;
            p->GiveUp();
        });
    auto resume = std::make_shared<ModalBtnOption>(
        "", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            auto* p = self.Get();
            if (!p) return;
            // A fixed moment after the menu closes, whatever the play speed.
            p->After(
                MENU_RESUME_DELAY,
                [self] {
                    auto* q = self.Get();
                    if (q && q->context.commandRunner()) q->context.commandRunner()->SetPause(false);
                },
                true);
        },
        true);
    // The new button is tied to this menu before it replaces the menu's own cancel entry, and both
    // happen before the modal is shown.
    resume->SetModalDisplayOption(option);
    (*option->action)[BTN_TYPE::CANCEL] = resume;
    host().ShowModal(option);
}
