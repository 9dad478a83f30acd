/*
 * Runs a timed count and writes it to a text label. InitCountUp arms it, OnUpdate feeds frame time
 * to StepCountUp, and both the natural end and SkipCountUp go through EndCountUp, which shows the
 * end value and uses up the action.
 */
#include "ui/gauge/CountUpLabel.h"

#include <algorithm>
#include <utility>

#include "base/util/UtilSystem.h"
#include "engine/ui/Text.h"
#include "ui/gauge/GaugeText.h"

void CountUpLabel::InitCountUp(int32_t start, int32_t end, Action action) {
    startValue = start;
    endValue = end;
    actionEnd = std::move(action);
    isActive_ = true;
    // A delay of 0.5 starts the clock at -0.5; the label stays as it is until the clock is above
    // 0.
    now = -delayTime;
}

void CountUpLabel::OnUpdate() {
    if (isActive_) StepCountUp(GaugeText::FrameTime());
}

void CountUpLabel::StepCountUp(float frameTime) {
    if (!isActive_) return;
    now += frameTime;
    if (now <= 0) return;
    // A count without length has nothing in between: it ends on its value.
    if (!(time > 0)) {
        // The negated test above also catches a NaN time.
        now = time;
        EndCountUp();
        return;
    }
    // From 100 to 200 over 2 seconds, 0.5 seconds in gives f = 0.25 and shows 125. In the last
    // frame f may exceed 1, and the clamp below holds the value at the end.
    const float f = now / time;
    const float v = static_cast<float>(startValue) * (1 - f) + f * static_cast<float>(endValue);
    // Float rounding may step past either end; the shown value stays inside.
    const int32_t lo = std::min(startValue, endValue), hi = std::max(startValue, endValue);
    Show(std::clamp(GaugeText::Truncate(v), lo, hi));
    if (now > time) {
        now = time;
        EndCountUp();
    }
}

void CountUpLabel::SkipCountUp() {
    now = time;
    EndCountUp();
}

void CountUpLabel::EndCountUp() {
    Show(endValue);
    isActive_ = false;
    if (actionEnd) {
        // Moved out and cleared before the call, so the action may start a new count with its own
        // action without losing it.
        Action action = std::move(actionEnd);
        actionEnd = nullptr;
        action();
    }
}

void CountUpLabel::Show(int32_t value) {
    Text* label = countUpLabel.Get();
    if (label == nullptr) return;
    if (useLeadingAndSeparatFormat) {
        // This branch does not use countUpFormat.
        label->SetText(UtilSystem::GetLeadingAndSeparatFormatValue(value, leadingAndSpreadLength, 3, ",", "0", false));
        return;
    }
    GaugeText::SetLabel(countUpLabel, countUpFormat, value);
}

const FieldTable& CountUpLabel::Fields() {
    using C = CountUpLabel;
    static const FieldTable table = FieldTableOf<C>("CountUpLabel")
                                        .Add("countUpLabel", &C::countUpLabel)
                                        .Add("countUpFormat", &C::countUpFormat)
                                        .Add("useLeadingAndSeparatFormat", &C::useLeadingAndSeparatFormat)
                                        .Add("leadingAndSpreadLength", &C::leadingAndSpreadLength)
                                        .Add("time", &C::time)
                                        .Add("delayTime", &C::delayTime);
    return table;
}
