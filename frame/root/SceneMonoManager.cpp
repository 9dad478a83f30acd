/*
 * Acts as the scene's switchboard: it starts the scene, turns device keys into page or modal
 * actions, and forwards navigation and modal requests to the managers it refers to. Init publishes
 * the scene and starts the routine that opens the first page; after that OnUpdate polls the keys
 * and the notices. The managers are reached through handles that are looked up again on each call,
 * so a request made while its manager is gone is dropped. The header, footer and sidebar are built
 * when first asked for.
 */
#include "frame/core/SceneMonoManager.h"

#include <vector>

#include <utility>

#include "base/AppDebug.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/clock/GameDateTimeCheck.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/DeviceKeys.h"
#include "frame/core/LocalNotificationManager.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/transition/TransitionComponent.h"

// The cast of a null pointer gives null, so callers need one test for both a manager that is gone
// and one that does not implement the interface.
IPageMonoManager* SceneMonoManager::pageNav() const { return dynamic_cast<IPageMonoManager*>(pageMgr.Get()); }

IAccessMonoManager* SceneMonoManager::accessQueue() const { return dynamic_cast<IAccessMonoManager*>(accessMgr.Get()); }

// A null option keeps the prefabDispOpt already set. The scene is registered with AppMgrs before
// the hook and the start routine, so code run by either can find it there. The file and audio
// slots are used without a null test on this path, so the service table must be filled first.
void SceneMonoManager::Init(std::shared_ptr<SceneDisplayOption> option) {
    if (option) prefabDispOpt = option;
    // The engine keeps no cache of downloaded bundles; the memory hook does
    // what clearing it means here.
    AppMgrs::SetSceneMonoManager(this);
    if (const auto& hook = FrameServices::Get().sceneStart) hook();
    if (Engine* engine = Engine::current()) engine->time().SetTargetFrameRate(60);
    AppDebug::Log("temp root: " + FrameServices::Get().file->tempRoot(), AppDebug::LogType::Develop);
    StartRoutine(StartSceneActionIE());
}

// There is no suspension point before co_return, so once the routine is resumed the whole start
// action runs in one step.
Routine SceneMonoManager::StartSceneActionIE() {
    StartSceneAction();
    co_return;
}

void SceneMonoManager::StartSceneAction() {
    auto option = GetOption<SceneDisplayOption>();
    // A scene without a page option opens no page by itself and waits for a later Next.
    if (option && option->pageDispOpt) Next(option->pageDispOpt, true);
}

// The tests are independent, so keys released in the same frame are all handled, in the order
// home, menu, back.
void SceneMonoManager::OnUpdate() {
    IDeviceKeys& keys = IDeviceKeys::Current();
    if (keys.IsReleased(DeviceKey::Home)) PushHomeKey();
    if (keys.IsReleased(DeviceKey::Menu)) PushMenuKey();
    if (keys.IsReleased(DeviceKey::Back)) PushEscapeKey();
    FrameServices::Get().notices->UpdateCheckNotice();
}

void SceneMonoManager::PushEscapeKey() {
    // An open modal gets the back key first. BackModal returning true means the key is used up;
    // otherwise, or without a modal manager, the page steps back.
    if (ModalMonoManager* modal = modalMgr.Get(); modal != nullptr && modal->BackModal()) return;
    if (IPageMonoManager* page = pageNav()) page->OnBackPanel();
}

void SceneMonoManager::OnApplicationFocusChanged(bool focus) {
    if (focus) LocalNotificationManager::ResetLocalNotification();
}

// Pausing plans the stamina notice and resuming resets the local notifications, so a notice
// planned for the time away does not outlive the return.
void SceneMonoManager::SetNotification(bool pause) {
    if (!pause) {
        LocalNotificationManager::ResetLocalNotification();
        return;
    }
    IAppPlayer& player = *FrameServices::Get().player;
    if (!player.isLogined() || player.isTutorial()) return;
    if (!LocalNotificationManager::isNoticeStamina()) return;
    // Zero or less means there is no recovery left to wait for. With 600 seconds left the notice
    // is set for staminaMaxDate; with 0 nothing is set.
    if (player.staminaLimitSeconds() <= 0) return;
    LocalNotificationManager::SetLocalNotification(
        1, player.staminaMaxDate(), "スタミナが全回復しました。探索に出かけましょう！", "スタミナ全回復",
        "スタミナが全回復しました。探索に出かけましょう！", "スタミナ回復", 1);
}

