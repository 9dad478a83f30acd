/*
 * Runs a test battle between the player's team 1 and the quest enemies named in the display
 * option. ViewActionPrep builds the screen, decks and helpers; ViewActionInstantiate then connects
 * the events and starts the replay, or goes home when preparation left a text in problem_. During
 * the replay the On... handlers react to its commands, and OnResult leads through Win or Lose to
 * the home page or to a continued battle. Callbacks on effects and modals hold a Handle and look
 * the panel up again, because it may be gone when they run.
 */
#include "battle/replay/TestBattlePanelController.h"

#include <stdexcept>

#include "base/AppDebug.h"
#include "battle/replay/BattleCharaVoiceManager.h"
#include "battle/replay/BattlePanelTemplates.h"
#include "battle/replay/BattleScreenParts.h"
#include "battle/replay/BattleSideMenu.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "battle/replay/BattleSkillCutInShowChecker.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotDataViewOptionComponent.h"
#include "battle/view/BattlePerformers.h"
#include "battle/view/BattleScreenEffect.h"
#include "battle/view/BattleViewTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/NavigationHost.h"
#include "frame/options/ShellOptions.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "net/download/ResourceDownLoad.h"
#include "ui/effect/FadeImage.h"

using Performances::BattleLosePerformer;
using Performances::BattleStartPerformer;
using Performances::BattleWinPerformer;

namespace {

// Only writes the log; the actual leaving happens later, in ViewActionInstantiate.
void LogProblem(const std::string& what) {
    AppDebug::LogError("[TestBattlePanel] " + what + "; going home", AppDebug::LogType::Develop);
}

SceneObject* Panel(SceneObject* parent) {
    auto root = ObjectBuilder::Rect("TestBattlePanel", parent).Stretch();
    auto* panel = root.object()->AddComponent<TestBattlePanelController>();
    // The component has to exist by now, because the frame is built with its context and the
    // returned parts are stored in its fields.
    const BattleScreenParts::Frame frame = BattleScreenParts::BuildFrame(root, panel->context);
    panel->screenRoot = frame.screenRoot;
    panel->menuRoot = frame.menuRoot;
    panel->txtRound = frame.txtRound;
    return root;
}

}  // namespace

void TestBattlePanelController::RegisterTemplate(TemplateRegistry& templates) {
    FadeImage::RegisterCutoutEffect();
    BattleViewTemplates::Register(templates);
    BattlePanelTemplates::Register(templates);
    // The test keeps a repeated call from registering the panel a second time.
    if (!templates.Contains(PREFAB_PATH)) templates.Register(PREFAB_PATH, Panel);
}

// Turns a multiplier into the change in percent that the Up... methods are given: 1.25 gives 25,
// 1.0 gives 0 and 0.5 gives -50.
int32_t TestBattlePanelController::UpPercent(float multiplier) {
    return BattleDeckSlotInfo::TruncToInt((multiplier - 1.0f) * 100.0f);
}

void TestBattlePanelController::BuildScreen() {
    BattleScreenParts::BuildField(context, screenRoot, menuRoot, sideMenu);
}

// Stops at the first thing that is missing, leaving the reason in problem_. That text is more than
// a message: ViewActionInstantiate takes a non-empty one as the sign not to start.
bool TestBattlePanelController::BuildDecks() {
    if (!displayOption) {
        problem_ = "no test battle option";
        return false;
    }
    if (displayOption->questEnemyIds.empty()) {
        problem_ = "no enemy ids (a \"test_mode\" and an \"enemy_ids\" list are needed)";
        return false;
    }
    if (!context.playerDeck || !context.enemyDeck) {
        problem_ = "the battle screen could not be built";
        return false;
    }
    const auto& decks = UserDataPack::instance().deck();
    const auto found = decks.find(1);
    const UserDeckData* team = found != decks.end() ? found->second.get() : nullptr;
    if (team == nullptr) {
        problem_ = "the player has no team 1";
        return false;
    }
    // An out_of_range from Init is treated as a wrong enemy id and ends in the log; other
    // exceptions pass through.
    try {
        context.enemyDeck->Init(displayOption->questEnemyIds, ENEMY_STATUS);
    } catch (const std::out_of_range& e) {
        problem_ = std::string("the enemy ids name no quest enemy at status 1 (") + e.what() + ")";
        return false;
    }
    context.playerDeck->Init(*team, nullptr);
    PlaceParty();
    // The option's multipliers strengthen or weaken the enemy side alone. They are applied after
    // Init has filled the deck, and the data views are updated once the loop is done.
    for (const auto& [key, unit] : context.enemyDeck->slotInfoDic()) {
        unit->UpHp(UpPercent(displayOption->enemyUpHp));
        unit->UpAtk(UpPercent(displayOption->enemyUpAtk));
        unit->UpDef(UpPercent(displayOption->enemyUpDef));
        unit->UpSpd(UpPercent(displayOption->enemyUpSpd));
    }
    context.enemyDeck->UpdateDataViews(true);
    return true;
}

