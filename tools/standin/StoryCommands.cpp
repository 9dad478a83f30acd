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

// The episode key must be there. A first read turns the player's UNREAD row
// (status 1) to ALREADY (2) and sends the table back, so the lists lose
// their badge; a row of any other status, or none, is left as it is.
StandinServer::CommandHandler Start(std::string key, const char* table) {
    return [key, table](StandinCommand& cmd) {
        const std::optional<int32_t> id = PositiveInt(cmd.action, key);
        if (!id) return Refuse(key + " is missing or not a positive integer");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* tables = user.tables.map();
            AppValue* rows = tables ? tables->find(table) : nullptr;
            if (!rows || !rows->list()) return;
            for (AppValue& row : *rows->list()) {
                AppMap* m = row.map();
                if (!m || PositiveInt(row, key) != id) continue;
                if (PositiveInt(row, "status") == 1) {
                    m->set("status", AppValue(2));
                    answer.updatedTables.push_back(table);
                }
            }
        });
        if (!known) return Refuse("unknown auth key");
        return answer;
    };
}

}  // namespace

void Install(StandinServer& server) {
    server.SetCommandHandler("story/main/start", Start("main_story_id", "user_story_main"));
    server.SetCommandHandler("story/chara/start", Start("chara_story_id", "user_story_chara"));
    server.SetCommandHandler("story/event/start", Start("event_story_id", "user_story_event"));
}

}  // namespace StandinStoryCommands
