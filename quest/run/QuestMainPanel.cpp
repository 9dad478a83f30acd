/*
 * Drives a quest run on the board as a state machine: each frame Step looks at the run's state and
 * starts the step that belongs to it. A step that has to wait for an effect, an answer or a choice
 * first writes WAIT, so that the next frame does not start it again, and its callback writes the
 * state that follows. AliveCheck leads on to the move or to the game over; ProgressCheck picks the
 * next choice, a wave request, a zone change or the boss. Requests, modals and navigation go
 * through board(), which can be replaced. Effect and server callbacks hold a Handle to the panel,
 * since it may be gone when they run.
 */
#include "quest/run/QuestMainPanel.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "battle/replay/BattleBreakDataManager.h"
#include "battle/replay/BattleScreenParts.h"
#include "battle/sim/BattleDeck.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsOption.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "model/master/MstQuestData.h"
#include "model/user/SupportUserParamData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "frame/nav/PreDownload.h"
#include "net/download/ResourceDownLoad.h"
#include "model/user/DeckSlotInfo.h"
#include "net/image/GameImageView.h"
#include "quest/run/QuestMassInfo.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestRunOptions.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestWaveController.h"
#include "quest/run/effects/QuestBoardIndicators.h"
#include "shell/settings/ConfigModal.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using DEFINE_APP::QUEST::STATUS_EFFECT;
using Performances::EnemyType;
using Performances::FacialType;
using Performances::TypeOfDirectuon;

namespace {

constexpr int32_t kDayChangedStatus = 2325;
constexpr int32_t kExplainSpeaker = 22;
constexpr int32_t kOpeningExplain = 5;
// Seconds at speed 1. SelectByAutoPlay divides it by the play speed, so at speed 2 the party waits
// one second.
constexpr float kAutoPlayWait = 2.0f;
constexpr float kCurtainClose = 1.2f;
constexpr float kCurtainOpen = 0.8f;
constexpr float kCurtainWipeOut = 0.1f;
constexpr const char* kBossChoiceMessage =
    "ボスの居場所が分かったわ！\nでもまだ先があるみたい。\n先はとても危険そうだけど・・・どうする？";

// Whether the dealt front wave holds a mass the party can enter within one
// place of where it stands (the rows may still be moving into place, so
// this reads the dealt data rather than the views).
bool HasEnterableMass(const QuestContext& ctx) {
    const QuestContext::MassInfoList* wave = ctx.GetMassInfoDataList(ctx.nowWave);
    // Answering false here would bring up the retire offer while the request for the wave is still
    // out.
    if (wave == nullptr) return true;  // not dealt yet: the fetch is under way
    // The range is cut at both ends of the wave: in a wave of 5, position 0 looks at 0 and 1,
    // position 4 at 3 and 4. An empty wave gives an upper end of -1, so the loop does not run and
    // the answer is false.
    for (int32_t pos = std::max(0, ctx.selectPos - 1);
         pos <= std::min(ctx.selectPos + 1, static_cast<int32_t>(wave->size()) - 1); ++pos)
        if ((*wave)[static_cast<size_t>(pos)].gimmickType != DEFINE_APP::QUEST::MASS_TYPE::NO_INVASION) return true;
    return false;
}

// The explanation shown after the first mass of a kind in the tutorial.
int32_t ExplainAfter(DEFINE_APP::QUEST::MASS_TYPE type) {
    // Works on the numeric value of the mass type: 45 gives explanation 6, 31 gives 7, 20 gives 8.
    // A value outside the ranges, such as 50, gives -1, which OnTutorialMessageCheck takes as
    // nothing to explain.
    const int32_t t = static_cast<int32_t>(type);
    if ((t >= 40 && t <= 49) || t == 51 || t == 52) return 6;
    if (t >= 30 && t <= 33) return 7;
    if (t >= 20 && t <= 29) return 8;
    return -1;
}

// The scene's request queue, modals, navigation and tutorial.
class SceneBoardHost : public QuestMainPanelController::IBoardHost {
public:
    void Send(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)> onSuccess,
              std::function<void()> onGiveUp, std::function<void(int32_t)> onStatusError) override {
        // Without a queue the request counts as given up, and onGiveUp runs before Send returns. A
        // caller therefore has to finish its own bookkeeping before it calls Send.
        AccessMonoManager* queue = AppMgrs::access();
        if (queue == nullptr) {
            AppDebug::LogError("[QuestMainPanel] no request queue for " + request.path, AppDebug::LogType::Develop);
            if (onGiveUp) onGiveUp();
            return;
        }
        auto call = ApiAccess::Create(
            request.path, request.params,
            [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& data) {
                if (onSuccess) onSuccess(data);
            },
            [onGiveUp](const std::shared_ptr<Access>&) {
                if (onGiveUp) onGiveUp();
            },
            [onStatusError, own = request.ownStatuses](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
                auto* api = dynamic_cast<ApiAccess*>(access.get());
                // Status 0 stands in when the access is no ApiAccess or carries no server result.
                const int32_t status = api != nullptr && api->serverResult ? api->serverResult->status : 0;
                // An empty list means the caller answers every status itself. Otherwise only the
                // listed ones reach onStatusError: with {2325}, a 2325 goes to the caller and any
                // other status to the default handling, which keeps the common error display out
                // of the board's code.
                const bool mine = own.empty() || std::find(own.begin(), own.end(), status) != own.end();
                if (onStatusError && mine) onStatusError(status);
                else ServerAccess::DoneStatusErrorDefault(access);
            });
        queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    }
    void ShowMessage(const std::string& title, const std::string& message, std::function<void()> onClose) override {
        // With no modal manager the close callback runs at once, so a flow that waits for the
        // message, such as the way back home, still goes on.
        if (ModalMonoManager* modals = AppMgrs::modal())
            modals->ShowOneBtnModal(title, message, std::move(onClose), ModalDisplayOption::MODAL_TYPE::SYSTEM, false);
        else if (onClose) onClose();
    }
    void ShowQuestion(const std::string& title, const std::string& message, std::function<void()> onYes,
                      std::function<void()> onNo) override {
        if (ModalMonoManager* modals = AppMgrs::modal())
            modals->ShowTwoBtnModal(title, message, std::move(onYes), std::move(onNo),
                                    ModalDisplayOption::MODAL_TYPE::NORMAL, false);
    }
    void ShowToast(const std::string& text) override { NavigationHost::Current().ShowToast(text); }
    void ShowExplain(int32_t id, std::function<void()> onClose) override {
        AppMgrs::tutorial().ShowTutorialExplain(id, std::move(onClose));
    }
    void OpenMenu(QuestMainPanelController& panel) override {
        Handle<QuestMainPanelController> self(&panel);
        auto option = QuestMenuModalDisplayOption::Make(
            panel.questContext.get(),
            [] {
                if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(ConfigModalDisplayOption::Make());
            },
            [self] {
                if (QuestMainPanelController* p = self.Get()) p->OnMenuQuestRetire();
            });
        // Back to the board: the settings may have changed the play speed.
        auto resume = std::make_shared<ModalBtnOption>(
            QuestMainPanelController::RESUME_BUTTON, DEFINE_APP::SE_ID::DONE,
            [self](const std::shared_ptr<ModalDisplayOption>&) {
                if (QuestMainPanelController* p = self.Get()) p->OnMenuResume();
            },
            true);
        // The button needs the finished option to refer to, and the option needs the button in its
        // action map, so the two are linked after both exist. The assignment replaces any CANCEL
        // entry that is already in the map.
        resume->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::CANCEL] = resume;
        panel.questContext->ShowModal(option);
    }
    void GoBattle(std::shared_ptr<QuestContext> context, bool isBoss) override {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestBattlePanelDisplayOption>(context.get(), std::vector<int32_t>{}, isBoss));
    }
    void GoQuestPage(int32_t questId) override {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestPageDisplayOption>(
                            std::make_shared<QuestAreaSelectPanelDisplayOption>(questId, -1, false)),
                        true);
    }
    void GoHome() override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
    }
    void Reboot() override {
        if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
    }
    bool isTutorial() override { return ITutorialState::IsTutorialRunning(); }
};

}  // namespace

