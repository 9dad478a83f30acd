#pragma once
// The injected clock. Tests and headless runs use ManualClock, which the frame
// loop advances by the fixed delta of each stepped frame; the real loop uses
// SystemClock.

#include <chrono>
#include <thread>

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds from an arbitrary origin, never decreasing.
    virtual double Now() = 0;
    // Waits (or, for a manual clock, moves on) by this many seconds.
    virtual void SleepFor(double seconds) = 0;
    // Moves a manual clock on when a frame is stepped with a given delta.
    virtual void Advance(double /*seconds*/) {}
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double Now() override { return now_; }
    void SleepFor(double seconds) override {
        if (seconds > 0) now_ += seconds;
    }
    void Advance(double seconds) override {
        if (seconds > 0) now_ += seconds;
    }
    void Set(double now) { now_ = now; }

private:
    double now_;
};

class SystemClock final : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void SleepFor(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};
