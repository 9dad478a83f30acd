#pragma once
// Registers the controls of this folder for templates in data form
// (component types by class name). Start-up calls it once; calling it again
// is harmless.

namespace UiBasic {
void RegisterTypes();
}  // namespace UiBasic