QuestMainPanelController::IBoardHost& QuestMainPanelController::board() {
    // One host for all panels, made on the first call; it has no members, so sharing it mixes
    // nothing up. A boardHost that is set wins on each call, so it can be exchanged between two
    // calls.
    static SceneBoardHost scene;
    return boardHost != nullptr ? *boardHost : scene;
}

// ---- preparation ----

bool QuestMainPanelController::PrepareRun(const QuestMainPanelDisplayOption& option) {
    // Answers false when the run cannot begin, and ViewActionPrep then has to complete the view
    // preparation itself. True means that the first request is on its way and its answer completes
    // the preparation. The run comes from one of three sources, in this order: a suspend record, a
    // context handed over in the option, or the option's quest, deck and event ids.
    BattleDeck* deck = battleDeck.Get();
    QuestTreasureCounter* counter = questTreasureCounter.Get();
    QuestStatusEffectController* effects = questStatusEffectController.Get();
    QuestPerformerBase* performer = questPerformer.Get();
    bool restored = false;
    if (option.restoreData) {
        questContext = std::make_shared<QuestContext>();
        if (!questContext->RestoreQuestContext(option.restoreData, deck, counter, effects, performer)) {
            // RejectRecord tells the player and leads home, so nothing further may be set up on
            // the half-empty model.
            RejectRecord();
            return false;
        }
        restored = true;
    } else {
        questContext = option.questContext;
        if (!questContext) {
            std::shared_ptr<SupportUserParamData> support;
            if (option.supportData) support = std::make_shared<SupportUserParamData>(option.supportData);
            questContext = std::make_shared<QuestContext>(option.questId, option.deckId, support, option.eventId);
        }
        // Applies to a handed-over context as well as to a new one. A restored run skips it,
        // because RestoreQuestContext has already been given the same views.
        questContext->InitializeContext(deck, counter, effects, performer);
    }
    // The units' views come out of the deck stacked on one spot: set them
    // side by side and hide the empty supporter slot, as the battle does.
    BattleScreenParts::PlaceParty(deck);
    // Later steps index the zone list with nowZoneIndex, so a quest without zones has to stop
    // before any of them runs.
    if (!questContext->mstQuest() || questContext->zoneCount() == 0) {
        AppDebug::LogError("[QuestMainPanel] quest " + std::to_string(questContext->questId) + " cannot be played",
                           AppDebug::LogType::Develop);
        board().ShowMessage("確認", "クエストを開始できませんでした。", [this] { board().GoHome(); });
        return false;
    }
    if (objProgressParent.Get() != nullptr) questContext->CreateProgress(objProgressParent.Get());
    // Reads the boss key, the speed and auto play from the model, so it can only run once the
    // model is filled.
    InitButtons();
    SetPreDownload();
    // Inactive and fully transparent at the start; FadeCurtain switches the object on and begins
    // at whatever alpha it finds, here 0.
    if (Image* curtain = imgCurtain.Get()) {
        Color c = curtain->color();
        c.a = 0;
        curtain->SetColor(c);
        curtain->object()->SetActive(false);
    }
    // Wider screens see the board closer.
    const float aspect = static_cast<float>(UIScreen::width()) / std::max(1.0f, static_cast<float>(UIScreen::height()));
    // The small tolerance lets an exact 16:9 screen such as 1920 by 1080 count as wide despite
    // float rounding, giving 60. A 4:3 screen, about 1.33, gets 75. The height is raised to at
    // least 1 above, so a screen size of zero does not divide by zero.
    const float fov = aspect >= 16.0f / 9.0f - 1e-6f ? 60.0f : 75.0f;
    if (Camera* c = trMapCamera.Get()) c->SetFieldOfView(fov);
    if (Camera* c = massEffectCamera.Get()) c->SetFieldOfView(fov);
    // A restored run whose start was answered asks for its waves; one whose
    // start was never answered sends the start again with its token.
    if (restored && QuestRunCalls::StoredToken("quest_start_api").empty()) OnAccessRequestWaveInfoApi();
    else OnAccessQuestStartApi();
    return true;
}

void QuestMainPanelController::SetPreDownload() {
    std::shared_ptr<PanelDisplayOption> option = panelDispOpt();
    const std::shared_ptr<IPreDownload>& download = option ? option->preDownload() : nullptr;
    if (!download) return;
    // Sounds need only the download object, so they are queued before the image set is fetched:
    // without a set, the sheets are still loaded.
    for (const std::string& sheet : questContext->questSound.acbFileNameList)
        download->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
    std::shared_ptr<ResourceDownLoad> set = download->keeper();
    if (!set) return;
    using IMAGE = DEFINE_APP::FILE::IMAGE_TYPE;
    using LOADER = DEFINE_APP::ACCESS::LOADER_TYPE;
    if (auto quest = questContext->mstQuest(); quest && !quest->image_path.empty())
        set->AddImage(quest->image_path, LOADER::None);
    BattleDeck* deck = battleDeck.Get();
    if (deck == nullptr) return;
    // The party's faces for the board's cut-ins and the battles ahead.
    for (const auto& [key, unit] : deck->slotInfoDic()) {
        const auto& slot = unit ? unit->slotInfo() : nullptr;
        if (!slot) continue;
        // Character, main card and sub card are tested separately, so a slot that lacks one of
        // them still loads the pictures of the others.
        if (const auto& chara = slot->chara()) {
            set->AddImage(IMAGE::CARD_STAND_NORMAL, chara->image_card_id(), LOADER::None);
            set->AddImage(IMAGE::CARD_STAND_SURPRISE, chara->image_card_id(), LOADER::None);
        }
        for (const auto& card : {slot->main(), slot->sub()})
            if (card) set->AddImage(IMAGE::CARD_M, card->card_id(), card->illust_type(), LOADER::None);
    }
}

