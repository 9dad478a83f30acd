/*
 * Plays the result of a run as a chain of steps. ViewActionPrep takes the reply and the run model
 * from the option and settles the flags, SetUp prepares the views and enters the first step, and
 * ChangeStep then starts an animation, a notice or a modal that calls NextStep when it ends.
 * NextOf alone decides which step follows, from the skip, mission, event and tutorial state, so
 * the flags must be settled before SetUp runs. OnSkip finishes the running views and jumps
 * straight to a later step.
 */
#include "quest/select/QuestResultPanel.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/tree/ScalarText.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsBreak.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/options/QuestOptions.h"
#include "model/master/event/MstEventData.h"
#include "model/master/front/MstFrontExplainData.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/notice/NoticeManager.h"
#include "quest/run/QuestContext.h"
#include "quest/select/QuestResultViews.h"
#include "quest/select/QuestSelectKit.h"
#include "shell/friend/FriendPanels.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;
using STEP = QuestResultPanelController::RESULT_STEP;

namespace {

// Result codes of a friend request that SendFriendRequest answers with an error modal and then
// moves on; other codes go to the default error handling.
constexpr int32_t kFriendRequestAlready = 1120;
constexpr int32_t kFriendRequestMax = 1124;
constexpr int32_t kFriendStatusRequest = 1132;

// A section's title sits on its bar; both show and hide together.
void ShowSection(const Handle<Text>& title, bool shown) {
    // Relies on SectionTitle making the label a child of its bar: switching the parent off takes
    // the text with it.
    if (Text* t = title.Get())
        if (SceneObject* bar = t->object()->parent()) bar->SetActive(shown);
}

}  // namespace

const char* QuestResultPanelController::StepName(RESULT_STEP step) {
    switch (step) {
        case STEP::NONE: return "NONE";
        case STEP::RESULT_TITLE: return "RESULT_TITLE";
        case STEP::USER_EXP: return "USER_EXP";
        case STEP::CARD_EXP: return "CARD_EXP";
        case STEP::MISSION_CLEAR: return "MISSION_CLEAR";
        case STEP::MISSION_CLEAR_WAIT: return "MISSION_CLEAR_WAIT";
        case STEP::ITEM_GET: return "ITEM_GET";
        case STEP::ITEM_GET_WAIT: return "ITEM_GET_WAIT";
        case STEP::EVENT_RESULT: return "EVENT_RESULT";
        case STEP::USER_RANK_UP: return "USER_RANK_UP";
        case STEP::FRIEND_REQUEST: return "FRIEND_REQUEST";
        case STEP::RELEASED_STORY: return "RELEASED_STORY";
        case STEP::RETURN_QUEST_LIST: return "RETURN_QUEST_LIST";
        case STEP::TUTORIAL: return "TUTORIAL";
        case STEP::MAX: return "MAX";
    }
    // Reached only for a value outside the enumeration, as the cases above all return.
    return "";
}

// ---- preparation ----

void QuestResultPanelController::ViewActionPrep() {
    auto option = GetOption<QuestResultPanelDisplayOption>();
    if (option) {
        isUseSkipTicket = option->isSkip;
        questContext = option->questContext;
        resultResponse = option->resultResponse;
    }
    // Taken from the run model, so a result without a model or a supporter leaves this null and
    // FriendRequest passes straight on.
    supportUser = questContext ? questContext->supportUserParam : nullptr;
    if (questContext) {
        const auto& records = UserDataPack::instance().quest();
        if (auto it = records.find(questContext->questId); it != records.end() && it->second)
            isAlreadyMissionComp = it->second->IsAllQuestMissionClear();
    }
    // Any entry under "mission" in the reply overrules the user's record, so the mission step is
    // played. An entry "clear" also sets isNewClear, which is handed to the area map on leaving.
    // Two entries of which one is "clear" set both.
    if (const AppDataPtr result = QuestResultViewBase::ResultOf(resultResponse);
        result && result->ContainsKey("mission"))
        if (const AppDataPtr list = result->Item("mission"); list && list->isArray())
            for (const AppDataItem& entry : *list) {
                isAlreadyMissionComp = false;
                if (AppData::ToString(entry.value).value_or("") == "clear") isNewClear = true;
            }
    // Enters the first step before it returns, so the flags and the supporter above have to be
    // settled by now.
    SetUp();
    // A finished run is never offered for resumption.
    try {
        // A failure here is logged and goes no further: the player still gets the result.
        AppKvsBreak::instance().ClearTemporaryBreakData(AppKvsBreak::GAME_BREAK_TYPE::QUEST);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the quest suspend record could not be cleared", e, AppDebug::LogType::Develop);
    }
    PanelController::ViewActionPrep();
}

