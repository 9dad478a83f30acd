#include "frame/core/AppServices.h"

#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"

namespace {

// Stand-in until the local file store is registered: it has nothing to
// initialise, so it reports ready at once and never an error.
class StandInFileStore final : public IAppFileStore {
public:
    void StartInit(ContentsBehaviour*) override {
        AppDebug::Log(std::string("stand-in file store: nothing to initialise"), AppDebug::LogType::Develop);
    }
    bool isReady() const override { return true; }
    bool isError() const override { return false; }
    std::string tempRoot() const override { return DEFINE_APP::FILE::TEMP_PATH(); }
    bool DeleteAdminResource() override { return false; }
    void SaveMd5Value() override {}
    void ResetFileManager() override {}
    void LocalFileDelete(const std::string&) override {}
};

// Stand-in until the sound facade is registered: silent.
class StandInAudio final : public IAppAudio {
public:
    void PlaySe(DEFINE_APP::SE_ID) override {}
    void PlaySeName(const std::string&) override {}
    void PlayVoice(const std::string&) override {}
    void StopVoice() override {}
    void SetSourceVolumes(float, float, float) override {}
};

// Stand-in until the notice feed is registered: no notice is ever open.
class StandInNotices final : public IAppNotices {
public:
    bool IsActiveNotice() override { return false; }
    void UpdateCheckNotice() override {}
    void Reset() override {}
};

// Stand-in until the paid shop is registered: the purchase list cannot open.
class StandInPurchase final : public IAppPurchase {
public:
    // Neither callback is run here, so a caller must not count on one arriving while this object
    // answers.
    void ShowPurchaseItemListModal(std::function<void()>, std::function<void()>) override {
        AppDebug::Log(std::string("stand-in purchase manager: no purchase list yet"), AppDebug::LogType::Develop);
    }
    void Reset() override {}
};

// Stand-in until the player data is registered: nobody is logged in.
class StandInPlayer final : public IAppPlayer {
public:
    bool isLogined() override { return false; }
    bool isTutorial() override { return false; }
    int64_t staminaLimitSeconds() override { return 0; }
    DateTime staminaMaxDate() override { return DateTime::MinValue; }
    void Reset() override {}
};

struct Registry {
    StandInFileStore fileStandIn;
    StandInAudio audioStandIn;
    StandInNotices noticesStandIn;
    StandInPurchase purchaseStandIn;
    StandInPlayer playerStandIn;
    IAppFileStore* file = nullptr;
    IAppAudio* audio = nullptr;
    IAppNotices* notices = nullptr;
    IAppPurchase* purchase = nullptr;
    IAppPlayer* player = nullptr;
    std::function<void(const std::string&)> toast;
    std::function<void()> resetResourcePack;
    std::function<bool()> isDev;
};

// Built on the first call, so a registration made during another file's static initialisation
// still finds a complete registry.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

// The choice is made anew on each call. A reference kept from before a SetFile call still names
// the earlier object, so fetch it again rather than store it.
IAppFileStore& AppServices::file() { return R().file ? *R().file : R().fileStandIn; }
IAppAudio& AppServices::audio() { return R().audio ? *R().audio : R().audioStandIn; }
IAppNotices& AppServices::notices() { return R().notices ? *R().notices : R().noticesStandIn; }
IAppPurchase& AppServices::purchase() { return R().purchase ? *R().purchase : R().purchaseStandIn; }
IAppPlayer& AppServices::player() { return R().player ? *R().player : R().playerStandIn; }

// A registered object must be cleared or replaced here before it is destroyed, since the slot does
// not notice its end.
void AppServices::SetFile(IAppFileStore* s) { R().file = s; }
void AppServices::SetAudio(IAppAudio* s) { R().audio = s; }
void AppServices::SetNotices(IAppNotices* s) { R().notices = s; }
void AppServices::SetPurchase(IAppPurchase* s) { R().purchase = s; }
void AppServices::SetPlayer(IAppPlayer* s) { R().player = s; }

void AppServices::ShowToast(const std::string& text) {
    // Calling an empty std::function throws, hence the test. Without a toast the text goes to the
    // develop log.
    if (R().toast) {
        R().toast(text);
    } else {
        AppDebug::Log("toast: " + text, AppDebug::LogType::Develop);
    }
}
void AppServices::SetToast(std::function<void(const std::string&)> toast) { R().toast = std::move(toast); }

void AppServices::ResetResourcePack() {
    if (R().resetResourcePack) R().resetResourcePack();
}
void AppServices::SetResetResourcePack(std::function<void()> reset) { R().resetResourcePack = std::move(reset); }

// With no function set the answer is false, so development-only behaviour stays off by default.
bool AppServices::isDevServer() { return R().isDev ? R().isDev() : false; }
void AppServices::SetIsDevServer(std::function<bool()> isDev) { R().isDev = std::move(isDev); }