void QuestMainPanelController::InitButtons() {
    // All four buttons are disabled in the tutorial. The lambdas capture the panel itself, unlike
    // the server callbacks, so the buttons must not fire after the panel is gone.
    const bool tutorial = board().isTutorial();
    QuestContext& ctx = *questContext;
    if (ButtonComponent* b = btnBossBattle.Get()) {
        b->BtnInit([this] { OnSelectBossBattle(); });
        // A resumed run may already hold the key and shows the button right away; otherwise it
        // stays hidden until CheckBossButton sees the key.
        b->SetEnabled(ctx.haveBossKey && !tutorial);
        b->object()->SetActive(ctx.haveBossKey);
    }
    // The boss icon's announcement lives with the panel; its end is not awaited.
    if (ctx.haveBossKey)
        if (Performances::BossIconPerformer* icon = effBossIcon.Get()) icon->Initialize();
    if (ButtonComponent* b = btnMenu.Get()) {
        b->BtnInit([this] { OnSelectMenu(); });
        b->SetEnabled(!tutorial);
    }
    if (SwitchingButtonComponent* s = btnChangePlaySpeed.Get()) {
        // The switch position is the whole speed minus one: 1.0 gives position 0 and 2.0 gives 1.
        // A speed below 1 would give -1 and is raised to 0.
        s->Init(std::max(0, static_cast<int32_t>(ctx.speed()) - 1),
                [this](int32_t i, const std::string& a) { OnSelectChangeSpeed(i, a); });
        s->SetEnabled(!tutorial);
    }
    if (SwitchingButtonComponent* s = btnAutoPlay.Get()) {
        // Position 0 means on, the reverse of what a bool would suggest; OnSelectAutoPlay reads
        // the index the same way, and the two must stay in step.
        s->Init(ctx.isAutoPlay ? 0 : 1, [this](int32_t i, const std::string& a) { OnSelectAutoPlay(i, a); });
        s->SetEnabled(!tutorial);
    }
    if (ctx.isAutoPlay)
        if (Performances::QuestEffectAutoButtonPerformer* deco = effAutoButton.Get()) deco->Run();
}

void QuestMainPanelController::ViewActionPrep() {
    // The panel is prepared once. A later call means that it is shown again with its run still in
    // place, so no request is sent and only a return from battle is handled.
    if (isDisplayed) {
        ViewPreped();
        ResumeAfterBattle();
        return;
    }
    isDisplayed = true;
    auto option = std::dynamic_pointer_cast<QuestMainPanelDisplayOption>(panelDispOpt());
    if (!option) {
        AppDebug::LogError("[QuestMainPanel] opened without its display option", AppDebug::LogType::Develop);
        // Completes the preparation even though nothing can be played, so that the panel change
        // does not wait for an answer that never comes. Step and the view hooks below do nothing
        // with a null run.
        ViewPreped();
        return;
    }
    // The preparation completes when the first answer has been handled.
    if (!PrepareRun(*option)) ViewPreped();
}

void QuestMainPanelController::ResumeAfterBattle() {
    // Only a run that left for an enemy battle is picked up here; in any other state, showing the
    // panel again changes nothing.
    if (!questContext || questContext->questState() != QUEST_STATE::ENEMY_ENCOUNT) return;
    // Leaving ENEMY_ENCOUNT first is essential: ChangeState refuses ALIVE_CHECK from that state,
    // and OnTutorialMessageCheck skips its explanation while the run is in it. Without this line
    // the run would stay where it was.
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    OnTutorialMessageCheck([this] {
        QuestContext& ctx = *questContext;
        ctx.ChangeSpeed(ctx.speed());
        ctx.ChangeState(QUEST_STATE::ALIVE_CHECK);
        ctx.questSound.PlayBGM(QuestSound::BGM_PLAY_TYPE::QUEST);
        // Takes up the stored speed setting, at least 1, and then sets the switch again so that
        // its position agrees with the speed in use.
        ctx.ChangeSpeed(std::max(1.0f, AppKvsOption::instance().questSpeed()));
        if (SwitchingButtonComponent* s = btnChangePlaySpeed.Get())
            s->Init(std::max(0, static_cast<int32_t>(ctx.speed()) - 1),
                    [this](int32_t i, const std::string& a) { OnSelectChangeSpeed(i, a); });
    });
}

void QuestMainPanelController::ViewActionInstantiate() {
    if (questContext) {
        if (auto quest = questContext->mstQuest()) {
            if (Text* name = txtQuestName.Get()) name->SetText(quest->name);
            if (GameImageView* bg = imgBG.Get()) {
                // A loaded picture takes its own size; the board's covers the screen.
                Handle<GameImageView> view(bg);
                bg->LoadImageNameOrHide(quest->image_path, [view](bool ok) {
                    RectLayout* r = ok && view.Get() != nullptr ? view.Get()->object()->rect() : nullptr;
                    if (r == nullptr) return;
                    // Anchors on the parent's two corners with no offset and no extra size stretch
                    // the picture over the whole parent, whatever size the loaded image has. After
                    // a failed load the layout is left alone.
                    r->SetAnchorMin({0, 0});
                    r->SetAnchorMax({1, 1});
                    r->SetAnchoredPosition({0, 0});
                    r->SetSizeDelta({0, 0});
                });
            }
        }
        questContext->questSound.PlayBGM(QuestSound::BGM_PLAY_TYPE::QUEST);
    }
    PanelController::ViewActionInstantiate();
}

void QuestMainPanelController::ViewActionWillAppear() {
    if (questContext) {
        ApplyDangerLook();
        QuestContext& ctx = *questContext;
        if (ctx.isRestored) {
            // Cleared here so that the interrupted step is replayed once and not each time the
            // panel appears. It cannot be cleared earlier, because OnSuccessRequestWaveInfo still
            // needs the flag to know that the rows must be built.
            ctx.isRestored = false;
            // The log counts zones and waves from 1 while the run counts from 0: zone index 0 and
            // wave index 2 are looked up as zone 1, wave 3.
            auto zone = ctx.selectPosLogs.find(ctx.nowZoneIndex + 1);
            const bool chosen = zone != ctx.selectPosLogs.end() && zone->second.count(ctx.nowWave + 1) != 0;
            if (chosen) {
                // The party had chosen here before the interruption: the
                // choice is played again without a new touch.
                ctx.SetQuestStateDirect(QUEST_STATE::SELECT_WAIT);
                SelectFrontMass(zone->second.at(ctx.nowWave + 1));
            } else if (ctx.isBossBattle) {
                // The flag is set when the boss battle opens, so a run interrupted from then on
                // goes straight back to it instead of offering a choice. A logged choice for the
                // current wave takes precedence.
                ctx.SetQuestStateDirect(QUEST_STATE::GO_BOSS_BATTLE);
            }
        }
    }
    PanelController::ViewActionWillAppear();
}

void QuestMainPanelController::ApplyDangerLook() {
    if (Performances::QuestEffectDangerZoneUpdatePerformer* danger = effDangerUpdate.Get())
        danger->Run(questContext->isDangerZone());
    if (SceneObject* mask = objDangerBgMask.Get()) mask->SetActive(questContext->isDangerZone());
}

void QuestMainPanelController::RejectRecord() {
    // A record that cannot be played is thrown away so it is not offered
    // again, and the player learns why the run is gone.
    QuestRunCalls::ResetQuestBreakData();
    board().ShowMessage("確認", "中断データを復元できませんでした。\nホーム画面へ戻ります。",
                        [this] { board().GoHome(); });
}

// ---- server calls ----

