#pragma once
// The view templates of the events and rewards screens, registered once by
// the client's start-up (and by tests that build these screens).

#include <cstdint>
#include <memory>

#include "data/define/DefineApp.h"

class AppData;
class IRewardScreens;
class PageDisplayOption;
class PanelDisplayOption;
class ModalDisplayOption;
class TemplateRegistry;

namespace EventsSubsystem {
void Register(TemplateRegistry& templates);
// The item group detail the item view opens from its detail button.
std::shared_ptr<ModalDisplayOption> ItemGroupDetailOption(int32_t itemGroupId);
// The event page from navigation data ("event_id"), and the event panels as
// the frame's factory makes them (without a record).
std::shared_ptr<PageDisplayOption> EventPageOption(const std::shared_ptr<AppData>& param);
std::shared_ptr<PanelDisplayOption> EventPanelOption(DEFINE_APP::PANEL_ID panelId);
// The present box and the mission page, as the home screen and the menus open them.
IRewardScreens& RewardScreens();
}  // namespace EventsSubsystem
