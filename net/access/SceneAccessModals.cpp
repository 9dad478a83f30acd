/*
 * Turns the request layer's dialog descriptions into system modals on the scene's stack and passes
 * application-wide steps on to the root object. Show picks the option type by template path, fills
 * it with the description's texts and buttons, files it under a new id and hands it to the scene;
 * Hide takes that id and closes the controller the option then holds. The retry view lets its
 * countdown logic work out the state and copies that to the widgets. Register makes the two
 * builders known under the paths these dialogs ask for.
 */
#include "net/access/SceneAccessModals.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneDisplayOption.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/options/ShellOptions.h"
#include "net/download/DownloadViews.h"
#include "net/download/FileSizeModal.h"

namespace {

// The action is copied into the lambda, so the button does not depend on b still existing when it
// is pressed.
std::shared_ptr<ModalBtnOption> ButtonOf(const AccessModalButton& b) {
    auto action = b.action;
    return std::make_shared<ModalBtnOption>(
        b.label, b.isDoneSound ? DEFINE_APP::SE_ID::DONE : DEFINE_APP::SE_ID::CANCEL,
        [action](const std::shared_ptr<ModalDisplayOption>&) {
            // A button without an action is allowed; calling an empty std::function would throw.
            if (action) action();
        },
        false);
}

}  // namespace

// ---------------------------------------------------------------- options

void AccessModalOption::Fill(ModalDisplayOption& option, const AccessModalSpec& request) {
    option.modalType = MODAL_TYPE::SYSTEM;
    option.SetValue(ModalController::kTitleKey, request.title.value_or(""));
    option.SetValue(ModalController::kMessageKey, request.message);
    // A button the description leaves out gets no entry in the action map. With just cancel set,
    // as in the version dialog, DONE and CURTAIN stay out.
    auto put = [&](BTN_TYPE type, const std::optional<AccessModalButton>& b) {
        if (!b) return;
        auto button = ButtonOf(*b);
        (*option.action)[type] = button;
    };
    put(BTN_TYPE::DONE, request.done);
    put(BTN_TYPE::CANCEL, request.cancel);
    put(BTN_TYPE::CURTAIN, request.curtain);
}

std::shared_ptr<AccessModalOption> AccessModalOption::Make(const AccessModalSpec& request) {
    // Plain new, because make_shared cannot reach the protected constructor.
    std::shared_ptr<AccessModalOption> o(new AccessModalOption(request.templatePath));
    o->request = request;
    // Keep this order: Fill writes through option.action, which must point to a map by then.
    o->Setup(nullptr, nullptr);
    Fill(*o, request);
    return o;
}

// ---------------------------------------------------------------- retry view

void AccessErrorRetryCancelModalView::ViewActionInstantiate() {
    // The logic's text overwrites the message Fill stored, and does so before the base class step
    // runs. A description without a retry option keeps its own message.
    if (auto option = GetOption<AccessModalOption>(); option && option->request.retryOption) {
        logic.ViewActionInstantiate(*option->request.retryOption);
        option->SetValue(kMessageKey, logic.messageText);
    }
    CommonModalController::ViewActionInstantiate();
    Reflect();
}

void AccessErrorRetryCancelModalView::ViewActionWillAppear() {
    auto option = GetOption<AccessModalOption>();
    // Both the retry option and a timer are needed to start the countdown. Without them started_
    // stays false and OnUpdate leaves the widgets alone.
    if (option && option->request.retryOption && NetServices::Get().timer) {
        logic.ViewActionWillAppear(*option->request.retryOption, *NetServices::Get().timer);
        started_ = true;
    }
    CommonModalController::ViewActionWillAppear();
    Reflect();
}

void AccessErrorRetryCancelModalView::OnUpdate() {
    CommonModalController::OnUpdate();
    if (started_) Reflect();
}

void AccessErrorRetryCancelModalView::OnDestroyed() {
    logic.OnDestroyed();
    CommonModalController::OnDestroyed();
}

// Copies one way, from the logic to the widgets. The two text parts are skipped when their handles
// give null, so a template without them still works.
void AccessErrorRetryCancelModalView::Reflect() {
    SetEnableButton(BTN_TYPE::DONE, logic.btnRetryInteractable);
    if (ModalLabel* countDown = txtCountDown.Get()) {
        countDown->SetText(logic.txtCountDown);
        countDown->object()->SetActive(logic.txtCountDownActive);
    }
    if (SceneObject* retryText = objRetryText.Get()) retryText->SetActive(logic.objRetryTextActive);
}

// ---------------------------------------------------------------- presenter

