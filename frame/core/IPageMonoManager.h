#pragma once
// What the frame core (the scene root, the root object, the view base) asks
// of the scene's page manager. The page manager (frame/nav) implements it
// beside its ContentsBehaviour base; the scene root finds it on its wired
// page-manager component by a cross cast.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"

class PageDisplayOption;
class PanelDisplayOption;
class AppData;

class IPageMonoManager {
public:
    virtual ~IPageMonoManager() = default;

    // The navigation lock (the page manager's busy counter).
    virtual bool isNavigating() const = 0;
    // Whether a panel is on show.
    virtual bool hasCurrentPanel() const = 0;
    // The leave check of the panel on show (its OnBeforeTransition):
    // `answer` receives whether it may be left, now or in a later frame.
    // Without a panel it answers true at once.
    virtual void CheckCurrentPanelLeave(std::function<void(bool)> answer) = 0;

    // Forward navigation.
    virtual void Next(std::shared_ptr<PageDisplayOption> page, bool isTransition) = 0;
    virtual void Next(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel,
                      bool isTransition) = 0;
    virtual void NextMulti(std::shared_ptr<PageDisplayOption> page,
                           std::vector<std::shared_ptr<PanelDisplayOption>> panels, bool isTransition) = 0;
    virtual void Next(DEFINE_APP::PAGE_ID pageId, const std::string& pageParam, DEFINE_APP::PANEL_ID panelId,
                      const std::string& panelParam, bool isTransition) = 0;
    virtual void Next(std::shared_ptr<PanelDisplayOption> panel) = 0;
    virtual void Next(DEFINE_APP::PANEL_ID panelId, const std::string& panelParam) = 0;
    virtual void Next(const std::shared_ptr<AppData>& pageParam) = 0;
    // Back one panel (PANEL_ID::NONE) or back to a panel.
    virtual void BackPanel(DEFINE_APP::PANEL_ID panelId) = 0;
    // The back key or the header's back button: false while busy or without
    // a panel, else the current panel's OnBack and true.
    virtual bool OnBackPanel() = 0;
};
