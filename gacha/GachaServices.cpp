#include "gacha/GachaServices.h"

#include <memory>

#include "base/AppDebug.h"
#include "engine/platform/StoreBilling.h"

namespace {

// Until the start-up wiring names the device's store, purchasing is
// unavailable: every initialisation is refused as the store would refuse it.
class UnwiredStore final : public IStoreBilling, public IStandin {
public:
    UnwiredStore() : store_({}, {}) { store_.SetUnavailable(true); }
    void Initialize(IStoreListener& listener, std::vector<std::string> ids) override {
        store_.Initialize(listener, std::move(ids));
    }
    void Forget(IStoreListener& listener) override { store_.Forget(listener); }
    std::string_view standinReplacedBy() const override {
        return "the device's store (the local store with its purchase file, wired at start-up)";
    }

private:
    LocalStoreBilling store_;
};

// No attribution or analysis service is reachable from this build: the
// events are kept in memory and their ids logged, so a run shows what a
// purchase would have reported. The transaction id is an order id, never a
// receipt.
class RecordingPurchaseReport final : public IPurchaseReport, public IStandin {
public:
    std::string_view standinReplacedBy() const override {
        return "the attribution and analysis services of the app shell (not built yet)";
    }
    void PurchaseEventToken(const std::string& eventToken, const std::string& transactionId, int32_t price) override {
        if (eventToken.empty()) return;  // an event without a token is not sent
        events.push_back({PurchaseReportEvent::Kind::Attribution, eventToken, transactionId, double(price), "JPY"});
        AppDebug::Log("purchase event " + eventToken + " order " + transactionId + " " + std::to_string(price) +
                          " JPY (recorded, not sent)",
                      AppDebug::LogType::Develop);
    }
    void TrackPurchase(const std::string& productId, double price) override {
        events.push_back({PurchaseReportEvent::Kind::Analysis, productId, {}, price, {}});
    }
    std::vector<PurchaseReportEvent> events;
};

struct Standins {
    UnwiredStore store;
    RecordingPurchaseReport report;
};

}  // namespace

void GachaServices::FillDefaults(GachaServices& s) {
    auto standins = std::make_shared<Standins>();
    s.store = &standins->store;
    s.purchaseReport = &standins->report;
    s.standins = standins;
}

std::vector<PurchaseReportEvent> GachaServices::RecordedPurchaseReports() const {
    const auto* recording = dynamic_cast<const RecordingPurchaseReport*>(purchaseReport);
    return recording ? recording->events : std::vector<PurchaseReportEvent>{};
}

std::vector<ServiceSlotInfo> GachaServices::Slots() const {
    return {DescribeSlot("gacha.store", store), DescribeSlot("gacha.purchaseReport", purchaseReport)};
}
