#pragma once
// The view templates of the events and rewards screens, registered once by
// the client's start-up (and by tests that build these screens).

#include <cstdint>
#include <memory>

class IRewardScreens;
class ModalDisplayOption;
class TemplateRegistry;

namespace EventsSubsystem {
void Register(TemplateRegistry& templates);
// The item group detail the item view opens from its detail button.
std::shared_ptr<ModalDisplayOption> ItemGroupDetailOption(int32_t itemGroupId);
// The present box and the mission page, as the home screen and the menus open them.
IRewardScreens& RewardScreens();
}  // namespace EventsSubsystem