// Puts the panel into its starting state. The debug loop calls it again after a full pass, so it
// also resets what earlier steps changed: the visible views, the event flag, the record of steps
// and the tap and skip buttons.
void QuestResultPanelController::SetUp() {
    QuestResultItemView* items = questResultItemView.Get();
    if (isUseSkipTicket) {
        if (IAppAudio* audio = FrameServices::Get().audio) audio->PlaySeName("se_main_0206");
        if (auto* v = questResultCardView.Get()) v->object()->SetActive(false);
        if (auto* v = questResultMissionView.Get()) v->object()->SetActive(false);
        if (items) items->SetActive(true);
    } else {
        // On an ordinary run either the missions or the items show at first. While missions are
        // still open the item view waits hidden until ITEM_GET.
        if (auto* v = questResultMissionView.Get()) v->object()->SetActive(!isAlreadyMissionComp);
        if (items) items->SetActive(isAlreadyMissionComp);
    }
    // A hidden view takes its section title with it.
    ShowSection(txtCardTitle, !isUseSkipTicket);
    ShowSection(txtMissionTitle, !isUseSkipTicket && !isAlreadyMissionComp);
    // The title view is left out: it gets its data in the RESULT_TITLE step through InitTitle. The
    // list is typed by the base class because the four pointers have different types.
    for (QuestResultViewBase* view : std::initializer_list<QuestResultViewBase*>{
             questResultUserProfileView.Get(), questResultCardView.Get(), questResultMissionView.Get(), items})
        if (view != nullptr) view->Init(resultResponse, questContext);
    // Cleared before LoadEventView, which sets it only on full success; each early return there
    // then leaves the event step out.
    hasEventView_ = false;
    enteredSteps.clear();
    if (questContext && questContext->isEvent()) LoadEventView();
    ShowTap(false);
    ShowSkip(false);
    Handle<QuestResultPanelController> self(this);
    if (ButtonComponent* b = btnScreenTap.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->NextStep();
        });
    if (ButtonComponent* b = btnAnimSkip.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnSkip();
        });
    if (Text* t = txtUserStatusTitle.Get()) t->SetText("ユーザーステータス");
    if (Text* t = txtCardTitle.Get()) t->SetText("フォトメモ");
    if (Text* t = txtMissionTitle.Get()) t->SetText("探索目標");
    if (Text* t = txtItemTitle.Get()) t->SetText("獲得アイテム");
    // Has to stay last. A null view counts as finished at once, so this call can run through
    // several steps before it returns, and they need the views, titles and buttons prepared above.
    ChangeStep(STEP::RESULT_TITLE);
}

