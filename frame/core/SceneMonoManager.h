#pragma once
// The scene root: one per scene that shows screens, loaded from the view
// template "Prefabs/Scenes/Scene_ugui" when the scene starts. It holds the
// scene's page manager, modal manager, request queue and background
// manager (wired in the template), and is the facade through which the rest
// of the client navigates, shows and hides modals and reacts to the device
// keys, to focus changes and to pausing.
//
// Navigation forwards to the page manager (IPageMonoManager); header,
// footer and sidebar are created from their templates on first request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/IAccessMonoManager.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/IPageMonoManager.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/core/SceneDisplayOption.h"

class ModalMonoManager;
class ModalDisplayOption;
class ModalController;
class TransitionComponent;
class PageDisplayOption;
class PanelDisplayOption;
class AppData;

class SceneMonoManager : public PrefabBehaviour {
public:
    // Wired in the template. The page manager, the request queue and the
    // background are components of higher layers, found by cross casts.
    Handle<Component> accessMgr;
    Handle<Component> pageMgr;
    Handle<ModalMonoManager> modalMgr;
    Handle<Component> bgMgr;  // may be absent
    static constexpr const char* kHeaderPrefab = "Prefabs/Parts/Header/HeaderController";
    static constexpr const char* kFooterPrefab = "Prefabs/Parts/Footer/FooterController";
    static constexpr const char* kSidebarPrefab = "Prefabs/Parts/Sidebar/SidebarController";
    std::string headerPrefab, footerPrefab, sidebarPrefab;
    Handle<SceneObject> headerParent, footerParent, sidebarParent;
    Handle<SceneObject> _objTouchBlock;
    Handle<SceneObject> _wrapFront;
    Handle<SceneObject> _wrapOther, _parentOther, _parentFront;

    SceneObject* objTouchBlock() const { return _objTouchBlock.Get(); }
    SceneObject* wrapFront() const { return _wrapFront.Get(); }
    SceneObject* wrapOther() const { return _wrapOther.Get(); }
    SceneObject* parentOther() const { return _parentOther.Get(); }
    SceneObject* parentFront() const { return _parentFront.Get(); }

    IPageMonoManager* pageNav() const;
    IAccessMonoManager* accessQueue() const;

    // Run while the scene-root template is built, after the frame's own
    // children are wired: higher layers add their scene-level managers (the
    // request queue) here, since the frame cannot name them.
    using SceneRootExtender = std::function<void(SceneMonoManager& scene, SceneObject* root)>;
    static void AddSceneRootExtender(SceneRootExtender extender);
    static void ClearSceneRootExtenders();
    static void RunSceneRootExtenders(SceneMonoManager& scene, SceneObject* root);

    // Scene start (called by AppMonoManager::SceneInit).
    virtual void Init(std::shared_ptr<SceneDisplayOption> option);
    void StartSceneAction();
    virtual void PushHomeKey() {}
    virtual void PushMenuKey() {}
    void PushEscapeKey();
    virtual void OnApplicationFocusChanged(bool focus);
    virtual void SetNotification(bool pause);

    // Navigation facade.
    void Next(std::shared_ptr<PageDisplayOption> page, bool isFade = true);
    void Next(const std::shared_ptr<AppData>& pageParam);
    void Next(DEFINE_APP::PAGE_ID pageId, const std::string& pageParam, DEFINE_APP::PANEL_ID panelId,
              const std::string& panelParam, bool isFade = true);
    void Next(DEFINE_APP::PANEL_ID panelId, const std::string& panelParam, bool isFade = true);
    void Next(std::shared_ptr<PanelDisplayOption> panel);
    void Next(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel, bool isFade);
    void NextMulti(std::shared_ptr<PageDisplayOption> page, std::vector<std::shared_ptr<PanelDisplayOption>> panels,
                   bool isFade);
    void NextCheckDate(std::shared_ptr<PanelDisplayOption> panel);
    void NextCheckDate(std::shared_ptr<PageDisplayOption> page, bool isFade);
    void BackPanel(DEFINE_APP::PANEL_ID panelId = DEFINE_APP::PANEL_ID::NONE);
    void OnBackPanel();

    // Modals: ShowModal holds the busy counter while the modal manager's
    // show routine runs; the hides are refused while the error manager is
    // busy.
    void ShowModal(std::shared_ptr<ModalDisplayOption> option);
    void HideModal(ModalController* modalCtrl, std::function<void()> cb = {});
    void HideModalAll(std::function<void()> cb = {});

    // The front layer: forced active, or active exactly when the page
    // transition moves or is open, or the header, footer or sidebar shows.
    void CheckFrontActive(bool isForceActive);
    // The page cover, when the page manager has one (set by the page
    // manager so that the front-layer rule can read it).
    Handle<TransitionComponent> pageTransition;
    // Header, footer and sidebar objects on show, for the front-layer rule;
    // their controllers report them here.
    Handle<SceneObject> headerObject, footerObject, sidebarObject;
    // The scene's header, footer and sidebar, made from their templates on
    // first use; null when the template is missing or
    // holds no controller.
    IHeaderController* headerCtrl();
    IFooterController* footerCtrl();
    ISidebarController* sidebarCtrl();

    void ScreenInit();
    bool IsScreenTap(int32_t /*keyCode*/) const { return false; }

protected:
    void OnUpdate() override;
    void OnFocusChanged(bool focused) override { OnApplicationFocusChanged(focused); }
    void OnPauseChanged(bool paused) override { SetNotification(paused); }

private:
    Routine ShowModalIE(std::shared_ptr<ModalDisplayOption> option);
    Routine StartSceneActionIE();
    SceneObject* CreateFront(const std::string& prefab, Handle<SceneObject>& parent, Handle<SceneObject>& made);
    Handle<SceneObject> header_, footer_, sidebar_;
};

// Scene roots without behaviour of their own.
class MainSceneMonoManager : public SceneMonoManager {};
class MiniGameSceneMonoManager : public SceneMonoManager {};
class OtoGameSceneMonoManager : public SceneMonoManager {};
