/*
 * Formats numbers into labels, cuts floats down to int32 and reads the frame's scaled time.
 */
#include "ui/gauge/GaugeText.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Text.h"

namespace GaugeText {

void SetLabel(const Handle<Text>& label, const std::string& fmt, int64_t value) {
    Text* text = label.Get();
    if (text == nullptr) return;
    // Format runs before SetText, so a throw leaves the old text untouched.
    try {
        text->SetText(Format(fmt, value));
    } catch (const std::invalid_argument& e) {
        AppDebug::LogError(std::string("gauge label format \"") + fmt + "\": " + e.what());
    }
}

int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(static_cast<double>(value));
    // Compared as doubles, which hold both int32 limits exactly; as a float the upper one would
    // round to 2147483648. So 3e9 gives 2147483647, and -2.7 gives -2.
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

float FrameTime() { return Engine::currentTime().deltaTime(); }

}  // namespace GaugeText
