/*
 * Loads the deployment secrets from a text file and keeps one shared copy for the process. Get
 * asks DefaultPath for the path, has LoadFile parse and check the file, and stores the result,
 * which later calls return. Set puts ready-made values in place, and Reset empties the store so
 * that the next Get reads the file again. One mutex guards the store in all three.
 */
#include "base/AppSecrets.h"
#include "BuildPaths.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

std::string Trim(const std::string& s) {
    // '\r' is in the set because getline cuts at '\n' only; in a CRLF file it would otherwise stay
    // on the value and break the length checks.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// An empty string passes, so callers test the length as well.
bool IsAlnumAscii(const std::string& s) {
    for (unsigned char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

std::mutex gMutex;
std::unique_ptr<AppSecrets> gSecrets;

}  // namespace

AppSecrets AppSecrets::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("security settings: cannot open " + path);
    AppSecrets s;
    bool haveDb = false, haveFile = false, haveSalt = false;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first '=' splits: "A=b=c" gives the value "b=c".
        size_t eq = t.find('=');
        // The message gives the line number but not the text, which may hold a secret.
        if (eq == std::string::npos)
            throw std::runtime_error("security settings: " + path + ":" + std::to_string(lineNo) +
                                     ": expected NAME=value");
        std::string name = Trim(t.substr(0, eq));
        std::string value = Trim(t.substr(eq + 1));
        if (name == "KEY_DB_DECRYPT_STR") {
            s.dbKey = value;
            haveDb = true;
        } else if (name == "KEY_DECRYPT_STR") {
            s.fileKey = value;
            haveFile = true;
        } else if (name == "API_SIGNATURE_SALT") {
            s.signatureSalt = value;
            haveSalt = true;
        } else if (name == "STORE_RECEIPT_TEST_KEY") {
            s.storeReceiptTestKey = value;
        } else if (name == "ERROR_ALERT_URL") {
            s.errorAlertUrl = value;
        } else if (name == "ERROR_ALERT_TOKEN") {
            s.errorAlertToken = value;
        } else {
            throw std::runtime_error("security settings: " + path + ":" + std::to_string(lineNo) +
                                     ": unknown setting " + name);
        }
    }
    if (!haveDb || !haveFile || !haveSalt)
        throw std::runtime_error("security settings: " + path +
                                 ": KEY_DB_DECRYPT_STR, KEY_DECRYPT_STR and API_SIGNATURE_SALT are required");
    if (s.dbKey.size() != 32 || !IsAlnumAscii(s.dbKey))
        throw std::runtime_error("security settings: " + path + ": KEY_DB_DECRYPT_STR must be 32 letters and digits");
    if (s.fileKey.size() != 16 || !IsAlnumAscii(s.fileKey))
        throw std::runtime_error("security settings: " + path + ": KEY_DECRYPT_STR must be 16 letters and digits");
    if (s.signatureSalt.empty())
        throw std::runtime_error("security settings: " + path + ": API_SIGNATURE_SALT must not be empty");
    return s;
}

std::string AppSecrets::DefaultPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("APP_SECURITY_FILE"); env && *env) return env;
    return std::string(APP_SOURCE_DIR) + "/builtin/settings/security.conf";
}

// The reference points at the object gSecrets owns, which Set and Reset destroy, so it must not be
// held across either.
const AppSecrets& AppSecrets::Get() {
    std::lock_guard<std::mutex> lock(gMutex);
    // If LoadFile throws, gSecrets stays null and the next call tries again.
    if (!gSecrets) gSecrets = std::make_unique<AppSecrets>(LoadFile(DefaultPath()));
    return *gSecrets;
}

// Values are taken as given; the length and character checks run in LoadFile only.
void AppSecrets::Set(const AppSecrets& secrets) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSecrets = std::make_unique<AppSecrets>(secrets);
}

void AppSecrets::Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gSecrets.reset();
}
