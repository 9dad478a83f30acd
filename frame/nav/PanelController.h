#pragma once
// The base of every panel view (the screens inside a page). Adds to the view
// lifecycle the leave check asked before navigation leaves the panel, the
// back action, opening a further panel, the panel's own preparation (cue
// sheets, must-have files, frame rate), the error steps of a failed server
// call during preparation, the appear and disappear animation, and the
// panel explanations shown the first time a panel opens.

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/nav/NavigationHost.h"

class AppData;
class PanelDisplayOption;
class ServerAccess;
class PageMonoManager;
class MstFrontTutorialActionData;

// The appear and disappear animation of a panel (wired in its template); the
// tween layer's group component implements it.
class IPanelAppearGroup {
public:
    virtual ~IPanelAppearGroup() = default;
    // Plays the show (true) or hide (false) animation; `done` runs when the
    // sequence completes.
    virtual void SetActive(bool active, std::function<void()> done) = 0;
};

class PanelController : public PrefabBehaviour {
public:
    DEFINE_APP::PANEL_ID panelId = DEFINE_APP::PANEL_ID::NONE;
    // Optional: a component of the panel's tree that implements
    // IPanelAppearGroup.
    Handle<Component> appearTweenGroup;
    IPanelAppearGroup* appearGroup() const { return dynamic_cast<IPanelAppearGroup*>(appearTweenGroup.Get()); }
    // The page manager that loaded the panel (set when it loads it).
    Handle<PageMonoManager> pageMgr;

    // An explanation waiting to show.
    struct ExplainRequest {
        NavExplainRow row;
        std::function<void()> onShowEnd;
        std::function<void()> onClose;
    };
    std::list<ExplainRequest> explainModalLinkedList;

    std::shared_ptr<PanelDisplayOption> panelDispOpt() const;
    // Whether the page's history holds a panel before the visible one.
    bool canBack() const;

    virtual void OnBack();
    // The leave check: `answer` gets whether the panel may be left, now or
    // later. The base answers true at once.
    virtual void OnBeforeTransition(std::function<void(bool)> answer);
    virtual void NextPanel(std::shared_ptr<PanelDisplayOption> panel);
    virtual void CallTutorialAction(const MstFrontTutorialActionData& /*action*/) {}
    virtual bool IsExplainReleased(const std::string& /*releaseCondition*/) { return true; }

    void QuitConfirmation();
    // A server call made while the panel prepares has failed: ERROR status
    // and the error step.
    void ApiErrorViewAppear();
    // A server call answered with an error status: the request layer's
    // close-only error dialog; closing it cancels the request and then does
    // what ApiErrorViewAppear does.
    void ApiErrorStatusViewAppear(const std::shared_ptr<ServerAccess>& access, const std::shared_ptr<AppData>& answer);

    void CallSubTutorial(std::function<void()> callback) { CallSubTutorial(true, std::move(callback)); }
    void CallSubTutorial(bool isIgnoreRead, std::function<void()> callback);
    void CallSubTutorialOnce(std::function<void()> callback);
    void PreloadSubTutorial();
    void ShowExplainNext(std::function<void()> callback);
    void BindCri() {}

    // Lifecycle overrides.
    void Initialize() override;
    void ViewPreped() override;
    void ViewActionWillAppear() override;
    void ViewActionDidAppear() override;
    // Tells the page manager that the running navigation failed; a panel
    // does not reboot.
    void ViewErrorAppear() override;
    void ViewActionWillDisappear() override;
    void ViewDidDisappear() override { PrefabBehaviour::ViewDidDisappear(); }

protected:
    INavigationHost& host() const { return NavigationHost::Current(); }
};

class CommonPanelController : public PanelController {};
