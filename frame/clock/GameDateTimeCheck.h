#pragma once
// The day-change rules on top of AppDateTime: before certain navigations,
// detect that the daily reset line was crossed since the player logged in
// (then send the player back to the title) or since the last login-bonus
// check (then start the login-bonus flow).
//
// What the rules read and do lives in higher layers (player data, the static
// cache's dates, the configuration table, the login-bonus master, modals and
// the reboot), so they reach it through IGameDateTimeContext, which the app
// frame fills. Without a context the player counts as not logged in: no rule
// fires.

#include "base/text/DateTime.h"

#include <cstdint>
#include <functional>
#include <vector>

class IGameDateTimeContext {
public:
    struct LoginBonusRow {
        DateTime openDateTime;
        DateTime closeDateTime;
        int64_t checkTimeStamp = 0;  // seconds of the day of its reset line
    };
    // The one-button modal of a day change: type NORMAL, the curtain may
    // close it, one button with the DONE effect that hides the modal and
    // reboots the application to the title.
    struct DayChangeModal {
        const char* title;
        const char* message;
        const char* button;
    };

    virtual ~IGameDateTimeContext() = default;
    virtual bool isLogined() = 0;                             // the user-data pack's isLogined
    virtual bool isTutorial() = 0;                            // the player parameters' isTutorial
    virtual DateTime lastLoginDate() = 0;                     // static cache; MinValue when unset
    virtual DateTime lastCheckLoginBounusDate() = 0;          // static cache; MinValue when unset
    virtual int64_t resetDateTimestamp() = 0;                 // configuration RESET_DATE_TIMESTAMP
    virtual std::vector<LoginBonusRow> loginBonusRows() = 0;  // master rows in table order
    virtual void ShowDayChangeModal(const DayChangeModal& modal) = 0;
    // Sends "loginbonus/check", shows each bonus and then calls endAction.
    virtual void StartLoginBonus(std::function<void()> endAction) = 0;
};

class GameDateTimeCheck {
public:
    static constexpr const char* DAY_CHANGE_TITLE = "日付の変更";
    static constexpr const char* DAY_CHANGE_MESSAGE = "日付が変更されました\nタイトルに戻ります";
    static constexpr const char* DAY_CHANGE_BUTTON = "タイトルへ";

    // The context stays owned by the caller; null removes it.
    static void SetContext(IGameDateTimeContext* context);

    // The day change modal, else the login-bonus flow (which calls endAction
    // when it ends), else endAction at once.
    static void CheckDateTimeAction(std::function<void()> endAction);
    // Shows the day-change modal when the reset line was crossed since the
    // last login; answers whether it did.
    static bool IsChengeDay();
    // Starts the login-bonus flow for the first master row, outside its
    // period, whose reset line was crossed since the last check.
    static bool IsCheckLoginBonus(std::function<void()> endAction);
    // Whether a reset moment at `secondsOfDay` has passed since `last`, for a
    // logged-in player out of the tutorial; never for an unset `last`.
    static bool IsCheckDateLine(DateTime last, int64_t secondsOfDay);
};
