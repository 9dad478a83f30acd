/*
 * Runs the app's root object: it claims the single instance, sets up the app-wide managers, waits
 * for the file store and then builds the first scene. A scene switch goes from LoadLevel through
 * ContinueLoadLevel to the LoadNext routine, which covers the screen, loads the scene and calls
 * SceneInit; the reboots are such switches to the main scene with a given start page. Front
 * transitions become page moves, a web confirmation or the shop list. Memory clean-ups are
 * requested through flags and carried out at the end of a frame.
 */
#include "frame/core/AppMonoManager.h"

#include <exception>
#include <utility>

#include "base/AppDebug.h"
#include "data/define/AppConfig.h"
#include "data/kvs/AppKvsOption.h"
#include "data/tree/AppData.h"
#include "engine/asset/Asset.h"
#include "engine/frame/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/SceneManager.h"
#include "frame/cache/Cache.h"
#include "frame/cache/CacheFileMonoManager.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/LocalNotificationManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/thread/ThreadMonoManager.h"
#include "frame/transition/TransitionComponent.h"

namespace {

Handle<AppMonoManager>& InstanceRef() {
    static Handle<AppMonoManager> instance;
    return instance;
}

// The engine keeps no cache of downloaded bundles and no collector: the
// default reset unloads what nothing holds.
class DefaultAppMemory final : public IAppMemory {
public:
    void CleanCache() override {}
    void UnloadUnusedAssets() override { AssetRegistry::instance().UnloadUnusedAssets(); }
    void GCCollect() override {}
};

// Reads the service on each call, so one installed later takes over from the default.
IAppMemory& Memory() {
    static DefaultAppMemory fallback;
    IAppMemory* memory = FrameServices::Get().memory;
    return memory != nullptr ? *memory : fallback;
}

AppMonoManager::FrontTransitionSource& TransitionSource() { return FrameServices::Get().frontTransitionLookup; }

}  // namespace

AppMonoManager::AppMonoManager() = default;
AppMonoManager::~AppMonoManager() = default;

AppMonoManager* AppMonoManager::instance() { return InstanceRef().Get(); }

void AppMonoManager::OnCreated() {
    if (InstanceRef().Get() != nullptr && InstanceRef().Get() != this) {
        // A second root object (a later scene's copy) removes itself.
        object()->Destroy();
        return;
    }
    primary_ = true;
    object()->SetKeepAcrossScenes(true);
    // Set before the two calls below, so that code reached from SetupManagers or Init finds this
    // root through AppMgrs::app().
    InstanceRef() = this;
    SetupManagers();
    if (Engine* engine = Engine::current()) {
        // The handler holds a handle instead of `this`, so a call that comes after the root is
        // gone does nothing.
        Handle<AppMonoManager> self(this);
        memoryHandler_ = engine->AddPhaseHandler(FramePhase::EndOfFrame, "MemoryResetCheck", [self] {
            if (AppMonoManager* app = self.Get()) app->MemoryResetCheck();
        });
    }
    StartRoutine(Init());
}

// Fills in only what is missing: a manager already assigned is kept, as is a component already on
// the object.
void AppMonoManager::SetupManagers() {
    if (!threadMgr_) threadMgr_ = std::make_unique<ThreadMonoManager>(APP_CONFIG::IS_USE_THREAD);
    if (appErrorMgr.Get() == nullptr) appErrorMgr = object()->GetOrAddComponent<AppErrorMonoManager>();
    if (cacheFileMgr.Get() == nullptr) cacheFileMgr = object()->GetOrAddComponent<CacheFileMonoManager>();
}

void AppMonoManager::OnDestroyed() {
    // Only the root that claimed the instance tears anything down; the removal of a duplicate must
    // leave the live one untouched.
    if (!primary_) return;
    if (Engine* engine = Engine::current(); engine != nullptr && memoryHandler_ != 0)
        engine->RemovePhaseHandler(memoryHandler_);
    memoryHandler_ = 0;
    if (threadMgr_) threadMgr_->OnDestroy();
    if (InstanceRef().Peek() == this) InstanceRef().Reset();
}

void AppMonoManager::OnUpdate() {
    if (threadMgr_) threadMgr_->Update();
}

void AppMonoManager::OnQuitting() {
    if (threadMgr_) threadMgr_->OnApplicationQuit();
}

