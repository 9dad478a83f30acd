#pragma once
// Development aids of the request layer: the hook through which the answer
// reader may take a canned answer for a command (none is installed unless a
// developer sets one), the reader of a local notice document, and the
// fixed test login against a development server.
//
// The test login exists only in development builds (no NDEBUG, or
// APP_DEVELOPMENT_BUILD defined) and only with a developer setting: the
// file named by APP_DEBUG_LOGIN_FILE, holding "USER_ID=", "TOKEN=" and
// "ADDRESS=" lines. Nothing of it is written in the code, and its values are
// never logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/tree/AppData.h"

class ServerAccess;
class ApiAccess;

class DebugApi {
public:
    static inline bool isMaintenance = false;

    // A canned answer for the command (NetServices' debugApiResults), or
    // null (the real answer is read).
    static AppDataPtr GetDebugApiResultAll(const std::string& command);
    // "text/notice.json" under the store root, parsed; null when absent.
    static AppDataPtr GetDebugNotice(const std::string& storeRoot);
};

struct DebugLoginSetting {
    std::string userId;   // ten digits
    std::string token;    // 36 characters, UUID form
    std::string address;  // development server origin and port, e.g. "http://127.0.0.1:8080"

    // Reads the developer setting; none when the file is absent or malformed
    // (the reason is logged, the values never).
    static std::optional<DebugLoginSetting> Load(const std::string& path);
    static std::optional<DebugLoginSetting> FromEnvironment();
};

class DebugAccess {
public:
    static constexpr bool isAvailable =
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
        true;
#else
        false;
#endif

    // The preparation step: StartAccess.
    void ViewActionPrep() { StartAccess(); }
    // Sends the test login at once, outside the request queue. Does nothing
    // (and answers null) in a release build or without the developer setting.
    std::shared_ptr<ApiAccess> StartAccess();
    std::shared_ptr<ApiAccess> StartAccess(const DebugLoginSetting& setting);
    void ApiAccessSuccess(const std::shared_ptr<ServerAccess>& access, const AppDataPtr& answer);
    // Once per frame: drives the login it sent (no queue line polls it).
    void Update();

    std::function<void()> viewPreped;  // reports the view as prepared
    bool isPreped = false;

private:
    std::shared_ptr<ApiAccess> access_;
};
