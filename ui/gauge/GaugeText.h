#pragma once
// Small helpers the gauges share: label writes that skip an absent label
// and survive a bad format of the view template, and float-to-int
// truncation that stays inside the int range.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

class Text;

namespace GaugeText {

// format(fmt, value) into the label; an absent label is skipped, a format
// that cannot be applied is logged and leaves the label as it was.
void SetLabel(const Handle<Text>& label, const std::string& fmt, int64_t value);
// Toward zero, limited to the int32 range; NaN gives 0.
int32_t Truncate(float value);
// The frame's scaled time (0 without a current engine).
float FrameTime();

}  // namespace GaugeText