void TestBattlePanelController::PlaceParty() { BattleScreenParts::PlaceParty(context.playerDeck); }

void TestBattlePanelController::AddDownloads(const std::vector<std::string>& voiceSheets) {
    if (!prefabDispOpt) return;
    const auto& download = prefabDispOpt->preDownload();
    if (!download) return;
    std::shared_ptr<ResourceDownLoad> set = download->keeper();
    using IMAGE = DEFINE_APP::FILE::IMAGE_TYPE;
    using LOADER = DEFINE_APP::ACCESS::LOADER_TYPE;
    // Images need both the keeper and the player's deck, while the voice sheets below are added
    // without either.
    if (set && context.playerDeck) {
        for (const auto& [key, unit] : context.playerDeck->slotInfoDic()) {
            const auto& slot = unit->slotInfo();
            // A slot without a character is passed over whole; a missing main or sub card skips
            // just that card's image.
            if (!slot || !slot->chara()) continue;
            set->AddImage(IMAGE::CARD_STAND_NORMAL, slot->chara()->image_card_id(), LOADER::None);
            for (const auto& card : {slot->main(), slot->sub()})
                if (card) set->AddImage(IMAGE::CARD_M, card->card_id(), card->illust_type(), LOADER::None);
        }
    }
    for (const std::string& sheet : voiceSheets) download->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
}

void TestBattlePanelController::ViewActionPrep() {
    displayOption = GetOption<TestBattlePanelDisplayOption>();
    // BuildDecks refuses to go on without both decks in the context, so the screen is built before
    // it.
    BuildScreen();
    if (BuildDecks()) {
        context.Init(displayOption->maxRound);
        if (Engine* engine = Engine::current(); engine && context.screenEffect) {
            auto* start = engine->templates().Instantiate<BattleStartPerformer>(BattleStartPerformer::PREFAB_PATH,
                                                                                context.screenEffect->parent());
            if (start) {
                // A handle instead of `this`: if the panel is destroyed while the effect still
                // plays, Get gives null and nothing is written.
                Handle<TestBattlePanelController> self(this);
                start->Initialize(displayOption->isBoss).Subscribe([self](const Unit&) {
                    if (auto* p = self.Get()) p->isCompleteStartEffect = true;
                });
                start->SetSpeed(context.playSpeedValue());
            } else {
                // With no performer there is no signal to wait for, so the start effect counts as
                // finished at once.
                isCompleteStartEffect = true;
            }
        }
        context.charaVoice = std::make_unique<BattleCharaVoiceManager>();
        context.skillCutInChecker = std::make_unique<BattleSkillCutInShowChecker>();
        // The voice manager must exist first, since its Initialize returns the sheets that are to
        // be downloaded.
        AddDownloads(context.charaVoice->Initialize(context.playerDeck));
    } else {
        LogProblem(problem_);
    }
    BaseBattlePanelController::ViewActionPrep();
}

void TestBattlePanelController::ViewActionInstantiate() {
    // The base step runs on this path too, before the panel leaves. A missing command runner is
    // handled like a recorded problem.
    if (!problem_.empty() || !context.commandRunner()) {
        BaseBattlePanelController::ViewActionInstantiate();
        GoHome();
        return;
    }
    if (sideMenu) sideMenu->Init(&context, [this] { OpenMenu(); });
    FillBattleDeckDic();
    // Registered before StartReplay, so the handlers are in place for the first command.
    RegisterCommandEvent();
    StartReplay();
    SetRound(1);
    BaseBattlePanelController::ViewActionInstantiate();
}

void TestBattlePanelController::OpenMenu() {
    // OnResult clears isPlaying, so the menu no longer opens once the battle has been decided.
    if (!context.isPlaying) return;
    BattleCommandRunner* runner = context.commandRunner();
    // Each way out of the menu has to reach `resume`, or the replay stays paused; without a modal
    // manager it is therefore called directly below.
    if (runner) runner->SetPause(true);
    ModalMonoManager* modal = AppMgrs::modal();
    Handle<TestBattlePanelController> self(this);
    auto resume = [self] {
        auto* p = self.Get();
        if (!p) return;
        // A fixed moment after the menu closes, whatever the play speed.
        p->After(0.2f, [self] {
            // Panel and runner are looked up again after the wait, as either may have gone in the
            // meantime.
            if (auto* q = self.Get(); q && q->context.commandRunner()) q->context.commandRunner()->SetPause(false);
        });
    };
    if (modal == nullptr) {
        resume();
        return;
    }
    modal->ShowOneBtnModal(MENU_TITLE, MENU_MESSAGE, resume, ModalDisplayOption::MODAL_TYPE::NORMAL, true);
}

void TestBattlePanelController::OnBattleStart() {
    // The notice group opened here is closed by OnPassiveSkillComplete.
    BeginPassiveSkillNotices();
    PlayWhenStartEffectEnds();
}

void TestBattlePanelController::OnPassiveSkillComplete() { EndPassiveSkillNotices(); }

