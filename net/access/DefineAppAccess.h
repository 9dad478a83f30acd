#pragma once
// DEFINE_APP::ACCESS: where and how the client talks to its servers. The
// environment table, its per-environment switches, the retry and time-out
// settings, the loader types (the request queue's lines) and the server
// status codes. The environment ids themselves live in the data layer
// (DefineAppServerType.h), which the file layout also reads.
//
// Origins are deployment configuration, never literals of the code: the
// production entry reads APP_API_BASE / APP_RESOURCE_BASE (or
// ConfigureProduction), and development environments are registered at run
// time. An origin must be https, except a loopback host for development
// servers (plain http never leaves the machine).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppServerType.h"
#include "data/define/DefineEnum.h"

class Access;

namespace DEFINE_APP::ACCESS {

#define DEFINE_APP_ACCESS_LOADER_TYPE(X) \
    X(BackGound, -1) \
    X(None, 0) \
    X(COLLIDER, 1) \
    X(GLAY, 2) \
    X(LOADING, 4) \
    X(Normal, 5) \
    X(LOADING_GLAY, 7) \
    X(TIPS, 8) \
    X(MANGA, 16) \
    X(CHARA, 32) \
    X(ITEM, 64) \
    X(MOVIE, 128)
DEFINE_ENUM(LOADER_TYPE, DEFINE_APP_ACCESS_LOADER_TYPE)

// Every loader type in ascending value order (the queue's lines).
const std::vector<LOADER_TYPE>& LoaderTypesAscending();

// The `status` of a response.
struct SERVER_STATUS {
    static constexpr int32_t SUCCESS = 200;
    static constexpr int32_t VERSION = 211;
    static constexpr int32_t MAINTENANCE = 210;
    static constexpr int32_t AGREEMENT = 212;
    static constexpr int32_t NO_AUTH = 220;
    static constexpr int32_t BAN = 230;
    static constexpr int32_t NO_CREATE_UUID = 240;
    static constexpr int32_t WARNING = 500;
    static constexpr int32_t NG = 400;
};

// RGBA, 0..1.
struct ServerColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ServerPathSetting {
    SERVER_TYPE serverType = SERVER_TYPE::NONE;
    std::string serverName;
    std::string apiPathBase;      // origin of the game-server API, no trailing slash
    std::string apiPathSSLBase;   // never set
    std::string resourcePahBase;  // "{0}" content kind, "{1}" content version, ends in "/"
    bool isVertionDir = false;    // never set
    bool isCDNServer = true;      // not development
    bool isResourceNameHash = false;
    bool isResourceEncrypted = true;  // not development
    bool isResourceCheckSum = true;
    bool isResourceMasterAPI = false;  // development
    std::string adminResourceTableName = "admin_resource";
    std::optional<std::string> debugDBEnvName;  // sent as "Env-Name" when not empty
    ServerColor color;
    bool isDev = false;

    // A development environment: the development switches (master tables
    // through the API, plain resources, plain resource URLs).
    static ServerPathSetting Development(SERVER_TYPE type, std::string name, std::string apiBase,
                                         std::string resourceBase, std::optional<std::string> envName,
                                         ServerColor color = {});
};

inline constexpr int32_t RETRY_COUNT_API = 3;
inline const std::vector<int32_t> RETRY_INTERVAL_LIST = {3, 10, 30};
inline constexpr int32_t TIME_OUT_API = 30;
inline constexpr int32_t TIME_OUT_RESOURCE = 1200;
inline const std::vector<int32_t> ONLY_CANCEL_ERROR_CODE = {8001, 2416};

// The environment table. It starts with PRODUCT alone.
const std::map<SERVER_TYPE, ServerPathSetting>& SERVER_PATH_LIST();

// Sets the production origins (configuration). Throws std::invalid_argument
// for an origin that is neither https nor a loopback http address.
void ConfigureProduction(const std::string& apiPathBase, const std::string& resourcePahBase);
// Adds or replaces a development environment (isDev must be set; PRODUCT
// cannot be replaced). Same origin rule.
void RegisterServerPathSetting(const ServerPathSetting& setting);
// Back to PRODUCT alone, with the origins from the environment variables.
void ResetServerPathList();
// Whether a URL may be used as an origin: https, or http to 127.0.0.1,
// localhost or [::1].
bool IsAllowedOrigin(const std::string& url);

// The environment of APP_CONFIG::SERVER_TYPE, looked up on every read.
// Throws std::out_of_range when the table lacks it (a configuration fault:
// never fall back to another environment's servers).
const ServerPathSetting& serverPathSetting();
std::string PATH_API_BASE();

// The base path an access is built on (API base, master or resource base),
// or none for other accesses.
std::optional<std::string> GetServerPath(const Access& access);
// The content versions the last answer reported (the file store's; the
// request layer keeps them until that store lands).
void SetContentVersions(int32_t masterVersion, int32_t resourceVersion);
int32_t versionMaster();
int32_t versionResource();

// Forgets state computed for the previous environment (the file store's
// temp root through the hook, if any) after a change of server type.
void ResetServerPathSetting();
void SetResetTempPathHook(std::function<void()> hook);

// The development chooser's stored choice ("SERVER_TYPE" preference).
int32_t GetDebugServerType();
void SetDebugServerType(SERVER_TYPE type);
void DeleteDebugServerType();

// Installs the active setting's resource switches as the data layer's source.
void InstallResourceSwitches();

}  // namespace DEFINE_APP::ACCESS

DEFINE_ENUM_NAMES(DEFINE_APP::ACCESS, LOADER_TYPE, DEFINE_APP_ACCESS_LOADER_TYPE)
