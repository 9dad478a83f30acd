#pragma once
// What the shell's start-up pages need from the layers above it: the resume
// confirmation of a suspended quest run (quest), the standing picture of a
// character (teams), and the room's resource caches (room). Filled only by the
// start-up wiring; until those layers exist a stand-in answers and says so.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/LayerServices.h"

class SceneObject;

// Offers to continue a suspended quest run or to give it up.
class IResumeConfirmation {
public:
    virtual ~IResumeConfirmation() = default;
    // Opened when the break store holds a "quest_main" record.
    virtual void Show() = 0;
};

// A character's standing picture (the maintenance page and the movie page).
class IStandingPicture {
public:
    virtual ~IStandingPicture() = default;
    // Puts the normal standing picture (image type 1301) of `charaId` under
    // `parent`, or, for `charaId` 0, that of the card `cardId`; false when
    // none is shown.
    virtual bool Show(SceneObject* parent, int32_t charaId, int32_t cardId) = 0;
};

// The room's loaded resources; the title drops them all.
class IRoomCaches {
public:
    virtual ~IRoomCaches() = default;
    virtual int32_t Count() = 0;
    virtual void UnloadAll() = 0;
    virtual void DestroyPreloader() = 0;
};

struct ShellServices : LayerServices<ShellServices> {
    IResumeConfirmation* resume = nullptr;
    IStandingPicture* standing = nullptr;
    IRoomCaches* roomCaches = nullptr;

    static void FillDefaults(ShellServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
