/*
 * Builds the supporter answer and carries out a quest skip. The supporter fixture is read once at
 * installation and shared by its two handlers, while login times are worked out anew for each
 * request. A skip first gathers what it needs from the master tables, then checks and charges the
 * player inside one WithUser callback, and last builds the result from the experience figures that
 * PayClear returned. Refusals come before the first write, so a refused skip leaves the player's
 * rows and parameters as they were.
 */
#include "tools/standin/QuestStartCommands.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/tree/AppJson.h"
#include "tools/standin/QuestListCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinQuestStartCommands {

namespace {

using StandinRows::MasterList;
using StandinRows::NumberField;
using StandinRows::Refuse;

// The item_category that marks a row of m_item_consume as a skip ticket; Skip accepts ids from
// such rows only.
constexpr int64_t kSkipTicketCategory = 12;

// A missing field reads as 0 here. Use NumberField directly where absent and 0 must be told apart,
// as Row does.
int64_t Num(const AppValue& row, const std::string& key) { return NumberField(row, key).value_or(0); }

// A file that cannot be opened, or a document without a "list" array, gives no rows, and the
// supporter answer is then an empty object instead of an error.
std::vector<AppValue> ReadSupporters(const std::string& fixturesDir) {
    std::vector<AppValue> rows;
    std::ifstream in(fixturesDir + "/world/supporters.json", std::ios::binary);
    if (!in) return rows;
    std::stringstream text;
    text << in.rdbuf();
    const AppValue doc = AppJson::Parse(text.str());
    const AppMap* m = doc.map();
    const AppValue* list = m ? m->find("list") : nullptr;
    if (list && list->list())
        for (const AppValue& row : *list->list()) rows.push_back(row);
    return rows;
}

StandinAnswer Supporters(const std::vector<AppValue>& supporters, const std::string& now) {
    StandinAnswer answer;
    AppValue list = AppValue::NewMap();
    const std::optional<DateTime> clock = DateTime::TryParse(now);
    for (const AppValue& source : supporters) {
        // Serialising and parsing again gives this answer a tree of its own, so the erase and set
        // below leave the shared source rows intact for the next request.
        AppValue row = AppJson::Parse(AppJson::Serialize(source));
        const int64_t ago = Num(source, "login_minutes_ago");
        std::string login;
        // With a server clock of 12:00:00, a value of 90 gives 10:30:00 on the same day. A missing
        // value counts as 0 and gives the current time; a negative value or an unreadable clock
        // leaves the text empty.
        if (ago >= 0 && clock) login = clock->AddMinutes(static_cast<double>(-ago)).ToString("yyyy-MM-dd HH:mm:ss");
        row.map()->erase("login_minutes_ago");
        row.map()->set("last_logined_at", AppValue(login));
        // The map is keyed by user id, so of two fixture rows with the same id the later one
        // should stand.
        list.map()->set(StandinRows::TextOf(source, "user_id"), std::move(row));
    }
    answer.action.map()->set("supporter_list", std::move(list));
    return answer;
}

// Gives the first row whose key equals the id. A row without that field never matches, not even
// for id 0, because an empty optional differs from every number.
std::optional<AppValue> Row(SampleWorld& world, const char* table, const char* key, int64_t id) {
    for (AppValue& row : MasterList(world, table))
        if (NumberField(row, key) == id) return row;
    return std::nullopt;
}

// eventType is empty for the plain command and holds the number from the path for an event
// command; only then is event_id checked.
StandinAnswer Skip(StandinServer& server, StandinCommand& cmd, std::optional<int64_t> eventType) {
    const int64_t questId = Num(cmd.action, "quest_id");
    const std::optional<AppValue> quest = Row(*cmd.world, "m_quest", "quest_id", questId);
    if (!quest) return Refuse("no quest " + std::to_string(questId));
    // A quest may have several skip rows. All of them are kept, since each adds its boxes to the
    // result.
    std::vector<AppValue> skipRows;
    for (AppValue& row : MasterList(*cmd.world, "m_quest_skip"))
        if (NumberField(row, "quest_id") == questId) skipRows.push_back(row);
    if (skipRows.empty()) return Refuse("quest " + std::to_string(questId) + " cannot be skipped");
    if (eventType) {
        const std::optional<AppValue> event = Row(*cmd.world, "m_event", "event_id", Num(cmd.action, "event_id"));
        if (!event || Num(*event, "event_type") != *eventType || Num(*event, "spot_id") != Num(*quest, "spot_id"))
            return Refuse("event_id names no event of this type on the quest's spot");
    }
    std::vector<int64_t> ticketIds;
    for (AppValue& row : MasterList(*cmd.world, "m_item_consume"))
        if (Num(row, "item_category") == kSkipTicketCategory) ticketIds.push_back(Num(row, "item_consume_id"));
    const int64_t cost = Num(*quest, "stamina");
    const std::string now = server.ServerDateTime();
    // 180 stays in force if the config row is absent or its value does not parse as a number.
    int64_t cure = 180;
    for (AppValue& row : MasterList(*cmd.world, "m_config"))
        if (StandinRows::TextOf(row, "config_key") == "CURE_SECOND_STAMINA") {
            try {
                cure = std::stoll(StandinRows::TextOf(row, "config_value"));
            } catch (const std::exception&) {}
        }
    const std::vector<AppValue> userRanks = MasterList(*cmd.world, "m_user_rank");
    // A return inside the callback leaves only the callback, so the reason for a refusal travels
    // out through this string and is turned into an answer afterwards.
    std::string refusal;
    int64_t beforeExp = 0;
    int64_t afterExp = 0;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppValue* ticket = nullptr;
        for (AppValue& r : *StandinRows::Rows(user, "user_item")) {
            // An owned row is identified by item_id, or by item_consume_id when item_id is absent
            // or 0.
            int64_t id = Num(r, "item_id");
            if (id == 0) id = Num(r, "item_consume_id");
            // Takes the first owned ticket row with a quantity above zero; later matches are
            // ignored. The pointer refers into the player's own rows and must not be used after
            // the callback.
            for (int64_t t : ticketIds)
                if (t == id && Num(r, "item_qty") > 0 && ticket == nullptr) ticket = &r;
        }
        if (ticket == nullptr) {
            refusal = "no skip ticket";
            return;
        }
        // The balance is computed for the present time from the parameters and the cure setting,
        // not read straight from the stored "stamina" field.
        const int64_t stamina = StandinQuestListCommands::CurrentStamina(user.param, now, cure);
        if (stamina < cost) {
            refusal = "not enough stamina";
            return;
        }
        ticket->map()->set("item_qty", AppValue(Num(*ticket, "item_qty") - 1));
        // Stamina and its time are written together, because the new balance holds as of now.
        // Writing only one would make the next calculation start from a mismatched pair.
        user.param.map()->set("stamina", AppValue(stamina - cost));
        user.param.map()->set("stamina_updated_at", AppValue(now));
        // Runs after the stamina charge. PayClear may raise stamina_max but does not touch the
        // current stamina, so the charge above stands.
        const ClearPay pay = PayClear(userRanks, user.param, *quest);
        beforeExp = pay.beforeExp;
        afterExp = pay.afterExp;
    });
    if (!known) return Refuse("unknown auth key");
    if (!refusal.empty()) return Refuse(refusal);
    AppValue items = AppValue::NewMap();
    const struct {
        const char* box;
        const char* group;
        const char* count;
    } kinds[] = {{"13", "gold_reward_group_id", "gold_count_max"},
                 {"12", "silver_reward_group_id", "silver_count_max"},
                 {"11", "wood_reward_group_id", "wood_count_max"}};
    for (const auto& kind : kinds) {
        AppValue groups = AppValue::NewList();
        // Each box is one list entry holding its reward group. A skip row with
        // gold_reward_group_id 7 and gold_count_max 2 puts [7, 7] under "13"; further rows append
        // to the same list, and a kind with no boxes gets no key.
        for (const AppValue& row : skipRows)
            for (int64_t i = 0; i < Num(row, kind.count); ++i) groups.list()->push_back(AppValue(Num(row, kind.group)));
        if (!groups.list()->empty()) items.map()->set(kind.box, std::move(groups));
    }
    AppValue result = AppValue::NewMap();
    result.map()->set("before_user_exp", AppValue(beforeExp));
    result.map()->set("after_user_exp", AppValue(afterExp));
    result.map()->set("get_friend_pt", AppValue(0));
    result.map()->set("mission", AppValue::NewList());
    result.map()->set("card_exp", AppValue::NewMap());
    result.map()->set("get_items", std::move(items));
    StandinAnswer answer;
    answer.action.map()->set("result", std::move(result));
    answer.updatedTables.push_back("user_item");
    return answer;
}

}  // namespace

