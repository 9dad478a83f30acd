#include "shell/ShellServices.h"

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/ShellOptions.h"

namespace {

// Keeps the suspend record (nothing here deletes it) and goes home, so a
// player with a suspended run still reaches the home screen.
class StandInResume final : public IResumeConfirmation, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the quest run's resume confirmation (quest)"; }
    void Show() override {
        AppDebug::Log("resume confirmation not built yet: the suspended quest run is kept, going home",
                      AppDebug::LogType::Develop);
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
    }
};

class StandInStanding final : public IStandingPicture, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the character standing picture (teams)"; }
    bool Show(SceneObject*, int32_t) override { return false; }
};

// No room exists yet, so no room resource is ever held.
class StandInRoomCaches final : public IRoomCaches, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the room resource caches (room)"; }
    int32_t Count() override { return 0; }
    void UnloadAll() override {}
    void DestroyPreloader() override {}
};

}  // namespace

void ShellServices::FillDefaults(ShellServices& s) {
    static StandInResume resume;
    static StandInStanding standing;
    static StandInRoomCaches room;
    s.resume = &resume;
    s.standing = &standing;
    s.roomCaches = &room;
}

std::vector<ServiceSlotInfo> ShellServices::Slots() const {
    return {DescribeSlot("shell.resume", resume), DescribeSlot("shell.standing", standing),
            DescribeSlot("shell.roomCaches", roomCaches)};
}
