/*
 * Builds the cache-clear dialog from code and runs its two clears. The builder is registered under
 * TEMPLATE, ViewActionInstantiate wires the two clear buttons of the built dialog, and a press
 * goes through Confirm before the matching clear method runs. Both clears act on the object that
 * Host() returns and end with a file manager reset and a reboot, even when something could not be
 * deleted.
 */
#include "net/download/CacheClearModal.h"

#include <filesystem>
#include <vector>

#include "base/AppDebug.h"
#include "data/security/UtilFile.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/AppMgrs.h"
#include "frame/root/FrameHosts.h"
#include "frame/modal/ModalMonoManager.h"

namespace {

SceneObject* Child(const char* name, SceneObject* parent) { return SceneObject::CreateRect(name, parent); }

// The curtain and the close button go into BtnCompTable and get no action in this class. The two
// clear buttons sit in their own fields, which ViewActionInstantiate reads to attach the actions.
SceneObject* BuildCacheClearModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CacheClearModal", parent);
    auto* ctrl = root->AddComponent<CacheClearModalController>();
    ctrl->animatorModal = root->AddComponent<ModalAnimator>();
    SceneObject* curtain = Child("Curtain", root);
    SceneObject* window = Child("Window", root);
    ctrl->txtTitle = Child("TxtTitle", window)->AddComponent<ModalLabel>();
    ctrl->txtMessage = Child("TxtMessage", window)->AddComponent<ModalLabel>();
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain->AddComponent<ModalButton>()};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {Child("BtnClose", window)->AddComponent<ModalButton>()};
    ctrl->btnClearResource = Child("BtnClearResource", window)->AddComponent<ModalButton>();
    ctrl->btnClearLocalData = Child("BtnClearLocalData", window)->AddComponent<ModalButton>();
    return root;
}

}  // namespace

// Without a current engine this returns silently and the template stays unregistered, so call it
// once the engine exists. The Contains check turns a repeated call on the same engine into a
// no-op.
void CacheClearModalController::RegisterTemplate() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    if (!engine->templates().Contains(TEMPLATE)) engine->templates().Register(TEMPLATE, BuildCacheClearModal);
}

// A host set in the field wins. The fallback is a function-local static shared by all controllers,
// so a reference to it outlives the dialog.
ICacheClearHost& CacheClearModalController::Host() {
    static FrameCacheClearHost frameHost;
    return host != nullptr ? *host : frameHost;
}

void CacheClearModalController::ViewActionInstantiate() {
    // The button callbacks capture a handle instead of this, so a press that arrives after the
    // controller is gone finds null and does nothing.
    Handle<CacheClearModalController> self(this);
    if (ModalButton* b = btnClearResource.Get())
        b->BtnInit(std::make_shared<BtnOption>("リソースクリア", DEFINE_APP::SE_ID::DONE, [self] {
            if (CacheClearModalController* c = self.Get()) c->OnClearResource();
        }));
    if (ModalButton* b = btnClearLocalData.Get())
        b->BtnInit(std::make_shared<BtnOption>("キャッシュクリア", DEFINE_APP::SE_ID::DONE, [self] {
            if (CacheClearModalController* c = self.Get()) c->OnClearLocalData();
        }));
    ModalController::ViewActionInstantiate();
}

// Takes the clear as a member pointer so that both buttons share one confirmation path. The action
// runs from onYes alone; closing the question leaves all data in place.
void CacheClearModalController::Confirm(
    std::string_view title, std::string_view message,
    void (CacheClearModalController::*action)(const std::shared_ptr<ModalDisplayOption>&)) {
    Handle<CacheClearModalController> self(this);
    auto onYes = [self, action](const std::shared_ptr<ModalDisplayOption>& option) {
        if (CacheClearModalController* c = self.Get()) (c->*action)(option);
    };
    if (confirm) {
        confirm(std::string(title), std::string(message), onYes);
        return;
    }
    // With neither a replacement nor a modal manager, the request is logged and dropped: nothing
    // is deleted without a confirmation.
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals == nullptr) {
        AppDebug::LogError("CacheClearModal: no modal manager for the confirmation", AppDebug::LogType::Develop);
        return;
    }
    auto yes = std::make_shared<ModalBtnOption>("はい", DEFINE_APP::SE_ID::DONE, onYes, true);
    auto no = std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    modals->ShowTwoBtnModal(std::string(title), std::string(message), yes, no);
}

void CacheClearModalController::OnClearResource() {
    Confirm(RESOURCE_TITLE, RESOURCE_MESSAGE, &CacheClearModalController::ClearResource);
}

void CacheClearModalController::OnClearLocalData() {
    Confirm(LOCAL_DATA_TITLE, LOCAL_DATA_MESSAGE, &CacheClearModalController::ClearLocalData);
}

void CacheClearModalController::ClearResource(const std::shared_ptr<ModalDisplayOption>&) {
    // The host is fetched before the dialog is hidden, and every later step goes through this
    // local reference, not through the dialog's fields.
    ICacheClearHost& h = Host();
    HideModal();
    h.ResetAppCache();
    try {
        // Here the folder list names what to keep; ClearLocalData uses the same list as what to
        // delete. A folder added to the list therefore changes both clears.
        UtilFile::DirDelete(h.TemporaryRoot(), h.DeleteLocalDataFolders());
    } catch (const std::filesystem::filesystem_error& e) {
        // What could not be deleted is downloaded again anyway once its MD5
        // no longer matches; the clear goes on to the reboot.
        AppDebug::LogError(std::string("resource clear: ") + e.what(), AppDebug::LogType::File);
    }
    h.ResetFileManager();
    h.RebootSplash();
}

void CacheClearModalController::ClearLocalData(const std::shared_ptr<ModalDisplayOption>&) {
    ICacheClearHost& h = Host();
    HideModal();
    h.ResetAppCache();
    const std::filesystem::path root(h.TemporaryRoot());
    for (const std::string& name : h.DeleteLocalDataFolders()) {
        const std::filesystem::path dir = root / name;
        // The error_code overload keeps exists from throwing. A path that cannot be examined
        // yields false and is skipped like a missing one.
        std::error_code ec;
        if (!std::filesystem::exists(dir, ec)) continue;
        h.DirDelete(dir.string());  // logs its own failure; the next folder follows
    }
    h.ResetFileManager();
    h.RebootSplash();
}
