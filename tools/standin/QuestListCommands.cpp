/*
 * Lists the quests open to a player and refills stamina for currency or items. The list is put
 * together from master rows and the server's time and changes nothing. Both recoveries follow one
 * path: read prices and effects from the master, then, inside WithUser, check that the player
 * holds enough, take the cost and store the new stamina. CurrentStamina is the shared rule they
 * build on, as the stored number is only right together with the time it was stored.
 */
#include "tools/standin/QuestListCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/tree/AppJson.h"
#include "tools/standin/EventCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/SampleWorld.h"
#include "tools/standin/StandinServer.h"

namespace StandinQuestListCommands {

namespace {

using StandinRows::IntAt;
using StandinRows::MasterList;
using StandinRows::TextAt;

// Dates of the master compare as text once their separators agree.
std::string Normal(std::string date) {
    // Texts are compared character by character, and '/' sorts after '-', so with mixed separators
    // "05/02" would come after "05-10". The order also relies on fields of fixed width.
    for (char& c : date)
        if (c == '/') c = '-';
    return date;
}

// Reads a number from the player's parameters, taking 0 when they are not a map.
int64_t ParamInt(const AppValue& param, const char* key) {
    const AppMap* m = param.map();
    return m ? IntAt(*m, key) : 0;
}

// The first row with the key decides. Its value is text: "180" gives 180, and text that does not
// start with a number, or is too large, gives the fallback.
int64_t ConfigInt(const SampleWorld& world, const char* key, int64_t fallback) {
    const std::vector<AppValue> rows = MasterList(world, "m_config");
    for (const AppValue& row : rows) {
        const AppMap* m = row.map();
        if (m == nullptr || TextAt(*m, "config_key") != key) continue;
        try {
            return std::stoll(TextAt(*m, "config_value"));
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

// Both fields have to change together. Growth is counted from "stamina_updated_at", so a new
// amount beside the old time would have the elapsed seconds added to it again.
void SetStamina(AppValue& param, int64_t stamina, const std::string& now) {
    param.map()->set("stamina", AppValue(stamina));
    param.map()->set("stamina_updated_at", AppValue(now));
}

}  // namespace

// The stamina the player has now: the stored value grows by one every cure
// interval since it was stored, up to the maximum (a stored value above the
// maximum stays).
int64_t CurrentStamina(const AppValue& param, const std::string& now, int64_t cureSeconds) {
    const int64_t stored = ParamInt(param, "stamina");
    const int64_t max = ParamInt(param, "stamina_max");
    // Covers the player who is already full or above, and keeps a zero interval from reaching the
    // division below.
    if (stored >= max || cureSeconds <= 0) return stored;
    const AppMap* m = param.map();
    const std::optional<DateTime> at = m ? DateTime::TryParse(TextAt(*m, "stamina_updated_at")) : std::nullopt;
    const std::optional<DateTime> current = DateTime::TryParse(now);
    // If either time can't be read, or the clock stands before the stored time, no growth is
    // counted.
    if (!at || !current || *current < *at) return stored;
    const int64_t seconds = (*current - *at).Ticks() / TimeSpan::TicksPerSecond;
    // Whole intervals only: 1000 seconds at 180 give 5, so 10 becomes 15. With 48 stored and a
    // maximum of 50, the sum 53 is cut to 50.
    return std::min(max, stored + seconds / cureSeconds);
}

void Install(StandinServer& server) {
    // The server is captured because its time is read anew for each command, not once at
    // installation.
    server.SetCommandHandler("quest/list", [&server](StandinCommand& cmd) {
        StandinAnswer answer;
        AppValue free = AppValue::NewList();
        const std::vector<AppValue> specials = MasterList(*cmd.world, "m_quest_special");
        for (const AppValue& row : specials) {
            const AppMap* m = row.map();
            if (m == nullptr) continue;
            AppValue entry = AppValue::NewMap();
            entry.map()->set("spot_id", AppValue(static_cast<int32_t>(IntAt(*m, "spot_id"))));
            entry.map()->set("free_count", AppValue(static_cast<int32_t>(IntAt(*m, "free_count"))));
            free.list()->push_back(std::move(entry));
        }
        const std::string now = Normal(server.ServerDateTime());
        AppValue open = AppValue::NewList();
        const std::vector<AppValue> events = MasterList(*cmd.world, "m_event");
        for (const AppValue& row : events) {
            const AppMap* m = row.map();
            if (m == nullptr) continue;
            // Both ends are inclusive: an event still counts as open at the very moment of its
            // close_date. An empty close_date sorts before the current time, so that event is left
            // out.
            if (Normal(TextAt(*m, "open_date")) > now || now > Normal(TextAt(*m, "close_date"))) continue;
            AppValue entry = AppValue::NewMap();
            const int64_t eventId = IntAt(*m, "event_id");
            entry.map()->set("event_id", AppValue(static_cast<int32_t>(eventId)));
            entry.map()->set("is_entry",
                             AppValue(StandinEventCommands::HasEntered(*cmd.world, cmd.authKey, eventId) ? 1 : 0));
            open.list()->push_back(std::move(entry));
        }
        AppValue event = AppValue::NewMap();
        event.map()->set("open", std::move(open));
        event.map()->set("extra", AppValue::NewList());
        AppValue result = AppValue::NewMap();
        result.map()->set("free", std::move(free));
        result.map()->set("event", std::move(event));
        answer.action.map()->set("result", std::move(result));
        return answer;
    });
    // One full recovery for the configured paid currency, taken from the
    // free-paid part first.
    server.SetCommandHandler("user/recover/stamina", [&server](StandinCommand& cmd) {
        const int64_t price = ConfigInt(*cmd.world, "PAID_COIN_AMOUNT_RECOVERY_STAMINA", 50);
        const int64_t cure = ConfigInt(*cmd.world, "CURE_SECOND_STAMINA", 180);
        const std::string now = server.ServerDateTime();
        StandinAnswer answer;
        bool short_ = false;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            int64_t freePaid = ParamInt(user.param, "free_paid_coin");
            int64_t paid = ParamInt(user.param, "paid_coin");
            int64_t bonus = ParamInt(user.param, "bonus_paid_coin");
            // The sum of all three balances is tested before any is touched, so a refusal leaves
            // them as they were.
            if (freePaid + paid + bonus < price) {
                short_ = true;
                return;
            }
            int64_t left = price;
            // Each balance gives what it can until nothing is left to pay. For a price of 50 with
            // 30 free, 15 bonus and 40 paid, the loop takes 30, 15 and 5, leaving 0, 0 and 35.
            for (int64_t* part : {&freePaid, &bonus, &paid}) {
                const int64_t take = std::min(*part, left);
                *part -= take;
                left -= take;
            }
            user.param.map()->set("free_paid_coin", AppValue(freePaid));
            user.param.map()->set("paid_coin", AppValue(paid));
            user.param.map()->set("bonus_paid_coin", AppValue(bonus));
            // The grown value is worked out from the old fields before SetStamina overwrites them.
            // The sum is not cut: 12 of 50 becomes 62, and CurrentStamina then leaves it there
            // until it falls below the maximum.
            SetStamina(user.param, CurrentStamina(user.param, now, cure) + ParamInt(user.param, "stamina_max"), now);
        });
        if (!known) return StandinRows::Refuse("unknown auth key");
        if (short_) return StandinRows::Refuse("not enough paid currency");
        return answer;
    });
    // Recovery items: each restores its effect_value percent of the maximum.
    server.SetCommandHandler("user/recover/stamina/item", [&server](StandinCommand& cmd) {
        const AppMap* params = cmd.action.map();
        const int64_t itemId = params ? IntAt(*params, "item_consume_id") : 0;
        const int64_t count = params ? IntAt(*params, "count") : 0;
        if (itemId <= 0 || count <= 0) return StandinRows::Refuse("item_consume_id and count are needed");
        // Stays at -1 unless a row matches both the id and category 3, so an item of another
        // category is refused like an unknown one. An effect of 0 still passes.
        int64_t effect = -1;
        const std::vector<AppValue> items = MasterList(*cmd.world, "m_item_consume");
        for (const AppValue& row : items)
            if (const AppMap* m = row.map();
                m && IntAt(*m, "item_consume_id") == itemId && IntAt(*m, "item_category") == 3)
                effect = IntAt(*m, "effect_value");
        if (effect < 0) return StandinRows::Refuse("no stamina item " + std::to_string(itemId));
        const int64_t cure = ConfigInt(*cmd.world, "CURE_SECOND_STAMINA", 180);
        const std::string now = server.ServerDateTime();
        StandinAnswer answer;
        bool short_ = false;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppList* held = StandinRows::Rows(user, "user_item");
            AppValue* row = nullptr;
            for (AppValue& r : *held) {
                const AppMap* m = r.map();
                // The held row may name the item under either key, so both are tried.
                if (m && (IntAt(*m, "item_id") == itemId || IntAt(*m, "item_consume_id") == itemId)) row = &r;
            }
            // The quantity is checked before it is lowered, so it can't go below zero. A row used
            // up stays in the list with 0.
            if (row == nullptr || IntAt(*row->map(), "item_qty") < count) {
                short_ = true;
                return;
            }
            row->map()->set("item_qty", AppValue(static_cast<int64_t>(IntAt(*row->map(), "item_qty")) - count));
            const int64_t max = ParamInt(user.param, "stamina_max");
            // Adding 99 rounds the percentage up, once for the whole use. With an effect of 30 and
            // a maximum of 55, one item gives 1749 / 100 = 17, and three give 5049 / 100 = 50, not
            // 51.
            const int64_t restored = (effect * max * count + 99) / 100;
            SetStamina(user.param, CurrentStamina(user.param, now, cure) + restored, now);
        });
        if (!known) return StandinRows::Refuse("unknown auth key");
        if (short_) return StandinRows::Refuse("not enough items");
        answer.updatedTables.push_back("user_item");
        return answer;
    });
}

}  // namespace StandinQuestListCommands
