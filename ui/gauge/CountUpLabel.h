#pragma once
// A number label that counts from one value to another over `time` seconds
// of scaled time, after an optional delay. The last frame always shows the
// end value exactly, and the end action runs once.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class Text;

class CountUpLabel : public ContentsBehaviour {
public:
    using Action = std::function<void()>;

    Handle<Text> countUpLabel;
    std::string countUpFormat = "{0}";
    // Zero-padded and grouped by three with ",": 1234 at length 9 shows as
    // "000,001,234".
    bool useLeadingAndSeparatFormat = false;
    int32_t leadingAndSpreadLength = 9;
    float time = 1;
    float delayTime = 0;
    int32_t startValue = 0;
    int32_t endValue = 0;
    float now = 0;  // time into the count; negative during the delay
    Action actionEnd;

    bool isActive() const { return isActive_; }

    // The label is not touched until the delay has passed.
    void InitCountUp(int32_t startValue, int32_t endValue, Action actionEnd);
    void SkipCountUp();
    // Shows the end value, stops, and runs the end action once.
    void EndCountUp();

    // One frame of the count (the update hook passes the frame's time).
    void StepCountUp(float frameTime);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CountUpLabel)

protected:
    void OnUpdate() override;

private:
    void Show(int32_t value);
    bool isActive_ = false;
};