int32_t SceneAccessModals::Show(const AccessModalSpec& request) {
    // Ids begin at 1, so the 0 in a ModalHandle that has not been filled yet matches no dialog.
    const int32_t id = nextId_++;
    std::shared_ptr<ModalDisplayOption> option;
    // The size question has an option type of its own, made with the cancel action or an empty
    // function. Fill then gives it the same texts and buttons as the other dialogs.
    if (request.templatePath == FileSizeModalText::TEMPLATE) {
        auto sized = FileSizeModalOption::Make(request.cancel ? request.cancel->action : std::function<void()>{});
        AccessModalOption::Fill(*sized, request);
        option = sized;
    } else {
        option = AccessModalOption::Make(request);
    }
    // Filed before the scene is looked up, so the returned id is known to Hide on both paths. The
    // entry stays until Hide is called with it.
    open_[id] = option;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        AppDebug::LogError("no scene root: the dialog \"" + request.title.value_or("") + "\" cannot be shown",
                           AppDebug::LogType::Develop);
        return id;
    }
    scene->ShowModal(option);
    return id;
}

void SceneAccessModals::Hide(int32_t id) {
    auto it = open_.find(id);
    // An unknown or already hidden id does nothing, so a second Hide is harmless.
    if (it == open_.end()) return;
    // This copy keeps the option alive once the map lets go of it. As the entry is erased before
    // HideModal runs, a nested Hide with the same id returns early.
    std::shared_ptr<ModalDisplayOption> option = it->second;
    open_.erase(it);
    if (ModalController* ctrl = option->modalCtrl.Get()) ctrl->HideModal();
}

// ---------------------------------------------------------------- root object

void RootAppControl::Reboot() {
    if (AppMonoManager* app = AppMgrs::app()) {
        app->Reboot();
        return;
    }
    AppDebug::LogError("no root object: the reboot to the title is dropped", AppDebug::LogType::Develop);
}

void RootAppControl::OpenURL(const std::string& url) { AppMonoManager::OpenExternalUrl(url); }

// The main scene is loaded afresh with the maintenance page first, so
// nothing of the page that met the maintenance stays behind it.
void RootAppControl::LoadMaintenancePage(const std::string& message) {
    if (AppMonoManager* app = AppMgrs::app()) {
        app->LoadLevel(
            std::make_shared<MainSceneDisplayOption>(std::make_shared<MaintenancePageDisplayOption>(message)), true);
        return;
    }
    AppDebug::LogError("no root object: the maintenance page cannot open", AppDebug::LogType::Develop);
}

void RootAppControl::MemoryGCCollect() {
    if (AppMonoManager* app = AppMgrs::app()) app->MemoryGCCollect();
}

// ---------------------------------------------------------------- templates

namespace {

SceneObject* BuildRetryModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("AccessErrorRetryCancelModal", parent);
    auto* view = root->AddComponent<AccessErrorRetryCancelModalView>();
    SceneObject* window = DrawnModal::Fill(*view, root, true);
    view->txtCountDown =
        DrawnParts::Label("TxtCountDown", window, 170, -120, 280, 34, 22, Color(0.86f, 0.36f, 0.30f, 1));
    // Takes the same place as the countdown label, at 170, -120, so the two are meant to take
    // turns; Reflect switches them by the logic's two flags.
    SceneObject* retryText = SceneObject::CreateRect("ObjRetryText", window);
    DrawnParts::Label("Text", retryText, 170, -120, 280, 34, 22, Color(0.15f, 0.15f, 0.18f, 1))
        ->SetText("リトライできます");
    // The handle points to the parent of the label, so switching it off hides the text below it
    // too.
    view->objRetryText = retryText;
    return root;
}

SceneObject* BuildFileSizeModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("FileSizeModal", parent);
    auto* view = root->AddComponent<FileSizeModalController>();
    SceneObject* window = DrawnModal::Fill(*view, root, true);
    SceneObject* box = DrawnParts::Panel("Toggle", window, -300, -105, 36, 36, Color(1, 1, 1, 1));
    // The mark is a child of the box. The box becomes the toggle's target graphic, and the mark
    // the graphic that shows the on state.
    SceneObject* mark = DrawnParts::Panel("Checkmark", box, 0, 0, 24, 24, Color(0.27f, 0.33f, 0.52f, 1));
    auto* toggle = box->AddComponent<Toggle>();
    toggle->SetTargetGraphic(box->GetComponent<Image>());
    toggle->SetGraphic(mark->GetComponent<Image>());
    view->toggle = toggle;
    view->txtIgnoreOptionMessage = DrawnParts::Label("TxtIgnoreOptionMessage", window, 40, -105, 620, 60, 20,
                                                     Color(0.15f, 0.15f, 0.18f, 1), TextAnchor::MiddleLeft);
    return root;
}

}  // namespace

void AccessModalTemplates::Register(TemplateRegistry& templates) {
    // A template already registered under the path is kept, which also makes repeated calls
    // harmless.
    if (!templates.Contains(AccessErrorRetryCancelModalDisplayOption::PATH))
        templates.Register(AccessErrorRetryCancelModalDisplayOption::PATH, BuildRetryModal);
    if (!templates.Contains(FileSizeModalText::TEMPLATE))
        templates.Register(FileSizeModalText::TEMPLATE, BuildFileSizeModal);
}