void QuestMainPanelController::OnAccessQuestStartApi() {
    const std::string token = QuestRunCalls::TokenFor("quest_start_api");
    std::optional<QuestRunCalls::Request> request =
        QuestRunCalls::StartRequest(*questContext, token, board().isTutorial());
    // Without a request nothing was saved or sent, so the error view is the only thing left to
    // show.
    if (!request) {
        ApiErrorViewAppear();
        return;
    }
    // Only the day change is the board's own answer; any other status error
    // shows the server's message with its retry.
    request->ownStatuses = {kDayChangedStatus};
    // Run and token are stored before the request leaves. If the app is closed while the answer is
    // out, PrepareRun finds the token on the next resume and repeats the start, instead of asking
    // for the waves of a start that was never confirmed.
    SaveRun();
    QuestRunCalls::StoreToken("quest_start_api", token);
    Handle<QuestMainPanelController> self(this);
    board().Send(
        *request,
        [self](const AppDataPtr& data) {
            if (QuestMainPanelController* p = self.Get()) p->OnSuccessQuestStart(data);
        },
        [self] {
            if (QuestMainPanelController* p = self.Get()) p->ApiErrorViewAppear();
        },
        [self](int32_t status) {
            QuestMainPanelController* p = self.Get();
            if (p == nullptr) return;
            if (status == kDayChangedStatus) {
                // The day changed on the server: the run cannot start, and
                // nothing of it may be left for a resume.
                QuestRunCalls::ResetQuestBreakData();
                p->board().ShowMessage("確認", "日付が切り替わりました。\nタイトル画面へ移動します。", [self] {
                    if (QuestMainPanelController* q = self.Get()) q->board().Reboot();
                });
                return;
            }
            p->ApiErrorViewAppear();  // a host that answers every status itself
        });
}

void QuestMainPanelController::OnAccessRequestWaveInfoApi() {
    // Serves three cases: a resumed run, a zone that was just entered, and a wave ahead that has
    // not been dealt. The request is the same for each; OnSuccessRequestWaveInfo tells them apart
    // by the restored flag and the current wave.
    std::optional<QuestRunCalls::Request> request = QuestRunCalls::MapRequest(*questContext);
    if (!request) {
        ApiErrorViewAppear();
        return;
    }
    Handle<QuestMainPanelController> self(this);
    board().Send(
        *request,
        [self](const AppDataPtr& data) {
            if (QuestMainPanelController* p = self.Get()) p->OnSuccessRequestWaveInfo(data);
        },
        [self] {
            if (QuestMainPanelController* p = self.Get()) p->ApiErrorViewAppear();
        },
        [self](int32_t status) {
            QuestMainPanelController* p = self.Get();
            if (p == nullptr) return;
            p->board().ShowMessage("エラー", "通信エラーが発生しました。(" + std::to_string(status) + ")", [self] {
                if (QuestMainPanelController* q = self.Get()) q->ApiErrorViewAppear();
            });
        });
}

void QuestMainPanelController::CreateMassInfoData(const AppDataPtr& mapData) {
    QuestRunCalls::CreateMassInfoData(*questContext, mapData);
}

namespace {
// "map_data" under the answer's "action" > "result"; the tests hand the
// action alone.
AppDataPtr MapDataOf(AppDataPtr data) {
    // Accepts three shapes: action > result > map_data, action > map_data, and a bare map_data. A
    // result without map_data falls through to the action's own entry, and a level that is null or
    // no map ends the search with null.
    if (!data || !data->isMap()) return nullptr;
    if (data->ContainsKey("action")) data = data->Item("action");
    if (!data || !data->isMap()) return nullptr;
    if (data->ContainsKey("result")) {
        AppDataPtr result = data->Item("result");
        if (result && result->isMap() && result->ContainsKey("map_data")) return result->Item("map_data");
    }
    return data->ContainsKey("map_data") ? data->Item("map_data") : nullptr;
}
}  // namespace

void QuestMainPanelController::OnSuccessQuestStart(const AppDataPtr& data) {
    // The masses must be in the model before BuildRows, since the rows read their waves from
    // there.
    if (AppDataPtr map = MapDataOf(data)) CreateMassInfoData(map);
    else AppDebug::LogWarning("[QuestMainPanel] the start answer deals no waves", AppDebug::LogType::Develop);
    AppKvsUser::instance().setMainDeckId(questContext->deckNo);
    // Dropped only now that the start has been answered. The SaveRun below then leaves a record
    // without a token, which a resume continues with a wave request.
    QuestRunCalls::ClearToken("quest_start_api");
    // A new run gets no report when its rows are done, so ViewPreped is called directly at the end
    // of this method; a restored run completes through the rows themselves.
    BuildRows(false);
    questContext->ChangeState(QUEST_STATE::OPENING);
    SaveRun();
    ViewPreped();
}

void QuestMainPanelController::OnSuccessRequestWaveInfo(const AppDataPtr& data) {
    if (AppDataPtr map = MapDataOf(data)) CreateMassInfoData(map);
    moveFinishCount = 0;
    QuestContext& ctx = *questContext;
    // Outside a restore the rows already exist and are reused: slot p takes the wave p places
    // ahead and is put back at priority p. At wave 4 the four rows show waves 4 to 7; for a wave
    // that is not dealt the row is handed null.
    if (!ctx.isRestored) {
        for (int32_t p = 0; p < 4; ++p) {
            QuestWaveController* row = ctx.waveControllers[static_cast<size_t>(p)].Get();
            if (row == nullptr) continue;
            row->UpdateMass(ctx.GetMassInfoDataList(ctx.nowWave + p),
                            ctx.GetFogType(ctx.nowZoneIndex, ctx.nowWave + p));
            row->SetWavePriority(p, nullptr);
        }
        // Wave 0 means that a zone was just entered and the curtain is still closed, so
        // AfterZoneChange has to open it. A later wave means that the request came in the middle
        // of a zone, and choosing goes on.
        ctx.SetQuestStateDirect(ctx.nowWave != 0 ? QUEST_STATE::SELECT_WAIT : QUEST_STATE::AFTER_ZONE_CHANGE);
        return;
    }
    BuildRows(true);
}

void QuestMainPanelController::BuildRows(bool restored) {
    QuestContext& ctx = *questContext;
    SceneObject* parent = objWaveParent.Get();
    Engine* engine = Engine::current();
    if (parent == nullptr || engine == nullptr) {
        // Only the restored path depends on this method for ViewPreped. OnSuccessQuestStart calls
        // it after this returns, so doing so here for a new run would complete the preparation
        // twice.
        if (restored) ViewPreped();
        return;
    }
    Handle<QuestMainPanelController> self(this);
    // Shared by the rows' callbacks because they run after this method has returned and its locals
    // are gone. The report that brings the count to four completes the preparation.
    auto rowsDone = std::make_shared<int32_t>(0);
    for (int32_t slot = 3; slot >= 0; --slot) {
        auto* row = engine->templates().Instantiate<QuestWaveController>(QuestWaveController::TEMPLATE, parent);
        if (row == nullptr) continue;
        ctx.waveControllers[static_cast<size_t>(slot)] = Handle<QuestWaveController>(row);
        // A new run shows waves 0 to 3. A restored one continues where the party stands: at wave
        // 5, slot 0 gets wave 5 and slot 3 gets wave 8.
        const int32_t wave = restored ? ctx.nowWave + slot : slot;
        std::function<void()> finished;
        if (restored)
            finished = [self, rowsDone] {
                if (++*rowsDone == 4)
                    if (QuestMainPanelController* p = self.Get()) p->ViewPreped();
            };
        row->InitializeWave(
            &ctx,
            [self](QuestMassDataView*) {
                if (QuestMainPanelController* p = self.Get()) p->AfterMassAction();
            },
            slot, ctx.GetMassInfoDataList(wave), trMapCamera.Get() ? trMapCamera.Get()->object() : nullptr,
            ctx.GetFogType(ctx.nowZoneIndex, wave), finished);
    }
}

