/*
 * Keeps the stack of open modals and takes each one through loading, preparation, download,
 * appearance and removal. ShowModal pushes a modal as soon as its prefab is loaded, and HideModal
 * takes it off when the view's destroy callback comes, with the two wrap objects refreshed after
 * both. The one- and two-button helpers build a message option and pass it to the scene root.
 * ModalHandler works through a list of its own, one modal per call.
 */
#include "frame/modal/ModalMonoManager.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/CoroutineChecker.h"
#include "frame/core/SceneMonoManager.h"

// The last pushed modal is the top one. Dead handles are skipped but stay in the list, and
// isDestroyed is not tested here, so BackModal tests it.
ModalController* ModalMonoManager::topModal() const {
    for (auto it = currentModalCtrl_.rbegin(); it != currentModalCtrl_.rend(); ++it)
        if (ModalController* c = it->Peek()) return c;
    return nullptr;
}

bool ModalMonoManager::Contains(ModalController* ctrl) const {
    return std::any_of(currentModalCtrl_.begin(), currentModalCtrl_.end(),
                       [ctrl](const Handle<ModalController>& h) { return h.Peek() == ctrl; });
}

void ModalMonoManager::Remove(ModalController* ctrl) {
    auto it = std::find_if(currentModalCtrl_.begin(), currentModalCtrl_.end(),
                           [ctrl](const Handle<ModalController>& h) { return h.Peek() == ctrl; });
    if (it != currentModalCtrl_.end()) currentModalCtrl_.erase(it);
}

// The option is taken by value: a coroutine keeps its parameters in its frame, while a reference
// could dangle after the first co_await.
Routine ModalMonoManager::ShowModal(std::shared_ptr<ModalDisplayOption> modalDispOpt) {
    if (!modalDispOpt) co_return;
    SceneObject* parent = nullptr;
    // The type chooses the parent only. All three kinds share one stack, so the back key goes to
    // the latest modal whatever its layer.
    switch (modalDispOpt->modalType) {
        case ModalType::NORMAL: parent = trModal.Get(); break;
        case ModalType::MENU: parent = trMenuModal.Get(); break;
        case ModalType::SYSTEM: parent = trSysModal.Get(); break;
    }
    ModalController* loaded = nullptr;
    try {
        loaded = PrefabBehaviour::Load<ModalController>(modalDispOpt, parent, true, "");
    } catch (const AppException& e) {
        // FE12201 is queued for the error dialog; nothing is pushed.
        AppDebug::LogError(std::string(e.what()), AppDebug::LogType::Develop);
        co_return;
    }
    if (loaded == nullptr) {
        AppDebug::LogError(std::string("error"), AppDebug::LogType::Todo);
        co_return;
    }
    // The modal may be destroyed during any of the waits below, so from here on it is reached
    // through the handle and not through loaded.
    Handle<ModalController> ctrl(loaded);
    // Pushed before it is prepared, so BackModal already swallows the back key while the modal is
    // still loading.
    currentModalCtrl_.push_back(ctrl);
    CheckModalWrap();

    // The three steps share this checker and run one after another, each wait ending when isDoing
    // turns false. The lambdas may capture by reference because the coroutine's locals live on in
    // its frame while it waits.
    auto checker = std::make_shared<CoroutineChecker>();
    auto doing = [&checker] { return checker->isDoing; };
    StartRoutine(PrepPrefab(ctrl, checker));
    co_await WaitWhile(doing);
    StartRoutine(InstantiatePrefab(ctrl, checker));
    co_await WaitWhile(doing);

    // The option's assets and the modal's own preload are both requested before the wait, so that
    // it covers them. Background downloads hold the modal back too; without a preDownload the wait
    // ends at once.
    std::shared_ptr<IPreDownload> preDownload = modalDispOpt->preDownload();
    if (preDownload && modalDispOpt->hasNeedAssets()) preDownload->AddUnityAsset(modalDispOpt->needAssets());
    if (ModalController* c = ctrl.Get()) c->ResourcePreLoad();
    auto downloading = [&preDownload] {
        return preDownload && (preDownload->isDoing() || preDownload->isBackgroundDoing());
    };
    co_await WaitWhile(downloading);

    StartRoutine(AppearPrefab(ctrl, checker));
    co_await WaitWhile(doing);
}

