#pragma once
// The local-notification wrapper over the device's notification service.

#include <cstdint>
#include <string>

#include "base/text/DateTime.h"

class LocalNotificationManager {
public:
    // Cancels the scheduled notification with id 1 (the stamina notice).
    static void ResetLocalNotification();
    // Nothing when the option store's stamina-notice setting is off;
    // otherwise schedules the notice at `when` (server time).
    static void SetLocalNotification(int32_t noticeId, DateTime when, const std::string& message,
                                     const std::string& title, const std::string& ticker, const std::string& channel,
                                     int32_t badgeNumber);
    static bool isNoticeStamina();
};
