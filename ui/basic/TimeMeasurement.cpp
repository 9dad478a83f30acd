/*
 * Measures elapsed real time under string keys and counts down outstanding effects to a callback.
 * Timers come into being on first use, and they all read Now, which prefers a replacement clock
 * over the engine's. A CallbackManager is independent of the timers: each Decrement ends in
 * CheckStatus, which acts at zero.
 */
#include "ui/basic/TimeMeasurement.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "engine/frame/Engine.h"
#include <fmt/format.h>

namespace {
TimeMeasurement::Clock& ClockSlot() {
    static TimeMeasurement::Clock clock;
    return clock;
}
}  // namespace

void TimeMeasurement::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

float TimeMeasurement::Now() {
    // An empty clock counts as none, so SetClock({}) returns to engine time.
    if (ClockSlot()) return ClockSlot()();
    return Engine::currentTime().realtimeSinceStartup();
}

TimeMeasurement& TimeMeasurement::instance() {
    static TimeMeasurement shared;
    return shared;
}

TimeMeasurement::Timer& TimeMeasurement::Get(const std::string& key) {
    auto it = timerList.find(key);
    // A new key starts at the current time, so its first CheckTime gives about 0.
    if (it == timerList.end()) it = timerList.emplace(key, Timer(key, Now())).first;
    return it->second;
}

float TimeMeasurement::CheckTime(const std::string& key) { return Get(key).CheckTime(); }

void TimeMeasurement::Reset(const std::string& key) { timerList.erase(key); }

void TimeMeasurement::Log(const std::string& key, const std::string& tag) { Get(key).Log(tag); }

float TimeMeasurement::Timer::CheckTime() const { return Now() - baseTime; }

void TimeMeasurement::Timer::Log(const std::string& tag) {
    // Laps at 1.0 and 2.5 seconds get a diff of 1.0 and 2.5, and a beforeDiff of 1.0 and 1.5.
    const float prev = timerLogList.empty() ? 0.0f : timerLogList.back().diff;
    const float d = Now() - baseTime;
    TimerLog log;
    log.tag = tag;
    log.diff = d;
    log.beforeDiff = d - prev;
    timerLogList.push_back(std::move(log));
    AppDebug::Log(ToString(), "Timer");
}

std::string TimeMeasurement::Timer::TimerLog::ToString() const {
    return fmt::format("[TimerLog]{:.5f}:{:.5f}:{}\n", diff, beforeDiff, tag);
}

std::string TimeMeasurement::Timer::ToString() const {
    std::string s = fmt::format("[Timer]{}==={}\n\n", key, timerLogList.empty() ? "" : timerLogList.back().ToString());
    for (const auto& l : timerLogList) s += l.ToString();
    return s;
}

// A single effect starts at 1 and ends with one Decrement; a group starts at 0 and needs an
// IncrementEffect for each member first.
CallbackManager::CallbackManager(ActiveList* active, bool isGroup) : count(isGroup ? 0 : 1), effectActive(active) {
    if (effectActive) effectActive->push_back(this);
}

void CallbackManager::IncrementEffect(const std::string&) { ++count; }

void CallbackManager::Decrement() {
    --count;
    CheckStatus();
}

void CallbackManager::EffectEnd(const std::any& param) {
    // The pointer form of any_cast yields null for another type instead of throwing.
    if (auto* const* m = std::any_cast<CallbackManager*>(&param); m && *m) (*m)->Decrement();
}

void CallbackManager::KickCallback() {
    if (auto cb = callback) cb(cbParam);
}

void CallbackManager::CheckStatus() {
    if (count != 0) return;
    if (effectActive) {
        // Leaves the list before the callback runs, so the callback sees only managers still
        // pending.
        auto it = std::find(effectActive->begin(), effectActive->end(), this);
        if (it != effectActive->end()) effectActive->erase(it);
    }
    if (auto cb = callback) cb(cbParam);
}
