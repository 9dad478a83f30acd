#include "tools/standin/StoryCommands.h"

#include <climits>
#include <optional>
#include <string>

#include "tools/standin/SampleWorld.h"
#include "tools/standin/StandinServer.h"

namespace StandinStoryCommands {

namespace {

StandinAnswer Refuse(const std::string& message) {
    StandinAnswer a;
    a.status = 400;
    a.message = message;
    return a;
}

std::optional<int32_t> PositiveInt(const AppValue& object, const std::string& key) {
    const AppMap* m = object.map();
    const AppValue* v = m ? m->find(key) : nullptr;
    if (!v) return std::nullopt;
    int64_t n = 0;
    if (const auto* i = v->int32()) n = *i;
    else if (const auto* l = v->int64()) n = *l;
    else return std::nullopt;
    if (n <= 0 || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
}

// The episode key must be there; the start itself changes nothing the
// client reads back.
StandinServer::CommandHandler Start(std::string key) {
    return [key](StandinCommand& cmd) {
        if (!PositiveInt(cmd.action, key)) return Refuse(key + " is missing or not a positive integer");
        StandinAnswer answer;
        if (!cmd.world->WithUser(cmd.authKey, [](StandinUser&) {})) return Refuse("unknown auth key");
        return answer;
    };
}

}  // namespace

void Install(StandinServer& server) {
    server.SetCommandHandler("story/main/start", Start("main_story_id"));
    server.SetCommandHandler("story/chara/start", Start("chara_story_id"));
    server.SetCommandHandler("story/event/start", Start("event_story_id"));
}

}  // namespace StandinStoryCommands
