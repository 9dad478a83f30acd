#include "frame/core/AppMgrs.h"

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

Handle<SceneMonoManager>& AppMgrs::sceneRef() {
    static Handle<SceneMonoManager> scene;
    return scene;
}

AppMonoManager* AppMgrs::app() { return AppMonoManager::instance(); }

SceneMonoManager* AppMgrs::scene() { return sceneRef().Get(); }

void AppMgrs::SetSceneMonoManager(SceneMonoManager* scene) {
    sceneRef() = scene;
    if (AppMonoManager* root = app()) {
        root->memoryCleanCache = true;
        root->memoryUnloadUnusedAssets = true;
    }
}

void AppMgrs::setScene(SceneMonoManager* scene) { sceneRef() = scene; }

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
