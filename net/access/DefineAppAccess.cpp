/*
 * Decides which server a request goes to and how content paths are formed. A map from server type
 * to setting, built on first use with the production entry, is the shared state; development
 * entries are added by registration. Lookups go through APP_CONFIG::SERVER_TYPE, and GetServerPath
 * combines the entry found with the two content versions. The same entry feeds the resource
 * switches, and a saved preference can name a server type.
 */
#include "net/access/DefineAppAccess.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/AppConfig.h"
#include "engine/platform/AppPreferences.h"
#include "net/access/Access.h"

namespace DEFINE_APP::ACCESS {

namespace {

constexpr const char* kDefaultApiBase = "https://api.production.invalid";
constexpr const char* kDefaultResourceBase = "https://cdn.production.invalid/{0}/{1}/";
constexpr const char* kPrefServerType = "SERVER_TYPE";

// A variable that is set but empty counts as unset and gives the fallback.
std::string EnvOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}

// Shared by the first build, ConfigureProduction and the reset, so the production flags stay the
// same whichever origins are used.
ServerPathSetting MakeProduct(std::string api, std::string resource) {
    ServerPathSetting s;
    s.serverType = SERVER_TYPE::PRODUCT;
    s.serverName = "本番";
    s.apiPathBase = std::move(api);
    s.resourcePahBase = std::move(resource);
    s.isCDNServer = true;
    s.isResourceEncrypted = true;
    s.isResourceMasterAPI = false;
    s.isDev = false;
    s.color = ServerColor{1, 1, 1, 1};
    return s;
}

void CheckOrigin(const std::string& url, const char* what) {
    if (!IsAllowedOrigin(url))
        throw std::invalid_argument(std::string(what) + " must be https (plain http only to a loopback host)");
}

std::map<SERVER_TYPE, ServerPathSetting>& List() {
    // Runs once, so later changes to the environment variables are picked up only by
    // ResetServerPathList.
    static std::map<SERVER_TYPE, ServerPathSetting> list = [] {
        std::map<SERVER_TYPE, ServerPathSetting> m;
        std::string api = EnvOr("APP_API_BASE", kDefaultApiBase);
        std::string res = EnvOr("APP_RESOURCE_BASE", kDefaultResourceBase);
        if (!IsAllowedOrigin(api) || !IsAllowedOrigin(res)) {
            AppDebug::LogError("APP_API_BASE / APP_RESOURCE_BASE refused: not https; production origins unset",
                               AppDebug::LogType::Async);
            // Both origins fall back even if just one was refused, so a custom API is never paired
            // with the default content server or the reverse.
            api = kDefaultApiBase;
            res = kDefaultResourceBase;
        }
        m.emplace(SERVER_TYPE::PRODUCT, MakeProduct(api, res));
        return m;
    }();
    return list;
}

// Both stay 0 until SetContentVersions is called, and content paths formed before that carry
// version 0.
int32_t gVersionMaster = 0;
int32_t gVersionResource = 0;
std::function<void()> gResetTempPath;
bool gSwitchesInstalled = false;

}  // namespace

const std::vector<LOADER_TYPE>& LoaderTypesAscending() {
    static const std::vector<LOADER_TYPE> types = [] {
        std::vector<LOADER_TYPE> v;
        for (const auto& e : EnumNames<LOADER_TYPE>::entries) v.push_back(e.value);
        // Sorts by numeric value, so the result doesn't depend on the order of the name table.
        // That value is what ranks the queue's lines.
        std::sort(v.begin(), v.end(),
                  [](LOADER_TYPE a, LOADER_TYPE b) { return static_cast<int32_t>(a) < static_cast<int32_t>(b); });
        return v;
    }();
    return types;
}

ServerPathSetting ServerPathSetting::Development(SERVER_TYPE type, std::string name, std::string apiBase,
                                                 std::string resourceBase, std::optional<std::string> envName,
                                                 ServerColor color) {
    ServerPathSetting s;
    s.serverType = type;
    s.serverName = std::move(name);
    s.apiPathBase = std::move(apiBase);
    s.resourcePahBase = std::move(resourceBase);
    s.isCDNServer = false;
    s.isResourceEncrypted = false;
    s.isResourceMasterAPI = true;
    s.debugDBEnvName = std::move(envName);
    s.color = color;
    s.isDev = true;
    return s;
}

bool IsAllowedOrigin(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    if (url.rfind("http://", 0) != 0) return false;
    std::string rest = url.substr(7);
    std::string host;
    // A bracketed IPv6 host contains colons itself, so it is cut at ']' instead of the first ':'.
    // The brackets stay in the host to match "[::1]" below.
    if (!rest.empty() && rest[0] == '[') {
        size_t close = rest.find(']');
        if (close == std::string::npos) return false;
        host = rest.substr(0, close + 1);
        rest = rest.substr(close + 1);
    } else {
        size_t end = rest.find_first_of(":/?#");
        host = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end);
    }
    // Nothing but a port or a path may follow the host (no "user@" tricks).
    if (!rest.empty() && rest[0] != ':' && rest[0] != '/') return false;
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

const std::map<SERVER_TYPE, ServerPathSetting>& SERVER_PATH_LIST() { return List(); }