Routine AppMonoManager::Init() {
    // Comes before StartInit, so the store starts up with the admin resources already removed.
    DeleteAdminResouce();
    IAppFileStore& file = *FrameServices::Get().file;
    file.StartInit(this);
    auto ready = [&file] { return file.isReady(); };
    co_await WaitUntil(ready);
    // Read only after the store is ready; an error ends the start here with no scene built.
    if (file.isError()) {
        AppDebug::LogError(std::string("FileManager InitIE Error"), AppDebug::LogType::Develop);
        co_return;
    }
    LocalNotificationManager::ResetLocalNotification();
    SceneInit(std::make_shared<StartupSceneDisplayOption>());
}

void AppMonoManager::DeleteAdminResouce() {
    if (!FrameServices::Get().IsDevServer()) return;
    if (FrameServices::Get().file->DeleteAdminResource()) FrameServices::Get().ResetResourcePack();
}

// The option is recorded first, even when it is null or its load then fails. A failed load is
// logged and returns normally, so LoadNext still goes on to lower its busy count and remove the
// cover.
void AppMonoManager::SceneInit(std::shared_ptr<SceneDisplayOption> option) {
    currentSceneDispOpt = option;
    if (!option) return;
    SceneMonoManager* scene = nullptr;
    try {
        scene = PrefabBehaviour::Load<SceneMonoManager>(option, nullptr, true, "");
    } catch (const AppException& e) {
        // FE12201 is queued; the error dialog needs a scene root to show in,
        // so the record waits for the next one.
        const std::string& inner = e.innerMessage();
        AppDebug::LogError(std::string(e.what()) + (inner.empty() ? "" : ": " + inner), AppDebug::LogType::Develop);
        return;
    }
    if (scene == nullptr) {
        AppDebug::LogError("no scene root in " + option->prefabPath(), AppDebug::LogType::Develop);
        return;
    }
    scene->ViewWillAppear();
    scene->Init(option);
}

// Drops the request while another switch is in progress. Otherwise the current panel decides
// whether it may be left; with no panel there is nothing to ask and the switch begins at once.
void AppMonoManager::LoadLevel(std::shared_ptr<SceneDisplayOption> option, bool isResetCache) {
    if (isProcess()) return;
    IPageMonoManager* page = AppMgrs::pageNav();
    if (page == nullptr || !page->hasCurrentPanel()) {
        ContinueLoadLevel(std::move(option), isResetCache);
        return;
    }
    Handle<AppMonoManager> self(this);
    page->CheckCurrentPanelLeave([self, option, isResetCache](bool mayLeave) {
        AppMonoManager* app = self.Get();
        if (app == nullptr || !mayLeave) return;
        // A switch that began while the leave check ran wins.
        if (app->isProcess()) return;
        app->ContinueLoadLevel(option, isResetCache);
    });
}

void AppMonoManager::ContinueLoadLevel(std::shared_ptr<SceneDisplayOption> option, bool isResetCache) {
    // Marks the root busy before any other work, so a further LoadLevel returns early until
    // LoadNext lowers the count.
    ProcessIncrement();
    switching_ = true;
    if (isResetCache) {
        Cache::ResetAppCache();
    } else {
        Cache::SwitchCache(Cache::CACHE_TYPE::SCENE);
        Cache::ResetCache(Cache::CACHE_TYPE::SCENE);
    }
    // Must happen before LoadNext clears the scene reference: after that accessQueue() gives null
    // and the old scene's queue can no longer be reached.
    if (IAccessMonoManager* access = AppMgrs::accessQueue()) access->CancelAll();
    StartRoutine(LoadNext(std::move(option)));
}

