#pragma once
// The local-notification wrapper over the device's notification service:
// one notification object per call (the device keeps what it schedules) and
// the manager the scene root and the start-up call. The only notification of
// the game is the one-shot stamina notice with id 1.

#include <cstdint>
#include <string>

#include "base/text/DateTime.h"

class LocalNotificationBase {
public:
    virtual ~LocalNotificationBase() = default;

    DateTime fireDate;
    std::string alertBody;  // shown as the notification's title

    virtual void SetLocalNotification(int32_t priority) = 0;
    virtual void SetRepeatLocalNotification(int32_t priority) = 0;
    virtual void AllResetLocalNotification() = 0;

    // Whole seconds from now on the app clock to `date`, halves away from
    // zero (negative for a moment already past).
    static int64_t GetRequiredSeconds(DateTime date);
    static int64_t RequiredSeconds(DateTime date, DateTime now);
};

class LocalNotificationAndroid final : public LocalNotificationBase {
public:
    LocalNotificationAndroid(DateTime fireDate, std::string title, std::string ticker, std::string message,
                             std::string channel, int32_t id);

    std::string ticker;
    std::string message;
    std::string channel;
    int32_t primaryKey = 0;

    // Fires once, GetRequiredSeconds from now.
    void SetLocalNotification(int32_t priority) override;
    // Fires daily at the fire date's time of day.
    void SetRepeatLocalNotification(int32_t priority) override;
    void AllResetLocalNotification() override {}
    static void CancelLocalNotification(int32_t id);
    // The daily time as hours * 100 + minutes (2105 for 21:05).
    static int32_t TimeOfDay(DateTime date);
};

class LocalNotificationManager {
public:
    // Cancels the scheduled notification with id 1 (the stamina notice).
    static void ResetLocalNotification();
    // Nothing when the option store's stamina-notice setting is off;
    // otherwise schedules the notice at `when` (server time) with priority 1.
    static void SetLocalNotification(int32_t noticeId, DateTime when, const std::string& message,
                                     const std::string& title, const std::string& ticker, const std::string& channel,
                                     int32_t badgeNumber);
    static bool isNoticeStamina();
};
