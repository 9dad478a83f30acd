#pragma once
// Registers the motion and effect-colour components (ui/motion, ui/color and
// the simple effect performer) by class name for templates in data form.
// Start-up calls it once; calling it again is harmless.

namespace UiMotion {
void RegisterTypes();
}  // namespace UiMotion