void SceneMonoManager::Next(std::shared_ptr<PageDisplayOption> page, bool isFade) {
    // The voice stops before the page changes, and it stops even when there is no page manager to
    // take the request.
    FrameServices::Get().audio->StopVoice();
    if (IPageMonoManager* p = pageNav()) p->Next(std::move(page), isFade);
}
void SceneMonoManager::Next(const std::shared_ptr<AppData>& pageParam) {
    if (IPageMonoManager* p = pageNav()) p->Next(pageParam);
}
void SceneMonoManager::Next(DEFINE_APP::PAGE_ID pageId, const std::string& pageParam, DEFINE_APP::PANEL_ID panelId,
                            const std::string& panelParam, bool isFade) {
    if (IPageMonoManager* p = pageNav()) p->Next(pageId, pageParam, panelId, panelParam, isFade);
}
// The fade flag has no effect here, because the page manager's panel move is called without one.
void SceneMonoManager::Next(DEFINE_APP::PANEL_ID panelId, const std::string& panelParam, bool /*isFade*/) {
    if (IPageMonoManager* p = pageNav()) p->Next(panelId, panelParam);
}
void SceneMonoManager::Next(std::shared_ptr<PanelDisplayOption> panel) {
    FrameServices::Get().audio->StopVoice();
    if (IPageMonoManager* p = pageNav()) p->Next(std::move(panel));
}
void SceneMonoManager::Next(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel,
                            bool isFade) {
    if (IPageMonoManager* p = pageNav()) p->Next(std::move(page), std::move(panel), isFade);
}
void SceneMonoManager::NextMulti(std::shared_ptr<PageDisplayOption> page,
                                 std::vector<std::shared_ptr<PanelDisplayOption>> panels, bool isFade) {
    if (IPageMonoManager* p = pageNav()) p->NextMulti(std::move(page), std::move(panels), isFade);
}
// The move is handed over as a callback, and GameDateTimeCheck decides when it runs. The scene may
// be destroyed by then, so the callback holds a handle and does nothing if it no longer resolves.
// The captured shared pointer keeps the panel option alive until then.
void SceneMonoManager::NextCheckDate(std::shared_ptr<PanelDisplayOption> panel) {
    Handle<SceneMonoManager> self(this);
    GameDateTimeCheck::CheckDateTimeAction([self, panel] {
        if (SceneMonoManager* s = self.Get()) s->Next(panel);
    });
}
void SceneMonoManager::NextCheckDate(std::shared_ptr<PageDisplayOption> page, bool isFade) {
    Handle<SceneMonoManager> self(this);
    GameDateTimeCheck::CheckDateTimeAction([self, page, isFade] {
        if (SceneMonoManager* s = self.Get()) s->Next(page, isFade);
    });
}
void SceneMonoManager::BackPanel(DEFINE_APP::PANEL_ID panelId) {
    if (IPageMonoManager* p = pageNav()) p->BackPanel(panelId);
}
void SceneMonoManager::OnBackPanel() {
    if (IPageMonoManager* p = pageNav()) p->OnBackPanel();
}

// Starts the routine and returns without waiting for the modal.
void SceneMonoManager::ShowModal(std::shared_ptr<ModalDisplayOption> option) {
    StartRoutine(ShowModalIE(std::move(option)));
}

// The process count stays raised for as long as the modal manager's show routine runs. The option
// is taken by value, so the coroutine owns it across the wait.
Routine SceneMonoManager::ShowModalIE(std::shared_ptr<ModalDisplayOption> option) {
    ProcessIncrement();
    if (ModalMonoManager* modal = modalMgr.Get()) {
        Routine show = modal->ShowModal(std::move(option));
        co_await std::move(show);
    }
    // Stands outside the test so that the count is balanced even when there was no modal manager.
    ProcessDecrement();
}

namespace {
bool ErrorManagerBusy() {
    AppErrorMonoManager* error = AppMgrs::error();
    return error != nullptr && error->isProcess();
}
}  // namespace

