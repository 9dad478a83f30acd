/*
 * Decides whether a navigation may go on, must give way to the day-change modal, or must first run
 * the login-bonus flow. Both rules go through IsCheckDateLine, which compares a stored date with
 * the next reset from AppDateTime; player state and effects are reached through the context.
 */
#include "frame/clock/GameDateTimeCheck.h"

#include "frame/clock/AppDateTime.h"

#include <atomic>

namespace {
std::atomic<IGameDateTimeContext*> gContext{nullptr};

bool PlayerCounts(IGameDateTimeContext* c) { return c && c->isLogined() && !c->isTutorial(); }
}  // namespace

void GameDateTimeCheck::SetContext(IGameDateTimeContext* context) { gContext = context; }

bool GameDateTimeCheck::IsCheckDateLine(DateTime last, int64_t secondsOfDay) {
    if (!PlayerCounts(gContext.load())) return false;
    // An unset date lies so far back that the subtraction below would count it as crossed.
    if (last == DateTime::MinValue) return false;
    // A full day or more between `last` and the next reset means one reset lies between them. For
    // a 05:00 line and a last date of Monday 06:00, Tuesday 04:00 leaves 23 hours (false), and
    // Tuesday 05:01 leaves 47 hours (true).
    TimeSpan sinceLast = AppDateTime::GetTommorow(secondsOfDay) - last;
    return sinceLast >= TimeSpan(TimeSpan::TicksPerDay);
}

bool GameDateTimeCheck::IsChengeDay() {
    IGameDateTimeContext* c = gContext.load();
    if (!c) return false;
    if (!IsCheckDateLine(c->lastLoginDate(), c->resetDateTimestamp())) return false;
    c->ShowDayChangeModal({DAY_CHANGE_TITLE, DAY_CHANGE_MESSAGE, DAY_CHANGE_BUTTON});
    return true;
}

bool GameDateTimeCheck::IsCheckLoginBonus(std::function<void()> endAction) {
    IGameDateTimeContext* c = gContext.load();
    if (!PlayerCounts(c)) return false;
    DateTime lastCheck = c->lastCheckLoginBounusDate();
    for (const auto& row : c->loginBonusRows()) {
        // Rows whose period holds the app time are passed over; the line is
        // checked for the others.
        if (AppDateTime::IsWithIn(row.openDateTime, row.closeDateTime)) continue;
        if (IsCheckDateLine(lastCheck, row.checkTimeStamp)) {
            c->StartLoginBonus(std::move(endAction));
            return true;
        }
    }
    return false;
}

void GameDateTimeCheck::CheckDateTimeAction(std::function<void()> endAction) {
    if (IsChengeDay()) return;                 // the application reboots; endAction never runs
    // Passed as a copy, so endAction is still intact for the direct call below when no bonus
    // starts.
    if (IsCheckLoginBonus(endAction)) return;  // the flow calls endAction
    if (endAction) endAction();
}
