#pragma once
// What the app frame needs from subsystems that live in higher layers (the
// local file store, sound, notices, the paid shop, the player data, the
// toast of the UI toolkit, the resource list): the frame's services struct
// (base/LayerServices.h). The client's start-up wiring fills it; until then
// a stand-in answers each slot, and every stand-in says plainly what it is.

#include <cstdint>
#include <functional>
#include <string>

#include "base/LayerServices.h"
#include "base/text/DateTime.h"
#include "data/define/DefineApp.h"

class ContentsBehaviour;

// The local file store (its initialisation routine and state).
class IAppFileStore {
public:
    virtual ~IAppFileStore() = default;
    // Begins the initialisation routine on `host`.
    virtual void StartInit(ContentsBehaviour* host) = 0;
    virtual bool isReady() const = 0;
    virtual bool isError() const = 0;
    virtual std::string tempRoot() const = 0;
    // Development servers: deletes the stored resource table, if any, and
    // drops the resource pack (answers whether a file was deleted).
    virtual bool DeleteAdminResource() = 0;
    // Saves the local store's MD5 values, when the local database exists.
    virtual void SaveMd5Value() = 0;
    virtual void ResetFileManager() = 0;
    // Deletes a stored file by its path relative to the temp root and
    // forgets its MD5 value; a failure is logged, not raised.
    virtual void LocalFileDelete(const std::string& relativePath) = 0;
};

// The sound facade (music, effects, voices).
class IAppAudio {
public:
    virtual ~IAppAudio() = default;
    virtual void PlaySe(DEFINE_APP::SE_ID seId) = 0;
    virtual void PlaySeName(const std::string& cueName) = 0;
    virtual void PlayVoice(const std::string& cueName) = 0;
    virtual void StopVoice() = 0;
    // Base and current volume of the music, effect and voice sources.
    virtual void SetSourceVolumes(float bgm, float se, float voice) = 0;
};

// The notice feed.
class IAppNotices {
public:
    virtual ~IAppNotices() = default;
    virtual bool IsActiveNotice() = 0;
    virtual void UpdateCheckNotice() = 0;
    virtual void Reset() = 0;
};

// The paid shop.
class IAppPurchase {
public:
    virtual ~IAppPurchase() = default;
    virtual void ShowPurchaseItemListModal(std::function<void()> onSuccess, std::function<void()> onCancel) = 0;
    virtual void Reset() = 0;
};

// The player's data (the user-data pack and the player parameters).
class IAppPlayer {
public:
    virtual ~IAppPlayer() = default;
    virtual bool isLogined() = 0;
    virtual bool isTutorial() = 0;
    // Seconds until the stamina is full, and when it will be.
    virtual int64_t staminaLimitSeconds() = 0;
    virtual DateTime staminaMaxDate() = 0;
    // Drops the user-data pack.
    virtual void Reset() = 0;
};

// The short message that fades by itself (the UI toolkit's toast).
class IAppToast {
public:
    virtual ~IAppToast() = default;
    virtual void ShowToast(const std::string& text) = 0;
};

struct FrameServices : LayerServices<FrameServices> {
    IAppFileStore* file = nullptr;
    IAppAudio* audio = nullptr;
    IAppNotices* notices = nullptr;
    IAppPurchase* purchase = nullptr;
    IAppPlayer* player = nullptr;
    IAppToast* toast = nullptr;
    // Drops the resource-list pack (the server-access layer's; empty: nothing held).
    std::function<void()> resetResourcePack;
    // Whether the active server setting is a development one (empty: no).
    std::function<bool()> isDevServer;

    void ResetResourcePack() const {
        if (resetResourcePack) resetResourcePack();
    }
    bool IsDevServer() const { return isDevServer ? isDevServer() : false; }

    // The silent stand-in, for a sound manager that goes away while a slot
    // still names it.
    static IAppAudio& SilentAudio();

    static void FillDefaults(FrameServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