Routine AppMonoManager::LoadNext(std::shared_ptr<SceneDisplayOption> option) {
    Handle<TransitionComponent> cover = transition;
    // Refers to the local `cover`, which lives as long as this routine. A cover that has vanished
    // counts as not moving, so the waits that use this cannot hang on it.
    auto moving = [&cover] { return cover.Get() != nullptr && cover->isTween(); };
    co_await WaitWhile(moving);
    if (SceneObject* wrap = wrapTransition.Get()) wrap->SetActive(true);
    if (TransitionComponent* t = cover.Get(); t != nullptr && t->object()->activeInHierarchy()) {
        // The fade runs on the cover itself, so it stops with the cover.
        RoutineId open = t->StartRoutine(t->OpenIE({}));
        co_await open;
    }

    Engine* engine = Engine::current();
    engine->scenes().Load("Loading");
    // From here the scene lookups of AppMgrs give null until a new scene root is set, so nobody
    // picks up a manager of the scene just left.
    AppMgrs::setScene(nullptr);

    IAppFileStore& file = *FrameServices::Get().file;
    if (!file.isReady()) {
        file.StartInit(this);
        auto ready = [&file] { return file.isReady(); };
        co_await WaitUntil(ready);
    }
    if (option) {
        Routine resources = option->LoadSceneResource();
        co_await std::move(resources);
    }
    // A null option still loads "SceneMain", but SceneInit then builds no scene root in it.
    std::string sceneName = option ? option->loadSceneName() : "SceneMain";
    if (!engine->scenes().Contains(sceneName)) {
        // A scene nobody registered would leave the root busy for good and
        // refuse every later reboot: go to the main scene instead.
        AppDebug::LogError("scene not registered: " + sceneName, AppDebug::LogType::Develop);
        sceneName = "SceneMain";
    }
    std::shared_ptr<const SceneLoad> load = engine->scenes().LoadAsync(sceneName);
    auto loaded = [&load] { return load->isDone(); };
    co_await WaitUntil(loaded);

    SceneInit(option);
    // The busy count drops before the pages are built, while `switching_` stays set until the
    // cover has closed.
    ProcessDecrement();

    // Keeps the cover up while the first page is being built. The page manager is looked up on
    // each poll, and having none ends the wait.
    auto building = [] {
        IPageMonoManager* page = AppMgrs::pageNav();
        return page != nullptr && page->isNavigating();
    };
    co_await WaitWhile(building);
    if (TransitionComponent* t = cover.Get()) t->Close();
    co_await WaitWhile(moving);
    if (SceneObject* wrap = wrapTransition.Get()) wrap->SetActive(false);
    switching_ = false;
}

// Goes through LoadLevel, so a switch in progress or a panel that may not be left also stops a
// reboot.
void AppMonoManager::Reboot() {
    LoadLevel(std::make_shared<MainSceneDisplayOption>(StartPages::Make(DEFINE_APP::PAGE_ID::TITLE)), true);
}

void AppMonoManager::RebootSplash() {
    LoadLevel(std::make_shared<MainSceneDisplayOption>(StartPages::Make(DEFINE_APP::PAGE_ID::SPLASH)), true);
}

void AppMonoManager::RestartDisplayOption(std::shared_ptr<PageDisplayOption> page,
                                          std::shared_ptr<PanelDisplayOption> panel) {
    // Stored on the root, which outlives the scene, for CheckStartDisplayOption to use after the
    // switch. If the reboot is refused the pair stays until it is used, replaced or reset.
    startPageDispOpt = std::move(page);
    startPanelDispOpt = std::move(panel);
    Reboot();
}

// Needs both options and uses them once: after a true result the next call gives false until a new
// pair is stored.
bool AppMonoManager::CheckStartDisplayOption() {
    if (!startPageDispOpt || !startPanelDispOpt) return false;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(startPageDispOpt, startPanelDispOpt, true);
    ResetStartDisplayOption();
    return true;
}

void AppMonoManager::ResetStartDisplayOption() {
    startPageDispOpt = nullptr;
    startPanelDispOpt = nullptr;
}

void AppMonoManager::ChangeSceneAudioVolume() {
    AppKvsOption& o = AppKvsOption::instance();
    // Muting sends 0 and leaves the stored volume alone: with bgmVolume() at 0.8 a muted source
    // gets 0.0, and 0.8 again once unmuted.
    const float bgm = o.isBgmMute() ? 0.0f : o.bgmVolume();
    const float se = o.isSeMute() ? 0.0f : o.seVolume();
    const float voice = o.isVoiceMute() ? 0.0f : o.voiceVolume();
    FrameServices::Get().audio->SetSourceVolumes(bgm, se, voice);
}

// Each flag is lowered before its call, so a request raised during that call is kept for the next
// check. Several requests in one frame end in a single clean-up.
void AppMonoManager::MemoryResetCheck() {
    IAppMemory& memory = Memory();
    if (memoryCleanCache) {
        memoryCleanCache = false;
        memory.CleanCache();
    }
    if (memoryUnloadUnusedAssets) {
        memoryUnloadUnusedAssets = false;
        memory.UnloadUnusedAssets();
    }
    if (memoryGCCollect) {
        memoryGCCollect = false;
        memory.GCCollect();
    }
}

