/*
 * Decides what becomes of a stored quest run after an interruption, and shows the question about
 * it. When the modal appears, the controller creates a flow, lets Prepare judge the record and
 * puts matching button actions into the display option. Those actions and the later callbacks
 * share ownership of the flow, which therefore outlives the modal for as long as an answer is
 * pending. Resuming goes through the server check to the quest page or home; giving up goes
 * through a second question and the retire, then home. Dialogs, pages and the check request go
 * through the host, while the stored record is read straight from the break store at each step.
 */
#include "quest/battle/QuestRestoreConfirm.h"

#include "base/AppDebug.h"
#include "battle/replay/BattleBreakDataManager.h"
#include "battle/replay/BattleCommandRunner.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/master/MstConfig.h"
#include "data/tree/AppJson.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "model/master/DefineAppQuest.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using BREAK_STEP = BattleUtility::BREAK_STEP;

namespace {

// Reads the store at every call, so a step that runs after a reset sees the present state and not
// an earlier copy.
AppDataPtr StoredRecord() {
    return AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST,
                                                             std::string(DEFINE_APP::QUEST::QUEST_MAIN_BREAK_DATA_KEY));
}

// The scene's request queue, modals and navigation.
class SceneRestoreHost : public QuestRestoreFlow::IHost {
public:
    void SendCheck(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)> onSuccess,
                   std::function<void(int32_t)> onStatusError) override {
        AccessMonoManager* queue = AppMgrs::access();
        if (queue == nullptr) {
            AppDebug::LogError("[QuestRestoreConfirm] no request queue for " + request.path,
                               AppDebug::LogType::Develop);
            // Without a queue no answer would ever come, so the failure is reported at once as
            // status 0 and the flow can still tell the player and go home.
            if (onStatusError) onStatusError(0);
            return;
        }
        auto call = ApiAccess::CreateWithStatusError(
            request.path, request.params,
            [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& data) {
                if (onSuccess) onSuccess(data);
            },
            [onStatusError](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
                // A failure may arrive without an access object or a server result; it is then
                // passed on as status 0.
                const int32_t status = access && access->serverResult ? access->serverResult->status : 0;
                if (onStatusError) onStatusError(status);
            });
        queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    }
    // With no modal manager the close callback runs immediately, because the flow's next step,
    // such as going home, hangs on it.
    void ShowOneButton(const std::string& title, const std::string& message, std::function<void()> onClose) override {
        if (ModalMonoManager* modals = AppMgrs::modal())
            modals->ShowOneBtnModal(title, message, std::move(onClose), ModalDisplayOption::MODAL_TYPE::NORMAL, false);
        else if (onClose) onClose();
    }
    void ShowDeleteConfirm(std::function<void()> onDone, std::function<void()> onCancel) override {
        ModalMonoManager* modals = AppMgrs::modal();
        // Here a missing manager runs neither callback: unlike a plain message, a deletion needs
        // an actual answer.
        if (modals == nullptr) return;
        auto done = std::make_shared<ModalBtnOption>(
            QuestRestoreFlow::DELETE, DEFINE_APP::SE_ID::DONE,
            [onDone](const std::shared_ptr<ModalDisplayOption>&) {
                if (onDone) onDone();
            },
            true);
        auto cancel = std::make_shared<ModalBtnOption>(
            QuestRestoreFlow::CANCEL, DEFINE_APP::SE_ID::CANCEL,
            [onCancel](const std::shared_ptr<ModalDisplayOption>&) {
                if (onCancel) onCancel();
            },
            true);
        modals->ShowTwoBtnModal(QuestRestoreFlow::TITLE, QuestRestoreFlow::DELETE_MESSAGE, done, cancel,
                                ModalDisplayOption::MODAL_TYPE::NORMAL, false);
    }
    void ShowRestoreConfirm() override { QuestResumeConfirmation::Instance().Show(); }
    void GoHome() override {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
    }
    void GoQuestPage(const AppDataPtr& record) override {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestPageDisplayOption>(record), true);
    }
};

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("QuestRestoreConfirmModal", parent);
    auto* ctrl = root->AddComponent<QuestRestoreConfirmModalController>();
    SceneObject* window = DrawnModal::Fill(*ctrl, root, true);
    // The two layouts: "再開" beside "キャンセル", or one centred button.
    SceneObject* two = SceneObject::CreateRect("ObjTwoButton", window);
    // The window's own cancel and done buttons move under one parent, so a single SetActive shows
    // or hides the pair.
    for (BTN_TYPE type : {BTN_TYPE::CANCEL, BTN_TYPE::DONE})
        for (auto& button : ctrl->BtnCompTable[type])
            if (ModalButton* b = button.Get()) b->object()->transform()->SetParent(two->transform(), false);
    SceneObject* one = SceneObject::CreateRect("ObjOneButton", window);
    // Added only after the loop above, which would otherwise move this button into the two-button
    // group as well. It is a second entry under CANCEL, so the one CANCEL action in the option
    // serves whichever layout is showing.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL].push_back(
        DrawnParts::Button("BtnOne", one, 0, -175, 280, 72, Color(0.45f, 0.47f, 0.52f, 1)));
    // Starts hidden; the controller sets both layouts once it knows the offer.
    one->SetActive(false);
    ctrl->objOneButton = one;
    ctrl->objTwoButton = two;
    return root;
}

}  // namespace