// Needs an event run: mstEvent is read at once, and SetUp asks isEvent() first. The view made here
// is kept hidden until the EVENT_RESULT step.
void QuestResultPanelController::LoadEventView() {
    const int32_t type = static_cast<int32_t>(questContext->mstEvent->event_type);
    // The type is padded to two digits: type 1 gives
    // "Prefabs/Parts/Event/EventType01/ResultRewardView".
    const std::string path = Format("Prefabs/Parts/Event/EventType{0:D2}/ResultRewardView", type);
    Engine* engine = Engine::current();
    SceneObject* root = trResultRoot.Get();
    SceneObject* o =
        engine && root && engine->templates().Contains(path) ? engine->templates().Instantiate(path, root) : nullptr;
    if (o == nullptr) {
        // The events layer draws these views; until it registers one there
        // is no event step.
        AppDebug::Log("PrefabBehaviourがアタッチされていません: " + path, AppDebug::LogType::Develop);
        return;
    }
    // Only type 1 gets an event step. The view of another type is destroyed again, and
    // hasEventView_ stays false.
    if (type != 1) {
        o->Destroy();
        return;
    }
    auto* view = o->GetComponent<EventQuestResultViewBase>();
    if (view == nullptr) {
        AppDebug::Log("ResultRewardViewが作成もしくはAddComponentされていません", AppDebug::LogType::Develop);
        o->Destroy();
        return;
    }
    Handle<QuestResultPanelController> self(this);
    view->InitEvent(resultResponse, questContext, isUseSkipTicket, [self] {
        QuestResultPanelController* p = self.Get();
        if (p == nullptr) return;
        // Runs when the event view reports its end. ShowTap shows the screen button and the hint
        // together, then the hint alone is hidden again, so a tap anywhere leads on without the
        // text.
        p->ShowTap(true);
        SetActive(p->objTapScreen, false);
    });
    o->SetActive(false);
    eventQuestResultView = view;
    hasEventView_ = true;
}

// ---- the step machine ----

void QuestResultPanelController::ShowTap(bool shown) {
    if (ButtonComponent* b = btnScreenTap.Get()) b->object()->SetActive(shown);
    SetActive(objTapScreen, shown);
}

void QuestResultPanelController::ShowSkip(bool shown) {
    if (ButtonComponent* b = btnAnimSkip.Get()) b->object()->SetActive(shown);
}

// A null view counts as finished, so the chain does not stall on it. In that case the next step is
// entered before this call returns.
void QuestResultPanelController::StartView(QuestResultViewBase* view) {
    Handle<QuestResultPanelController> self(this);
    auto next = [self] {
        if (auto* p = self.Get()) p->NextStep();
    };
    if (view == nullptr) next();
    else view->OnStartAnim(next);
}

// Changes nothing itself. A skip ticket goes from USER_EXP straight to ITEM_GET; an ordinary run
// plays CARD_EXP, and MISSION_CLEAR with its wait unless the missions were already complete.
QuestResultPanelController::RESULT_STEP QuestResultPanelController::NextOf(RESULT_STEP step) const {
    const bool tutorial = ITutorialState::IsTutorialRunning();
    switch (step) {
        case STEP::RESULT_TITLE: return STEP::USER_EXP;
        case STEP::USER_EXP: return isUseSkipTicket ? STEP::ITEM_GET : STEP::CARD_EXP;
        case STEP::CARD_EXP: return isAlreadyMissionComp ? STEP::ITEM_GET : STEP::MISSION_CLEAR;
        case STEP::MISSION_CLEAR: return STEP::MISSION_CLEAR_WAIT;
        case STEP::MISSION_CLEAR_WAIT: return STEP::ITEM_GET;
        case STEP::ITEM_GET: return STEP::ITEM_GET_WAIT;
        case STEP::ITEM_GET_WAIT: return STEP::USER_RANK_UP;
        case STEP::EVENT_RESULT: return STEP::FRIEND_REQUEST;
        // The event step comes after the rank-up notice and needs both an event run and a loaded
        // view. A tutorial passes over the event step and the friend request.
        case STEP::USER_RANK_UP:
            if (tutorial) return STEP::RELEASED_STORY;
            return questContext && questContext->isEvent() && hasEventView_ ? STEP::EVENT_RESULT : STEP::FRIEND_REQUEST;
        case STEP::FRIEND_REQUEST: return STEP::RELEASED_STORY;
        case STEP::RELEASED_STORY: return tutorial ? STEP::TUTORIAL : STEP::RETURN_QUEST_LIST;
        case STEP::TUTORIAL: return STEP::RETURN_QUEST_LIST;
        // RETURN_QUEST_LIST ends up here too: NONE has no action in ChangeStep, so the chain
        // stops.
        default: return STEP::NONE;
    }
}

// Moves on from whatever step is current, whoever calls it. An animation or modal must therefore
// report its end once; a second call would pass over a step.
void QuestResultPanelController::NextStep() { ChangeStep(NextOf(resultStep)); }

