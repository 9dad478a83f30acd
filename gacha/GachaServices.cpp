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

// Until the start-up wiring names the shell's services, a purchase's
// events are only logged with their ids. The transaction id is an order id,
// never a receipt.
class LoggedPurchaseReport final : public IPurchaseReport, public IStandin {
public:
    std::string_view standinReplacedBy() const override {
        return "the attribution and analysis services of the app shell (wired at start-up)";
    }
    void PurchaseEventToken(const std::string& eventToken, const std::string& transactionId, int32_t price) override {
        if (eventToken.empty()) return;  // an event without a token is not sent
        AppDebug::Log("purchase event " + eventToken + " order " + transactionId + " " + std::to_string(price) +
                          " JPY (not sent: no attribution service is wired)",
                      AppDebug::LogType::Develop);
    }
    void TrackPurchase(const std::string&, double) override {}
};

struct Standins {
    UnwiredStore store;
    LoggedPurchaseReport report;
};

}  // namespace

void GachaServices::FillDefaults(GachaServices& s) {
    auto standins = std::make_shared<Standins>();
    s.store = &standins->store;
    s.purchaseReport = &standins->report;
    s.standins = standins;
}

std::vector<ServiceSlotInfo> GachaServices::Slots() const {
    return {DescribeSlot("gacha.store", store), DescribeSlot("gacha.purchaseReport", purchaseReport)};
}