// ---- the option ----

std::shared_ptr<QuestRestoreConfirmModalDisplayOption> QuestRestoreConfirmModalDisplayOption::Make() {
    // Uses plain `new` because the constructor is protected: this member function can reach it,
    // std::make_shared cannot.
    std::shared_ptr<QuestRestoreConfirmModalDisplayOption> o(new QuestRestoreConfirmModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    // No actions are given here. The controller adds them when the modal appears, since they
    // depend on the state of the record at that moment.
    o->Setup(nullptr, nullptr);
    return o;
}

// ---- the flow ----

QuestRestoreFlow::Offer QuestRestoreFlow::Prepare() {
    // The checks go from presence to age to playability, and the first that fails decides the
    // offer.
    AppDataPtr common = AppKvsBreak::instance().GetGameTemporaryBreakCommonData(GAME_BREAK_TYPE::QUEST);
    if (!common || common->isNull()) return Offer::NONE;
    // A missing or empty date leaves `created` unset or empty, and the age check is skipped; the
    // record must still pass the restore check below.
    std::optional<std::string> created = common->isMap() ? common->GetString("create_date") : std::nullopt;
    if (created && !created->empty()) {
        std::optional<DateTime> saved = DateTime::TryParse(*created);
        if (!saved) {
            AppDebug::LogWarning("[QuestRestoreConfirm] create_date '" + *created + "' is no date; counted as expired",
                                 AppDebug::LogType::Develop);
        }
        // A date that cannot be parsed counts as expired, and testing it first keeps the
        // dereference of `saved` valid. With a window of 3600 seconds, for example, a record made
        // at 10:00 is still offered at 10:30 and dropped at 11:30.
        if (!saved || AppDateTime::IsPast(saved->AddSeconds(MST_CONFIG::RECEPTION_TOKEN_EXPIRE()))) {
            // The record is gone before the player sees the message, so the single button that
            // follows only has to go home.
            QuestRunCalls::ResetQuestBreakData();
            return Offer::EXPIRED;
        }
    }
    // A record the board could not restore is dropped now rather than
    // offered and failed later.
    QuestContext probe;
    // The probe context is thrown away; only whether the restore succeeds matters here. The quest
    // page later gets the stored record, not this context.
    if (!probe.RestoreQuestContext(StoredRecord(), nullptr, nullptr, nullptr, nullptr)) {
        QuestRunCalls::ResetQuestBreakData();
        return Offer::BROKEN;
    }
    return Offer::RESUME;
}

void QuestRestoreFlow::OnAccessCheckApi() {
    AppDataPtr record = StoredRecord();
    AppDataPtr quest = record && record->isMap() ? record->Item("quest_data") : nullptr;
    // A record without readable quest data gives -1. The request is sent all the same, and the
    // answer decides how to go on.
    const int32_t questId = quest && quest->isMap() ? quest->GetInt("quest_id", -1) : -1;
    AppValue params = AppValue::NewMap();
    params.map()->set("quest_id", AppValue(questId));
    // Both callbacks hold the flow, so it survives until the server answers even when the modal
    // has closed. This needs a flow owned by a shared pointer, as shared_from_this throws
    // otherwise.
    host_.SendCheck(
        QuestRunCalls::Request{"quest/start/check", std::move(params)},
        [self = shared_from_this()](const AppDataPtr& answer) { self->OnSuccessCheck(answer); },
        [self = shared_from_this()](int32_t status) { self->OnStatusErrorCheck(status); });
}

// Accepts the answer with or without an "action" wrapper, and "restart" either directly in it or
// inside "result". For {"action": {"result": {"restart": 1}}} the direct lookup gives 0, the one
// in "result" gives 1, and the run restarts.
void QuestRestoreFlow::OnSuccessCheck(const AppDataPtr& answer) {
    AppDataPtr action = answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : answer;
    AppDataPtr result = action && action->isMap() && action->ContainsKey("result") ? action->Item("result") : nullptr;
    int32_t restart = action && action->isMap() ? action->GetInt("restart", 0) : 0;
    // The nested value is consulted only when the direct one is not 1. Anything but 1 in the end,
    // including a missing value, counts as a run that is gone.
    if (restart != 1 && result && result->isMap()) restart = result->GetInt("restart", 0);
    if (restart == 1) {
        Restart();
        return;
    }
    // The record is dropped when the message is closed, not when the answer arrives.
    host_.ShowOneButton(TITLE, GONE_MESSAGE, [self = shared_from_this()] {
        QuestRunCalls::ResetQuestBreakData();
        self->MoveHome();
    });
}

void QuestRestoreFlow::OnStatusErrorCheck(int32_t status) {
    // The record stays, so the next opener offers the run again; the
    // player learns why nothing happened and is not left on this screen.
    AppDebug::LogWarning("[QuestRestoreConfirm] quest/start/check answered status " + std::to_string(status),
                         AppDebug::LogType::Develop);
    host_.ShowOneButton(TITLE, CHECK_FAILED_MESSAGE, [self = shared_from_this()] { self->MoveHome(); });
}

// Hands over the record as it is stored now, after the server's answer, not the one read for the
// request.
void QuestRestoreFlow::Restart() { host_.GoQuestPage(StoredRecord()); }

// Cancelling the second question opens a fresh resume question. In the scene that means a new
// modal with a new flow, so Prepare checks the age again and a run that expired in the meantime is
// no longer offered.
void QuestRestoreFlow::ShowDeleteConfirm() {
    host_.ShowDeleteConfirm([self = shared_from_this()] { self->CancelRestore(); },
                            [self = shared_from_this()] { self->host_.ShowRestoreConfirm(); });
}

AppDataPtr QuestRestoreFlow::InterruptedBattleParams() {
    BattleBreakDataManager battle(GAME_BREAK_TYPE::QUEST);
    // A battle still at PREPARE or an earlier step has not started, so there are no statistics to
    // send.
    if (!battle.isRestore() || battle.restoreStep() <= BREAK_STEP::PREPARE) return nullptr;
    AppDataPtr record = battle.Load();
    // The battle log is kept as JSON text inside the record, which is why it needs a parse of its
    // own.
    const std::optional<std::string> text =
        record && record->isMap() ? record->GetString("simulation") : std::optional<std::string>();
    if (!text || text->empty()) return nullptr;
    AppDataPtr simulation;
    try {
        simulation = TreeData::New(AppJson::Parse(*text));
    } catch (const JsonParseError& e) {
        AppDebug::LogWarning(std::string("[QuestRestoreConfirm] the stored battle log is no JSON (") + e.what() + ")",
                             AppDebug::LogType::Develop);
        // An unreadable log does not stop the retire: the null result only means that it is sent
        // without battle statistics.
        return nullptr;
    }
    BattleCommandRunner runner(simulation);
    // The runner may end up without a log even though the text parsed; that too counts as no
    // statistics.
    if (!runner.battleLog()) return nullptr;
    return AppDataPtr(TreeData::New(runner.battleLog()->GetRequestParameters()));
}

// The statistics are collected before the retire is sent, since they travel with it; going home
// waits for its completion.
void QuestRestoreFlow::CancelRestore() {
    OnAccessRetireApi([self = shared_from_this()] { self->MoveHome(); }, InterruptedBattleParams());
}

void QuestRestoreFlow::OnAccessRetireApi(std::function<void()> complete, AppDataPtr battleParams) {
    auto run = std::make_shared<QuestContext>();
    if (!run->RestoreQuestContext(StoredRecord(), nullptr, nullptr, nullptr, nullptr)) {
        // Nothing the server could be told about: the record goes.
        QuestRunCalls::ResetQuestBreakData();
        // The completion still runs, so the player reaches the home page although nothing was
        // sent.
        if (complete) complete();
        return;
    }
    // Has to be set before QuestBreakDelete below, which does the sending. A null value selects
    // the scene's request queue.
    run->continueUi = host_.retireUi();
    // The run lives until its retire has been answered.
    run->QuestBreakDelete(
        [run, complete] {
            QuestRunCalls::ResetQuestBreakData();
            if (complete) complete();
        },
        std::move(battleParams));
}

// ---- the modal ----

QuestRestoreFlow::IHost& QuestRestoreConfirmModalController::host() {
    // Static because the flow keeps only a reference to its host and can outlive this controller.
    // A replacement in restoreHost must likewise live as long as any flow that uses it.
    static SceneRestoreHost scene;
    return restoreHost != nullptr ? *restoreHost : scene;
}

void QuestRestoreConfirmModalController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestRestoreConfirmModalController>("QuestRestoreConfirmModalController");
    // Registers the builder only once; a template already present under this path is kept.
    if (!templates.Contains(QuestRestoreConfirmModalDisplayOption::kPrefabPath))
        templates.Register(QuestRestoreConfirmModalDisplayOption::kPrefabPath, BuildModal);
}

