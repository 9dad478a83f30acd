/*
 * Supplies canned answers, a local notice document and a test login that runs without the request
 * queue. The login reads its setting from a file, checks the address, builds the parameters and
 * starts the access itself. Update must then be called each frame, since it notices that the
 * access has stopped and ends it. Success sets the prepared flag and then calls the view's hook.
 */
#include "net/access/DebugApi.h"
#include "net/access/NetServices.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/AppDebug.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"

namespace {
// Returns the hook by reference, so one installed later is seen by the next call.
auto& Source() { return NetServices::Get().debugApiResults; }
}  // namespace

AppDataPtr DebugApi::GetDebugApiResultAll(const std::string& command) {
    auto& source = Source();
    // An empty std::function would throw when called, hence the test. A null from the hook reads
    // the same as no hook.
    return source ? source(command) : nullptr;
}

// The root is joined as it stands, so it must end with a separator. A file that can't be parsed is
// logged and gives null, just like a missing one.
AppDataPtr DebugApi::GetDebugNotice(const std::string& storeRoot) {
    std::ifstream in(storeRoot + "text/notice.json", std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return MiniJsonData::Deserialize(ss.str());
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("text/notice.json unreadable: ") + e.what(), AppDebug::LogType::Develop);
        return nullptr;
    }
}

// Nothing is trimmed: "USER_ID = 5" yields the key "USER_ID " with a trailing space, which matches
// no name and is ignored. A repeated key keeps its last value, and a single line without '='
// rejects the whole file.
std::optional<DebugLoginSetting> DebugLoginSetting::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        AppDebug::Log("debug login setting not found", AppDebug::LogType::Develop);
        return std::nullopt;
    }
    DebugLoginSetting s;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            AppDebug::LogError("debug login setting: a line without '='", AppDebug::LogType::Develop);
            return std::nullopt;
        }
        // Splits at the first '=' only, so a value may itself contain '='.
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "USER_ID") s.userId = value;
        else if (key == "TOKEN") s.token = value;
        else if (key == "ADDRESS") s.address = value;
    }
    if (s.userId.empty() || s.token.empty() || s.address.empty()) {
        AppDebug::LogError("debug login setting: USER_ID, TOKEN and ADDRESS are required", AppDebug::LogType::Develop);
        return std::nullopt;
    }
    return s;
}

std::optional<DebugLoginSetting> DebugLoginSetting::FromEnvironment() {
    const char* path = std::getenv("APP_DEBUG_LOGIN_FILE");
    if (!path || !*path) return std::nullopt;
    return Load(path);
}

// Quiet when the build or the environment variable rules the login out, so ViewActionPrep can call
// it unconditionally.
std::shared_ptr<ApiAccess> DebugAccess::StartAccess() {
    if (!isAvailable) return nullptr;
    std::optional<DebugLoginSetting> setting = DebugLoginSetting::FromEnvironment();
    if (!setting) return nullptr;
    return StartAccess(*setting);
}

std::shared_ptr<ApiAccess> DebugAccess::StartAccess(const DebugLoginSetting& setting) {
    if (!isAvailable) {
        AppDebug::LogError("the test login exists only in development builds", AppDebug::LogType::Develop);
        return nullptr;
    }
    if (!DEFINE_APP::ACCESS::IsAllowedOrigin(setting.address)) {
        AppDebug::LogError("debug login: the address must be https or loopback http", AppDebug::LogType::Develop);
        return nullptr;
    }
    AppValue params = AppValue::NewMap();
    AppValue common = AppValue::NewMap();
    common.map()->set("user_id", setting.userId);
    common.map()->set("token", setting.token);
    AppValue action = AppValue::NewMap();
    action.map()->set("reset_flg", "0");
    action.map()->set("uuid", "10");
    params.map()->set("common", common);
    params.map()->set("action", action);
    auto access = ApiAccess::Create(
        DEFINE_APP::API::AUTH_LOGIN, params,
        [this](const std::shared_ptr<ServerAccess>& a, const AppDataPtr& d) { ApiAccessSuccess(a, d); });
    // The development server's address replaces the API base, so the URL is
    // that address followed by the login path.
    access->serverPath = setting.address;
    // No queue line runs these steps for this access, so they are called here in order; Update
    // supplies the closing AccessEnd.
    access->AccessBefore();
    access->AccessStart();
    access_ = access;
    return access;
}

void DebugAccess::Update() {
    if (!access_) return;
    if (access_->isDoing()) return;
    // The member is emptied before AccessEnd, so a login started from a callback during that call
    // can store itself in access_ without being wiped. The local pointer keeps the finished access
    // alive until the call returns.
    auto done = std::move(access_);
    access_ = nullptr;
    done->AccessEnd();
}

void DebugAccess::ApiAccessSuccess(const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
    AppDebug::LogError("ApiAccess Success", AppDebug::LogType::Develop);
    // Set before the hook runs, so the hook already sees the view as prepared.
    isPreped = true;
    if (viewPreped) viewPreped();
}
