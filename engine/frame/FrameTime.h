#pragma once
// Frame times as the frame loop publishes them (read them through
// Engine::time()). Single precision readers, as the callers compute in it;
// double where sums over a long run need it.

#include <cstdint>

class FrameTime {
public:
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    // Scaled game time since start.
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // Real time since the engine started, read from the clock.
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeAsDouble() const { return realtime_; }
    // Frames begun so far: 1 during the first frame.
    int32_t frameCount() const { return static_cast<int32_t>(frameCount_); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Frames per second the real loop aims at (30 or 60 in practice; <= 0
    // means as fast as possible). Stepped frames ignore it.
    int32_t targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
    void SetFixedDeltaTime(double seconds) { fixedDelta_ = seconds > 0 ? seconds : fixedDelta_; }
    // Longest delta one frame may add to game time (a stall is not replayed).
    float maximumDeltaTime() const { return static_cast<float>(maximumDelta_); }
    void SetMaximumDeltaTime(double seconds) { maximumDelta_ = seconds > 0 ? seconds : maximumDelta_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    double fixedDelta_ = 0.02, fixedAccumulator_ = 0, maximumDelta_ = 1.0 / 3.0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1;
    int32_t targetFrameRate_ = 60;
    bool inFixedStep_ = false;
};
