#pragma once
// The registry through which every part of the client reaches the managers
// of the root object and of the scene on show. Only the scene root is
// stored; every other entry is computed, so the scene-level entries (page,
// modal, access, bg) follow the scene root and are null while none is
// registered.
//
// Entries whose class lives in a higher layer are templates over that class
// (the default argument names it), so a caller that includes the class's
// header gets it typed; the frame itself uses the interfaces
// (IPageMonoManager, IAccessMonoManager).

#include "engine/core/Handle.h"
#include "frame/core/IAccessMonoManager.h"
#include "frame/core/IPageMonoManager.h"

class AppMonoManager;
class SceneMonoManager;
class MainSceneMonoManager;
class MiniGameSceneMonoManager;
class ModalMonoManager;
class ThreadMonoManager;
class AppErrorMonoManager;
class CacheFileMonoManager;
class Component;
class PageMonoManager;
class AccessMonoManager;
class BackGroundMonoManager;
class AppAudioManager;
class AppCriAtom;
class CriFileManager;

class AppMgrs {
public:
    static AppMonoManager* app();

    static SceneMonoManager* scene();
    // Stores the scene root and requests a memory reset (cache clear and
    // unload of unreferenced assets) at the end of this frame.
    static void SetSceneMonoManager(SceneMonoManager* scene);
    // Stores the scene root and requests nothing.
    static void setScene(SceneMonoManager* scene);

    static MainSceneMonoManager* sceneMain();
    static MiniGameSceneMonoManager* sceneGM();

    static ModalMonoManager* modal();
    static IPageMonoManager* pageNav();
    static IAccessMonoManager* accessQueue();

    template <class T = PageMonoManager>
    static T* page() {
        return dynamic_cast<T*>(pageComponent());
    }
    template <class T = AccessMonoManager>
    static T* access() {
        return dynamic_cast<T*>(accessComponent());
    }
    template <class T = BackGroundMonoManager>
    static T* bg() {
        return dynamic_cast<T*>(bgComponent());
    }
    template <class T = AppAudioManager>
    static T* audio() {
        return dynamic_cast<T*>(audioComponent());
    }
    template <class T = AppCriAtom>
    static T* criAtom() {
        return dynamic_cast<T*>(criAtomComponent());
    }
    template <class T = CriFileManager>
    static T* fileCri() {
        return dynamic_cast<T*>(fileCriComponent());
    }

    static ThreadMonoManager* thread();
    static AppErrorMonoManager* error();
    static CacheFileMonoManager* fileCache();

    // The wired components behind the typed entries (null when absent).
    static Component* pageComponent();
    static Component* accessComponent();
    static Component* bgComponent();
    static Component* audioComponent();
    static Component* criAtomComponent();
    static Component* fileCriComponent();

private:
    static Handle<SceneMonoManager>& sceneRef();
};
