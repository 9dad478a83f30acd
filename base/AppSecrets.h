#pragma once
// Deployment secrets: the keyed-database key, the file cipher key and the
// request-signature salt. They come from a settings file read at start-up,
// never from the code, and are never logged or shown.

#include <string>

struct AppSecrets {
    std::string dbKey;          // KEY_DB_DECRYPT_STR: 32 ASCII letters and digits
    std::string fileKey;        // KEY_DECRYPT_STR: 16 ASCII letters and digits (the AES-128 key bytes)
    std::string signatureSalt;  // API_SIGNATURE_SALT
    // STORE_RECEIPT_TEST_KEY (optional): the key the desktop's local store signs
    // receipts with and the stand-in server checks them by.
    std::string storeReceiptTestKey;
    // ERROR_ALERT_URL and ERROR_ALERT_TOKEN (optional): the team chat's
    // message-posting address and the user token the error alert poster
    // posts with. Without both the poster is off.
    std::string errorAlertUrl;
    std::string errorAlertToken;

    // Reads "NAME=value" lines ('#' starts a comment). Throws std::runtime_error
    // naming the file and the problem (missing file, malformed line, missing or
    // badly formed key), never the values.
    static AppSecrets LoadFile(const std::string& path);

    // APP_SECURITY_FILE when set, else the development file of the built-in data.
    static std::string DefaultPath();

    // The process-wide settings: loaded from DefaultPath() on first use unless
    // Set() was called before.
    static const AppSecrets& Get();
    static void Set(const AppSecrets& secrets);
    static void Reset();
};
