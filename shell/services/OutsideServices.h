#pragma once
// The outside services of the phone behind a few calls each: the push
// service's registration and tags, the attribution service's events, the
// share sheet, the crash reporter's user id and the analytics entry points.
// None of these services is reachable from this build, so each is a local
// layer that records what was asked; the records are what tests read. The
// account ids and event tokens come from OutsideSettings and never reach
// the log.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/LayerServices.h"
#include "frame/core/FrameServices.h"

class PanelDisplayOption;

class PushService {
public:
    // Once per process: registers the device with the account's ids, asks for
    // the device token (kept, never logged) and sets the "OS" tag.
    void Initialize();
    // Initialize, then the "PushPermittion" tag: "ON" or "OFF".
    void SetPermission(bool allowed);
    const std::map<std::string, std::string>& tags() const { return tags_; }
    bool initialized() const { return initialized_; }
    int32_t registrations() const { return registrations_; }

private:
    bool initialized_ = false;
    int32_t registrations_ = 0;
    std::string deviceToken_;
    std::map<std::string, std::string> tags_;
};

// Attribution events: the tutorial steps' events and purchases.
class AttributionService {
public:
    struct Event {
        std::string token;
        int32_t revenue = 0;  // purchases only
        std::string currency;
        std::string transactionId;
    };
    void EventToken(const std::string& eventToken);
    // Nothing for an empty token; else an event with the revenue in "JPY".
    void PurchaseEventToken(const std::string& eventToken, const std::string& transactionId, int32_t price);
    // The step key's event while the player is in the tutorial; nothing for a
    // key without a token.
    void EventTokenTutorial(const std::string& tutorialStepKey);
    // By the m_tutorial_step row of the id; nothing for an unknown id.
    void EventTokenTutorial(int32_t tutorialStepId);
    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

// The share sheet: text, address and picture go to the sheet, and
// `finished` runs at once, whatever the player does there.
class SocialMonoManager final : public ISocialShare {
public:
    struct Shared {
        std::string imgPath, text, url;
    };
    void Share(std::function<void()> finished, const std::string& imgPath, const std::string& text,
               const std::string& url) override;
    const std::vector<Shared>& shared() const { return shared_; }

private:
    std::vector<Shared> shared_;
};

class CrashReportService {
public:
    void SetUserId(const std::string& userId) { userId_ = userId; }
    const std::string& userId() const { return userId_; }

private:
    std::string userId_;
};

// The analytics facade: every entry point is kept for its callers and does
// nothing, since no analytics service is part of the game.
namespace AppAnalysis {
inline void Logined(bool /*isNewUser*/) {}
inline void CreateUser() {}
inline void UpdateUserAll() {}
inline void UpdateProfileUserID() {}
inline void UpdateProfileName() {}
inline void UpdateProflieBirthday() {}
inline void UpdateProflieRank() {}
inline void LoginBonus(int32_t /*loginBonusID*/) {}
inline void UpdateTutorialStep() {}
inline void UserRankUp() {}
inline void EndTutorial() {}
inline void ChangePanel(const PanelDisplayOption& /*option*/) {}
inline void ViewPanel(const PanelDisplayOption& /*option*/) {}
inline void ViewPanel(const std::string& /*panelName*/) {}
inline void ViewPanelCharaDetail(int32_t /*charaId*/) {}
inline void ReleasedEpisodeMain() {}
inline void ReleasedEpisodeChara() {}
inline void ReleasedEpisodeEvent() {}
inline void TrackPurchase(const std::string& /*productId*/, double /*price*/) {}
inline void Log(const std::string& /*message*/) {}
}  // namespace AppAnalysis

namespace OutsideServices {
PushService& push();
AttributionService& attribution();
SocialMonoManager& social();
CrashReportService& crashReport();
}  // namespace OutsideServices
