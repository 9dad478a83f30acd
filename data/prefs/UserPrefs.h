#pragma once
// Small values kept in the engine's stored preferences, outside the data
// folders, so clearing the cache keeps them: the player's game id and user
// name, and a developer flag.

#include <functional>
#include <optional>
#include <string>

struct UserPrefs {
    struct Key {
        static constexpr const char* GAME_ID = "USER_PREFS_03";
        static constexpr const char* USER_NAME = "USER_PREFS_02";
    };

    // The empty text when absent; the setters store without saving.
    static std::string gameId();
    static void setGameId(const std::string& value);
    static std::string userName();
    static void setUserName(const std::string& value);

    // The logged-in player's game id and user name, or none before login.
    // The user-data pack installs the source.
    struct LoginInfo {
        std::string gameId;
        std::string userName;
    };
    using LoginSource = std::function<std::optional<LoginInfo>()>;
    static void SetLoginSource(LoginSource source);

    // When a player is logged in: stores their game id and user name and saves.
    static void Init();
    static void Save();
};

struct UserPrefsDebug {
    struct Key {
        static constexpr const char* DEBUG_LOG_ALL = "DEBUG_LOG_ALL";
    };
    struct DefalutValue {
        static constexpr int DEBUG_LOG_ALL = 0;
    };
    // True exactly when the stored int is 1; writing stores 1 or 0 and saves.
    static bool isLogAll();
    static void setIsLogAll(bool value);
    static void Save();
};

struct UTIL_DEFINE {
    static constexpr const char* FORMAT_YEAR = "{0}年";
    static constexpr const char* FORMAT_MONTH = "{0}ヶ月";
    static constexpr const char* FORMAT_DAY = "{0}日";
    static constexpr const char* FORMAT_HOUR = "{0}時間";
    static constexpr const char* FORMAT_MINUTE = "{0}分";
};

struct ApplicationInternalVersion {
    // The Android package's internal version; there is no package on this
    // platform, so this throws std::runtime_error (nothing calls it).
    static std::string GetInternalVersion();
};
