/*
 * Each Send resolves the settings afresh, builds the form and hands it to a routine on one shared
 * component, found again through gInstance. The settings come from a slot that UseSettings fills
 * and ResetSettings empties, or else from AppSecrets. Both sources pass through Checked, so an
 * empty optional is the one sign that posting is off.
 */
#include "shell/alert/ErrorAlertToSlack.h"

#include <utility>

#include "base/AppDebug.h"
#include "base/AppSecrets.h"
#include "engine/core/SceneObject.h"
#include "shell/download/DownloadHandler.h"

namespace {

Handle<ErrorAlertToSlack> gInstance;

// given tells "nothing was set" from "set to none": after UseSettings(std::nullopt) it is true
// with an empty value, so settings() answers none and does not fall back to AppSecrets.
struct SettingsSlot {
    bool given = false;
    std::optional<ErrorAlertToSlack::Settings> value;
};
SettingsSlot& Slot() {
    static SettingsSlot slot;
    return slot;
}

bool IsUsableAddress(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    // The ':' or '/' closing each prefix keeps out a longer host name that merely begins with
    // localhost or 127.0.0.1.
    for (const char* loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://[::1]:"})
        if (url.rfind(loopback, 0) == 0) return true;
    return false;
}

std::optional<ErrorAlertToSlack::Settings> Checked(std::optional<ErrorAlertToSlack::Settings> s) {
    if (!s || s->sendMessageUrl.empty() || s->userToken.empty()) return std::nullopt;
    if (!IsUsableAddress(s->sendMessageUrl)) {
        AppDebug::LogWarning("error alerts are off: the alert address is neither https nor loopback http",
                             AppDebug::LogType::Develop);
        return std::nullopt;
    }
    return s;
}

}  // namespace

std::optional<ErrorAlertToSlack::Settings> ErrorAlertToSlack::settings() {
    SettingsSlot& slot = Slot();
    if (slot.given) return slot.value;
    try {
        const AppSecrets& secrets = AppSecrets::Get();
        return Checked(Settings{secrets.errorAlertUrl, secrets.errorAlertToken});
    } catch (const std::exception& e) {
        // A failed read turns alerts off for this call only; the next call tries again.
        AppDebug::LogDropped("error alerts are off: the security settings could not be read", e,
                             AppDebug::LogType::Develop);
        return std::nullopt;
    }
}

void ErrorAlertToSlack::UseSettings(std::optional<Settings> settings) {
    Slot().given = true;
    Slot().value = Checked(std::move(settings));
}

void ErrorAlertToSlack::ResetSettings() { Slot() = SettingsSlot{}; }

ErrorAlertToSlack* ErrorAlertToSlack::instance() {
    if (ErrorAlertToSlack* existing = gInstance.Get()) return existing;
    SceneObject* node = SceneObject::Create("errorAlertToSlack");
    node->SetKeepAcrossScenes(true);
    ErrorAlertToSlack* poster = node->AddComponent<ErrorAlertToSlack>();
    gInstance = poster;
    return poster;
}

WebForm ErrorAlertToSlack::BuildForm(const std::string& token, const std::string& channel, const std::string& msg,
                                     const std::string& botName, bool useTextArea) {
    WebForm form;
    form.AddField("token", token);
    form.AddField("channel", channel);
    form.AddField("text", useTextArea ? "```" + msg + "```" : msg);
    form.AddField("username", botName);
    return form;
}

void ErrorAlertToSlack::Send(const std::string& channel, const std::string& msg, const std::string& botName,
                             bool useTextArea) {
    std::optional<Settings> s = settings();
    // Leaving before instance() means that no scene node is made while the poster is off.
    if (!s) return;
    ErrorAlertToSlack* poster = instance();
    poster->StartRoutine(
        poster->SendAlert(s->sendMessageUrl, BuildForm(s->userToken, channel, msg, botName, useTextArea)));
}

// Both parameters are taken by value, so the routine's frame owns them after Send has returned and
// its locals are gone.
Routine ErrorAlertToSlack::SendAlert(std::string url, WebForm form) {
    // The request lives in this frame: a routine stopped early destroys it,
    // which stops its transfer.
    std::unique_ptr<WebRequest> request = WebRequest::Post(url, form);
    request->SetDownloadHandler(std::make_unique<PostDownloadHandler>());
    request->Send();
    WebRequest* sent = request.get();
    // The raw pointer stays valid across the wait because request, in the same frame, still owns
    // the object.
    auto done = [sent] { return sent->isDone(); };
    co_await WaitUntil(done);
    // Nobody is told of a failed post; the reason is read and dropped.
    std::string ignored = request->error();
    (void)ignored;
}