// ---- the per-frame dispatch ----

void QuestMainPanelController::OnUpdate() {
    Engine* engine = Engine::current();
    Step(engine != nullptr ? engine->time().deltaTime() : 0.0f);
}

void QuestMainPanelController::Step(float deltaSeconds) {
    // The panel can be updated before a run exists or after it failed to open, so a missing run is
    // normal here.
    if (!questContext) return;
    switch (questContext->questState()) {
        // Nothing is polled in these states: a callback, the chosen mass or the return from battle
        // writes the next one.
        case QUEST_STATE::WAIT:
        case QUEST_STATE::MASS_ACTION:
        case QUEST_STATE::ENEMY_ENCOUNT: break;
        case QUEST_STATE::REQUEST_WAVE_INFO:
            // WAIT goes first, or each frame until the answer arrives would send another request.
            questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
            OnAccessRequestWaveInfoApi();
            break;
        case QUEST_STATE::OPENING: Opening(); break;
        case QUEST_STATE::SELECT_WAIT: SelectWait(deltaSeconds); break;
        case QUEST_STATE::ALIVE_CHECK: AliveCheck(); break;
        case QUEST_STATE::MASS_MOVE: MovingWave(); break;
        case QUEST_STATE::PROGRESS_CHECK: ProgressCheck(); break;
        case QUEST_STATE::ZONE_CHANGE: ZoneChange(); break;
        case QUEST_STATE::AFTER_ZONE_CHANGE: AfterZoneChange(); break;
        case QUEST_STATE::BOSS_ENCOUNT: BossEncount(); break;
        case QUEST_STATE::GO_BOSS_BATTLE: GoBossBattle(); break;
        case QUEST_STATE::GAME_OVER: GameOver(); break;
        case QUEST_STATE::CONTINUE: Continue(); break;
        case QUEST_STATE::RETIRE: Retire(); break;
    }
}

void QuestMainPanelController::RunEffect(QuestEffectType type, const Performances::QuestEffectArgs& args,
                                         std::function<void()> then) {
    QuestPerformerBase* performer = questContext->questPerformer.Get();
    // With no performer the continuation runs at once, still inside this call. Callers must
    // therefore write WAIT before RunEffect; written afterwards, it would overwrite the state the
    // continuation has just set and the run would stand still.
    if (performer == nullptr) {
        if (then) then();
        return;
    }
    // First limits the subscription to one value, so the continuation runs at most once even if
    // the effect reports more often.
    performer->Run(type, args).First().Subscribe([then](const Unit&) {
        if (then) then();
    });
}

void QuestMainPanelController::FadeCurtain(float to, float seconds, std::function<void()> then) {
    Image* curtain = imgCurtain.Get();
    if (curtain == nullptr) {
        if (then) then();
        return;
    }
    curtain->object()->SetActive(true);
    Handle<Image> handle(curtain);
    // Starts from the current alpha rather than an assumed 0 or 1, so a fade that begins halfway
    // does not jump.
    const float from = curtain->color().a;
    Tweens::Float(from, to, seconds, [handle](float a) {
        if (Image* c = handle.Get()) {
            Color col = c->color();
            col.a = a;
            c->SetColor(col);
        }
    })->OnComplete([handle, to, then] {
        // An open curtain would still take every touch of the board.
        if (Image* c = handle.Get(); c != nullptr && to <= 0.0f) c->object()->SetActive(false);
        if (then) then();
    });
}

void QuestMainPanelController::Opening() {
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    questContext->questSound.audio->PlaySe("se_main_0006", Cache::CACHE_TYPE::PANEL);
    Handle<QuestMainPanelController> self(this);
    RunEffect(QuestEffectType::QUEST_START, {}, [self] {
        QuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        p->questContext->questSound.PlayVoiceByAlive("start");
        // insert reports true only for a new id, so one call both tests and marks the explanation
        // as shown. Choosing is held back until the explanation is closed.
        if (p->board().isTutorial() && p->isAlreadyDispExplainId.insert(kOpeningExplain).second) {
            p->board().ShowExplain(kOpeningExplain, [self] {
                if (QuestMainPanelController* q = self.Get()) q->questContext->ChangeState(QUEST_STATE::SELECT_WAIT);
            });
            return;
        }
        p->questContext->ChangeState(QUEST_STATE::SELECT_WAIT);
    });
}

void QuestMainPanelController::SelectWait(float deltaSeconds) {
    QuestContext& ctx = *questContext;
    // The order decides who goes first. While something is in process, nothing happens. Then comes
    // an action reserved by a button, ahead of auto play, so that a press is not overtaken by an
    // automatic choice. After it the frame ends, since the action may have changed the state.
    if (IsProcess(true, true, true)) return;
    if (ctx.ExecutionReservedProcess()) return;
    SelectByAutoPlay(deltaSeconds);
}

void QuestMainPanelController::SelectByAutoPlay(float deltaSeconds) {
    QuestContext& ctx = *questContext;
    const bool confused = ctx.IsStatusEffect(STATUS_EFFECT::CONFUSION);
    // Tested before the auto play check, so that a player who chooses by hand also learns that the
    // board is stuck.
    if (!HasEnterableMass(ctx)) {
        OfferRetireForStuckBoard();
        return;
    }
    if (!ctx.isAutoPlay && !confused) return;
    // At speed 2 the wait is 2 / 2 = 1 second; a speed below 1 counts as 1. The counter holds
    // unscaled frame time as passed to Step, which is why the speed is applied here.
    if (autoPlayWaitCounter > kAutoPlayWait / std::max(1.0f, ctx.speed())) {
        autoPlayWaitCounter = 0;
        // The lottery may have no result. The counter is already back at 0, so the next try comes
        // after a full wait.
        if (std::optional<int32_t> pos = AutoPlayLottery(ctx)) SelectFrontMass(*pos);
        return;
    }
    // A confused party moves by itself even with auto play off. The effect takes the place of the
    // waiting time, so the counter is not advanced on this path.
    if (confused) {
        ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
        Handle<QuestMainPanelController> self(this);
        RunEffect(QuestEffectType::TRAP_CONFUSED_UPDATE, {}, [self] {
            QuestMainPanelController* p = self.Get();
            if (p == nullptr) return;
            // The state has to be SELECT_WAIT again before a mass is chosen, as the choice is
            // accepted from no other state.
            p->questContext->ChangeState(QUEST_STATE::SELECT_WAIT);
            if (std::optional<int32_t> pos = AutoPlayLottery(*p->questContext)) p->SelectFrontMass(*pos);
        });
        return;
    }
    autoPlayWaitCounter += deltaSeconds;
}

