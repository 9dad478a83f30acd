/*
 * Moves each login bonus on by a day per session and pays out that day's items. The handler reads
 * three master lists, then joins them inside WithUser: a bonus leads to its day rows, and a day
 * row leads by its group id to the items. Progress is kept in the player's own tables, and the
 * collected rewards go to the present box in one batch at the end.
 */
#include "tools/standin/LoginBonusCommands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/PresentCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinLoginBonusCommands {

namespace {

constexpr const char* kStateKey = "standin_login_bonus";
constexpr const char* kMessage = "ログインボーナスです";

// A missing number reads as 0, so a bonus row without "is_repeat" counts as one that does not
// repeat.
int64_t IntOf(const AppValue& row, const char* key) { return StandinRows::NumberField(row, key).value_or(0); }

// The player's day of each bonus and the session that last moved it on.
AppMap& State(StandinUser& user) {
    // The state maps a bonus id, as text, to its "no" (last day given) and "session". The
    // reference leads into the player's tables, so edits through it are kept.
    AppMap* tables = user.tables.map();
    if (tables->find(kStateKey) == nullptr) tables->set(kStateKey, AppValue::NewMap());
    return *tables->find(kStateKey)->map();
}

}  // namespace

void Install(StandinServer& server) {
    server.SetCommandHandler("loginbonus/check", [](StandinCommand& cmd) {
        const std::vector<AppValue> bonuses = StandinRows::MasterList(*cmd.world, "m_login_bonus");
        const std::vector<AppValue> days = StandinRows::MasterList(*cmd.world, "m_login_bonus_item");
        const std::vector<AppValue> groups = StandinRows::MasterList(*cmd.world, "m_item_group");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppValue granted = AppValue::NewList();
            AppValue rewards = AppValue::NewList();
            AppMap& state = State(user);
            for (const AppValue& bonus : bonuses) {
                if (bonus.map() == nullptr) continue;
                const int64_t id = IntOf(bonus, "login_bonus_id");
                // A bonus is as long as its number of day rows. One without day rows is skipped
                // before any state is made for it.
                int64_t dayCount = 0;
                for (const AppValue& day : days)
                    if (IntOf(day, "login_bonus_id") == id) ++dayCount;
                if (dayCount == 0) continue;
                const std::string key = std::to_string(id);
                AppValue* mine = state.find(key);
                if (mine == nullptr) {
                    AppValue fresh = AppValue::NewMap();
                    // Day 0 means nothing given yet; the step below turns it into day 1.
                    fresh.map()->set("no", AppValue(int64_t{0}));
                    fresh.map()->set("session", AppValue(std::string()));
                    state.set(key, std::move(fresh));
                    mine = state.find(key);
                }
                AppMap& m = *mine->map();
                const AppValue* session = m.find("session");
                if (session != nullptr && session->text() && *session->text() == cmd.authKey) continue;
                int64_t no = IntOf(*mine, "no") + 1;
                // With seven days, a player at 7 comes to 8 here. A repeating bonus restarts at 1;
                // any other is skipped before the state is written, so it stays at 7 and ends here
                // again next time.
                if (no > dayCount) {
                    if (IntOf(bonus, "is_repeat") == 0) continue;
                    no = 1;
                }
                m.set("no", AppValue(no));
                m.set("session", AppValue(cmd.authKey));
                AppValue entry = AppValue::NewMap();
                entry.map()->set("login_bonus_id", AppValue(id));
                entry.map()->set("login_bonus_no", AppValue(no));
                granted.list()->push_back(std::move(entry));
                for (const AppValue& day : days) {
                    if (IntOf(day, "login_bonus_id") != id || IntOf(day, "login_bonus_no") != no) continue;
                    // Each item row of the day's group becomes its own reward, so a group of three
                    // rows gives three presents.
                    for (const AppValue& item : groups) {
                        if (IntOf(item, "item_group_id") != IntOf(day, "item_group_id")) continue;
                        AppValue reward = AppValue::NewMap();
                        for (const char* k : {"item_type", "item_id", "item_qty"})
                            reward.map()->set(k, AppValue(IntOf(item, k)));
                        rewards.list()->push_back(std::move(reward));
                    }
                }
            }
            // This must come before the answer is done with, while the player is still at hand; an
            // empty reward list adds no present.
            StandinPresentCommands::AddPresents(user, *rewards.list(), kMessage);
            answer.action.map()->set("login_bonus_data", std::move(granted));
        });
        return known ? answer : StandinRows::Refuse("unknown auth key");
    });
}

}  // namespace StandinLoginBonusCommands
