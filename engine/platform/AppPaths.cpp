/*
 * Picks the data directory on first use, creates it and caches the result for the other paths
 * built on it. Configure and Reset drop the cached value, so the next request chooses again. The
 * built-in data path depends only on the environment and a build-time constant, so it needs
 * neither the cache nor the lock.
 */
#include "engine/platform/AppPaths.h"
#include "BuildPaths.h"

#include "engine/platform/AppFile.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Guards gFlag and gDataDir. It is not recursive, so code that already holds it calls
// DataDirLocked, never DataDirectory.
std::mutex gMutex;
std::string gFlag;
std::string gDataDir;  // decided and created; empty until first use

// Works on the text without resolving links: with the current directory "/w", "x/../data/" becomes
// "/w/data".
std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return path;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::optional<std::string> RealGetenv(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so values returned from here are never empty and
    // front() on them is valid.
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

// The mode is applied only to a directory created here; an existing one keeps its permissions.
void EnsureDirectory(const std::string& path, mode_t mode) {
    if (AppFile::DirectoryExists(path)) return;
    AppFile::CreateDirectories(path);
    ::chmod(path.c_str(), mode);
}

// The caller must hold gMutex.
const std::string& DataDirLocked() {
    if (gDataDir.empty()) {
        std::string chosen = AppPaths::ChooseDataDirectory(gFlag, RealGetenv);
        if (chosen.empty()) throw std::runtime_error("no data directory: pass --data-dir, or set APP_DATA_DIR or HOME");
        chosen = Absolute(chosen);
        EnsureDirectory(chosen, 0700);
        // Stored only once the directory exists, so a failure above leaves the cache empty and the
        // next call tries again.
        gDataDir = chosen;
    }
    return gDataDir;
}

}  // namespace

void AppPaths::Configure(const std::string& dataDirFromFlag) {
    std::lock_guard lock(gMutex);
    gFlag = dataDirFromFlag;
    gDataDir.clear();
}

void AppPaths::Reset() {
    std::lock_guard lock(gMutex);
    gFlag.clear();
    gDataDir.clear();
}

std::string AppPaths::ChooseDataDirectory(const std::string& flag,
                                          const std::function<std::optional<std::string>(const char*)>& getenv) {
    if (!flag.empty()) return flag;
    if (auto v = getenv("APP_DATA_DIR")) return *v;
    // A relative XDG_DATA_HOME is passed over and HOME is tried next.
    if (auto v = getenv("XDG_DATA_HOME"); v && v->front() == '/') return AppFile::Join(*v, "troupe");
    if (auto v = getenv("HOME")) return AppFile::Join(*v, ".local/share/troupe");
    return "";
}

std::string AppPaths::DataDirectory() {
    std::lock_guard lock(gMutex);
    return DataDirLocked();
}

std::string AppPaths::persistentDataPath() {
    std::lock_guard lock(gMutex);
    std::string p = DataDirLocked() + "/persistent";
    EnsureDirectory(p, 0700);
    return p;
}

std::string AppPaths::temporaryCachePath() {
    std::lock_guard lock(gMutex);
    std::string p = DataDirLocked() + "/cache";
    EnsureDirectory(p, 0700);
    return p;
}

std::string AppPaths::builtinDataPath() {
    if (auto v = RealGetenv("APP_BUILTIN_DIR")) return Absolute(*v);
    return Absolute(std::string(APP_SOURCE_DIR) + "/builtin");
}

std::string AppPaths::PreferencesFilePath() {
    std::lock_guard lock(gMutex);
    return DataDirLocked() + "/preferences.json";
}
