#pragma once
// Posts an error alert text into a channel of the team chat service, through
// its message-posting web method. Self-contained and fire-and-forget: any
// part may call Send, nothing waits for it, and a failed post is dropped.
//
// The address and the user token are installation settings, read from the
// security settings file (ERROR_ALERT_URL, ERROR_ALERT_TOKEN), never from the
// code, and never logged. Only https addresses are used (http on a loopback
// address for tests); without a usable setting the poster is off and Send
// does nothing.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"

class ErrorAlertToSlack : public Component {
public:
    struct Settings {
        std::string sendMessageUrl;  // SEND_MESSAGE_URL: the web-API base followed by "/api/chat.postMessage"
        std::string userToken;       // USER_TOKEN
    };

    // The poster; the first use makes the scene node "errorAlertToSlack"
    // (kept across scenes) that carries it.
    static ErrorAlertToSlack* instance();
    // Starts one post and returns at once.
    static void Send(const std::string& channel, const std::string& msg, const std::string& botName, bool useTextArea);

    // The settings in use: those given to UseSettings, else the security
    // settings'; none (the poster is off) when either is missing or the
    // address is neither https nor loopback http.
    static std::optional<Settings> settings();
    static void UseSettings(std::optional<Settings> settings);
    // Back to the security settings.
    static void ResetSettings();

    // The form fields in order: token, channel, text (between two runs of
    // three back-quotes with useTextArea), username.
    static WebForm BuildForm(const std::string& token, const std::string& channel, const std::string& msg,
                             const std::string& botName, bool useTextArea);

private:
    Routine SendAlert(std::string url, WebForm form);
};
