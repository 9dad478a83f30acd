#include "frame/core/FrameServices.h"

#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/UrlOpener.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/NavigationHost.h"
#include "frame/sound/AppVoiceManager.h"

namespace {

// Stand-in until the local file store is registered: it has nothing to
// initialise, so it reports ready at once and never an error.
class StandInFileStore final : public IAppFileStore, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the local file store (net/file)"; }
    // The behaviour argument is ignored because no routine has to run on it. isReady answers true
    // from the start, so a caller that polls it goes straight on.
    void StartInit(ContentsBehaviour*) override {
        AppDebug::Log(std::string("stand-in file store: nothing to initialise"), AppDebug::LogType::Develop);
    }
    bool isReady() const override { return true; }
    bool isError() const override { return false; }
    // Uses the defined temp path, so code that needs only the folder, such as the log line in
    // SceneMonoManager::Init, works with this store too.
    std::string tempRoot() const override { return DEFINE_APP::FILE::TEMP_PATH(); }
    bool DeleteAdminResource() override { return false; }
    void SaveMd5Value() override {}
    void ResetFileManager() override {}
    void LocalFileDelete(const std::string&) override {}
};

// Stand-in until the sound facade is registered: silent.
class StandInAudio final : public IAppAudio, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the audio manager (frame/sound)"; }
    void PlaySe(DEFINE_APP::SE_ID) override {}
    void PlaySeName(const std::string&) override {}
    void PlayVoice(const std::string&) override {}
    void StopVoice() override {}
    void SetSourceVolumes(float, float, float) override {}
};

// Stand-in until the notice feed is registered: no notice is ever open.
class StandInNotices final : public IAppNotices, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the notice feed (net/notice)"; }
    bool IsActiveNotice() override { return false; }
    void UpdateCheckNotice() override {}
    void Reset() override {}
};

// Stand-in until the paid shop is registered: the purchase list cannot open.
class StandInPurchase final : public IAppPurchase, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the paid shop (not built yet)"; }
    // Both callbacks are dropped without being run, so the caller gets no signal back from this
    // call; the log line is the one trace of it.
    void ShowPurchaseItemListModal(std::function<void()>, std::function<void()>) override {
        AppDebug::Log(std::string("stand-in purchase manager: no purchase list yet"), AppDebug::LogType::Develop);
    }
    // With nothing pending the check counts as finished at once: done runs inside this call,
    // before it returns, and an empty done is skipped.
    void CheckRestore(std::function<void()> done) override {
        AppDebug::Log(std::string("stand-in purchase manager: no store purchases to finish"),
                      AppDebug::LogType::Develop);
        if (done) done();
    }
    void Reset() override {}
};

// Stand-in until the player data is registered: nobody is logged in.
class StandInPlayer final : public IAppPlayer, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the player data (model/user)"; }
    // While this is false, SceneMonoManager::SetNotification stops at its login test and does not
    // go on to the stamina values below.
    bool isLogined() override { return false; }
    bool isTutorial() override { return false; }
    int64_t staminaLimitSeconds() override { return 0; }
    DateTime staminaMaxDate() override { return DateTime::MinValue; }
    void Reset() override {}
};

// Stand-in until the shell's share sheet is wired: nothing is shared, and
// the caller goes on as the share sheet lets it.
class StandInSocial final : public ISocialShare, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the share sheet (shell/services)"; }
    // The three texts are ignored. finished runs before Share returns, so the caller must already
    // be in a state where its follow-up may run.
    void Share(std::function<void()> finished, const std::string&, const std::string&, const std::string&) override {
        AppDebug::Log(std::string("stand-in share sheet: nothing shared"), AppDebug::LogType::Develop);
        if (finished) finished();
    }
};

// Stand-in until the UI toolkit's toast is wired: the text goes to the log.
class StandInToast final : public IAppToast, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the toast of the UI toolkit (ui/basic)"; }
    void ShowToast(const std::string& text) override { AppDebug::Log("toast: " + text, AppDebug::LogType::Develop); }
};

}  // namespace

