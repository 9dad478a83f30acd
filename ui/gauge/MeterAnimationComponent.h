#pragma once
// The two-layer meter that experience and trust rows animate across one or
// more full gauges. `imgAddExpValue` moves; at the end of each segment the
// settled layer `imgNowExpValue` takes over what was reached and the moving
// layer empties. Ratios are in gauges: 0.3 is 30 % of one gauge, 2.5 is two
// and a half.
//
// Init builds the animation paused (MeterAnimationPlay runs it,
// SequenceKill completes and discards it). A new Init kills the sequence of
// the previous one without completing it: its pending gauge-max and end
// callbacks are dropped, since a caller that builds anew no longer waits on
// the old meter.

#include <functional>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UIEvent.h"
#include "frame/core/PrefabBehaviour.h"

class Image;

class MeterAnimationComponent : public PrefabBehaviour {
public:
    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(float)>;

    float duration = 1;  // seconds for one full gauge
    Handle<Image> imgNowExpValue;
    Handle<Image> imgAddExpValue;
    UpdateCallback onUpdateCallBack;
    SequencePtr sequence;
    // Run at the end of a segment that has no callback of its own.
    UIEvent<> onCompleteEvent;

    float totalDuration() const { return totalDuration_; }
    float GetDuration(float ratio) const { return duration * ratio; }

    // Without repeat the meter wraps at most once: from startRatio to a full
    // gauge, then from empty to the fractional part of endRatio. With repeat
    // it passes every whole gauge. Each full gauge ends with
    // gaugeMaxCallBack; an end on a whole gauge leaves the meter full with
    // isMAX, else empty.
    void Init(float startRatio, float endRatio, bool isMAX, Callback gaugeMaxCallBack, Callback animationEndCallBack,
              UpdateCallback onUpdateCallBack, bool isRepeat);
    void MeterAnimationPlay();
    // Jumps to the end with every pending callback, then discards it.
    void SequenceKill();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(MeterAnimationComponent)

private:
    void AppendSegment(float start, float end, float time, Callback callback);
    // Puts the actions gathered for the present moment into one call.
    void FlushCalls();
    void AddEndOnWholeGauge(bool isMAX, const Callback& gaugeMax, const Callback& end);
    void SetBoth(float amount);

    float totalDuration_ = 0;
    std::vector<Callback> pendingCalls_;
};