void TestBattlePanelController::OnAction(const BattleCommandActionData& action) { ExecuteActionWithNotices(action); }

void TestBattlePanelController::OnRoundIncrement(int32_t roundCount) { ShowNextRound(roundCount); }

void TestBattlePanelController::OnResult(const BattleCommandResultData& result) {
    SetRound(result.round_count);
    context.isPlaying = false;
    if (result.win_deck_id == static_cast<int32_t>(context.deckTypes()[0])) {
        // A win is held for 2.5 s before its performance, or 0.5 s when the battle is skipped,
        // both passed through GetDuration.
        After(context.GetDuration(context.isBattleSkip() ? 0.5f : 2.5f), [this] { Win(); });
    } else {
        // A result that names neither deck also ends in Lose, but without the offer to continue.
        const bool enemyWon = result.win_deck_id == static_cast<int32_t>(context.deckTypes()[1]);
        After(context.GetDuration(0.5f), [this, enemyWon] { Lose(enemyWon); });
    }
}

void TestBattlePanelController::Win() {
    Engine* engine = Engine::current();
    auto* win = engine && context.screenEffect
                    ? engine->templates().Instantiate<BattleWinPerformer>(displayOption && displayOption->isBoss
                                                                              ? BattleWinPerformer::BOSS_PREFAB_PATH
                                                                              : BattleWinPerformer::PREFAB_PATH,
                                                                          context.screenEffect->parent())
                    : nullptr;
    // Without a performer no End signal would ever lead home, so the panel goes there directly.
    if (win == nullptr) {
        GoHome();
        return;
    }
    // Stored before subscribing, because the callback finds the performer through this field.
    winPerformer = win;
    Handle<TestBattlePanelController> self(this);
    win->Initialize().First().Subscribe([self](const Unit&) {
        auto* p = self.Get();
        auto* performer = p ? p->winPerformer.Get() : nullptr;
        if (!performer) return;
        // End is called only after the first signal of Initialize, and the panel leaves on the
        // first signal of End.
        performer->End().First().Subscribe([self](const Unit&) {
            if (auto* q = self.Get()) q->GoHome();
        });
    });
    win->SetSpeed(context.playSpeedValue());
}

void TestBattlePanelController::Lose(bool askContinue) {
    Engine* engine = Engine::current();
    auto* lose = engine && context.screenEffect ? engine->templates().Instantiate<BattleLosePerformer>(
                                                      BattleLosePerformer::PREFAB_PATH, context.screenEffect->parent())
                                                : nullptr;
    if (lose == nullptr) {
        GoHome();
        return;
    }
    losePerformer = lose;
    Handle<TestBattlePanelController> self(this);
    lose->Initialize().First().Subscribe([self, askContinue](const Unit&) {
        auto* p = self.Get();
        if (!p) return;
        // With no continue to offer, the panel goes home on this first signal and does not call
        // End.
        if (!askContinue) {
            p->GoHome();
            return;
        }
        auto again = [self] {
            auto* q = self.Get();
            auto* performer = q ? q->losePerformer.Get() : nullptr;
            if (!performer) return;
            // Values of Next are ignored; the battle is taken up again when it completes.
            performer->Next().Subscribe([](const Unit&) {},
                                        [self] {
                                            auto* r = self.Get();
                                            if (!r || !r->context.commandRunner()) return;
                                            const auto& runner = *r->context.commandRunner();
                                            // Continues from the round of the defeat with the
                                            // count raised by one: a loss in round 3 with a
                                            // continue_count of 0 calls Continue(3, 1). Where the
                                            // result or the info is missing, 1 is used.
                                            const int32_t round = runner.result() ? runner.result()->round_count : 1;
                                            const int32_t count = runner.info() ? runner.info()->continue_count + 1 : 1;
                                            // No start performance is made for a continued battle,
                                            // so the flag is raised by hand.
                                            r->isCompleteStartEffect = true;
                                            r->context.Continue(round, count);
                                            // The events are registered again after Continue and
                                            // before Next, so the continued battle's commands find
                                            // their handlers.
                                            r->RegisterCommandEvent();
                                            r->Next();
                                        });
        };
        auto giveUp = [self] {
            auto* q = self.Get();
            auto* performer = q ? q->losePerformer.Get() : nullptr;
            if (!performer) return;
            // Leaves on completion of End, so the closing performance is not cut short.
            performer->End().Subscribe([](const Unit&) {},
                                       [self] {
                                           if (auto* r = self.Get()) r->GoHome();
                                       });
        };
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowTwoBtnModal(CONTINUE_TITLE, CONTINUE_MESSAGE, again, giveUp,
                                   ModalDisplayOption::MODAL_TYPE::NORMAL, true);
        else giveUp();
    });
    lose->SetSpeed(context.playSpeedValue());
}

void TestBattlePanelController::GoHome() {
    NavigationHost::Current().SceneNextPage(std::make_shared<HomePageDisplayOption>());
}
