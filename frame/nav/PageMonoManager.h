#pragma once
// The page manager of a scene: carries out every navigation between pages
// and panels. For the page on show it keeps the history of its panels (the
// last one is visible); it asks the visible panel whether it may be left,
// loads the new views, runs their lifecycle steps behind the page
// transition, refreshes the header, footer, sidebar, background, music and
// voice, switches and resets the asset-cache levels and requests one memory
// reset per forward step. Requests that arrive while it, the request queue
// or the visible panel is busy are dropped.
//
// The busy counter (isProcess) is the navigation lock that the rest of the
// client reads. Because the leave check runs before the counter rises, a
// navigation is also marked pending from its start until the counter rises
// (isNavigationPending): the navigation guards read it, so a second request
// cannot slip in during a slow leave check, while IsProcess does not, so a
// dialog that the leave check opens keeps its buttons and back key.
//
// Everything outside the frame's navigation goes through INavigationHost.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/IPageMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/NavigationHost.h"
#include "frame/nav/PageController.h"
#include "frame/nav/PanelController.h"

class AppData;

class PageMonoManager : public ContentsBehaviour, public IPageMonoManager {
public:
    using PanelList = std::vector<std::shared_ptr<PanelDisplayOption>>;

    class PageInfo {
    public:
        PageInfo(PageController* page, PanelController* firstPanel);
        Handle<PageController> pageCtrl;
        // Oldest first; the last one is the visible panel.
        std::list<Handle<PanelController>> panelCtrlList;
    };

    // Parent of the page views (wired in the scene template).
    Handle<SceneObject> pageParent;
    std::shared_ptr<PageInfo> currentPageInfo;
    bool isError = false;
    bool isMemoryReset = false;

    // Queries; null or NONE when there is nothing.
    PageController* currentPageCtrl() const;
    std::shared_ptr<PageDisplayOption> currentPageDispOpt() const;
    DEFINE_APP::PAGE_ID currentPageId() const;
    std::vector<PanelController*> panelCtrlList() const;
    PanelController* currentPanelCtrl() const;
    std::shared_ptr<PanelDisplayOption> currentPanelOpt() const;
    DEFINE_APP::PANEL_ID currentPanelId() const;
    PanelController* beforePanelCtrl() const;
    std::shared_ptr<PanelDisplayOption> beforePanelOpt() const;

    template <class T>
    T* GetCurrentPanelCtrl() const {
        return dynamic_cast<T*>(currentPanelCtrl());
    }
    template <class T>
    T* GetBeforePanelCtrl() const {
        return dynamic_cast<T*>(beforePanelCtrl());
    }
    template <class T>
    std::shared_ptr<T> GetCurrentPanelOpt() const {
        return std::dynamic_pointer_cast<T>(currentPanelOpt());
    }
    template <class T>
    std::shared_ptr<T> GetBeforePanelOpt() const {
        return std::dynamic_pointer_cast<T>(beforePanelOpt());
    }

    // Navigation requests (IPageMonoManager).
    bool isNavigating() const override { return isProcess(); }
    bool hasCurrentPanel() const override { return currentPanelCtrl() != nullptr; }
    void CheckCurrentPanelLeave(std::function<void(bool)> answer) override;
    void Next(std::shared_ptr<PageDisplayOption> page, bool isTransition) override;
    void Next(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel,
              bool isTransition) override;
    void NextMulti(std::shared_ptr<PageDisplayOption> page, PanelList panels, bool isTransition) override;
    void Next(DEFINE_APP::PAGE_ID pageId, const std::string& pageParam, DEFINE_APP::PANEL_ID panelId,
              const std::string& panelParam, bool isTransition) override;
    void Next(std::shared_ptr<PanelDisplayOption> panel) override;
    void Next(DEFINE_APP::PANEL_ID panelId, const std::string& panelParam) override;
    void Next(const std::shared_ptr<AppData>& pageParam) override;
    void BackPanel(DEFINE_APP::PANEL_ID panelId) override;
    bool OnBackPanel() override;
    void SetError() { isError = true; }

    // While a leave check runs: from the start of a request until its busy
    // counter rises (or it ends), and during a leave check asked through
    // CheckCurrentPanelLeave (a scene switch) until it answers.
    bool isNavigationPending() const { return navigationPending_ > 0; }
    // Whether a navigation request would be dropped now: busy, pending, the
    // request queue busy, or the visible panel busy.
    bool IsNavigationBlocked() const;

private:
    Routine NextCoroutine(std::shared_ptr<PageDisplayOption> page, PanelList panels, bool isTransition);
    Routine NextPageIE(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel,
                       bool isTransition);
    Routine NextPanelIE(std::shared_ptr<PanelDisplayOption> panel, bool isTransition);
    Routine CreateMultiIE(std::shared_ptr<PageDisplayOption> page, PanelList panels, bool isNewPage);
    Routine NextPrepIE(Handle<PanelController> newPanel, Handle<PanelController> oldPanel,
                       Handle<PageController> newPage, Handle<PageController> oldPage, bool isTransition);
    Routine NextAppearIE(Handle<PanelController> newPanel, Handle<PanelController> oldPanel,
                         Handle<PageController> newPage, Handle<PageController> oldPage, bool isTransition,
                         bool isDestroyOld);
    Routine BackPanelIE(DEFINE_APP::PANEL_ID panelId, bool isTransition);
    // The leave check of the visible panel; `ok` gets the answer.
    Routine LeaveCheck(std::shared_ptr<bool> ok);
    enum class ViewStep { Prep, Instantiate, Appear, Disappear };
    Routine RunViewStep(ViewStep step, Handle<PrefabBehaviour> view);
    Routine WaitTransition();

    PanelController* LoadPanel(const std::shared_ptr<PanelDisplayOption>& option, PageController* page);
    static void DestroyView(PrefabBehaviour* view);
    INavigationHost& host() const { return NavigationHost::Current(); }

    int32_t navigationPending_ = 0;
};
