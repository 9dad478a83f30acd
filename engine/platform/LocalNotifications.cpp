/*
 * Logs each request in call order and applies it to a map of scheduled notices keyed by id, which
 * ClearCalls leaves untouched.
 */
#include "engine/platform/LocalNotifications.h"

void RecordingLocalNotifications::Schedule(const LocalNotice& notice) {
    LocalNotice n = notice;
    // The method called decides the flag, whatever the caller set in it.
    n.repeat = false;
    calls_.push_back({Call::Kind::Schedule, n});
    scheduled_[n.id] = n;
}

void RecordingLocalNotifications::ScheduleRepeat(const LocalNotice& notice) {
    LocalNotice n = notice;
    n.repeat = true;
    calls_.push_back({Call::Kind::ScheduleRepeat, n});
    scheduled_[n.id] = n;
}

void RecordingLocalNotifications::Cancel(int32_t id) {
    LocalNotice n;
    n.id = id;
    calls_.push_back({Call::Kind::Cancel, n});
    scheduled_.erase(id);
}

void RecordingLocalNotifications::CancelAll() {
    calls_.push_back({Call::Kind::CancelAll, LocalNotice{}});
    scheduled_.clear();
}
