#include "gacha/GachaServices.h"

#include <memory>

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

}  // namespace

void GachaServices::FillDefaults(GachaServices& s) {
    auto store = std::make_shared<UnwiredStore>();
    s.store = store.get();
    s.standins = store;
}

std::vector<ServiceSlotInfo> GachaServices::Slots() const { return {DescribeSlot("gacha.store", store)}; }
