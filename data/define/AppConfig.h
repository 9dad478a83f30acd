#pragma once
// APP_CONFIG: the build configuration (server environment, logging and
// threading switches) and, in SECURITY, the cipher settings of the encrypted
// files and keyed databases. The two keys are deployment settings: they are
// read from the security settings file (AppSecrets), never written in the
// code, and must never be logged or shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/define/DefineAppServerType.h"
#include "data/define/DefineEnum.h"

struct APP_CONFIG {
#define APP_CONFIG_DEBUG_ACCESS_MODE(X) \
    X(NORMAL, 0) \
    X(SEND_ERROR, 1) \
    X(RECEIVE_ERROR, 2) \
    X(DELAY_RECEIVE, 3)
    // Modes for simulating failing or slow requests on development builds; the
    // release configuration stays in NORMAL.
    DEFINE_ENUM(DEBUG_ACCESS_MODE, APP_CONFIG_DEBUG_ACCESS_MODE)

    static inline bool _initialized = false;
    static inline DEFINE_APP::ACCESS::SERVER_TYPE SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE::PRODUCT;
    static inline bool IS_DEBUG_LOG_FILE = false;
    static inline bool IS_LOG_ALL = false;
    // When false, jobs handed to the worker thread run at once on the caller.
    static inline bool IS_USE_THREAD = true;
    static inline int32_t SPLASH_WAIT = 500;
    static inline DEBUG_ACCESS_MODE debugAccessMode = DEBUG_ACCESS_MODE::NORMAL;

    // Called by the file store during its preparation; there is nothing to do.
    static void Init() {}
    // Restores the defaults of the switches (not SPLASH_WAIT nor debugAccessMode).
    static void Reset();

    static DEFINE_APP::ACCESS::SERVER_TYPE GetDefaultServerType() { return DEFINE_APP::ACCESS::SERVER_TYPE::PRODUCT; }
    static bool GetDefaultIsDebugLogFile() { return false; }
    static bool GetDefaultIsUseThread() { return true; }

    // The release configuration writes no debug logs, whatever the tag
    // (an AppDebug::LogType text).
    static bool IsDebugLog(std::string_view /*logType*/, bool /*isError*/) { return false; }

    struct SECURITY {
        enum class CipherMode : int32_t { CBC = 1, ECB = 2 };

        // Key of the keyed local databases (master, system and resource): 32
        // ASCII letters and digits.
        static const std::string& KEY_DB_DECRYPT_STR();
        // AES key of the encrypted downloaded and preset files: 16 ASCII
        // letters and digits whose bytes are the 128-bit key.
        static const std::string& KEY_DECRYPT_STR();
        // The same key as bytes, for the cipher.
        static std::vector<uint8_t> KEY_DECRYPT_BYTES();
        // Only CBC uses an initialisation vector; ECB does not.
        static constexpr std::string_view KEY_DECRYPT_IV_STR = "";
        // Key size and block size in bits.
        static constexpr int32_t SIZE = 128;
        static constexpr CipherMode CIPHER_MODE = CipherMode::ECB;
        // Folders of the developer's bulk file conversion.
        static constexpr std::string_view CONVERT_DIR_TARGET = "_testSecurity/target";
        static constexpr std::string_view CONVERT_DIR_RESULT = "_testSecurity/result";
    };
};

DEFINE_ENUM_NAMES(APP_CONFIG, DEBUG_ACCESS_MODE, APP_CONFIG_DEBUG_ACCESS_MODE)
