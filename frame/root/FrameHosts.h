#pragma once
// The frame's side of two services declared in lower layers: the context of
// the day-change rules (frame/clock/GameDateTimeCheck.h) and the host of the
// cache clear (base/util/CacheClear.h). Boot registers the context.

#include <functional>
#include <string>
#include <vector>

#include "base/util/CacheClear.h"
#include "frame/clock/GameDateTimeCheck.h"

class FrameDateTimeContext : public IGameDateTimeContext {
public:
    // The login bonus belongs to a later layer: the frame services'
    // loginBonusRows and loginBonusStart.
    static FrameDateTimeContext& instance();

    bool isLogined() override;
    bool isTutorial() override;
    DateTime lastLoginDate() override;
    DateTime lastCheckLoginBounusDate() override;
    int64_t resetDateTimestamp() override;
    std::vector<LoginBonusRow> loginBonusRows() override;
    // A one-button NORMAL modal whose button reboots to the title.
    void ShowDayChangeModal(const DayChangeModal& modal) override;
    void StartLoginBonus(std::function<void()> endAction) override;
};

class FrameCacheClearHost : public ICacheClearHost {
public:
    void ResetAppCache() override;
    std::vector<std::string> DeleteLocalDataFolders() override;
    std::string TemporaryRoot() override;
    bool DirDelete(const std::string& path) override;
    void ResetFileManager() override;
    void ShowOneButtonModal(const std::string& title, const std::string& message,
                            std::function<void()> onButton) override;
    void RebootSplash() override;
};
