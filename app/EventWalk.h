#pragma once
// The event walk: from home, the event page opened by navigation data (page
// 5000 with "event_id=1", as a banner or a transition opens it), then the
// event top, the ranking and one of its tabs, the rewards with both tabs,
// and back through the header to the ranking and the top, where the top's
// animation package plays on to its second page, by injected touches.

#include <memory>
#include <string>

#include "app/CardWalk.h"

namespace EventWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The event screen on top ("event-top", "event-top-002" once the top's
// package shows its second page, "event-reward-point", ...), or "".
std::string CurrentScreen();
}  // namespace EventWalk