void QuestMainPanelController::OfferRetireForStuckBoard() {
    // No mass of the front row can be entered: the run cannot go on, so the
    // player is told and may give up (once per stuck board).
    if (stuckOffered_) return;
    // SelectWait arrives here on each frame while the board is stuck, and the flag keeps it from
    // opening a question every time. Declining clears the flag, so the question comes again as
    // long as no mass can be entered; a successful choice clears it too.
    stuckOffered_ = true;
    AppDebug::LogError("[QuestMainPanel] no mass of the front row can be chosen", AppDebug::LogType::Develop);
    Handle<QuestMainPanelController> self(this);
    board().ShowQuestion(
        "エラー", "進めるマスがありません。\nリタイアしますか？",
        [self] {
            if (QuestMainPanelController* p = self.Get()) p->OnMenuQuestRetire();
        },
        [self] {
            if (QuestMainPanelController* p = self.Get()) p->stuckOffered_ = false;
        });
}

void QuestMainPanelController::SelectFrontMass(int32_t index) {
    // The mass view plays the choice: it saves the run, animates and plays
    // its gimmick, and the row's callback brings the run to AfterMassAction.
    QuestContext& ctx = *questContext;
    // A missing front row, an index outside it and a view that no longer exists all end in the
    // same null, which is logged and leaves the state untouched.
    QuestWaveController* front = ctx.waveControllers[0].Get();
    QuestMassDataView* mass =
        front != nullptr && index >= 0 && index < static_cast<int32_t>(front->massDataViews.size())
            ? front->massDataViews[static_cast<size_t>(index)].Get()
            : nullptr;
    if (mass == nullptr) {
        AppDebug::LogError("[QuestMainPanel] no mass view at " + std::to_string(index) + " of the front row",
                           AppDebug::LogType::Develop);
        return;
    }
    stuckOffered_ = false;
    mass->OnSelectMass();
}

void QuestMainPanelController::AfterMassAction() {
    Handle<QuestMainPanelController> self(this);
    // For an enemy mass the run is in ENEMY_ENCOUNT by now: no explanation is shown and
    // ChangeState refuses ALIVE_CHECK, so the run stays put until ResumeAfterBattle takes it up.
    // For other masses the check follows directly or after the explanation.
    OnTutorialMessageCheck([self] {
        if (QuestMainPanelController* p = self.Get()) p->questContext->ChangeState(QUEST_STATE::ALIVE_CHECK);
    });
}

void QuestMainPanelController::OnTutorialMessageCheck(std::function<void()> next) {
    QuestContext& ctx = *questContext;
    // The party's mass is read from the current wave, which is still the one just played because
    // the rows move only after the alive check. Either the explanation takes over the continuation
    // and runs it on closing, or it runs at the end of this method.
    if (board().isTutorial() && ctx.questState() != QUEST_STATE::ENEMY_ENCOUNT) {
        const QuestContext::MassInfoList* wave = ctx.GetMassInfoDataList(ctx.nowWave);
        if (wave != nullptr && ctx.selectPos >= 0 && ctx.selectPos < static_cast<int32_t>(wave->size())) {
            const int32_t id = ExplainAfter((*wave)[static_cast<size_t>(ctx.selectPos)].gimmickType);
            if (id >= 0 && isAlreadyDispExplainId.insert(id).second) {
                board().ShowExplain(id, std::move(next));
                return;
            }
        }
    }
    if (next) next();
}

void QuestMainPanelController::AliveCheck() {
    CheckBossButton();
    QuestContext& ctx = *questContext;
    BattleDeck* deck = ctx.battleDeck.Get();
    // A run without a party view counts as alive, so a board without a deck can still be walked.
    bool alive = deck == nullptr || deck->aliveCount() > 0;
#ifndef NDEBUG
    // Exists in debug builds only; there a wiped-out party walks on while isDebugMode is set.
    alive = alive || isDebugMode;
#endif
    if (alive) {
        // Retire plays the game-over voice when this is set and nobody is alive. Clearing it for a
        // surviving party keeps an earlier casualty from being taken for the last one to fall.
        ctx.lastDieCharaData.reset();
        ctx.SetQuestStateDirect(QUEST_STATE::MASS_MOVE);
    } else {
        ctx.SetQuestStateDirect(QUEST_STATE::GAME_OVER);
    }
}

void QuestMainPanelController::MovingWave() {
    // Written before the rows start, so that a state set during the move is not overwritten here
    // and the move is not started again by the next frame.
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    moveFinishCount = 0;
    QuestWaveController::MovingWave(*questContext);
}

void QuestMainPanelController::ProgressCheck() {
    QuestContext& ctx = *questContext;
    // Saves the position reached by the move before the next step is decided, so an interruption
    // during a request, zone change or boss scene resumes from here.
    SaveRun();
    // A run the server never started has no battle record of its own.
    if (!ctx.isLocalRun) BattleBreakDataManager(GAME_BREAK_TYPE::QUEST).Save(BattleBreakDataManager::BREAK_STEP::NONE);
    AppKvsBreak::instance().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, nullptr, "quest_select_mass");
    const int32_t waves = ctx.GetWaveLength(ctx.nowZoneIndex);
    // Waves count from 0, so in a zone of 5 waves index 4 is the last and 5 means that the zone
    // has been walked through.
    if (ctx.nowWave >= waves) {
        const auto& zone = ctx.mstQuestMapDataList[static_cast<size_t>(ctx.nowZoneIndex)];
        // A last zone that neither is a danger zone nor gives the key still
        // ends in the boss: there is no zone to change to.
        if (ctx.isDangerBossEncount() || zone->is_end_get_key || ctx.isLastZone()) {
            ctx.SetQuestStateDirect(QUEST_STATE::BOSS_ENCOUNT);
            // The key stays with the run. If the player goes ahead into the next zone instead,
            // CheckBossButton uses it to offer the boss again later.
            ctx.haveBossKey = true;
        } else {
            ctx.SetQuestStateDirect(QUEST_STATE::ZONE_CHANGE);
        }
    } else {
        // Every wave the rows show and the one behind them must be dealt. A
        // check of the fourth wave ahead alone misses the last wave of a zone
        // one wave longer than the start deals, and the party would stop.
        bool dealt = true;
        // In a zone of 8 waves, wave 2 checks 2 to 6, while wave 6 checks only 6 and 7: waves past
        // the end do not exist, and asking for them would bring a new request after each move.
        for (int32_t w = ctx.nowWave; w <= std::min(ctx.nowWave + 4, waves - 1); ++w)
            dealt = dealt && ctx.GetMassInfoDataList(w) != nullptr;
        ctx.SetQuestStateDirect(dealt ? QUEST_STATE::SELECT_WAIT : QUEST_STATE::REQUEST_WAVE_INFO);
    }
    // On the way to a request, a new zone or the boss the button is left as it is; AliveCheck or
    // AfterZoneChange catches up.
    if (ctx.questState() == QUEST_STATE::SELECT_WAIT) CheckBossButton();
}