// Adds the pay to the parameters and returns the experience on both sides of it. The caller must
// hold the player, since param is changed in place.
ClearPay PayClear(const std::vector<AppValue>& ranks, AppValue& param, const AppValue& quest) {
    ClearPay pay;
    pay.beforeExp = Num(param, "exp");
    pay.afterExp = pay.beforeExp + Num(quest, "clear_exp");
    param.map()->set("exp", AppValue(pay.afterExp));
    param.map()->set("game_coin", AppValue(Num(param, "game_coin") + Num(quest, "clear_game_coin")));
    // The highest rank whose experience is reached; a rank never falls.
    int64_t rank = Num(param, "rank");
    int64_t staminaMax = Num(param, "stamina_max");
    // The rows may come in any order, because each match raises the bar for the next. At rank 3
    // with 100 experience and a clear_exp of 50, rows for rank 4 at 120 and rank 5 at 200 give
    // rank 4, as 150 reaches only the first.
    for (const AppValue& row : ranks)
        if (Num(row, "rank") > rank && Num(row, "exp") <= pay.afterExp) {
            rank = Num(row, "rank");
            staminaMax = Num(row, "stamina_max");
        }
    // Without a rise, stamina_max is left alone, even if the table holds another value for the
    // current rank.
    if (rank != Num(param, "rank")) {
        param.map()->set("rank", AppValue(rank));
        param.map()->set("stamina_max", AppValue(staminaMax));
    }
    return pay;
}

void Install(StandinServer& server) {
    // The handlers outlive this function, so they share ownership of the rows. They hold the
    // server by reference, which must therefore outlive them.
    auto supporters = std::make_shared<std::vector<AppValue>>(ReadSupporters(server.options().fixturesDir));
    auto supporter = [&server, supporters](StandinCommand&) {
        return Supporters(*supporters, server.ServerDateTime());
    };
    server.SetCommandHandler("quest/supporter", supporter);
    server.SetCommandHandler("tutorial/quest/supporter", supporter);
    server.SetCommandHandler("quest/skip", [&server](StandinCommand& cmd) { return Skip(server, cmd, std::nullopt); });
    // Registers one handler for each type, with three digits in the path: type 7 becomes
    // "event/007/quest/skip". The type is captured by value because the loop variable goes on
    // changing.
    for (int type = 0; type <= 999; ++type) {
        char path[32];
        std::snprintf(path, sizeof path, "event/%03d/quest/skip", type);
        server.SetCommandHandler(path, [&server, type](StandinCommand& cmd) { return Skip(server, cmd, type); });
    }
}

}  // namespace StandinQuestStartCommands