// Built on the first call and the same object from then on. FillDefaults uses it for the audio
// slot, so code that falls back to silence later gets the very same instance.
IAppAudio& FrameServices::SilentAudio() {
    static StandInAudio silent;
    return silent;
}

void FrameServices::FillDefaults(FrameServices& s) {
    // Every frame stand-in is stateless, so one of each serves every filling.
    static StandInFileStore file;
    static StandInNotices notices;
    static StandInPurchase purchase;
    static StandInPlayer player;
    static StandInToast toast;
    static StandInSocial social;
    s.social = &social;
    s.file = &file;
    s.audio = &SilentAudio();
    s.notices = &notices;
    s.purchase = &purchase;
    s.player = &player;
    s.toast = &toast;
    // The local device services keep what they were asked: each filling gets
    // its own.
    struct LocalDevice {
        RecordingLocalNotifications notifications;
        LocalUrlOpener urlOpener;
    };
    // One allocation holds both services, so a single owner keeps the two raw pointers below
    // valid.
    auto device = std::make_shared<LocalDevice>();
    s.notifications = &device->notifications;
    s.urlOpener = &device->urlOpener;
    // The table takes over ownership here. Moving the shared pointer does not move the
    // LocalDevice, so the addresses just stored stay right. They are valid only while standins or
    // a copy of it holds the block; a second filling has already redirected both pointers when the
    // old block is released.
    s.standins = std::move(device);
}

// Describes the table as it is at the moment of the call; a later registration needs a new call to
// show up. The entries without a third argument are exactly the slots that FillDefaults fills. The
// others pass their own text, because FillDefaults leaves them alone and they may still be empty.
// A new slot or hook has to be added here by hand to appear in the report.
std::vector<ServiceSlotInfo> FrameServices::Slots() const {
    return {DescribeSlot("frame.file", file),
            DescribeSlot("frame.audio", audio),
            DescribeSlot("frame.notices", notices),
            DescribeSlot("frame.purchase", purchase),
            DescribeSlot("frame.player", player),
            DescribeSlot("frame.toast", toast),
            DescribeSlot("frame.social", social),
            DescribeSlot("frame.notifications", notifications),
            DescribeSlot("frame.urlOpener", urlOpener),
            DescribeHook("frame.resetResourcePack", resetResourcePack, "the resource list (net/access)"),
            DescribeHook("frame.isDevServer", isDevServer, "the server settings (net/access)"),
            DescribeSlot("frame.memory", memory, ""),
            DescribeSlot("frame.navigation", navigation, "the shell's panel explanations (not built yet)"),
            DescribeSlot("frame.tutorial", tutorial, "the tutorial (not built yet)"),
            DescribeSlot("frame.voiceSource", voiceSource, "the voice table and player data (model)"),
            DescribeHook("frame.frontPanelLookup", frontPanelLookup, "the front tables (model/master/front)"),
            DescribeHook("frame.frontTransitionLookup", frontTransitionLookup, "the front tables (model/master/front)"),
            DescribeHook("frame.preDownloadFactory", preDownloadFactory, "the download sets (net/download)"),
            DescribeHook("frame.startPageFactory", startPageFactory, "the start pages of the shell (not built yet)"),
            DescribeHook("frame.movieDownloader", movieDownloader, "the movie downloads (net/movie)"),
            DescribeHook("frame.isNeedAcb", isNeedAcb, "the sound-file binding (net/sound)"),
            DescribeHook("frame.ownUserId", ownUserId, "the player data (model/user)"),
            DescribeHook("frame.loginBonusRows", loginBonusRows, "the login bonus (events/loginbonus)"),
            DescribeHook("frame.loginBonusStart", loginBonusStart, "the login bonus (events/loginbonus)"),
            DescribeHook("frame.statusErrorDialog", statusErrorDialog, "the request error dialog (net/access)"),
            DescribeHook("frame.settleQuestArea", settleQuestArea, "the quest selection (quest/select)"),
            DescribeHook("frame.eventPageOption", eventPageOption, "the event page (events/event)"),
            DescribeHook("frame.eventPanelOption", eventPanelOption, "the event page (events/event)"),
            DescribeHook("frame.sceneStart", sceneStart, "the developer tools (shell/dev)")};
}