void QuestResultPanelController::ChangeStep(RESULT_STEP step) {
    // Stored before the switch, because a callback run inside it may call NextStep at once, and
    // that reads resultStep.
    resultStep = step;
    resultStepName = StepName(step);
    enteredSteps.push_back(step);
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
    if (Text* t = debugText.Get()) t->SetText(resultStepName);
#endif
    Handle<QuestResultPanelController> self(this);
    auto next = [self] {
        if (auto* p = self.Get()) p->NextStep();
    };
    // The notice manager gets NextStep as its callback, and the tag picks which kind of notice
    // this step shows.
    auto notices = [next](const char* tag) {
        NoticeManager::instance().ShowNotice(next, std::vector<std::string>{tag});
    };
    switch (step) {
        case STEP::RESULT_TITLE:
            ShowSkip(true);
            if (QuestResultTitleView* title = questResultTitleView.Get()) {
                title->InitTitle(isUseSkipTicket ? QuestResultTitleView::ResultTitleType::SKIP
                                                 : QuestResultTitleView::ResultTitleType::NORMAL,
                                 questContext);
                StartView(title);
            } else {
                next();
            }
            break;
        case STEP::USER_EXP:
            ShowSkip(true);
            StartView(questResultUserProfileView.Get());
            break;
        case STEP::CARD_EXP:
            ShowSkip(true);
            StartView(questResultCardView.Get());
            break;
        case STEP::MISSION_CLEAR:
            ShowSkip(true);
            StartView(questResultMissionView.Get());
            break;
        case STEP::MISSION_CLEAR_WAIT:
        // Nothing plays in the two waiting steps. The chain rests until the screen button calls
        // NextStep.
        case STEP::ITEM_GET_WAIT:
            ShowSkip(false);
            ShowTap(true);
            break;
        case STEP::ITEM_GET:
            ShowSkip(true);
            ShowTap(false);
            // After open missions this is where the item view first appears. If SetUp already
            // showed it, the call changes nothing.
            if (auto* v = questResultMissionView.Get()) v->object()->SetActive(false);
            if (auto* v = questResultItemView.Get()) v->SetActive(true);
            StartView(questResultItemView.Get());
            break;
        case STEP::EVENT_RESULT:
            ShowTap(false);
            // The mission view needs no entry here: SetUp hid it, or ITEM_GET did on the way to
            // this step.
            for (QuestResultViewBase* v : std::initializer_list<QuestResultViewBase*>{
                     questResultUserProfileView.Get(), questResultItemView.Get(), questResultCardView.Get()})
                if (v != nullptr) v->object()->SetActive(false);
            if (QuestResultViewBase* v = eventQuestResultView.Get()) {
                v->object()->SetActive(true);
                // No callback is passed, since the end of this animation is reported through the
                // one given to InitEvent, which brings up the screen button.
                v->OnStartAnim(nullptr);
            }
            break;
        case STEP::USER_RANK_UP: notices(NoticeManager::CONST::USER_RANK_UP); break;
        case STEP::FRIEND_REQUEST: FriendRequest(); break;
        case STEP::RELEASED_STORY: notices("released_story"); break;
        case STEP::RETURN_QUEST_LIST:
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
            if (isDebugLoop) {
                SetUp();
                break;
            }
#endif
            if (SceneMonoManager* scene = AppMgrs::scene()) {
                auto page = std::make_shared<QuestPageDisplayOption>();
                // Tells the area map which quest the player comes from, -1 without a run model,
                // and whether this run newly cleared a mission.
                page->_firstPnlDispOpt = std::make_shared<QuestAreaSelectPanelDisplayOption>(
                    questContext ? questContext->questId : -1, -1, isNewClear);
                scene->Next(page, true);
            }
            break;
        // The tutorial takes over from here; this step sets no callback of its own to lead on.
        case STEP::TUTORIAL: AppMgrs::tutorial().NextCommand(); break;
        case STEP::NONE:
        case STEP::MAX: break;
    }
}

