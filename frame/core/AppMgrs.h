#pragma once
// The registry through which every part of the client reaches the managers
// of the root object and of the scene on show. Only the scene root is
// stored; every other entry is computed, so the scene-level entries (page,
// modal, access, bg) follow the scene root and are null while none is
// registered.
//
// Entries of the frame's own managers are defined here. Entries whose class
// lives in the server-access layer (access, fileCri, assetBundle, notice,
// badge, stack) are declared here and defined by that layer
// (net/root/NetMgrs.cpp), so a caller that includes the class's header gets
// it typed with no cast; frame code never calls them (it would not link
// without the higher layer) and uses the interfaces instead (pageNav,
// accessQueue).

#include "engine/core/Handle.h"
#include "frame/core/IAccessMonoManager.h"
#include "frame/core/IPageMonoManager.h"

class AppMonoManager;
class ITutorialManager;
class ISocialShare;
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
class AppVoiceManager;
class AppScreenManager;
class AssetBundleManager;
class NoticeManager;
class BadgeManager;
class AppStackManager;
class GameEventManager;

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

    static PageMonoManager* page();
    static BackGroundMonoManager* bg();
    static AppAudioManager* audio();
    static AppCriAtom* criAtom();
    static AppVoiceManager& voice();
    static AppScreenManager& screen();

    // Defined by the server-access layer.
    static AccessMonoManager* access();
    static CriFileManager* fileCri();
    static AssetBundleManager& assetBundle();
    static NoticeManager& notice();
    static BadgeManager& badge();
    static AppStackManager& stack();

    // The events listed now (defined by the events layer; every call
    // rebuilds the list from the event table and the clock).
    static GameEventManager& eventCommon();

    // The tutorial's operations (never null: a stand-in until one is installed).
    static ITutorialManager& tutorial();
    static void SetTutorial(ITutorialManager* tutorial);
    // The share sheet (the frame services' social slot).
    static ISocialShare& social();
    static ThreadMonoManager* thread();
    static AppErrorMonoManager* error();
    static CacheFileMonoManager* fileCache();

private:
    static Handle<SceneMonoManager>& sceneRef();
};
