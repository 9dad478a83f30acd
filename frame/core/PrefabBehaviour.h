#pragma once
// The base of every view loaded from a view template (scene roots, pages,
// panels, modals, list rows, widgets): the display option that requested
// it, the lifecycle status machine, one completion callback per status, the
// tutorial variants of each step and the loading of templates.
//
// Life of a view: Load (which runs Initialize), ViewPrep,
// ViewWillInstantiate, ViewWillAppear, later ViewWillDisappear or
// ViewWillDestroy. Each entry stores its completion callback for its status
// (replacing an earlier one; a null callback is stored too), sets the
// status and calls the action: the ITutorial variant while the tutorial
// runs and the view implements ITutorial, else the plain virtual action.
// A subclass whose action finishes later calls the matching step end
// (ViewPreped, ViewInstantiated, ViewDidAppear, ViewDidDisappear), which
// sets the status and completes the stored callback.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/AppError.h"
#include "frame/core/ContentsBehaviour.h"

class DisplayOption;
class SceneObject;

enum class BASE_STATUS : int32_t {
    WAIT_PREP = 0,
    PREP = 1,
    READY = 2,
    INSTANTIATE = 3,
    DID_INSTANTIATE = 4,
    APPEAR = 5,
    DID_APPEAR = 6,
    DISAPPEAR = 7,
    DID_DISAPPEARED = 8,
    ERROR = 9,
};

const char* BaseStatusName(BASE_STATUS status);

class PrefabBehaviour : public ContentsBehaviour {
public:
    // Errors of the lifecycle: prep and instantiate share FE31001; FE12201
    // is a template that cannot be found.
    static const AppError& ErrorPrep();        // FE31001
    static const AppError& ErrorAppear();      // FE31002
    static const AppError& ErrorDisappear();   // FE31003
    static const AppError& ErrorNoTemplate();  // FE12201

    std::shared_ptr<DisplayOption> prefabDispOpt;
    BASE_STATUS baseStatus = BASE_STATUS::WAIT_PREP;
    bool isReady = false;
    bool displayed = false;
    bool isDestory = false;
    bool isAutoInActive = false;
    std::map<BASE_STATUS, ViewCallback> callbackDic;

    // Set-up after instantiation (see the .cpp for the order). `parentTr`
    // is not used here; parenting happens in Load.
    void Initialize(std::shared_ptr<DisplayOption> prefabDispOpt, SceneObject* parentTr, const std::string& nameSufix,
                    bool isForceActive);

    // Lifecycle entries; `cb` receives the view and may be empty.
    void ViewPrep(ViewCallback cb = {});
    void ViewWillInstantiate(ViewCallback cb = {});
    void ViewWillAppear(ViewCallback cb = {});
    void Show(ViewCallback cb = {}) { ViewWillAppear(std::move(cb)); }
    void ViewWillDisappear(ViewCallback cb = {});
    void ViewWillDestroy(ViewCallback cb = {});

    // Step ends.
    virtual void ViewPreped();
    void ViewInstantiated();
    void ViewDidAppear();
    virtual void ViewDidDisappear();

    // The pre-download of the view's resources (the option's preDownload),
    // handed to the request queue; the flag changes nothing.
    void ResourcePreLoad(bool isSceneResourceDownload = false);

    // The option as T, or null when it is missing or not a T.
    template <class T>
    std::shared_ptr<T> GetOption() const {
        return std::dynamic_pointer_cast<T>(prefabDispOpt);
    }

    // Loading a view of type T from a template. The option form looks the
    // template up by the option's prefabPath among the pre-loaded templates
    // (UtilApp::GetPreLoadPrefab) and raises FE12201 when there is none; the
    // path form wraps the path in a new DisplayOption. The copy is made
    // under `parentTr`, keeps the template's name and is initialised; the
    // answer is null when its root has no T.
    template <class T>
    static T* Load(std::shared_ptr<DisplayOption> prefabDispOpt, SceneObject* parentTr, bool isForceActive = true,
                   const std::string& nameSufix = "") {
        return CastPrefabBehaviour<T>(LoadView(std::move(prefabDispOpt), parentTr, isForceActive, nameSufix));
    }
    template <class T>
    static T* Load(const std::string& prefabPath, SceneObject* parentTr, bool isForceActive = true,
                   const std::string& nameSufix = "") {
        return CastPrefabBehaviour<T>(LoadViewPath(prefabPath, parentTr, isForceActive, nameSufix));
    }
    template <class T>
    static T* CastPrefabBehaviour(PrefabBehaviour* view) {
        return view != nullptr ? dynamic_cast<T*>(view) : nullptr;
    }

    // The untyped loads behind Load<T>: the PrefabBehaviour on the copy's
    // root (null when it has none; the copy then stays as made).
    static PrefabBehaviour* LoadView(std::shared_ptr<DisplayOption> prefabDispOpt, SceneObject* parentTr,
                                     bool isForceActive, const std::string& nameSufix);
    static PrefabBehaviour* LoadViewPath(const std::string& prefabPath, SceneObject* parentTr, bool isForceActive,
                                         const std::string& nameSufix);
    // From a template path known to exist (or not: FE12201) and an option
    // (null: a new empty DisplayOption).
    static PrefabBehaviour* LoadTemplate(const std::string& templatePath, SceneObject* parentTr, bool isForceActive,
                                         const std::string& nameSufix, std::shared_ptr<DisplayOption> prefabDispOpt);

    // Virtual operations of the view; the base versions are described at
    // each. Subclasses override them.
    virtual bool preDownLoad() const { return true; }
    virtual void ViewDidLoad() {}
    virtual void Initialize() {}
    virtual void ViewActionPrep() { ViewPreped(); }
    virtual void ViewActionInstantiate();
    virtual void ViewActionWillAppear() { ViewDidAppear(); }
    virtual void ViewActionDidAppear() {}
    // Base: reboots the application to its title.
    virtual void ViewErrorAppear();
    virtual void ViewActionWillDisappear() { ViewDidDisappear(); }

protected:
    // Runs the stored callback of `status` (when one is stored and not
    // null) with this view, then removes the entry.
    void CompleteStatus(BASE_STATUS status);

    // The pre-download's error callback: the download error and a reboot.
    void ResourceDownLoadError();

private:
    void StoreCallback(BASE_STATUS status, ViewCallback cb);
    bool UseTutorial();
};
