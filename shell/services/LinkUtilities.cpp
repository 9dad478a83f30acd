/*
 * Asks the player before an outside page is opened, and puts together the address of the support
 * page. Each Open function gives Confirm a title, a message and a function that returns the
 * address, which runs only when the open button is pressed. For the support page that function
 * calls FaqUrl, which passes each field through EscapeQueryValue.
 */
#include "shell/services/LinkUtilities.h"

#include <functional>
#include <memory>

#include "base/AppDebug.h"
#include "data/prefs/UserPrefs.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "net/access/NetServices.h"
#include "shell/services/OutsideSettings.h"

namespace UtilMain {

namespace {

// "開く" opens, "キャンセル" or a tap outside closes; the address is read
// when the player confirms.
void Confirm(const std::string& title, const std::string& message, std::function<std::string()> address) {
    ModalMonoManager* modal = AppMgrs::modal();
    // Without a modal stack nobody can be asked, so the page stays closed and only a log line is
    // left.
    if (modal == nullptr) {
        AppDebug::LogWarning("no modal stack: the page \"" + title + "\" is not offered", AppDebug::LogType::Develop);
        return;
    }
    // The action keeps its own copy of address, since the button may be pressed after Confirm has
    // returned.
    auto open = std::make_shared<ModalBtnOption>(
        "開く", DEFINE_APP::SE_ID::DONE,
        [address](const std::shared_ptr<ModalDisplayOption>&) { AppMonoManager::OpenExternalUrl(address()); }, true);
    auto cancel =
        std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, ModalBtnOption::ModalAction{}, true);
    modal->ShowTwoBtnModal(title, message, open, cancel);
}

}  // namespace

void OpenOfficialUrl() {
    Confirm("公式サイト", "公式サイトを開きます。\nよろしいですか？",
            [] { return OutsideSettings::Get().officialSiteUrl; });
}

void OpenTwitterUrl() {
    Confirm("公式Twitter", "公式Twitterを開きます。\nよろしいですか？",
            [] { return OutsideSettings::Get().officialSnsUrl; });
}

void OpenFaqUrl() {
    Confirm("お問い合わせフォーム",
            "お問い合わせは、公式サイトの\nFAQページにて承っております。\n\n公式サイトのFAQページを開きます。\n"
            "よろしいですか？",
            [] {
                const AccessDeviceInfo& device = NetServices::Get().device;
                // The fields are filled by position: nickname, device, system, version, game id.
                // All are strings, so a swapped pair would compile and send wrong values.
                return FaqUrl(OutsideSettings::Get().faqUrl, {UserPrefs::userName(), device.deviceName, device.deviceOs,
                                                              device.appVersion, UserPrefs::gameId()});
            });
}

std::string EscapeQueryValue(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Bytes are read as unsigned because a negative char would give a negative index into kHex.
    // Byte E3 gives 14 and 3, hence "%E3"; a space becomes "%20", not "+".
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The values are escaped here and nowhere else: the address goes to the
// browser as it stands, so an escape sequence is never escaped again.
std::string FaqUrl(const std::string& base, const FaqFields& f) {
    // The "?" is added unconditionally, so base must not carry a query or fragment of its own.
    std::string url = base + "?site_domain=default";
    const std::pair<const char*, const std::string*> pairs[] = {
        {"biz_nickname", &f.nickname},      {"biz_device_name", &f.deviceName}, {"biz_os_version", &f.osVersion},
        {"biz_app_version", &f.appVersion}, {"biz_game_id", &f.gameId},
    };
    // An empty field still sends its key, as in "&biz_game_id=".
    for (const auto& [key, value] : pairs) url += std::string("&") + key + "=" + EscapeQueryValue(*value);
    return url;
}

}  // namespace UtilMain
