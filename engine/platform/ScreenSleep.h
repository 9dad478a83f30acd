#pragma once
// How long the device screen stays on without input: never dimmed (a movie
// plays), or as the system's own setting says. With a window open the
// desktop's screen saver follows it; headless runs only keep the value.

#include <cstdint>

namespace ScreenSleep {

inline constexpr int32_t NeverSleep = -1;
inline constexpr int32_t SystemSetting = -2;

int32_t timeout();
void SetTimeout(int32_t value);

}  // namespace ScreenSleep
