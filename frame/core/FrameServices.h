#pragma once
// What the app frame needs from subsystems that live in higher layers (the
// local file store, sound, notices, the paid shop, the player data, the
// toast of the UI toolkit, the resource list): the frame's services struct
// (base/LayerServices.h). The client's start-up wiring fills it; until then
// a stand-in answers each slot, and every stand-in says plainly what it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "base/LayerServices.h"
#include "base/text/DateTime.h"
#include "frame/clock/GameDateTimeCheck.h"
#include "data/define/DefineApp.h"

class AppData;
class ContentsBehaviour;
class IAppMemory;
class ILocalNotificationService;
class INavigationHost;
class IPreDownload;
class IUrlOpener;
class ITutorialState;
class IVoiceSource;
class MstFrontPanelData;
class PageDisplayOption;
class PanelDisplayOption;
class ServerAccess;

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
    // Finishes purchases left over from an earlier run (the home screen, once
    // after start-up), then runs `cb`; the default has nothing to finish.
    virtual void CheckRestore(std::function<void()> cb) {
        if (cb) cb();
    }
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

// A row of the front-transition table (the data-driven jump of banners,
// notices and missions).
struct FrontTransitionRow {
    int32_t transition_id = 0;
    int32_t transition_type = 0;
    std::string page;  // the page parameter as JSON
    std::string webUrl;
    std::string webTitle;
};

// The short message that fades by itself (the UI toolkit's toast).
class IAppToast {
public:
    virtual ~IAppToast() = default;
    virtual void ShowToast(const std::string& text) = 0;
};

// The device's share sheet (AppMgrs::social()).
class ISocialShare {
public:
    virtual ~ISocialShare() = default;
    // Hands text, address and picture to the sheet; `finished` runs at once,
    // without waiting for the sheet to close.
    virtual void Share(std::function<void()> finished, const std::string& imgPath, const std::string& text,
                       const std::string& url) = 0;
};

struct FrameServices : LayerServices<FrameServices> {
    IAppFileStore* file = nullptr;
    IAppAudio* audio = nullptr;
    IAppNotices* notices = nullptr;
    IAppPurchase* purchase = nullptr;
    IAppPlayer* player = nullptr;
    IAppToast* toast = nullptr;
    ISocialShare* social = nullptr;
    // The device's local notifications and its web-address opener (the
    // defaults record what was asked, fresh after each reset).
    ILocalNotificationService* notifications = nullptr;
    IUrlOpener* urlOpener = nullptr;
    // Drops the resource-list pack (the server-access layer's; empty: nothing held).
    std::function<void()> resetResourcePack;
    // Whether the active server setting is a development one (empty: no).
    std::function<bool()> isDevServer;

    // The memory reset's three steps (the default unloads unused assets).
    IAppMemory* memory = nullptr;
    // What the page manager asks of the chrome, the explanations and the
    // managers around a panel (the default forwards to the frame's managers).
    INavigationHost* navigation = nullptr;
    // The tutorial's state (null: no tutorial running).
    ITutorialState* tutorial = nullptr;
    // The voice table rows and the player's data (null: nothing found).
    IVoiceSource* voiceSource = nullptr;
    // "m_front_panel" rows by key (empty: no table).
    std::function<std::shared_ptr<MstFrontPanelData>(const std::string& key)> frontPanelLookup;
    // "m_front_transition" rows by id (empty: every id unknown).
    std::function<std::optional<FrontTransitionRow>(int32_t id)> frontTransitionLookup;
    // The download set a display option owns (empty: a set that fetches nothing).
    std::function<std::shared_ptr<IPreDownload>()> preDownloadFactory;
    // Start, Title and Prepare pages (empty: the placeholder page).
    std::function<std::shared_ptr<PageDisplayOption>(DEFINE_APP::PAGE_ID)> startPageFactory;
    // Downloads movie files, then calls back (empty: treated as stored).
    std::function<void(const std::vector<std::string>& movieFiles, std::function<void()> done)> movieDownloader;
    // Whether a cue sheet is needed now (empty: every sheet is).
    std::function<bool(const std::string& name)> isNeedAcb;
    // The player's own user id (empty: none).
    std::function<std::string()> ownUserId;
    // The login bonus of the day change: its rows and its flow (empty: no
    // rows, and the flow ends at once).
    std::function<std::vector<IGameDateTimeContext::LoginBonusRow>()> loginBonusRows;
    std::function<void(std::function<void()> endAction)> loginBonusStart;
    // The request layer's close-only dialog for a status error of `access`;
    // closing it cancels the request, then runs `afterClose` (empty: the
    // panel goes to its error view without a dialog).
    std::function<void(const std::shared_ptr<ServerAccess>& access, std::function<void()> afterClose)>
        statusErrorDialog;
    // The area a quest-area request opens, from its quest and area ids
    // (empty: the area id as given).
    std::function<int32_t(int32_t questId, int32_t areaId)> settleQuestArea;
    // The event page from its navigation data ("event_id"), and the event
    // panels 5001 to 5003 (empty: there is no event page; the request is
    // refused as an unknown id).
    std::function<std::shared_ptr<PageDisplayOption>(const std::shared_ptr<AppData>& param)> eventPageOption;
    std::function<std::shared_ptr<PanelDisplayOption>(DEFINE_APP::PANEL_ID panelId)> eventPanelOption;
    // Called by the scene root at its start: the developer tools' hook
    // (empty: nothing).
    std::function<void()> sceneStart;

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
