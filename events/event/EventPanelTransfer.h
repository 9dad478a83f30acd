#pragma once
// How an event panel is left: to another event panel with the same record,
// or to another page. Every event record knows the panel showing it, so
// content managers and rows navigate without knowing the panel's class.

#include <functional>
#include <memory>

#include "data/define/DefineApp.h"

class EventCommonData;
class PageDisplayOption;
class PanelDisplayOption;

class IEventPanelTransfer {
public:
    virtual ~IEventPanelTransfer() = default;
    // Opens another event panel of the current page with the record.
    virtual void Departure(std::shared_ptr<EventCommonData> record, DEFINE_APP::PANEL_ID panelId) = 0;
    // The record this panel was opened with.
    virtual std::shared_ptr<EventCommonData> Arrival() = 0;
    // The click-guarded moves of the panel's buttons.
    virtual void OnClickMoveEventPanel(DEFINE_APP::PANEL_ID panelId) = 0;
    virtual void OnClickMoveOtherPanel(std::shared_ptr<PageDisplayOption> page) = 0;
    virtual void OnClickMoveOtherPanel(std::shared_ptr<PageDisplayOption> page,
                                       std::shared_ptr<PanelDisplayOption> panel) = 0;
    virtual void DisplaySubTutorial(std::function<void()> callback) = 0;
};
