#pragma once
// The settings walk, from home: opens the settings and changes every control
// by the mouse as a player would, reading each change back from what the
// option stores now hold. On the sound tab each volume slider is pressed at
// a quarter of its track and each mute button pressed on and off again; on
// the push and system tabs every choice of every row is pressed in turn.
// One picture per tab; it fails at the first control whose store did not
// follow.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace SettingsWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
}  // namespace SettingsWalk
