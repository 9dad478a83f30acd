#pragma once
// The root object: the one object that lives for the whole run. It sits in
// the first scene, survives every later scene load and owns the managers
// that must outlive a scene (the error dialogs, the worker thread, ...).
// It runs the start-up routine, switches scenes through the scene
// "Loading" behind a full-screen cover, offers the two reboots every other
// subsystem uses as its recovery path, collects memory-reset requests and
// carries them out once at the end of each frame, applies the sound
// volumes, and performs front transitions (data-driven jumps).
//
// Start-up from main:
//   Engine engine(...);
//   AppMonoManager::Boot(AppMonoManager::BootOptions{});
//   engine.Run();
// Boot registers the built-in scenes and templates of the frame and loads
// "SceneStartup", whose root object starts the start-up routine.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/core/ContentsBehaviour.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneDisplayOption.h"

class AppErrorMonoManager;
class CacheFileMonoManager;
class ThreadMonoManager;
class TransitionComponent;
class SceneMonoManager;
class PageDisplayOption;
class PanelDisplayOption;
class SceneLoad;

// What the memory reset does; the engine has no download cache and no
// collector of its own, so the default clears nothing there and unloads the
// assets nothing holds.
class IAppMemory {
public:
    virtual ~IAppMemory() = default;
    virtual void CleanCache() = 0;
    virtual void UnloadUnusedAssets() = 0;
    virtual void GCCollect() = 0;
};

class AppMonoManager : public ContentsBehaviour {
public:
    struct BootOptions {
        // Frames per second of the frame loop until a scene root sets its own.
        int32_t targetFrameRate = 60;
    };
    // Registers the frame's built-in scenes and templates (those not yet
    // registered) and loads "SceneStartup", which holds the root object.
    // Needs a current Engine. Answers the root object.
    static AppMonoManager* Boot(const BootOptions& options);
    // The built-in scenes and templates alone (Boot calls it).
    static void RegisterBuiltins();
    // Called while the start-up scene builds the root object (still
    // inactive, before its start-up routine begins), so that managers of
    // other modules (sound, cue sheets) are added to it and wired
    // (appAudioMgr, appCriAtom, criFileMgr). Several may be added.
    using RootExtender = std::function<void(AppMonoManager& app, SceneObject* root)>;
    static void AddRootExtender(RootExtender extender);
    static void ClearRootExtenders();

    // The one root object; null until the first copy is created.
    static AppMonoManager* instance();

    AppMonoManager();
    ~AppMonoManager() override;

    Handle<AppErrorMonoManager> appErrorMgr;
    Handle<CacheFileMonoManager> cacheFileMgr;
    Handle<Component> appAudioMgr, appCriAtom, criFileMgr;
    ThreadMonoManager* threadMgr() const { return threadMgr_.get(); }

    std::shared_ptr<PageDisplayOption> startPageDispOpt;
    std::shared_ptr<PanelDisplayOption> startPanelDispOpt;
    std::shared_ptr<SceneDisplayOption> currentSceneDispOpt;
    Handle<SceneObject> wrapTransition;
    Handle<TransitionComponent> transition;

    bool memoryCleanCache = false;
    bool memoryUnloadUnusedAssets = false;
    bool memoryGCCollect = false;

    void SceneInit(std::shared_ptr<SceneDisplayOption> option);
    void LoadLevel(std::shared_ptr<SceneDisplayOption> option, bool isResetCache);
    void Reboot();
    void RebootSplash();
    void RestartDisplayOption(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel);
    bool CheckStartDisplayOption();
    void ResetStartDisplayOption();
    void ChangeSceneAudioVolume();

    void MemoryReset() { memoryCleanCache = memoryUnloadUnusedAssets = true; }
    void MemoryCleanCache() { memoryCleanCache = true; }
    void MemoryUnloadUnusedAssets() { memoryUnloadUnusedAssets = true; }
    void MemoryGCCollect() { memoryGCCollect = true; }
    // The end-of-frame check (run by the engine's end-of-frame phase).
    void MemoryResetCheck();
    // What the memory reset does: the frame services' memory, else the
    // unload of unused assets.

    void Transition(int32_t transitionId);
    void Transition(const FrontTransitionRow* row);
    // Where Transition(id) finds its row: the frame services'
    // frontTransitionLookup (the master table); without it every id is unknown.
    using FrontTransitionSource = std::function<std::optional<FrontTransitionRow>(int32_t)>;

    // The web-page confirmation: "はい" runs `done`, or without one opens
    // the address in the browser (http and https only).
    void OpenUrl(const std::string& url, const std::string& title, std::function<void()> done);
    // Opens a server- or master-supplied address; only http and https are
    // handed to the browser. Answers whether it was.
    static bool OpenExternalUrl(const std::string& url);

    void DeleteAdminResouce();
    void ScreenInit() {}
    void DeleteCacheFile();

    // While LoadNext runs (step 3 of LoadLevel to the end of the cover).
    bool isSceneSwitching() const { return switching_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnQuitting() override;

private:
    Routine Init();
    Routine LoadNext(std::shared_ptr<SceneDisplayOption> option);
    void ContinueLoadLevel(std::shared_ptr<SceneDisplayOption> option, bool isResetCache);
    void SetupManagers();

    std::unique_ptr<ThreadMonoManager> threadMgr_;
    uint64_t memoryHandler_ = 0;
    bool primary_ = false;
    bool switching_ = false;
};