void ModalMonoManager::HideModal(ModalController* modalCtrl, std::function<void()> cb) {
    if (modalCtrl == nullptr) {
        if (cb) cb();
        return;
    }
    // The callback may come after the manager itself is gone, so it holds a handle instead of
    // this. Until it comes, the modal stays in the stack and still counts for the back key and the
    // wraps.
    Handle<ModalMonoManager> self(this);
    modalCtrl->ViewWillDestroy([self, cb](PrefabBehaviour* view) {
        ModalMonoManager* mgr = self.Get();
        if (mgr == nullptr) return;
        auto* ctrl = static_cast<ModalController*>(view);
        if (!mgr->Contains(ctrl)) return;  // already gone: the callback is dropped
        // Removal comes before cb, which must find the stack without this modal: HideModalAll
        // looks for the next top from there and would otherwise get the same one again.
        mgr->Remove(ctrl);
        mgr->CheckModalWrap();
        if (cb) cb();
    });
}

// Closes from the top down, each close starting the next: with A, B and C open, C goes first, then
// B, then A, and cb runs last. A modal opened in between is closed as well. With none alive,
// leftover dead handles are cleared and cb runs at once.
void ModalMonoManager::HideModalAll(std::function<void()> cb) {
    ModalController* top = topModal();
    if (top == nullptr) {
        currentModalCtrl_.clear();
        if (cb) cb();
        return;
    }
    Handle<ModalMonoManager> self(this);
    HideModal(top, [self, cb] {
        if (ModalMonoManager* mgr = self.Get()) mgr->HideModalAll(cb);
    });
}

// The result tells whether the modal layer took the key, not whether a modal acted on it: it is
// false only for an empty stack.
bool ModalMonoManager::BackModal() {
    if (currentModalCtrl_.empty()) return false;
    if (processCount > 0) return true;
    ModalController* top = topModal();
    // A key pressed while the top modal opens or closes is swallowed.
    if (top != nullptr && !top->isDestroyed() && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation())
        top->OnBack();
    return true;
}

// The two wraps are decided differently: the normal one by the options of the stacked modals, the
// system one by the live children of its layer. A MENU modal switches on neither, so one MENU and
// one SYSTEM modal show just the system wrap.
void ModalMonoManager::CheckModalWrap() {
    bool anyNormal =
        std::any_of(currentModalCtrl_.begin(), currentModalCtrl_.end(), [](const Handle<ModalController>& h) {
            ModalController* c = h.Peek();
            if (c == nullptr) return false;
            auto option = c->modalDispOpt();
            return option != nullptr && option->modalType == ModalType::NORMAL;
        });
    if (SceneObject* wrap = wrapNormalModal.Get()) wrap->SetActive(anyNormal);
    bool anySystem = false;
    if (SceneObject* sys = trSysModal.Get()) {
        // A modal destroyed this frame is still among the children until the
        // end of the frame; it no longer counts.
        for (SceneObject* child : sys->children())
            if (!child->isDestroyed()) anySystem = true;
    }
    if (SceneObject* wrap = wrapSystemModal.Get()) wrap->SetActive(anySystem);
}

std::shared_ptr<ModalDisplayOption> ModalMonoManager::BuildMessageOption(
    const std::string& prefab, const std::string& title, const std::string& message, ModalType modalType,
    std::shared_ptr<ModalBtnOption> cancel, std::shared_ptr<ModalBtnOption> done,
    std::shared_ptr<ModalBtnOption> curtain) {
    auto option = std::make_shared<ModalOptionMap>();
    (*option)["title"] = title;
    (*option)["message"] = message;
    auto action = std::make_shared<ModalBtnMap>();
    if (cancel) (*action)[BTN_TYPE::CANCEL] = cancel;
    if (done) (*action)[BTN_TYPE::DONE] = done;
    // A button left out here gets its default from Make, and the default curtain closes the modal.
    // A curtain meant to do something else therefore needs a button of its own, not null.
    if (curtain) (*action)[BTN_TYPE::CURTAIN] = curtain;
    return ModalDisplayOption::Make(prefab, option, action, modalType);
}