// Completes the running view and sets the next step directly, without asking NextOf. The waiting
// steps and everything after the items have no case here, so a skip does nothing in them.
void QuestResultPanelController::OnSkip() {
    auto finish = [](QuestResultViewBase* v) {
        if (v != nullptr) v->OnSkipAnim();
    };
    // With the missions already complete, ITEM_GET is passed over and its work is not needed:
    // SetUp has shown the item view from the start. Otherwise the chain rests at the missions, and
    // ITEM_GET follows on the tap.
    auto afterExperience = [&] {
        if (isAlreadyMissionComp) {
            finish(questResultItemView.Get());
            ChangeStep(STEP::ITEM_GET_WAIT);
        } else {
            finish(questResultMissionView.Get());
            ChangeStep(STEP::MISSION_CLEAR_WAIT);
        }
    };
    switch (resultStep) {
        case STEP::RESULT_TITLE:
            finish(questResultTitleView.Get());
            ChangeStep(STEP::USER_EXP);
            break;
        // One skip covers both experience views. With open missions it leads from USER_EXP to
        // MISSION_CLEAR_WAIT, and CARD_EXP and MISSION_CLEAR are never entered, so their views are
        // finished here by hand.
        case STEP::USER_EXP:
            finish(questResultUserProfileView.Get());
            finish(questResultCardView.Get());
            afterExperience();
            break;
        case STEP::CARD_EXP:
            finish(questResultCardView.Get());
            afterExperience();
            break;
        case STEP::MISSION_CLEAR:
            finish(questResultMissionView.Get());
            ChangeStep(STEP::MISSION_CLEAR_WAIT);
            break;
        case STEP::ITEM_GET:
            finish(questResultItemView.Get());
            ChangeStep(STEP::ITEM_GET_WAIT);
            break;
        default: break;
    }
}

// ---- the friend request ----

void QuestResultPanelController::FriendRequest() {
    // Without a supporter, or with one who is a friend already, there is nothing to ask and the
    // step ends at once.
    if (!supportUser || supportUser->isFriend()) {
        NextStep();
        return;
    }
    Handle<QuestResultPanelController> self(this);
    auto option = FriendRequestModalDisplayOption::Make(supportUser, std::make_shared<ModalBtnMap>());
    // Both buttons have to lead to NextStep, one through the request and the other directly, or
    // the chain would rest in this step.
    QuestSelectKit::SetModalButton(
        option, BTN_TYPE::DONE, "申請する", DEFINE_APP::SE_ID::DONE,
        [self] {
            if (auto* p = self.Get()) p->SendFriendRequest();
        },
        true);
    QuestSelectKit::SetModalButton(
        option, BTN_TYPE::CANCEL, "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [self] {
            if (auto* p = self.Get()) p->NextStep();
        },
        true);
    // The screen button may still be showing from ITEM_GET_WAIT. A tap on it would call NextStep
    // while the modal is open.
    ShowTap(false);
    QuestSelectKit::ShowModal(option);
}

void QuestResultPanelController::SendFriendRequest() {
    AppValue params = AppValue::NewMap();
    const std::string id = supportUser ? supportUser->userId() : std::string();
    // An id that reads as a whole number is sent as a number, "1024" as 1024; other ids, the empty
    // one included, go as text.
    if (const std::optional<int64_t> n = ScalarText::ParseInt64(id)) params.map()->set("friend_id", AppValue(*n));
    else params.map()->set("friend_id", AppValue(id));
    Handle<QuestResultPanelController> self(this);
    auto next = [self] {
        if (auto* p = self.Get()) p->NextStep();
    };
    // On success the chain moves on when the confirmation is closed, or at once if there is no
    // modal manager.
    auto access = ApiAccess::Create(
        DEFINE_APP::API::FRIEND_REQUEST_SEND, std::move(params),
        [next](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (ModalMonoManager* modal = AppMgrs::modal())
                modal->ShowOneBtnModal("フレンド申請", "フレンド申請しました。", next);
            else next();
        },
        true, [next](const std::shared_ptr<Access>&) { next(); },
        [next](const std::shared_ptr<ServerAccess>& a, const AppDataPtr&) {
            // A reply without a server result counts as code 0, which is none of the three codes
            // below, and so goes to the default handling.
            const int32_t code = a->serverResult ? a->serverResult->code : 0;
            if (code == kFriendRequestAlready || code == kFriendRequestMax || code == kFriendStatusRequest) {
                Access::ErrorModalTypeCancel(
                    a, [next](const std::shared_ptr<Access>&) { next(); }, false);
                return;
            }
            ServerAccess::DoneStatusErrorDefault(a);
        });
    // Without a request queue nothing can be sent, and the chain goes on as if the request had
    // been declined.
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else next();
}

