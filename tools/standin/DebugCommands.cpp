/*
 * Gives a player a private clock by keeping a time offset per auth key. "debug/user/timetrip"
 * writes or erases the offset, and the player clock set on the server adds it to the server's
 * time. Both lambdas share one Shifts and take its mutex around the map.
 */
#include "tools/standin/DebugCommands.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/text/DateTime.h"
#include "tools/standin/StandinServer.h"

namespace StandinDebugCommands {

namespace {

// Each moved player's offset from the server's clock.
struct Shifts {
    std::mutex mutex;
    std::map<std::string, TimeSpan> byAuthKey;
};

constexpr const char* kFormat = "yyyy-MM-dd HH:mm:ss";

}  // namespace

void Install(StandinServer& server) {
    // Held by shared_ptr because both lambdas still use it after Install has returned.
    auto shifts = std::make_shared<Shifts>();
    server.SetPlayerClock([shifts](const std::string& authKey, const std::string& serverTime) {
        std::lock_guard lock(shifts->mutex);
        auto it = shifts->byAuthKey.find(authKey);
        if (it == shifts->byAuthKey.end()) return serverTime;
        return (DateTime::Parse(serverTime) + it->second).ToString(kFormat);
    });
    StandinServer* srv = &server;
    server.SetCommandHandler("debug/user/timetrip", [shifts, srv](StandinCommand& cmd) {
        StandinAnswer answer;
        const AppMap* action = cmd.action.map();
        const AppValue* stamp = action ? action->find("set_timestamp") : nullptr;
        std::lock_guard lock(shifts->mutex);
        if (stamp == nullptr || stamp->isNothing()) {
            shifts->byAuthKey.erase(cmd.authKey);
            return answer;
        }
        const std::string* text = stamp->text();
        std::optional<DateTime> target = text ? DateTime::TryParse(*text) : std::nullopt;
        if (!target) {
            answer.status = 400;
            answer.message = "set_timestamp must be \"yyyy-MM-dd HH:mm:ss\" or null";
            return answer;
        }
        // Stores a difference, not the target, so the clock keeps running: at 12:00 a target of
        // 15:00 stores three hours, and 12:05 then reads as 15:05.
        shifts->byAuthKey[cmd.authKey] = *target - DateTime::Parse(srv->ServerDateTime());
        return answer;
    });
}

}  // namespace StandinDebugCommands
