#include "data/prefs/UserPrefs.h"

#include <mutex>
#include <stdexcept>

#include "engine/platform/AppPreferences.h"

namespace {
std::mutex gSourceMutex;
UserPrefs::LoginSource gLoginSource;
}  // namespace

std::string UserPrefs::gameId() { return AppPreferences::instance().GetString(Key::GAME_ID, ""); }
void UserPrefs::setGameId(const std::string& value) { AppPreferences::instance().SetString(Key::GAME_ID, value); }
std::string UserPrefs::userName() { return AppPreferences::instance().GetString(Key::USER_NAME, ""); }
void UserPrefs::setUserName(const std::string& value) { AppPreferences::instance().SetString(Key::USER_NAME, value); }

void UserPrefs::SetLoginSource(LoginSource source) {
    std::lock_guard<std::mutex> lock(gSourceMutex);
    gLoginSource = std::move(source);
}

void UserPrefs::Init() {
    LoginSource source;
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        source = gLoginSource;
    }
    std::optional<LoginInfo> info = source ? source() : std::nullopt;
    if (!info) return;
    setGameId(info->gameId);
    setUserName(info->userName);
    Save();
}

void UserPrefs::Save() { AppPreferences::instance().Save(); }

bool UserPrefsDebug::isLogAll() {
    return AppPreferences::instance().GetInt(Key::DEBUG_LOG_ALL, DefalutValue::DEBUG_LOG_ALL) == 1;
}

void UserPrefsDebug::setIsLogAll(bool value) {
    AppPreferences::instance().SetInt(Key::DEBUG_LOG_ALL, value ? 1 : 0);
    Save();
}

void UserPrefsDebug::Save() { AppPreferences::instance().Save(); }

std::string ApplicationInternalVersion::GetInternalVersion() {
    throw std::runtime_error("no Android package on this platform: the internal version is unavailable");
}