void AppMonoManager::Transition(int32_t transitionId) {
    std::optional<FrontTransitionRow> row;
    if (TransitionSource()) row = TransitionSource()(transitionId);
    if (!row) {
        // An id the table does not hold: reported, nothing happens.
        AppDebug::LogWarning("no front transition " + std::to_string(transitionId), AppDebug::LogType::Develop);
        return;
    }
    // The row is a local of this call, so whatever the overload defers must hold copies and not
    // the pointer.
    Transition(&*row);
}

void AppMonoManager::Transition(const FrontTransitionRow* row) {
    if (row == nullptr) return;
    switch (row->transition_type) {
        case static_cast<int32_t>(DEFINE_APP::TRANSITION_TYPE::APP_PAGE): {
            // While a notice is active the page move is dropped, not queued; the web and shop
            // cases do not ask.
            if (FrameServices::Get().notices->IsActiveNotice()) return;
            AppDataPtr pageParam;
            try {
                // Read-only, as the row's own page parameter is read: its
                // numbers stay whatever width the text gives them, which the
                // navigation reads as ids.
                pageParam = MiniJsonData::Deserialize(row->page);
            } catch (const std::exception& e) {
                AppDebug::LogError(
                    "front transition " + std::to_string(row->transition_id) + ": bad page parameter: " + e.what(),
                    AppDebug::LogType::Develop);
                return;
            }
            auto go = [pageParam] {
                // Finds the scene when it runs, not when it is made, because the modals are
                // dismissed first.
                if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(pageParam);
            };
            if (ModalMonoManager* modal = AppMgrs::modal()) {
                modal->HideModalAll(go);
            } else {
                go();
            }
            return;
        }
        case static_cast<int32_t>(DEFINE_APP::TRANSITION_TYPE::WEB_PAGE): {
            // Copied because the button is pressed after this call has returned, when the row may
            // be gone.
            std::string url = row->webUrl;
            OpenUrl(row->webUrl, row->webTitle, [url] { OpenExternalUrl(url); });
            return;
        }
        case static_cast<int32_t>(DEFINE_APP::TRANSITION_TYPE::SHOP):
            FrameServices::Get().purchase->ShowPurchaseItemListModal({}, {});
            return;
        default: return;
    }
}

// Gives false for a refused address, which is logged only in redacted form; otherwise the opener's
// own result.
bool AppMonoManager::OpenExternalUrl(const std::string& url) {
    if (!LocalUrlOpener::IsAllowedUrl(url)) {
        AppDebug::LogWarning("refused address: " + LocalUrlOpener::RedactForLog(url), AppDebug::LogType::Develop);
        return false;
    }
    return FrameServices::Get().urlOpener->OpenURL(url);
}

// Opens nothing itself but a confirmation. Pressing the DONE button runs `done` if there is one,
// else OpenExternalUrl, which checks the address. With no scene no dialog appears, and neither
// runs.
void AppMonoManager::OpenUrl(const std::string& url, const std::string& title, std::function<void()> done) {
    auto option = std::make_shared<ModalOptionMap>();
    (*option)["title"] = std::string("WEB遷移");
    (*option)["message"] = title + "に遷移します。\nよろしいですか？";
    auto action = std::make_shared<ModalBtnMap>();
    (*action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "はい", DEFINE_APP::SE_ID::DONE,
        [url, done](const std::shared_ptr<ModalDisplayOption>&) {
            if (done) {
                done();
            } else {
                OpenExternalUrl(url);
            }
        },
        true);
    (*action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "いいえ", DEFINE_APP::SE_ID::CANCEL,
        [](const std::shared_ptr<ModalDisplayOption>& opt) {
            if (opt) opt->HideModal();
        },
        true);
    auto modal = ModalDisplayOption::Make(ModalMonoManager::kTwoBtnModal, option, action,
                                          ModalDisplayOption::MODAL_TYPE::NORMAL);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(modal);
}

void AppMonoManager::DeleteCacheFile() {
    // Runs on the root, which is kept across scenes, so a scene switch does not cut the deletion
    // short.
    if (CacheFileMonoManager* mgr = cacheFileMgr.Get()) StartRoutine(mgr->DeleteStartIE());
}
