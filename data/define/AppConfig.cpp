/*
 * Restores the configuration switches and reads both cipher keys from AppSecrets on request.
 */
#include "data/define/AppConfig.h"

#include "base/AppSecrets.h"

void APP_CONFIG::Reset() {
    _initialized = false;
    SERVER_TYPE = GetDefaultServerType();
    IS_DEBUG_LOG_FILE = GetDefaultIsDebugLogFile();
    IS_LOG_ALL = false;
    IS_USE_THREAD = GetDefaultIsUseThread();
}

const std::string& APP_CONFIG::SECURITY::KEY_DB_DECRYPT_STR() { return AppSecrets::Get().dbKey; }

const std::string& APP_CONFIG::SECURITY::KEY_DECRYPT_STR() { return AppSecrets::Get().fileKey; }

std::vector<uint8_t> APP_CONFIG::SECURITY::KEY_DECRYPT_BYTES() {
    const std::string& key = KEY_DECRYPT_STR();
    // Copies each character's byte value unchanged, without hex or other decoding, so 16
    // characters give 16 bytes.
    return std::vector<uint8_t>(key.begin(), key.end());
}
