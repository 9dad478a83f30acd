#pragma once
// The game's outside web pages, each opened in the device's browser after a
// confirmation: the official web site, the official social-network account
// and the support desk's FAQ page, which carries the player's name, device,
// system, version and game id so that an enquiry matches the account.

#include <string>

namespace UtilMain {

void OpenOfficialUrl();
void OpenTwitterUrl();
void OpenFaqUrl();

struct FaqFields {
    std::string nickname, deviceName, osVersion, appVersion, gameId;
};
// The FAQ base address with "?site_domain=default" and the five "biz_"
// pairs in order, each value escaped once as a query value.
std::string FaqUrl(const std::string& base, const FaqFields& fields);
// Percent-encodes every byte but the unreserved letters, digits and "-._~".
std::string EscapeQueryValue(const std::string& value);

}  // namespace UtilMain
