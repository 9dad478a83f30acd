#pragma once
// What the app frame core needs from subsystems that live in higher layers
// (the local file store, sound, notices, the paid shop, the player data, the
// toast of the UI toolkit, the resource list). Each is an interface that the
// owning layer registers at start-up; until then a stand-in answers, and
// every stand-in says plainly what it is.
//
// Main thread only. Registered objects stay owned by the caller.

#include <cstdint>
#include <functional>
#include <string>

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

class AppServices {
public:
    static IAppFileStore& file();
    static IAppAudio& audio();
    static IAppNotices& notices();
    static IAppPurchase& purchase();
    static IAppPlayer& player();

    // Null restores the stand-in.
    static void SetFile(IAppFileStore* s);
    static void SetAudio(IAppAudio* s);
    static void SetNotices(IAppNotices* s);
    static void SetPurchase(IAppPurchase* s);
    static void SetPlayer(IAppPlayer* s);

    // The toast of the UI toolkit (a short message that fades by itself).
    static void ShowToast(const std::string& text);
    static void SetToast(std::function<void(const std::string&)> toast);
    // Drops the resource-list pack (set by the server-access layer).
    static void ResetResourcePack();
    static void SetResetResourcePack(std::function<void()> reset);
    // Whether the active server setting is a development one.
    static bool isDevServer();
    static void SetIsDevServer(std::function<bool()> isDev);
};
