#include "frame/core/AppMgrs.h"

#include "frame/cache/CacheFileMonoManager.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"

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

Component* AppMgrs::pageComponent() {
    SceneMonoManager* s = scene();
    return s != nullptr ? s->pageMgr.Get() : nullptr;
}
Component* AppMgrs::accessComponent() {
    SceneMonoManager* s = scene();
    return s != nullptr ? s->accessMgr.Get() : nullptr;
}
Component* AppMgrs::bgComponent() {
    SceneMonoManager* s = scene();
    return s != nullptr ? s->bgMgr.Get() : nullptr;
}
Component* AppMgrs::audioComponent() {
    AppMonoManager* a = app();
    return a != nullptr ? a->appAudioMgr.Get() : nullptr;
}
Component* AppMgrs::criAtomComponent() {
    AppMonoManager* a = app();
    return a != nullptr ? a->appCriAtom.Get() : nullptr;
}
Component* AppMgrs::fileCriComponent() {
    AppMonoManager* a = app();
    return a != nullptr ? a->criFileMgr.Get() : nullptr;
}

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
