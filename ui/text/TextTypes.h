#pragma once
// Registers the text widgets of this folder for templates in data form
// (component types by class name). Start-up calls it once; calling it again
// is harmless.

namespace UiText {
void RegisterTypes();
}  // namespace UiText