// Judges the record and fills the option with texts and actions before the base class's step runs.
// With nothing stored there is no question to ask, so the modal finishes its normal appearing step
// and then hides itself.
void QuestRestoreConfirmModalController::ViewActionWillAppear() {
    std::shared_ptr<ModalDisplayOption> option = modalDispOpt();
    // Made with make_shared because the flow's methods call shared_from_this.
    auto flow = std::make_shared<QuestRestoreFlow>(host());
    const QuestRestoreFlow::Offer offer = flow->Prepare();
    if (offer == QuestRestoreFlow::Offer::NONE || !option) {
        ModalController::ViewActionWillAppear();
        HideModal();
        return;
    }
    // Wraps a flow step as a button action. The captured shared pointer makes the option an owner
    // of the flow, which is otherwise held only by this function's local.
    auto button = [flow](std::string label, DEFINE_APP::SE_ID se, std::function<void(QuestRestoreFlow&)> act) {
        return std::make_shared<ModalBtnOption>(
            std::move(label), se, [flow, act](const std::shared_ptr<ModalDisplayOption>&) { act(*flow); }, true);
    };
    // Only a run that can be resumed gets two buttons. EXPIRED and BROKEN leave no choice and show
    // the single one.
    const bool two = offer == QuestRestoreFlow::Offer::RESUME;
    if (SceneObject* o = objOneButton.Get()) o->SetActive(!two);
    if (SceneObject* o = objTwoButton.Get()) o->SetActive(two);
    option->SetValue(kTitleKey, std::string(QuestRestoreFlow::TITLE));
    if (two) {
        option->SetValue(kMessageKey, std::string(QuestRestoreFlow::MESSAGE));
        (*option->action)[BTN_TYPE::DONE] = button(QuestRestoreFlow::RESTART, DEFINE_APP::SE_ID::DONE,
                                                   [](QuestRestoreFlow& f) { f.OnAccessCheckApi(); });
        (*option->action)[BTN_TYPE::CANCEL] = button(QuestRestoreFlow::CANCEL, DEFINE_APP::SE_ID::CANCEL,
                                                     [](QuestRestoreFlow& f) { f.ShowDeleteConfirm(); });
    } else {
        // Prepare has already dropped the record in both of these cases, so the only action is
        // going home. It is stored under CANCEL because the builder listed the centred button
        // under that type.
        option->SetValue(kMessageKey,
                         std::string(offer == QuestRestoreFlow::Offer::EXPIRED ? QuestRestoreFlow::TIMEOUT_MESSAGE
                                                                               : QuestRestoreFlow::BROKEN_MESSAGE));
        (*option->action)[BTN_TYPE::CANCEL] =
            button("", DEFINE_APP::SE_ID::CANCEL, [](QuestRestoreFlow& f) { f.MoveHome(); });
    }
    // The veil does nothing: the player answers with a button.
    (*option->action)[BTN_TYPE::CURTAIN] = std::make_shared<ModalBtnOption>(
        "", DEFINE_APP::SE_ID::NONE, [](const std::shared_ptr<ModalDisplayOption>&) {}, false);
    ModalController::ViewActionWillAppear();
}

// ---- the shell's entry ----

QuestResumeConfirmation& QuestResumeConfirmation::Instance() {
    static QuestResumeConfirmation instance;
    return instance;
}

// Each call makes a new option, so the question is judged afresh every time. Without a scene
// manager nothing is shown and the stored record is not touched.
void QuestResumeConfirmation::Show() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(QuestRestoreConfirmModalDisplayOption::Make());
}
