#pragma once
// The scene's header, footer and sidebar as the frame and the screens reach them. The
// controllers themselves belong to the shell; the scene root makes each from
// the template it names on first use and finds it by this face.

#include <functional>
#include <memory>

class PanelDisplayOption;

class IHeaderController {
public:
    virtual ~IHeaderController() = default;
    // Picks, fills and shows the header kind the panel asks for.
    virtual void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) = 0;
    // Shows or hides the current header; `done` runs when its animation ends
    // (at once without a current header).
    virtual void SetHeaderActive(bool isActive, std::function<void()> done) = 0;
    virtual bool isProcess() const = 0;
};

class IFooterController {
public:
    virtual ~IFooterController() = default;
    // Refreshes the badges when the panel shows the footer, then shows or
    // hides it.
    virtual void UpdateFooter(const std::shared_ptr<PanelDisplayOption>& panel) = 0;
    virtual void SetFotterActive(bool isActive, std::function<void()> done) = 0;
    // True until the first show animation has ended.
    virtual bool isFirst() const = 0;
    virtual void SetCanOpenShop(bool canOpen) = 0;
    virtual void UpdateFooterButtonBadge() = 0;
};

class ISidebarController {
public:
    virtual ~ISidebarController() = default;
    // Shows, hides, folds or unfolds the sidebar as the panel asks.
    virtual void UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& panel) = 0;
    // `done` runs when the show or hide has ended.
    virtual void SetSidebarActive(bool isActive, std::function<void()> done) = 0;
    virtual void SetSidebarOpenClose(bool isOpen, float seconds) = 0;
    virtual void UpdateButtonBadge() = 0;
};
