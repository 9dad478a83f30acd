#pragma once
// Registers the gauges and meters of this folder for templates in data form
// (component types by class name). Start-up calls it once; calling it again
// is harmless.

namespace UiGauge {
void RegisterTypes();
}  // namespace UiGauge
