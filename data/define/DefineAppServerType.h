#pragma once
// The part of DEFINE_APP::ACCESS that the data layer itself needs: the server
// environment ids (the build configuration names one) and the switches of the
// active server setting that the file layout obeys. The environments
// themselves, the API paths and the rest of ACCESS live with the request
// layer, which installs the switches source when it selects a setting.

#include <functional>

#include "data/define/DefineEnum.h"

namespace DEFINE_APP::ACCESS {

// PRODUCT_TEST and CUSTOM share the value 30.
#define DEFINE_APP_ACCESS_SERVER_TYPE(X) \
    X(NONE, -1) \
    X(PRODUCT, 0) \
    X(STG, 10) \
    X(DEV01, 21) \
    X(DEV02, 22) \
    X(DEV03, 23) \
    X(DEV08, 28) \
    X(DEV09, 29) \
    X(PRODUCT_TEST, 30) \
    X(CUSTOM, 30)
DEFINE_ENUM(SERVER_TYPE, DEFINE_APP_ACCESS_SERVER_TYPE)

// What the active server setting says about stored resources.
struct ResourceSwitches {
    bool isResourceEncrypted = true;  // data files are stored AES-encrypted
    bool isResourceNameHash = false;  // stored names are the MD5 of the relative path
};

// Installs the function that answers the active setting's switches; an empty
// function restores the production switches (encrypted, names not hashed).
void SetResourceSwitchesSource(std::function<ResourceSwitches()> source);
ResourceSwitches GetResourceSwitches();

}  // namespace DEFINE_APP::ACCESS

DEFINE_ENUM_NAMES(DEFINE_APP::ACCESS, SERVER_TYPE, DEFINE_APP_ACCESS_SERVER_TYPE)
