#pragma once
// The clock that the stores and the configuration table read for "now". The
// app frame installs its server-time clock here at start-up; until then (and
// in tools) it is the device clock. Tests install a fixed time.

#include <functional>

#include "base/text/DateTime.h"

namespace DataClock {

using Source = std::function<DateTime()>;

// Replaces the source; an empty function restores the device clock.
void Set(Source source);
DateTime Now();

}  // namespace DataClock
