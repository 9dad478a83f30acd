/*
 * Makes views from templates and walks them through their lifecycle. A load checks the template,
 * copies it and initialises the view on the copy's root. Each lifecycle entry then stores a
 * callback, sets baseStatus and calls a tutorial or plain action; the matching step end moves the
 * status on and hands control back through the callback. The base actions end their step within
 * the same call, so a callback can run before the entry that stored it returns.
 */
#include "frame/core/PrefabBehaviour.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "base/AppDebug.h"
#include "base/DefineAppError.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/cache/UtilApp.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/ITutorial.h"
#include "frame/core/UtilComponent.h"
#include "frame/nav/DisplayOption.h"

const char* BaseStatusName(BASE_STATUS status) {
    switch (status) {
        case BASE_STATUS::WAIT_PREP: return "WAIT_PREP";
        case BASE_STATUS::PREP: return "PREP";
        case BASE_STATUS::READY: return "READY";
        case BASE_STATUS::INSTANTIATE: return "INSTANTIATE";
        case BASE_STATUS::DID_INSTANTIATE: return "DID_INSTANTIATE";
        case BASE_STATUS::APPEAR: return "APPEAR";
        case BASE_STATUS::DID_APPEAR: return "DID_APPEAR";
        case BASE_STATUS::DISAPPEAR: return "DISAPPEAR";
        case BASE_STATUS::DID_DISAPPEARED: return "DID_DISAPPEARED";
        case BASE_STATUS::ERROR: return "ERROR";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const AppError& PrefabBehaviour::ErrorPrep() { return DEFINE_APP::ERROR::FE31001; }
const AppError& PrefabBehaviour::ErrorAppear() { return DEFINE_APP::ERROR::FE31002; }
const AppError& PrefabBehaviour::ErrorDisappear() { return DEFINE_APP::ERROR::FE31003; }
const AppError& PrefabBehaviour::ErrorNoTemplate() { return DEFINE_APP::ERROR::FE12201; }

void PrefabBehaviour::Initialize(std::shared_ptr<DisplayOption> option, SceneObject* /*parentTr*/,
                                 const std::string& nameSufix, bool isForceActive) {
    displayed = false;
    isReady = false;
    isDestory = false;
    // One flag decides two things: whether the object starts active, and whether ViewDidDisappear
    // switches it off again. A view loaded inactive is therefore not deactivated when it
    // disappears.
    isAutoInActive = isForceActive;
    prefabDispOpt = std::move(option);
    // The link back to this view is made before the hooks at the end run, and also when there is
    // no scene object.
    if (prefabDispOpt) prefabDispOpt->SetBehaviour(this);

    SceneObject* obj = object();
    // Without a scene object the set-up stops here, so neither Initialize() nor ViewDidLoad()
    // runs.
    if (obj == nullptr) return;
    obj->SetActive(isForceActive);
    if (Transform* t = obj->transform()) {
        t->SetLocalPosition(Vector3{0, 0, 0});
        t->SetLocalScale(Vector3{1, 1, 1});
        t->SetLocalRotation(Quaternion{});
    }
    if (RectLayout* rect = obj->rect()) {
        // Fill the anchors the template set.
        rect->SetLocalScale(Vector3{1, 1, 1});
        rect->SetSizeDelta(Vector2{0, 0});
    }
    // A template named Row with the suffix 3 becomes Row_3; an empty suffix adds no underscore.
    if (!nameSufix.empty()) obj->SetName(obj->name() + "_" + nameSufix);
    // The virtual overload without parameters, not a recursion. Subclasses get it before
    // ViewDidLoad, with the option, flags, transform and name already in place.
    Initialize();
    ViewDidLoad();
}

void PrefabBehaviour::StoreCallback(BASE_STATUS status, ViewCallback cb) { callbackDic[status] = std::move(cb); }

bool PrefabBehaviour::UseTutorial() {
    // ITutorial is no base of this class, so the cast looks for it on the concrete view. The
    // question is asked again at each step: if the tutorial ends between two steps, the next one
    // takes the plain action.
    return dynamic_cast<ITutorial*>(this) != nullptr && ITutorialState::IsTutorialRunning();
}

void PrefabBehaviour::ViewPrep(ViewCallback cb) {
    // Callback and status must be in place before the action. The base ViewActionPrep calls
    // ViewPreped at once, which would find no callback and whose READY would be overwritten by a
    // later PREP. The other entries keep the same order.
    StoreCallback(BASE_STATUS::PREP, std::move(cb));
    baseStatus = BASE_STATUS::PREP;
    if (UseTutorial()) dynamic_cast<ITutorial*>(this)->TutorialViewActionPrep();
    else ViewActionPrep();
}

void PrefabBehaviour::ViewWillInstantiate(ViewCallback cb) {
    StoreCallback(BASE_STATUS::INSTANTIATE, std::move(cb));
    baseStatus = BASE_STATUS::INSTANTIATE;
    if (UseTutorial()) dynamic_cast<ITutorial*>(this)->TutorialViewActionInstantiate();
    else ViewActionInstantiate();
}

void PrefabBehaviour::ViewWillAppear(ViewCallback cb) {
    StoreCallback(BASE_STATUS::APPEAR, std::move(cb));
    baseStatus = BASE_STATUS::APPEAR;
    // Activated ahead of the action, so that the action already works on an active object, even
    // for a view loaded inactive.
    if (object() != nullptr) object()->SetActive(true);
    if (UseTutorial()) dynamic_cast<ITutorial*>(this)->TutorialViewActionWillAppear();
    else ViewActionWillAppear();
}

void PrefabBehaviour::ViewWillDisappear(ViewCallback cb) {
    StoreCallback(BASE_STATUS::DISAPPEAR, std::move(cb));
    baseStatus = BASE_STATUS::DISAPPEAR;
    if (UseTutorial()) dynamic_cast<ITutorial*>(this)->TutorialViewActionWillDisappear();
    else ViewActionWillDisappear();
}

void PrefabBehaviour::ViewWillDestroy(ViewCallback cb) {
    // Must be set first: the base disappear action reaches ViewDidDisappear within the call below,
    // and that reads the flag to choose between destroying and deactivating.
    isDestory = true;
    ViewWillDisappear(std::move(cb));
}

void PrefabBehaviour::ViewActionInstantiate() {
    baseStatus = BASE_STATUS::DID_INSTANTIATE;
    CompleteStatus(BASE_STATUS::INSTANTIATE);
}

void PrefabBehaviour::ViewPreped() {
    // The status moves on before the callback runs. A callback that starts the next step, for
    // example with ViewWillInstantiate, thus keeps the INSTANTIATE status it sets.
    baseStatus = BASE_STATUS::READY;
    CompleteStatus(BASE_STATUS::PREP);
}

void PrefabBehaviour::ViewInstantiated() {
    baseStatus = BASE_STATUS::DID_INSTANTIATE;
    CompleteStatus(BASE_STATUS::INSTANTIATE);
}

void PrefabBehaviour::ViewDidAppear() {
    baseStatus = BASE_STATUS::DID_APPEAR;
    displayed = true;
    // The APPEAR callback runs before the did-appear action.
    CompleteStatus(BASE_STATUS::APPEAR);
    // Checked after the callback, so a callback that starts or ends the tutorial decides which
    // variant runs here.
    if (UseTutorial()) dynamic_cast<ITutorial*>(this)->TutorialViewActionDidAppear();
    else ViewActionDidAppear();
}

void PrefabBehaviour::ViewDidDisappear() {
    baseStatus = BASE_STATUS::DID_DISAPPEARED;
    if (isAutoInActive && !isDestory && object() != nullptr) object()->SetActive(false);
    if (isDestory) UtilComponent::DestroyObj(this);
    CompleteStatus(BASE_STATUS::DISAPPEAR);
}

void PrefabBehaviour::CompleteStatus(BASE_STATUS status) {
    auto it = callbackDic.find(status);
    if (it == callbackDic.end()) return;
    // Taken out of the map before the call, because the callback may enter the same step again and
    // store a new callback under this status. Erasing afterwards would drop that new one. Each
    // stored callback thus runs at most once.
    ViewCallback cb = std::move(it->second);
    callbackDic.erase(it);
    if (cb) cb(this);
}

void PrefabBehaviour::ViewErrorAppear() {
    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
}

// A missing option, download set, keeper or request queue ends this quietly; a view without
// resources of its own needs no special case.
void PrefabBehaviour::ResourcePreLoad(bool /*isSceneResourceDownload*/) {
    if (!prefabDispOpt) return;
    const std::shared_ptr<IPreDownload>& set = prefabDispOpt->preDownload();
    if (!set) return;
    std::shared_ptr<ResourceDownLoad> keeper = set->keeper();
    if (!keeper) return;  // the stand-in set downloads nothing
    if (IAccessMonoManager* access = AppMgrs::accessQueue())
        access->AccessKeeperSet(keeper, prefabDispOpt->baseLoaderType(), false, {});
}

void PrefabBehaviour::ResourceDownLoadError() {
    // The download set of the server-access layer shows its own error and
    // reboots; without one there is nothing to report here.
    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
}

PrefabBehaviour* PrefabBehaviour::LoadView(std::shared_ptr<DisplayOption> option, SceneObject* parentTr,
                                           bool isForceActive, const std::string& nameSufix) {
    std::string path = option ? option->prefabPath() : std::string();
    Handle<PrefabAsset> prefab;
    try {
        prefab = UtilApp::GetPreLoadPrefab(path);
    } catch (const AppException&) {
        // Passes an AppException on with its own error code; the general handler below would turn
        // it into FE12201.
        throw;
    } catch (const std::exception& e) {
        throw AppException(DEFINE_APP::ERROR::FE12201, e);
    }
    // The handle serves only as a check. LoadTemplate makes the copy from the engine's registry by
    // path, so a template has to be found in both places.
    if (prefab.Get() == nullptr) throw AppException(DEFINE_APP::ERROR::FE12201);
    return LoadTemplate(path, parentTr, isForceActive, nameSufix, std::move(option));
}

PrefabBehaviour* PrefabBehaviour::LoadViewPath(const std::string& prefabPath, SceneObject* parentTr, bool isForceActive,
                                               const std::string& nameSufix) {
    return LoadView(std::make_shared<DisplayOption>(prefabPath), parentTr, isForceActive, nameSufix);
}

PrefabBehaviour* PrefabBehaviour::LoadTemplate(const std::string& templatePath, SceneObject* parentTr,
                                               bool isForceActive, const std::string& nameSufix,
                                               std::shared_ptr<DisplayOption> option) {
    Engine* engine = Engine::current();
    if (engine == nullptr || !engine->templates().Contains(templatePath))
        throw AppException(DEFINE_APP::ERROR::FE12201);
    if (!option) option = std::make_shared<DisplayOption>();
    SceneObject* copy = nullptr;
    try {
        copy = engine->templates().Instantiate(templatePath, parentTr);
    } catch (const std::exception& e) {
        throw AppException(DEFINE_APP::ERROR::FE12201, e);
    }
    // Failures up to here raise FE12201, but a missing copy or a root without a PrefabBehaviour
    // gives null, so callers have to handle both.
    if (copy == nullptr) return nullptr;
    auto* view = copy->GetComponent<PrefabBehaviour>();
    if (view == nullptr) return nullptr;
    // Runs before the caller receives the view, so the Initialize and ViewDidLoad hooks cannot
    // rely on anything the caller sets afterwards.
    view->Initialize(std::move(option), parentTr, nameSufix, isForceActive);
    return view;
}
