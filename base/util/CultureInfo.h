#pragma once
// A display culture: its name, whether the user's own overrides apply, and
// the calendar its dates are written in.

#include <string>

struct CultureInfo {
    std::string name;
    bool useUserOverride = false;
    std::string calendar;
};