namespace {
using ModalAction = ModalBtnOption::ModalAction;

// Fits a plain callback to the modal action's signature; the option passed in is ignored.
ModalAction RunAfter(std::function<void()> callback) {
    return [callback](const std::shared_ptr<ModalDisplayOption>&) {
        if (callback) callback();
    };
}

std::shared_ptr<ModalBtnOption> Curtain(bool isEnableCurtainCancel, const std::shared_ptr<ModalBtnOption>& cancel,
                                        bool autoHide) {
    // The same object then serves both types, so a tap on the curtain has the sound and action of
    // CANCEL. A null cancel stays null, and Make fills in both defaults.
    if (isEnableCurtainCancel) return cancel;
    return std::make_shared<ModalBtnOption>("なし", DEFINE_APP::SE_ID::NONE, ModalAction{}, autoHide);
}

void Show(const std::shared_ptr<ModalDisplayOption>& option) {
    // Without a scene root the request is dropped, and none of its callbacks run.
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}
}  // namespace

void ModalMonoManager::ShowOneBtnModal(const std::string& title, const std::string& message,
                                       std::function<void()> callback, ModalType modalType,
                                       bool isEnableCurtainCancel) {
    // The single button is the CANCEL one, so the device back key, which presses CANCEL by
    // default, runs the callback too.
    auto cancel =
        std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL, RunAfter(std::move(callback)), true);
    Show(BuildMessageOption(kOneBtnModal, title, message, modalType, cancel, nullptr,
                            Curtain(isEnableCurtainCancel, cancel, true)));
}

void ModalMonoManager::ShowOneBtnModal(const std::string& title, const std::string& message,
                                       std::shared_ptr<ModalBtnOption> btnOption, ModalType modalType,
                                       bool isEnableCurtainCancel) {
    Show(BuildMessageOption(kOneBtnModal, title, message, modalType, btnOption, nullptr,
                            Curtain(isEnableCurtainCancel, btnOption, true)));
}

void ModalMonoManager::ShowTwoBtnModal(const std::string& title, const std::string& message,
                                       std::function<void()> doneCallback, std::function<void()> cancelCallback,
                                       ModalType modalType, bool isEnableCurtainCancel) {
    auto done =
        std::make_shared<ModalBtnOption>("決定", DEFINE_APP::SE_ID::DONE, RunAfter(std::move(doneCallback)), true);
    auto cancel = std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL,
                                                   RunAfter(std::move(cancelCallback)), true);
    // With false, a curtain that is not enabled has neither auto-hide nor an action, so a tap
    // beside the window does nothing and the player must choose a button.
    Show(BuildMessageOption(kTwoBtnModal, title, message, modalType, cancel, done,
                            Curtain(isEnableCurtainCancel, cancel, false)));
}

// The caller's buttons keep their own isAutoHide. One with false runs its action while the modal
// is still open, and the modal stays until something hides it, such as that action through the
// option it receives.
void ModalMonoManager::ShowTwoBtnModal(const std::string& title, const std::string& message,
                                       std::shared_ptr<ModalBtnOption> doneBtnOption,
                                       std::shared_ptr<ModalBtnOption> cancelBtnOption, ModalType modalType,
                                       bool isEnableCurtainCancel) {
    Show(BuildMessageOption(kTwoBtnModal, title, message, modalType, cancelBtnOption, doneBtnOption,
                            Curtain(isEnableCurtainCancel, cancelBtnOption, false)));
}

// Shows one modal per call and does not wait for it to close, so the caller has to call again for
// the next. With two in the list, the first two calls show them in order, and the third and later
// ones run callback.
void ModalHandler::NextModal() {
    if (!modalOptionList.empty()) {
        // Copied before the erase, which destroys the list's own pointer. The entry is used up
        // even when there is no scene to show it.
        std::shared_ptr<ModalDisplayOption> first = modalOptionList.front();
        modalOptionList.erase(modalOptionList.begin());
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(first);
        return;
    }
    if (callback) callback();
}
