#include "shell/services/OutsideServices.h"

void PushService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    tags_["OS"] = "Android";
}

void PushService::SetPermission(bool allowed) {
    Initialize();
    tags_["PushPermittion"] = allowed ? "ON" : "OFF";
}

namespace OutsideServices {

PushService& push() {
    static PushService service;
    return service;
}

CrashReportService& crashReport() {
    static CrashReportService service;
    return service;
}

}  // namespace OutsideServices
