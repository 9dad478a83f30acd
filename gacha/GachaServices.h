#pragma once
// What the gacha and shop screens need from outside their layer: the
// device's store billing, and the services told of a recorded purchase
// (attribution and analysis), filled by the start-up wiring.

#include <cstdint>
#include <string>
#include <vector>

#include "base/LayerServices.h"

class IStoreBilling;

// Where a purchase the server recorded is reported: the attribution event of
// its token (nothing for an empty token) and the analysis event.
class IPurchaseReport {
public:
    virtual ~IPurchaseReport() = default;
    // Revenue `price` in "JPY" under `eventToken`, with the transaction id.
    virtual void PurchaseEventToken(const std::string& eventToken, const std::string& transactionId, int32_t price) = 0;
    virtual void TrackPurchase(const std::string& productId, double price) = 0;
};

struct GachaServices : LayerServices<GachaServices> {
    IStoreBilling* store = nullptr;
    IPurchaseReport* purchaseReport = nullptr;

    static void FillDefaults(GachaServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
