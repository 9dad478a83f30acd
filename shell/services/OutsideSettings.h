#pragma once
// The installation's settings of the outside services: the three web
// addresses the player can open, the push service's account ids and the
// attribution service's event tokens of the tutorial steps. They come from a
// settings file, never from the code, and the ids and tokens are never
// logged or shown.

#include <map>
#include <string>
#include <vector>

struct OutsideSettings {
    std::string officialSiteUrl;    // OFFICIAL_SITE_URL
    std::string officialSnsUrl;     // OFFICIAL_SNS_URL
    std::string faqUrl;             // FAQ_URL: the FAQ page, before its query
    std::string pushApplicationId;  // PUSH_APPLICATION_ID
    std::string pushCredentialId;   // PUSH_CREDENTIAL_ID
    // Tutorial step key -> event token (TUTORIAL_TOKEN_<step key>), for the
    // keys of TutorialTokenKeys() that the file names.
    std::map<std::string, std::string> tutorialTokens;

    // The 23 tutorial step keys that have an attribution event, in order.
    static const std::vector<std::string>& TutorialTokenKeys();

    // Reads "NAME=value" lines ('#' starts a comment). Addresses must be
    // https:// with a host; tokens six lower-case letters or digits. Throws
    // std::runtime_error naming the file, the line and the setting, never a
    // value.
    static OutsideSettings LoadFile(const std::string& path);
    // APP_OUTSIDE_FILE when set, else the development file of the built-in data.
    static std::string DefaultPath();
    // The process-wide settings, loaded from DefaultPath() on first use
    // unless Set() came first.
    static const OutsideSettings& Get();
    static void Set(const OutsideSettings& settings);
    static void Reset();
};
