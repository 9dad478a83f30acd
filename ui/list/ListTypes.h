#pragma once
// Registers the list and scrolling components of this folder for templates
// in data form (component types by class name). Start-up calls it once;
// calling it again is harmless.

namespace UiList {
void RegisterTypes();
}  // namespace UiList
