/*
 * Keeps the game's push, attribution and share requests in memory, in one object per service
 * handed out by the OutsideServices functions. A tutorial step id is turned into a key, the key
 * into a token and the token into an event; the chain ends without an event where a lookup finds
 * nothing.
 */
#include "shell/services/OutsideServices.h"

#include "base/AppDebug.h"
#include "frame/core/ITutorial.h"
#include "model/master/front/FrontMasterTables.h"
#include "shell/services/OutsideSettings.h"

void PushService::Initialize() {
    if (initialized_) return;
    // Set before the work, so later calls, including those from SetPermission, return early and
    // registrations_ stays at 1.
    initialized_ = true;
    const OutsideSettings& s = OutsideSettings::Get();
    // Registering with the account's ids gives the device token; neither
    // the ids nor the token are written anywhere.
    ++registrations_;
    // Uses only the lengths of the ids: 8 and 5 characters end in "13".
    deviceToken_ = "local-device-token:" + std::to_string(s.pushApplicationId.size() + s.pushCredentialId.size());
    tags_["OS"] = "Android";
}

void PushService::SetPermission(bool allowed) {
    Initialize();
    tags_["PushPermittion"] = allowed ? "ON" : "OFF";
}

void AttributionService::EventToken(const std::string& eventToken) { events_.push_back({eventToken, 0, "", ""}); }

void AttributionService::PurchaseEventToken(const std::string& eventToken, const std::string& transactionId,
                                            int32_t price) {
    if (eventToken.empty()) return;
    // Follows the field order of Event, which differs from the parameter order.
    events_.push_back({eventToken, price, "JPY", transactionId});
}

void AttributionService::EventTokenTutorial(const std::string& tutorialStepKey) {
    const auto& tokens = OutsideSettings::Get().tutorialTokens;
    auto it = tokens.find(tutorialStepKey);
    if (it == tokens.end()) return;
    if (!ITutorialState::IsTutorialRunning()) return;
    EventToken(it->second);
}

void AttributionService::EventTokenTutorial(int32_t tutorialStepId) {
    std::string key;
    // Only the table read is guarded; the key is copied out, so the event is sent after the try
    // block.
    try {
        auto steps = FrontMasterTables::instance().tutorialStep();
        const auto* row = steps ? steps->Find(tutorialStepId) : nullptr;
        if (row == nullptr || !*row) return;
        key = (*row)->tutorial_step_key;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the tutorial step table could not be read", e, AppDebug::LogType::Develop);
        return;
    }
    // The string argument selects the other overload, so this is no recursion.
    EventTokenTutorial(key);
}

void SocialMonoManager::Share(std::function<void()> finished, const std::string& imgPath, const std::string& text,
                              const std::string& url) {
    // Recorded before the callback runs, so finished already finds this entry in shared().
    shared_.push_back({imgPath, text, url});
    if (finished) finished();
}

namespace OutsideServices {

PushService& push() {
    // Created on the first call and kept until the process ends, as in the three functions below.
    static PushService service;
    return service;
}

AttributionService& attribution() {
    static AttributionService service;
    return service;
}

SocialMonoManager& social() {
    static SocialMonoManager service;
    return service;
}

CrashReportService& crashReport() {
    static CrashReportService service;
    return service;
}

}  // namespace OutsideServices