void QuestMainPanelController::CheckBossButton() {
    ButtonComponent* b = btnBossBattle.Get();
    // An enabled button means that the announcement has already played. This makes the method
    // cheap to repeat, which matters because several steps of each round call it.
    if (b == nullptr || !questContext->haveBossKey || b->GetEnabled()) return;
    b->object()->SetActive(true);
    b->SetEnabled(true);
    if (Performances::BossIconPerformer* icon = effBossIcon.Get()) icon->Initialize();
}

void QuestMainPanelController::ZoneChange() {
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<QuestMainPanelController> self(this);
    // The zone is exchanged only behind the closed curtain. It stays closed during the wave
    // request as well, and AfterZoneChange opens it once the rows carry the new waves.
    FadeCurtain(1.0f, kCurtainClose, [self] {
        QuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        QuestContext& ctx = *p->questContext;
        // ChangeZone refuses an index past the last zone and changes nothing. Going to the boss
        // then gives the run a way to end instead of leaving it in WAIT behind the curtain.
        if (!ctx.ChangeZone(ctx.nowZoneIndex + 1)) {
            AppDebug::LogError("[QuestMainPanel] no zone after " + std::to_string(ctx.nowZoneIndex + 1),
                               AppDebug::LogType::Develop);
            ctx.SetQuestStateDirect(QUEST_STATE::BOSS_ENCOUNT);
            return;
        }
        ctx.SetQuestStateDirect(QUEST_STATE::REQUEST_WAVE_INFO);
    });
}

void QuestMainPanelController::AfterZoneChange() {
    QuestContext& ctx = *questContext;
    // From here on a resume starts in the new zone with its waves dealt.
    SaveRun();
    ctx.questSound.PlayBGM(QuestSound::BGM_PLAY_TYPE::QUEST);
    ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<QuestMainPanelController> self(this);
    FadeCurtain(0.0f, kCurtainOpen, [self] {
        QuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        p->ApplyDangerLook();
        QuestContext& c = *p->questContext;
        // An ordinary zone goes straight to the choice. A danger zone first plays its voice and
        // effect, and choosing begins only when the effect has ended.
        if (!c.isDangerZone()) {
            c.ChangeState(QUEST_STATE::SELECT_WAIT);
            return;
        }
        c.questSound.PlayVoiceByAlive("start_danger");
        c.questSound.audio->PlaySe("se_main_0008", Cache::CACHE_TYPE::PANEL);
        p->RunEffect(QuestEffectType::DANGER_ZONE_START, {}, [self] {
            if (QuestMainPanelController* q = self.Get()) {
                q->CheckBossButton();
                q->questContext->ChangeState(QUEST_STATE::SELECT_WAIT);
            }
        });
    });
}

void QuestMainPanelController::ShowBossChoice(std::function<void()> onBoss, std::function<void()> onAhead) {
    QuestContext& ctx = *questContext;
    BattleDeck* deck = ctx.battleDeck.Get();
    // With no deck the character is null, and the name in the text list below becomes an empty
    // string.
    std::shared_ptr<UserCharaData> chara = deck != nullptr ? deck->GetRandomAliveCharaData() : nullptr;
    VoiceRecordPtr voice =
        ctx.questSound.GetVoiceData(ctx.isDangerBossEncount() ? "start_danger_boss" : "choice_danger", chara);
    std::vector<std::string> texts{chara ? quest_voice::FullName(chara->chara_id()) : std::string(), kBossChoiceMessage,
                                   "ボスに挑む", "先に進む"};
    QuestPerformerBase* performer = ctx.questPerformer.Get();
    // Nobody can be asked without a performer, so the boss is taken as the answer and the run
    // moves on.
    if (performer == nullptr) {
        if (onBoss) onBoss();
        return;
    }
    performer
        ->RunSelected(QuestEffectType::BOSS_APPEARANCE,
                      {chara, texts, quest_voice::VoiceArg(voice), FacialType::NORMAL})
        .First()
        .Subscribe([onBoss, onAhead](TypeOfDirectuon side) {
            // The left button is the boss; any other side counts as going ahead. This has to match
            // the order of the two captions in the text list above.
            if (side == TypeOfDirectuon::Left) {
                if (onBoss) onBoss();
            } else if (onAhead) {
                onAhead();
            }
        });
}

void QuestMainPanelController::BossEncount() {
    QuestContext& ctx = *questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<QuestMainPanelController> self(this);
    auto toBoss = [self] {
        if (QuestMainPanelController* p = self.Get()) p->questContext->SetQuestStateDirect(QUEST_STATE::GO_BOSS_BATTLE);
    };
    // At the end of the last zone nothing lies ahead, so a cut-in replaces the choice. In an
    // earlier zone that gave the key, the player decides between the boss and the next zone.
    if (ctx.isLastZone() && ctx.isZoneEnd()) {
        BattleDeck* deck = ctx.battleDeck.Get();
        std::shared_ptr<UserCharaData> chara = deck != nullptr ? deck->GetRandomAliveCharaData() : nullptr;
        VoiceRecordPtr voice =
            ctx.questSound.GetVoiceData(ctx.isDangerBossEncount() ? "start_danger_boss" : "start_boss", chara);
        RunEffect(QuestEffectType::COMMON_CUTIN, {chara, quest_voice::VoiceArg(voice), FacialType::NORMAL}, toBoss);
        return;
    }
    ShowBossChoice(toBoss, [self] {
        if (QuestMainPanelController* p = self.Get()) p->questContext->SetQuestStateDirect(QUEST_STATE::ZONE_CHANGE);
    });
}

void QuestMainPanelController::GoBossBattle() {
    QuestContext& ctx = *questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<QuestMainPanelController> self(this);
    RunEffect(QuestEffectType::BOSS_ENCOUNTER, {ctx.isDangerBossEncount() ? EnemyType::DANGER_BOSS : EnemyType::BOSS},
              [self] {
                  QuestMainPanelController* p = self.Get();
                  if (p == nullptr) return;
                  // Flag, save, battle, in that order: the record has to carry the flag before the
                  // scene changes, or a resume would not know that the boss battle had begun.
                  p->questContext->isBossBattle = true;
                  p->SaveRun();
                  p->board().GoBattle(p->questContext, true);
              });
}

void QuestMainPanelController::GameOver() {
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    questContext->questSound.audio->PlaySe("se_main_0007", Cache::CACHE_TYPE::PANEL);
    Handle<QuestMainPanelController> self(this);
    RunEffect(QuestEffectType::CHARACTER_EXTINCTION, {}, [self] {
        // The continue offer waits until the wipe-out effect has ended.
        if (QuestMainPanelController* p = self.Get()) p->questContext->SetQuestStateDirect(QUEST_STATE::CONTINUE);
    });
}

