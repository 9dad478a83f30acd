#include "tools/standin/LoginBonusCommands.h"

#include <cstdint>
#include <optional>
#include <string>

#include "data/tree/AppJson.h"
#include "tools/standin/PresentCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinLoginBonusCommands {

namespace {

constexpr const char* kStateKey = "standin_login_bonus";
constexpr const char* kMessage = "ログインボーナスです";

int64_t IntAt(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    if (v == nullptr) return 0;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64()) return *l;
    return 0;
}

AppValue MasterRows(const SampleWorld& world, const char* table) {
    std::optional<std::string> text = world.MasterText(table);
    if (!text) return AppValue::NewList();
    AppValue doc = AppJson::Parse(*text);
    const AppValue* list = doc.map() ? doc.map()->find("list") : nullptr;
    return list && list->list() ? *list : AppValue::NewList();
}

// The player's day of each bonus and the session that last moved it on.
AppMap& State(StandinUser& user) {
    AppMap* tables = user.tables.map();
    if (tables->find(kStateKey) == nullptr) tables->set(kStateKey, AppValue::NewMap());
    return *tables->find(kStateKey)->map();
}

}  // namespace

void Install(StandinServer& server) {
    server.SetCommandHandler("loginbonus/check", [](StandinCommand& cmd) {
        const AppValue bonuses = MasterRows(*cmd.world, "m_login_bonus");
        const AppValue days = MasterRows(*cmd.world, "m_login_bonus_item");
        const AppValue groups = MasterRows(*cmd.world, "m_item_group");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppValue granted = AppValue::NewList();
            AppValue rewards = AppValue::NewList();
            AppMap& state = State(user);
            for (const AppValue& b : *bonuses.list()) {
                const AppMap* bonus = b.map();
                if (bonus == nullptr) continue;
                const int64_t id = IntAt(*bonus, "login_bonus_id");
                int64_t dayCount = 0;
                for (const AppValue& d : *days.list())
                    if (const AppMap* day = d.map(); day && IntAt(*day, "login_bonus_id") == id) ++dayCount;
                if (dayCount == 0) continue;
                const std::string key = std::to_string(id);
                AppValue* mine = state.find(key);
                if (mine == nullptr) {
                    AppValue fresh = AppValue::NewMap();
                    fresh.map()->set("no", AppValue(int64_t{0}));
                    fresh.map()->set("session", AppValue(std::string()));
                    state.set(key, std::move(fresh));
                    mine = state.find(key);
                }
                AppMap& m = *mine->map();
                const AppValue* session = m.find("session");
                if (session != nullptr && session->text() && *session->text() == cmd.authKey) continue;
                int64_t no = IntAt(m, "no") + 1;
                if (no > dayCount) {
                    if (IntAt(*bonus, "is_repeat") == 0) continue;
                    no = 1;
                }
                m.set("no", AppValue(no));
                m.set("session", AppValue(cmd.authKey));
                AppValue entry = AppValue::NewMap();
                entry.map()->set("login_bonus_id", AppValue(id));
                entry.map()->set("login_bonus_no", AppValue(no));
                granted.list()->push_back(std::move(entry));
                for (const AppValue& d : *days.list()) {
                    const AppMap* day = d.map();
                    if (day == nullptr || IntAt(*day, "login_bonus_id") != id || IntAt(*day, "login_bonus_no") != no)
                        continue;
                    for (const AppValue& g : *groups.list()) {
                        const AppMap* item = g.map();
                        if (item == nullptr || IntAt(*item, "item_group_id") != IntAt(*day, "item_group_id")) continue;
                        AppValue reward = AppValue::NewMap();
                        for (const char* k : {"item_type", "item_id", "item_qty"})
                            reward.map()->set(k, AppValue(IntAt(*item, k)));
                        rewards.list()->push_back(std::move(reward));
                    }
                }
            }
            StandinPresentCommands::AddPresents(user, *rewards.list(), kMessage);
            answer.action.map()->set("login_bonus_data", std::move(granted));
        });
        return known ? answer : StandinRows::Refuse("unknown auth key");
    });
}

}  // namespace StandinLoginBonusCommands
