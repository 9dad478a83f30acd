#pragma once
// A linear ramp of one float that its owner advances once per frame (the
// audio sources fade their volume factor with it; the UI toolkit reuses it).
//
// A start with a time of 0 or less jumps to the target and runs the end
// action at once. Otherwise each UpdateFade adds the frame's time and moves
// the value along the slope; the ramp ends (value = target, end action run
// once and dropped) when the time is used up or the value reaches the
// target. A new start replaces a running ramp without running its action.

#include <functional>

class FadeCounter {
public:
    using Action = std::function<void()>;

    FadeCounter() = default;
    FadeCounter(float startValue, float fadeValue, float fadeTime, Action actionFadeEnd);
    virtual ~FadeCounter() = default;

    void InitFadeCounter(float startValue, float toValue, float time, Action action);
    // One frame of the engine's scaled time, or of the given length.
    void UpdateFade();
    void UpdateFade(float deltaTime);
    virtual void EndFade();

    float fadeValue() const { return fadeValue_; }
    void setFadeValue(float v) { fadeValue_ = v; }

    bool isFadeing = false;
    float fadeValueFrom = 0;
    float fadeValueTo = 0;
    float fadeSlope = 0;
    float fadeTime = 0;
    float nowTime = 0;
    bool isFadeUp = true;
    Action actionFadeEnd;

private:
    float fadeValue_ = 0;
};
