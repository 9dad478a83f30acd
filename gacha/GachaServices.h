#pragma once
// What the gacha and shop screens need from outside their layer: the
// device's store billing, filled by the start-up wiring.

#include <vector>

#include "base/LayerServices.h"

class IStoreBilling;

struct GachaServices : LayerServices<GachaServices> {
    IStoreBilling* store = nullptr;

    static void FillDefaults(GachaServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