// ---- tutorial ----

void QuestResultPanelController::CallTutorialAction(const MstFrontTutorialActionData& action) {
    // Answers one command, "modal" with the target "quest_result"; others are ignored. The
    // tutorial's next command follows when the sub-tutorial calls back.
    if (action.command != "modal" || !action.parameterData()) return;
    if (action.parameterData()->GetString("target", "").value_or("") != "quest_result") return;
    CallSubTutorial([] { AppMgrs::tutorial().NextCommand(); });
}

// ---- templates ----

namespace {

// A section's title on its bar (the bar hides with the title).
Text* SectionTitle(const char* name, SceneObject* parent, float x, float y) {
    Image* bar = Panel(std::string(name) + "Bar", parent, x, y, 300, 34, Color{0.3f, 0.32f, 0.5f, 1});
    return Label(name, bar->object(), 0, 0, 300, 34, "", 20, Color::white());
}

// Builds the panel once per instantiation and fills the controller's handles. The controller
// reaches its views, titles and buttons through these alone, so a part left out here is simply
// passed over by the null checks.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("QuestResultPanel", parent);
    auto* ctrl = root->AddComponent<QuestResultPanelController>();
    Panel("Back", root, 0, 0, 1200, 750, Color{0.9f, 0.88f, 0.95f, 1});
    Panel("TitleBand", root, 0, 300, 1200, 130, Color{0.14f, 0.15f, 0.25f, 1});
    ctrl->questResultTitleView = QuestResultTemplates::BuildTitle(root, 0, 300);
    ctrl->txtUserStatusTitle = SectionTitle("TxtUserStatusTitle", root, -300, 200);
    ctrl->questResultUserProfileView = QuestResultTemplates::BuildUserProfile(root, -300, 80);
    ctrl->txtMissionTitle = SectionTitle("TxtMissionTitle", root, 300, 200);
    ctrl->questResultMissionView = QuestResultTemplates::BuildMissions(root, 300, 110);
    ctrl->txtCardTitle = SectionTitle("TxtCardTitle", root, -300, -60);
    ctrl->questResultCardView = QuestResultTemplates::BuildCards(root, -300, -170);
    ctrl->txtItemTitle = SectionTitle("TxtItemTitle", root, 300, -60);
    ctrl->questResultItemView = QuestResultTemplates::BuildItems(root, 300, -160);
    // The parent under which LoadEventView places the event's own view.
    ctrl->trResultRoot = Box("ResultRoot", root, 0, -60, 1200, 500);
    // The whole screen taps on in the waiting steps.
    Image* tap = Panel("BtnScreenTap", root, 0, 0, 1200, 750, Color::clear(), true);
    ctrl->btnScreenTap = tap->object()->AddComponent<ButtonComponent>();
    // The button covers the whole screen, so the scale tween on a tap is turned off.
    if (ButtonComponent* b = ctrl->btnScreenTap.Get()) b->isAutoTweenScale = false;
    ctrl->objTapScreen = Badge("ObjTapScreen", root, 0, -345, 260, 36, "画面をタップしてください", kPlate, 18);
    ctrl->btnAnimSkip =
        FlatButton("BtnAnimSkip", root, 520, 300, 120, 56, "スキップ", Color{0.45f, 0.45f, 0.6f, 1}, 22);
    ctrl->debugText = Label("DebugText", root, -500, -355, 200, 24, "", 14, Color{0.4f, 0.4f, 0.5f, 1});
    return root;
}

}  // namespace

void QuestResultPanelController::RegisterTemplate(TemplateRegistry& templates) {
    // Runs ahead of the check below, so the views' own templates are registered even when the
    // panel's path is already taken.
    QuestResultTemplates::Register(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_RESULT);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
