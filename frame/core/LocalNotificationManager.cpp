#include "frame/core/LocalNotificationManager.h"

#include "data/kvs/AppKvsOption.h"
#include "engine/platform/LocalNotifications.h"
#include "frame/clock/AppDateTime.h"

void LocalNotificationManager::ResetLocalNotification() { ILocalNotificationService::Current().Cancel(1); }

bool LocalNotificationManager::isNoticeStamina() { return AppKvsOption::instance().isNoticeStamina(); }

void LocalNotificationManager::SetLocalNotification(int32_t noticeId, DateTime when, const std::string& message,
                                                    const std::string& title, const std::string& ticker,
                                                    const std::string& channel, int32_t badgeNumber) {
    if (!isNoticeStamina()) return;
    LocalNotice notice;
    notice.id = noticeId;
    notice.message = message;
    notice.title = title;
    notice.ticker = ticker;
    notice.channel = channel;
    (void)badgeNumber;  // the device service keeps no badge count
    const double seconds = (when - AppDateTime::Now()).TotalSeconds();
    notice.when = static_cast<int32_t>(seconds);
    ILocalNotificationService::Current().Schedule(notice);
}