void QuestMainPanelController::Continue() {
    questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<QuestMainPanelController> self(this);
    // The common end of all answers to the offer. It plays the matching effect and then either
    // revives the party or retires. The continuation is a separate lambda so that it can run after
    // the effect or, without a performer, at once.
    auto lose = [self](bool continued) {
        QuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        QuestPerformerBase* performer = p->questContext->questPerformer.Get();
        std::optional<Observable<Unit>> effect;
        if (performer != nullptr) effect = continued ? performer->LoseContinue() : performer->LoseCancel();
        auto then = [self, continued] {
            QuestMainPanelController* q = self.Get();
            if (q == nullptr) return;
            if (!continued) {
                q->questContext->SetQuestStateDirect(QUEST_STATE::RETIRE);
                return;
            }
            if (BattleDeck* deck = q->questContext->battleDeck.Get()) deck->Continue(true, true, false);
            // Going through the alive check instead of straight to the move counts the revived
            // party again and, if someone lives, clears the record of the last one to fall.
            q->questContext->SetQuestStateDirect(QUEST_STATE::ALIVE_CHECK);
        };
        if (effect) effect->First().Subscribe([then](const Unit&) { then(); });
        else then();
    };
    // A failed continue and a declined one end the same way, with the retirement. The last
    // argument is null because the party fell on the board and there are no battle statistics to
    // send.
    questContext->Continue([lose] { lose(true); }, [lose] { lose(false); }, [lose] { lose(false); }, nullptr);
}

void QuestMainPanelController::Retire() {
    QuestContext& ctx = *questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::WAIT);
    Handle<QuestMainPanelController> self(this);
    auto retire = [self] {
        QuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        // The quest page opens only after the retirement has been accepted, by which time the
        // suspend record is cleared as well.
        p->questContext->QuestRetire(
            [self] {
                if (QuestMainPanelController* q = self.Get()) q->board().GoQuestPage(q->questContext->questId);
            },
            nullptr);
    };
    BattleDeck* deck = ctx.battleDeck.Get();
    // All three conditions are needed to tell a defeat from giving up. Someone who retires from
    // the menu with living units hears the plain sound and retires at once; after a defeat the
    // retirement waits for the voice of the last one to fall.
    const bool wipedOut = deck != nullptr && deck->aliveCount() == 0 && ctx.lastDieCharaData != nullptr;
    if (wipedOut) {
        // Not awaited: the curtain closes while the voice plays, and the voice alone decides when
        // to go on.
        FadeCurtain(1.0f, kCurtainWipeOut, nullptr);
        ctx.questSound.PlayVoice("gameover", ctx.lastDieCharaData, retire);
        return;
    }
    ctx.questSound.audio->PlaySe("se_main_0007", Cache::CACHE_TYPE::PANEL);
    retire();
}

// ---- buttons ----

void QuestMainPanelController::OnSelectMenu() {
    // Reserved even while the board is busy (a gimmick, a wave request): the
    // menu opens at the next choice frame instead of losing the press.
    Handle<QuestMainPanelController> self(this);
    // There is only one slot, so the latest press wins: a boss press after a menu press replaces
    // the menu.
    questContext->ReserveProcess([self] {
        if (QuestMainPanelController* p = self.Get()) p->board().OpenMenu(*p);
    });
}

void QuestMainPanelController::OnMenuResume() {
    // The speed is read from the stored settings, not from the run, and raised to at least 1; the
    // switch then follows it.
    questContext->ChangeSpeed(std::max(1.0f, AppKvsOption::instance().questSpeed()));
    if (SwitchingButtonComponent* s = btnChangePlaySpeed.Get())
        s->Init(std::max(0, static_cast<int32_t>(questContext->speed()) - 1),
                [this](int32_t i, const std::string& a) { OnSelectChangeSpeed(i, a); });
}

void QuestMainPanelController::OnMenuQuestRetire() {
    // Set before the state, because QuestRetire derives the reason it sends from the run's flags.
    // The direct write works from any state, which the menu and the stuck-board question both rely
    // on.
    questContext->isSelectRetire = true;
    questContext->SetQuestStateDirect(QUEST_STATE::RETIRE);
}

void QuestMainPanelController::OnSelectBossBattle() {
    // Tested at the moment of the press: while confused, the press is dropped rather than kept for
    // later.
    if (questContext->IsStatusEffect(STATUS_EFFECT::CONFUSION)) return;
    Handle<QuestMainPanelController> self(this);
    questContext->ReserveProcess([self] {
        QuestMainPanelController* p = self.Get();
        if (p == nullptr) return;
        // Reserved actions run during SELECT_WAIT. Without this, auto play could choose a mass
        // while the player is still being asked about the boss.
        p->questContext->SetQuestStateDirect(QUEST_STATE::WAIT);
        p->ShowBossChoice(
            [self] {
                if (QuestMainPanelController* q = self.Get())
                    q->questContext->SetQuestStateDirect(QUEST_STATE::GO_BOSS_BATTLE);
            },
            [self] {
                if (QuestMainPanelController* q = self.Get()) {
                    // Drops whatever was pressed while the choice was open; it would otherwise run
                    // in the very next frame.
                    q->questContext->reservedProcess = nullptr;
                    q->questContext->SetQuestStateDirect(QUEST_STATE::SELECT_WAIT);
                }
            });
    });
}

void QuestMainPanelController::OnSelectChangeSpeed(int32_t /*index*/, const std::string& argument) {
    float speed = 1;
    try {
        // Reads the leading number of the button's argument: "2" gives 2. Text without a number
        // throws and leaves the speed at 1, and a value such as 0.5 is raised to 1 below.
        speed = std::stof(argument);
    } catch (const std::exception&) {
        AppDebug::LogWarning("[QuestMainPanel] speed \"" + argument + "\" is no number", AppDebug::LogType::Develop);
    }
    questContext->ChangeSpeed(std::max(1.0f, speed));
}

void QuestMainPanelController::OnSelectAutoPlay(int32_t index, const std::string& /*argument*/) {
    const bool on = index == 0;
    questContext->ChangeAutoPlay(on);
    // A full waiting time passes before the first automatic choice. Below, Run flips the
    // decoration's state, which is why it is called only when that state differs from the switch.
    if (on) autoPlayWaitCounter = 0;
    // The decoration follows the switch.
    if (Performances::QuestEffectAutoButtonPerformer* deco = effAutoButton.Get(); deco != nullptr && deco->isPlay != on)
        deco->Run();
}

void QuestMainPanelController::OnBack() {
    if (IsProcess(true, true, true)) return;
    ButtonComponent* menu = btnMenu.Get();
    // The back key acts as a press of the menu button and obeys the same lock, so in the tutorial
    // it only shows the notice.
    if (menu != nullptr && menu->GetEnabled()) OnSelectMenu();
    else board().ShowToast("戻るボタンを使用できません。");
}

void QuestMainPanelController::SaveRun() const {
    // Callers need no tutorial check of their own, since the run itself writes no record while the
    // tutorial is active.
    if (questContext) questContext->CreateQuestBreakData();
}

const FieldTable& QuestMainPanelController::Fields() {
    using C = QuestMainPanelController;
    // Built on the first call and shared by all panels of this type.
    static const FieldTable table = FieldTableOf<C>("QuestMainPanelController")
                                        .Add("objProgressParent", &C::objProgressParent)
                                        .Add("objWaveParent", &C::objWaveParent)
                                        .Add("objDangerBgMask", &C::objDangerBgMask)
                                        .Add("btnMenu", &C::btnMenu)
                                        .Add("btnBossBattle", &C::btnBossBattle);
    return table;
}
