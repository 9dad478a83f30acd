/*
 * Turns a notice request into a LocalNotice for the device's notification service. The manager
 * checks the stamina-notice setting, then builds a temporary notification object that schedules
 * itself. Nothing is kept here afterwards, so cancelling works by id alone.
 */
#include "frame/core/LocalNotificationManager.h"

#include <cmath>

#include "data/kvs/AppKvsOption.h"
#include "engine/platform/LocalNotifications.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/FrameServices.h"

int64_t LocalNotificationBase::RequiredSeconds(DateTime date, DateTime now) {
    // 89.5 seconds gives 90, and -0.5 gives -1.
    return static_cast<int64_t>(std::round((date - now).TotalSeconds()));  // std::round: halves away from zero
}

// The app clock follows the server, so a notice set for a server time fires
// when that time comes, whatever the device's own clock says.
int64_t LocalNotificationBase::GetRequiredSeconds(DateTime date) { return RequiredSeconds(date, AppDateTime::Now()); }

LocalNotificationAndroid::LocalNotificationAndroid(DateTime fireDate_, std::string title, std::string ticker_,
                                                   std::string message_, std::string channel_, int32_t id)
    : ticker(std::move(ticker_)), message(std::move(message_)), channel(std::move(channel_)), primaryKey(id) {
    // These two fields belong to the base class, so the initializer list above cannot set them.
    fireDate = fireDate_;
    alertBody = std::move(title);
}

int32_t LocalNotificationAndroid::TimeOfDay(DateTime date) { return date.Hour() * 100 + date.Minute(); }

void LocalNotificationAndroid::SetLocalNotification(int32_t priority) {
    LocalNotice n{ticker, alertBody, message, channel, primaryKey, priority};
    // A delay in seconds, measured when this runs and not when the object was built.
    n.when = static_cast<int32_t>(GetRequiredSeconds(fireDate));
    FrameServices::Get().notifications->Schedule(n);
}

void LocalNotificationAndroid::SetRepeatLocalNotification(int32_t priority) {
    LocalNotice n{ticker, alertBody, message, channel, primaryKey, priority};
    // A clock time here, not a delay: 2105 means 21:05, and the date part of fireDate is dropped.
    n.when = TimeOfDay(fireDate);
    n.repeat = true;
    FrameServices::Get().notifications->ScheduleRepeat(n);
}

void LocalNotificationAndroid::CancelLocalNotification(int32_t id) { FrameServices::Get().notifications->Cancel(id); }

// Does not look at the stamina setting, so a notice scheduled before the player switched it off
// can still be removed.
void LocalNotificationManager::ResetLocalNotification() { LocalNotificationAndroid::CancelLocalNotification(1); }

bool LocalNotificationManager::isNoticeStamina() { return AppKvsOption::instance().isNoticeStamina(); }

void LocalNotificationManager::SetLocalNotification(int32_t noticeId, DateTime when, const std::string& message,
                                                    const std::string& title, const std::string& ticker,
                                                    const std::string& channel, int32_t badgeNumber) {
    // Skips only the scheduling; a notice scheduled earlier stays with the device.
    if (!isNoticeStamina()) return;
    (void)badgeNumber;  // the device service keeps no badge count
    LocalNotificationAndroid(when, title, ticker, message, channel, noticeId).SetLocalNotification(1);
}
