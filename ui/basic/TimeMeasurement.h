#pragma once
// Named stopwatches in real time (wall-clock time since the application
// started, unaffected by the game's time scale), with an optional lap log;
// and CallbackManager, which counts outstanding effects of a group and runs
// one callback when the count falls to exactly zero.

#include <any>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TimeMeasurement {
public:
    class Timer {
    public:
        struct TimerLog {
            TimerLog() = default;
            TimerLog(std::string tag, float diff, float previousDiff)
                : tag(std::move(tag)), diff(diff), beforeDiff(diff - previousDiff) {}
            std::string tag;
            float diff = 0;
            float beforeDiff = 0;
            std::string ToString() const;
        };

        Timer(std::string key, float baseTime) : key(std::move(key)), baseTime(baseTime) {}
        std::string key;
        float baseTime = 0;
        std::vector<TimerLog> timerLogList;

        float CheckTime() const;
        void Log(const std::string& tag);
        std::string ToString() const;
    };

    static TimeMeasurement& instance();

    float CheckTime(const std::string& key);
    void Reset(const std::string& key);
    void Log(const std::string& key, const std::string& tag);

    std::map<std::string, Timer> timerList;

    // Real time in seconds; replaceable so tests can drive it.
    using Clock = std::function<float()>;
    static void SetClock(Clock clock);
    static float Now();

private:
    Timer& Get(const std::string& key);
};

class CallbackManager {
public:
    using Callback = std::function<void(const std::any&)>;
    using ActiveList = std::list<CallbackManager*>;

    // Registers itself at the end of `effectActive` (owned by the caller).
    CallbackManager(ActiveList* effectActive, bool isGroup);

    int32_t count = 0;
    ActiveList* effectActive = nullptr;
    Callback callback;
    std::any cbParam;

    void SetAllCallback(Callback cb, std::any param) {
        callback = std::move(cb);
        cbParam = std::move(param);
    }
    void IncrementEffect(const std::string& debugText = {});
    void Decrement();
    // Counts down the manager passed as `param`; anything else is ignored.
    static void EffectEnd(const std::any& param);
    void KickCallback();
    bool isAllEnd() const { return count == 0; }

private:
    void CheckStatus();
};
