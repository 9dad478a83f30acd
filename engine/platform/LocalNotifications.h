#pragma once
// Local notifications of the device: schedule one to fire after a delay,
// schedule one that repeats daily at a time of day, cancel one by id, cancel
// all. The desktop build has no notification centre, so the local service
// records what was asked and keeps the set of scheduled notices; tests read
// both. The application reaches the service through its frame services slot
// (`FrameServices::notifications`), which the start-up wiring fills.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct LocalNotice {
    std::string ticker;
    std::string title;
    std::string message;
    std::string channel;
    int32_t id = 0;
    int32_t priority = 0;
    // One-shot notices: whole seconds from now until it fires (zero or less
    // for a moment already past). Repeating notices: the daily time of day as
    // hours * 100 + minutes (730 for 07:30).
    int32_t when = 0;
    bool repeat = false;
};

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    virtual void Schedule(const LocalNotice& notice) = 0;        // `when` = seconds from now
    virtual void ScheduleRepeat(const LocalNotice& notice) = 0;  // `when` = hhmm
    virtual void Cancel(int32_t id) = 0;
    virtual void CancelAll() = 0;
};

class RecordingLocalNotifications : public ILocalNotificationService {
public:
    struct Call {
        enum class Kind { Schedule, ScheduleRepeat, Cancel, CancelAll } kind;
        LocalNotice notice;  // for Cancel: only `id` is set
    };

    void Schedule(const LocalNotice& notice) override;
    void ScheduleRepeat(const LocalNotice& notice) override;
    void Cancel(int32_t id) override;
    void CancelAll() override;

    const std::vector<Call>& calls() const { return calls_; }
    // Notices scheduled and not cancelled, by id; a new one replaces the old
    // one of the same id, as on the device.
    const std::map<int32_t, LocalNotice>& scheduled() const { return scheduled_; }
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::map<int32_t, LocalNotice> scheduled_;
};
