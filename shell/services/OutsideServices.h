#pragma once
// Outside services the start-up flow talks to: the push service's tags and
// the crash reporter's user id. No such service is reachable from this
// build, so each is a local layer that records what was asked; the records
// are what tests and the log read.

#include <map>
#include <string>

class PushService {
public:
    // Once per process: registers the device and sets the "OS" tag.
    void Initialize();
    // The "PushPermittion" tag: "ON" or "OFF".
    void SetPermission(bool allowed);
    const std::map<std::string, std::string>& tags() const { return tags_; }
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
    std::map<std::string, std::string> tags_;
};

class CrashReportService {
public:
    void SetUserId(const std::string& userId) { userId_ = userId; }
    const std::string& userId() const { return userId_; }

private:
    std::string userId_;
};

namespace OutsideServices {
PushService& push();
CrashReportService& crashReport();
}  // namespace OutsideServices
