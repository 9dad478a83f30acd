/*
 * Reads the outside-service settings from a text file of NAME=value lines and keeps one copy for
 * the process. Get() fills that copy on first use through DefaultPath() and LoadFile(), while
 * Set() and Reset() replace or drop it. The three share one mutex, and the reference Get() returns
 * is valid until the next Set() or Reset(). A malformed line or an unknown name throws, but a
 * setting the file leaves out just stays empty.
 */
#include "shell/services/OutsideSettings.h"
#include "BuildPaths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Strips '\r' as well as blanks, so a file with CRLF line ends reads the same. An all-blank string
// gives "".
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool IsHttpsAddress(const std::string& v) {
    constexpr std::string_view kScheme = "https://";
    // The bare scheme is refused by its length, and the next test refuses an empty host, where a
    // third slash follows the scheme.
    if (v.size() <= kScheme.size() || v.compare(0, kScheme.size(), kScheme) != 0) return false;
    if (v[kScheme.size()] == '/') return false;
    // Taking the bytes as unsigned lets non-ASCII ones pass; as negative chars they would fall
    // under the <= ' ' test.
    return std::none_of(v.begin(), v.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool IsToken(const std::string& v) {
    return v.size() == 6 &&
           std::all_of(v.begin(), v.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::mutex gMutex;
std::unique_ptr<OutsideSettings> gSettings;

}  // namespace

const std::vector<std::string>& OutsideSettings::TutorialTokenKeys() {
    static const std::vector<std::string> keys = {
        "TUTORIAL_START",
        "TUTORIAL_STEP_FIRST_MOVIE",
        "TUTORIAL_STEP_FIRST_DL_MOVIE",
        "TUTORIAL_STEP_ADV_1_START",
        "TUTORIAL_STEP_QUEST_BATTLE",
        "TUTORIAL_STEP_CHARA_SELECT",
        "TUTORIAL_STEP_ADV_2_START",
        "TUTORIAL_STEP_USER_NAME",
        "TUTORIAL_STEP_ADV_3_START",
        "TUTORIAL_STEP_GACHA_SELECT",
        "TUTORIAL_STEP_GACHA_TOP",
        "TUTORIAL_STEP_GACHA_RESULT",
        "TUTORIAL_STEP_QUEST_SELECT",
        "TUTORIAL_STEP_QUEST_TOP",
        "TUTORIAL_STEP_DECK_EDIT",
        "TUTORIAL_STEP_QUEST_PREPARA",
        "TUTORIAL_STEP_QUEST_PLAY",
        "TUTORIAL_STEP_ADV_4_START",
        "TUTORIAL_STEP_SECOND_MOVIE",
        "TUTORIAL_STEP_SECOND_DL_MOVIE",
        "TUTORIAL_STEP_ADV_5_START",
        "TUTORIAL_STEP_MISSION",
        "TUTORIAL_END",
    };
    return keys;
}

OutsideSettings OutsideSettings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("outside-service settings: cannot open " + path);
    OutsideSettings s;
    const auto& keys = TutorialTokenKeys();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string t = Trim(line);
        // '#' counts only at the start of a line; after a value it belongs to the value.
        if (t.empty() || t[0] == '#') continue;
        const std::string where = "outside-service settings: " + path + ":" + std::to_string(lineNo) + ": ";
        // The first '=' splits the line, so a value may contain more of them: "NAME=a=b" gives
        // "a=b".
        const size_t eq = t.find('=');
        if (eq == std::string::npos) throw std::runtime_error(where + "expected NAME=value");
        const std::string name = Trim(t.substr(0, eq));
        const std::string value = Trim(t.substr(eq + 1));
        auto address = [&](std::string& field) {
            if (!IsHttpsAddress(value)) throw std::runtime_error(where + name + " must be an https:// address");
            field = value;
        };
        if (name == "OFFICIAL_SITE_URL") {
            address(s.officialSiteUrl);
        } else if (name == "OFFICIAL_SNS_URL") {
            address(s.officialSnsUrl);
        } else if (name == "FAQ_URL") {
            address(s.faqUrl);
        } else if (name == "PUSH_APPLICATION_ID") {
            // The push ids are taken unchecked, even when empty. For a repeated name the last line
            // wins.
            s.pushApplicationId = value;
        } else if (name == "PUSH_CREDENTIAL_ID") {
            s.pushCredentialId = value;
        } else if (name.rfind("TUTORIAL_TOKEN_", 0) == 0 &&
                   std::find(keys.begin(), keys.end(), name.substr(15)) != keys.end()) {
            if (!IsToken(value)) throw std::runtime_error(where + name + " must be six lower-case letters or digits");
            // The prefix is 15 characters long, so TUTORIAL_TOKEN_TUTORIAL_START is stored under
            // TUTORIAL_START.
            s.tutorialTokens[name.substr(15)] = value;
        } else {
            throw std::runtime_error(where + "unknown setting " + name);
        }
    }
    return s;
}

std::string OutsideSettings::DefaultPath() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("APP_OUTSIDE_FILE"); env != nullptr && *env != '\0') return env;
    return std::string(APP_SOURCE_DIR) + "/builtin/settings/outside.conf";
}

const OutsideSettings& OutsideSettings::Get() {
    std::lock_guard lock(gMutex);
    // Loading under the lock makes concurrent first callers share one load. If LoadFile() throws,
    // gSettings stays null and the next call tries again.
    if (!gSettings) gSettings = std::make_unique<OutsideSettings>(LoadFile(DefaultPath()));
    return *gSettings;
}

void OutsideSettings::Set(const OutsideSettings& settings) {
    std::lock_guard lock(gMutex);
    gSettings = std::make_unique<OutsideSettings>(settings);
}

void OutsideSettings::Reset() {
    std::lock_guard lock(gMutex);
    gSettings.reset();
}