// Both origins are checked before the map is touched, so an exception leaves the old production
// entry in place.
void ConfigureProduction(const std::string& apiPathBase, const std::string& resourcePahBase) {
    CheckOrigin(apiPathBase, "the API origin");
    CheckOrigin(resourcePahBase, "the content origin");
    List()[SERVER_TYPE::PRODUCT] = MakeProduct(apiPathBase, resourcePahBase);
}

// Production can't be replaced this way; ConfigureProduction does that. Registering a type again
// overwrites its entry, and a refused setting throws before anything changes.
void RegisterServerPathSetting(const ServerPathSetting& setting) {
    if (setting.serverType == SERVER_TYPE::PRODUCT || setting.serverType == SERVER_TYPE::NONE)
        throw std::invalid_argument("only development environments can be registered");
    if (!setting.isDev) throw std::invalid_argument("a registered environment must be a development one");
    CheckOrigin(setting.apiPathBase, "the API origin");
    CheckOrigin(setting.resourcePahBase, "the content origin");
    List()[setting.serverType] = setting;
    InstallResourceSwitches();
}

void ResetServerPathList() {
    auto& m = List();
    // Removes registered development environments too, and leaves references obtained from
    // serverPathSetting() dangling.
    m.clear();
    std::string api = EnvOr("APP_API_BASE", kDefaultApiBase);
    std::string res = EnvOr("APP_RESOURCE_BASE", kDefaultResourceBase);
    if (!IsAllowedOrigin(api) || !IsAllowedOrigin(res)) {
        api = kDefaultApiBase;
        res = kDefaultResourceBase;
    }
    m.emplace(SERVER_TYPE::PRODUCT, MakeProduct(api, res));
    gVersionMaster = 0;
    gVersionResource = 0;
}

// Throws when the configured type has no entry, so a development type must be registered before
// its first lookup. The first call also installs the resource switches. The reference points into
// the map, so a later registration of the same type changes what it shows.
const ServerPathSetting& serverPathSetting() {
    if (!gSwitchesInstalled) InstallResourceSwitches();
    const auto& m = List();
    auto it = m.find(APP_CONFIG::SERVER_TYPE);
    if (it == m.end())
        throw std::out_of_range("no server environment for type " +
                                std::to_string(static_cast<int32_t>(APP_CONFIG::SERVER_TYPE)));
    return it->second;
}

std::string PATH_API_BASE() { return serverPathSetting().apiPathBase; }

// The lookup comes before the switch, so an unlisted server type throws even for an access of kind
// None, which otherwise gets nullopt.
std::optional<std::string> GetServerPath(const Access& access) {
    const ServerPathSetting& s = serverPathSetting();
    switch (access.serverPathKind()) {
        case Access::ServerPathKind::Api: return s.apiPathBase;
        case Access::ServerPathKind::Master:
            // With this flag on, as Development sets it, master data comes from the API base and
            // the master version plays no part in the path.
            if (s.isResourceMasterAPI) return s.apiPathBase;
            // Fills {0} with the folder and {1} with the version: a base ending in "/{0}/{1}/" at
            // master version 12 ends in "/master/12/".
            return Format(s.resourcePahBase, "master", gVersionMaster);
        case Access::ServerPathKind::Resource: return Format(s.resourcePahBase, "resources", gVersionResource);
        case Access::ServerPathKind::None: break;
    }
    return std::nullopt;
}

void SetContentVersions(int32_t masterVersion, int32_t resourceVersion) {
    gVersionMaster = masterVersion;
    gVersionResource = resourceVersion;
}
int32_t versionMaster() { return gVersionMaster; }
int32_t versionResource() { return gVersionResource; }

void ResetServerPathSetting() {
    if (gResetTempPath) gResetTempPath();
}
void SetResetTempPathHook(std::function<void()> hook) { gResetTempPath = std::move(hook); }

// Returns the saved type only if it is in the list now. A type saved in an earlier run gives -1
// until its environment is registered again, so callers must handle -1 as no choice.
int32_t GetDebugServerType() {
    AppPreferences& prefs = AppPreferences::instance();
    if (!prefs.HasKey(kPrefServerType)) return -1;
    int32_t v = prefs.GetInt(kPrefServerType, -1);
    for (const auto& [type, setting] : List())
        if (static_cast<int32_t>(type) == v) return v;
    return -1;
}

void SetDebugServerType(SERVER_TYPE type) {
    AppPreferences::instance().SetInt(kPrefServerType, static_cast<int32_t>(type));
}

void DeleteDebugServerType() { AppPreferences::instance().DeleteKey(kPrefServerType); }

void InstallResourceSwitches() {
    gSwitchesInstalled = true;
    // The lambda looks the entry up on each call instead of capturing it, so later changes to the
    // list or the configured type take effect without installing again.
    SetResourceSwitchesSource([] {
        ResourceSwitches sw;
        const auto& m = List();
        auto it = m.find(APP_CONFIG::SERVER_TYPE);
        // An unlisted type yields default switches here, where serverPathSetting() would throw.
        if (it == m.end()) return sw;
        sw.isResourceEncrypted = it->second.isResourceEncrypted;
        sw.isResourceNameHash = it->second.isResourceNameHash;
        return sw;
    });
}

}  // namespace DEFINE_APP::ACCESS