// While the error manager is busy the request is dropped, not queued, and cb is not called. The
// same holds when the modal manager is gone, so a caller must not rely on cb as its only way
// forward.
void SceneMonoManager::HideModal(ModalController* modalCtrl, std::function<void()> cb) {
    if (ErrorManagerBusy()) return;
    if (ModalMonoManager* modal = modalMgr.Get()) modal->HideModal(modalCtrl, std::move(cb));
}

void SceneMonoManager::HideModalAll(std::function<void()> cb) {
    if (ErrorManagerBusy()) return;
    if (ModalMonoManager* modal = modalMgr.Get()) modal->HideModalAll(std::move(cb));
}

// Returns the object made earlier, or builds it and remembers it in made. If that object has been
// destroyed its handle gives null, and the next call builds a new one. The result is null without
// an engine, with an empty prefab name or with a template that is not registered.
SceneObject* SceneMonoManager::CreateFront(const std::string& prefab, Handle<SceneObject>& parent,
                                           Handle<SceneObject>& made) {
    if (SceneObject* existing = made.Get()) return existing;
    Engine* engine = Engine::current();
    if (engine == nullptr || prefab.empty() || !engine->templates().Contains(prefab)) return nullptr;
    made = engine->templates().Instantiate(prefab, parent.Get());
    return made.Get();
}

// Asking for the controller can create the header as a side effect. Null means that the object
// could not be made or that it has no such component.
IHeaderController* SceneMonoManager::headerCtrl() {
    SceneObject* o = CreateFront(headerPrefab, headerParent, header_);
    return o != nullptr ? o->GetComponent<IHeaderController>() : nullptr;
}
IFooterController* SceneMonoManager::footerCtrl() {
    SceneObject* o = CreateFront(footerPrefab, footerParent, footer_);
    return o != nullptr ? o->GetComponent<IFooterController>() : nullptr;
}
ISidebarController* SceneMonoManager::sidebarCtrl() {
    SceneObject* o = CreateFront(sidebarPrefab, sidebarParent, sidebar_);
    return o != nullptr ? o->GetComponent<ISidebarController>() : nullptr;
}

// Shows the front wrapper while something in front needs it: a page transition that is moving or
// OPENED, or an active header, footer or sidebar. With no transition and only the footer active it
// is shown; with none of them active it is hidden. The forced form skips these tests.
void SceneMonoManager::CheckFrontActive(bool isForceActive) {
    SceneObject* front = _wrapFront.Get();
    if (front == nullptr) return;
    if (isForceActive) {
        front->SetActive(true);
        return;
    }
    bool active = false;
    if (TransitionComponent* t = pageTransition.Get())
        active = t->isTween() || t->status() == TransitionComponent::Status::OPENED;
    for (Handle<SceneObject>* h : {&headerObject, &footerObject, &sidebarObject})
        if (SceneObject* o = h->Get(); o != nullptr && o->activeSelf()) active = true;
    front->SetActive(active);
}

void SceneMonoManager::ScreenInit() {
    if (AppMonoManager* app = AppMgrs::app()) app->ScreenInit();
}

namespace {
// A static inside the function is built on first use, so an extender can be registered during
// static initialisation in whatever order the files are initialised.
std::vector<SceneMonoManager::SceneRootExtender>& SceneRootExtenders() {
    static std::vector<SceneMonoManager::SceneRootExtender> list;
    return list;
}
}  // namespace

// Empty extenders are refused here, which lets RunSceneRootExtenders call the entries without
// testing them.
void SceneMonoManager::AddSceneRootExtender(SceneRootExtender extender) {
    if (extender) SceneRootExtenders().push_back(std::move(extender));
}

void SceneMonoManager::ClearSceneRootExtenders() { SceneRootExtenders().clear(); }

// Runs the extenders in the order they were added. The list is shared by all scenes, and an
// extender must not add to it or clear it, since that would invalidate the running loop.
void SceneMonoManager::RunSceneRootExtenders(SceneMonoManager& scene, SceneObject* root) {
    for (const auto& extender : SceneRootExtenders()) extender(scene, root);
}
