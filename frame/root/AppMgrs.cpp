/*
 * Finds the app's managers, mainly through two roots: the AppMonoManager singleton and the current
 * scene, held in one static handle. A lookup through a root reads that root anew and gives null
 * when the root or the manager is absent, so callers must test the result and ask again after a
 * scene switch. The tutorial alone falls back to a built-in object that does nothing until a real
 * one is set.
 */
#include "frame/core/AppMgrs.h"

#include "frame/core/FrameServices.h"
#include "base/AppDebug.h"
#include "frame/core/ITutorial.h"

#include "frame/cache/CacheFileMonoManager.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/screen/AppScreenManager.h"
#include "frame/screen/BackGroundMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtom.h"
#include "frame/sound/AppVoiceManager.h"

// A function-local static is built on first use, so the start-up order of other statics does not
// matter.
Handle<SceneMonoManager>& AppMgrs::sceneRef() {
    static Handle<SceneMonoManager> scene;
    return scene;
}

AppMonoManager* AppMgrs::app() { return AppMonoManager::instance(); }

SceneMonoManager* AppMgrs::scene() { return sceneRef().Get(); }

// Unloads nothing itself: it raises two flags that AppMonoManager::MemoryResetCheck acts on at the
// end of a frame.
void AppMgrs::SetSceneMonoManager(SceneMonoManager* scene) {
    sceneRef() = scene;
    if (AppMonoManager* root = app()) {
        root->memoryCleanCache = true;
        root->memoryUnloadUnusedAssets = true;
    }
}

// Changes the reference without asking for a memory clean-up; AppMonoManager::LoadNext passes null
// here.
void AppMgrs::setScene(SceneMonoManager* scene) { sceneRef() = scene; }

// The cast gives null when the current scene is of another kind.
MainSceneMonoManager* AppMgrs::sceneMain() { return dynamic_cast<MainSceneMonoManager*>(scene()); }
MiniGameSceneMonoManager* AppMgrs::sceneGM() { return dynamic_cast<MiniGameSceneMonoManager*>(scene()); }

ModalMonoManager* AppMgrs::modal() {
    SceneMonoManager* s = scene();
    return s != nullptr ? s->modalMgr.Get() : nullptr;
}

IPageMonoManager* AppMgrs::pageNav() {
    SceneMonoManager* s = scene();
    return s != nullptr ? s->pageNav() : nullptr;
}

IAccessMonoManager* AppMgrs::accessQueue() {
    SceneMonoManager* s = scene();
    return s != nullptr ? s->accessQueue() : nullptr;
}

PageMonoManager* AppMgrs::page() {
    SceneMonoManager* s = scene();
    return s != nullptr ? dynamic_cast<PageMonoManager*>(s->pageMgr.Get()) : nullptr;
}
BackGroundMonoManager* AppMgrs::bg() {
    SceneMonoManager* s = scene();
    return s != nullptr ? dynamic_cast<BackGroundMonoManager*>(s->bgMgr.Get()) : nullptr;
}
AppAudioManager* AppMgrs::audio() {
    AppMonoManager* a = app();
    return a != nullptr ? dynamic_cast<AppAudioManager*>(a->appAudioMgr.Get()) : nullptr;
}
AppCriAtom* AppMgrs::criAtom() {
    AppMonoManager* a = app();
    return a != nullptr ? dynamic_cast<AppCriAtom*>(a->appCriAtom.Get()) : nullptr;
}
AppVoiceManager& AppMgrs::voice() { return AppVoiceManager::instance(); }
AppScreenManager& AppMgrs::screen() { return AppScreenManager::instance(); }

ThreadMonoManager* AppMgrs::thread() {
    AppMonoManager* a = app();
    return a != nullptr ? a->threadMgr() : nullptr;
}
AppErrorMonoManager* AppMgrs::error() {
    AppMonoManager* a = app();
    return a != nullptr ? a->appErrorMgr.Get() : nullptr;
}
CacheFileMonoManager* AppMgrs::fileCache() {
    AppMonoManager* a = app();
    return a != nullptr ? a->cacheFileMgr.Get() : nullptr;
}

namespace {

// Before login nothing of the tutorial runs; asked anyway, it logs.
class NoTutorial final : public ITutorialManager {
public:
    bool isTutorial() override { return false; }
    void ApiTutorialBlank(std::function<void()> done, AppValue) override {
        // The step is not sent, yet `done` still runs, so a caller that continues from it is not
        // left hanging.
        AppDebug::LogWarning("no tutorial installed: step update not sent");
        if (done) done();
    }
    void NextPage() override { AppDebug::LogWarning("no tutorial installed: no tutorial page to open"); }
    void ShowTutorialExplain(int32_t, std::function<void()> done) override {
        if (done) done();
    }
};

ITutorialManager*& TutorialSlot() {
    static ITutorialManager* slot = nullptr;
    return slot;
}

}  // namespace

ITutorialManager& AppMgrs::tutorial() {
    static NoTutorial none;
    return TutorialSlot() ? *TutorialSlot() : none;
}

// Keeps a bare pointer and takes no ownership: whoever set the object must pass null, or another
// one, before it dies. Null brings NoTutorial back.
void AppMgrs::SetTutorial(ITutorialManager* tutorial) { TutorialSlot() = tutorial; }

ISocialShare& AppMgrs::social() { return *FrameServices::Get().social; }
