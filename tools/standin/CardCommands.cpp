#include "tools/standin/CardCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "base/text/DateTime.h"
#include "data/tree/AppJson.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinCardCommands {

namespace {

using StandinRows::MasterList;
using StandinRows::Number;
using StandinRows::NumberField;
using StandinRows::Refuse;
using StandinRows::Rows;
using StandinRows::TextOf;

// Wraps the text in an AppValue so that it follows the same number rules as table fields; text
// that is no number gives an empty result.
std::optional<int64_t> ParseInt(const std::string& text) {
    const AppValue v(text);
    return Number(&v);
}

// Tries double, then float, then a whole number, because a rate such as 2 may be stored as an
// integer. A missing or non-numeric field reads as 0.
double FloatField(const AppValue& row, const std::string& key) {
    const AppMap* m = row.map();
    const AppValue* v = m ? m->find(key) : nullptr;
    if (!v) return 0;
    if (const auto* d = v->float64()) return *d;
    if (const auto* f = v->float32()) return *f;
    return static_cast<double>(Number(v).value_or(0));
}

// Returns the first match as a pointer into the given vector, so that vector must outlive the
// result. A row without the key never matches, since an empty optional differs from every id.
const AppValue* Find(const std::vector<AppValue>& rows, const std::string& key, int64_t id) {
    for (const AppValue& row : rows)
        if (NumberField(row, key) == id) return &row;
    return nullptr;
}

// The result points at the player's own row, so setting a field through it changes the stored
// card. Null means there is no table or no such card.
AppMap* UserCard(StandinUser& user, int64_t cardId) {
    if (AppList* rows = Rows(user, "user_card"))
        for (AppValue& row : *rows)
            if (NumberField(row, "card_id") == cardId) return row.map();
    return nullptr;
}

// The player's item row, keyed "item_id" or "item_consume_id".
AppMap* UserItem(StandinUser& user, int64_t itemId) {
    // "item_id" wins when a row has both keys; a row with neither counts as -1.
    if (AppList* rows = Rows(user, "user_item"))
        for (AppValue& row : *rows)
            if (NumberField(row, "item_id").value_or(NumberField(row, "item_consume_id").value_or(-1)) == itemId)
                return row.map();
    return nullptr;
}

// A null map, a missing key and a non-number all read as 0, so callers can compare quantities
// without testing for a row first.
int64_t Get(const AppMap* m, const std::string& key) { return m ? Number(m->find(key)).value_or(0) : 0; }

// Compares whole comma-separated entries as numbers, so attribute 1 matches "1,3" but not "11,3".
// Empty entries are skipped.
bool HasAttr(const std::string& specialIds, int64_t attr) {
    std::stringstream ids(specialIds);
    for (std::string id; std::getline(ids, id, ',');)
        if (!id.empty() && ParseInt(id) == attr) return true;
    return false;
}

// The outcome of one roll: type is 1, 2 or 3 for normal, big and grand, and rate multiplies the
// experience gained. The defaults are the plain success.
struct Pattern {
    int32_t type = 1;
    double rate = 1;
};

// The open m_card_enhance row's weighted roll (campaign rows first); a plain
// success when none is open.
Pattern Roll(const std::vector<AppValue>& rows) {
    const DateTime now = DateTime::Now();
    const AppValue* open = nullptr;
    for (const AppValue& row : rows) {
        auto from = DateTime::TryParse(TextOf(row, "open_date"));
        auto to = DateTime::TryParse(TextOf(row, "close_date"));
        // The window includes open_date and excludes close_date, so back-to-back rows do not
        // overlap. A row with an unreadable date is skipped.
        if (!from || !to || now < *from || !(now < *to)) continue;
        // The first open row is kept unless a later one is a campaign and the kept one is not;
        // among several campaigns the first stays.
        if (!open || (NumberField(row, "is_campaign") == 1 && NumberField(*open, "is_campaign") != 1)) open = &row;
    }
    if (!open) return {};
    const double weights[3] = {static_cast<double>(NumberField(*open, "normal_weight").value_or(0)),
                               static_cast<double>(NumberField(*open, "big_weight").value_or(0)),
                               static_cast<double>(NumberField(*open, "grand_weight").value_or(0))};
    const double rates[3] = {FloatField(*open, "normal_rate"), FloatField(*open, "big_rate"),
                             FloatField(*open, "grand_rate")};
    const double total = weights[0] + weights[1] + weights[2];
    // Without positive weight there is nothing to draw from, and the distribution below needs a
    // non-empty range.
    if (total <= 0) return {};
    // Seeded once and kept between calls, so successive rolls continue one sequence.
    static std::mt19937 random{std::random_device{}()};
    double pick = std::uniform_real_distribution<double>(0, total)(random);
    // Walks the weights, taking each one off the pick. With weights 70, 25 and 5, a pick of 80
    // fails the first test, leaves 10, and 10 < 25 gives type 2. A rate that is not positive
    // counts as 1.
    for (int i = 0; i < 3; ++i) {
        if (pick < weights[i]) return {i + 1, rates[i] > 0 ? rates[i] : 1};
        pick -= weights[i];
    }
    // Catches a pick that floating-point rounding leaves at or above the last weight.
    return {3, rates[2] > 0 ? rates[2] : 1};
}

// Spends the items in item_ids, a map from item id to quantity, to give one card experience. The
// total effect is scaled by the rolled rate, then level and stats follow from the new experience.
StandinAnswer Enhance(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> cardId = Number(action ? action->find("card_id") : nullptr);
    const AppValue* itemIds = action ? action->find("item_ids") : nullptr;
    if (!cardId || !itemIds || !itemIds->map() || itemIds->map()->empty())
        return Refuse("card_id or item_ids is missing");
    const std::vector<AppValue> cards = MasterList(*cmd.world, "m_card");
    const std::vector<AppValue> items = MasterList(*cmd.world, "m_item_consume");
    const std::vector<AppValue> curve = MasterList(*cmd.world, "m_card_exp");
    const std::vector<AppValue> configs = MasterList(*cmd.world, "m_config");
    const AppValue* mst = Find(cards, "card_id", *cardId);
    if (!mst) return Refuse("no such card");
    // Stays 0 when the config row is absent or unreadable, which makes enhancing free of coins.
    int64_t baseCoin = 0;
    for (const AppValue& row : configs)
        if (TextOf(row, "config_key") == "CARD_ENHANCE_BASE_GAME_COIN")
            baseCoin = ParseInt(TextOf(row, "config_value")).value_or(0);
    // Rolled once per request, so a single rate applies to all the items together.
    const Pattern pattern = Roll(MasterList(*cmd.world, "m_card_enhance"));
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* card = UserCard(user, *cardId);
        if (!card) {
            answer = Refuse("the player does not own the card");
            return;
        }
        // Every entry is checked before anything changes.
        std::map<int64_t, int64_t> use;
        int64_t gain = 0, count = 0;
        for (const auto& [key, value] : *itemIds->map()) {
            const std::optional<int64_t> id = ParseInt(key);
            const std::optional<int64_t> n = Number(&value);
            const AppValue* item = id ? Find(items, "item_consume_id", *id) : nullptr;
            AppMap* held = id ? UserItem(user, *id) : nullptr;
            // The order matters: the quantity, master row and held row are each tested before they
            // are read. Only items of category 7 that the player holds in sufficient number pass.
            if (!n || *n <= 0 || !item || NumberField(*item, "item_category") != 7 || !held ||
                Get(held, "item_qty") < *n) {
                answer = Refuse("item " + key + " cannot be used");
                return;
            }
            use[*id] = *n;
            count += *n;
            // Items whose special_ids include the card's attribute use the special value. Three
            // items with effect_value 100 and special_effect_value 150 add 450 on a match and 300
            // otherwise.
            const bool special = HasAttr(TextOf(*item, "special_ids"), NumberField(*mst, "attr").value_or(-1));
            gain += *n * NumberField(*item, special ? "special_effect_value" : "effect_value").value_or(0);
        }
        // Priced at the level before this enhancement: 5 items at level 10 with a base of 20 cost
        // 1000 coins.
        const int64_t cost = count * Get(card, "lv") * baseCoin;
        AppMap* param = user.param.map();
        if (!param || Get(param, "game_coin") < cost) {
            answer = Refuse("not enough coins");
            return;
        }
        const int64_t expId = NumberField(*mst, "exp_id").value_or(0);
        const int64_t maxLv = std::max<int64_t>(1, Get(card, "max_lv"));
        std::map<int64_t, int64_t> need;  // level -> cumulative experience
        for (const AppValue& row : curve)
            if (NumberField(row, "exp_id") == expId)
                need[NumberField(row, "card_lv").value_or(0)] = NumberField(row, "card_exp").value_or(0);
        // Fractions are dropped: a gain of 25 at rate 1.5 adds 37.
        const int64_t added = static_cast<int64_t>(std::floor(static_cast<double>(gain) * pattern.rate));
        int64_t exp = Get(card, "exp") + added;
        // Experience stops at the threshold of the card's level cap. If the curve has no row for
        // that level, no limit applies.
        if (need.count(maxLv)) exp = std::min(exp, need[maxLv]);
        const int64_t wasLv = Get(card, "lv");
        // Climbs while the next level's threshold is met, stopping at the cap or at a gap in the
        // curve. With thresholds 100, 300 and 600 for levels 2 to 4, a level 1 card with 350
        // experience reaches level 3.
        int64_t lv = wasLv;
        while (lv < maxLv && need.count(lv + 1) && need[lv + 1] <= exp) ++lv;
        card->set("exp", AppValue(exp));
        card->set("lv", AppValue(lv));
        // Each level gained moves a stat along the line from where it stands
        // now to the master's maximum at the cap, so a level never lowers it,
        // whatever the card held before.
        const double t =
            lv > wasLv && maxLv > wasLv ? static_cast<double>(lv - wasLv) / static_cast<double>(maxLv - wasLv) : 0;
        // Going from level 10 to 20 with a cap of 50 gives t = 10 / 40 = 0.25, so an hp of 100
        // with a maximum of 500 becomes 200.
        for (const char* stat : {"hp", "atk", "def", "spd"}) {
            const int64_t now = Get(card, stat);
            // Never below the current value, so a missing or lower master maximum leaves the stat
            // unchanged.
            const int64_t hi = std::max(now, NumberField(*mst, std::string("max_") + stat).value_or(now));
            card->set(stat, AppValue(static_cast<int64_t>(std::llround(now + (hi - now) * t))));
        }
        // Each id here passed the checks above, so its held row exists and has enough to subtract.
        for (const auto& [id, n] : use) {
            AppMap* held = UserItem(user, id);
            held->set("item_qty", AppValue(Get(held, "item_qty") - n));
        }
        param->set("game_coin", AppValue(Get(param, "game_coin") - cost));
        AppValue cardExp = AppValue::NewMap();
        // Reports the experience computed before the cap was applied, keyed by card id.
        cardExp.map()->set(std::to_string(*cardId), AppValue(added));
        AppValue result = AppValue::NewMap();
        result.map()->set("card_exp", std::move(cardExp));
        result.map()->set("success_type", AppValue(pattern.type));
        answer.action.map()->set("result", std::move(result));
        answer.updatedTables = {"user_card", "user_item"};
    });
    // Refusals inside the callback are already in the answer; this covers only the case where no
    // player was found for the key.
    if (!known) return Refuse("unknown auth key");
    return answer;
}

// The shown illustration: 0, or one that an evolution step the card has taken
// unlocked ("card_illust" rows of m_card_evolve).
StandinAnswer ChangeIllust(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> cardId = Number(action ? action->find("card_id") : nullptr);
    const std::optional<int64_t> type = Number(action ? action->find("illust_type") : nullptr);
    if (!cardId || !type) return Refuse("card_id or illust_type is missing");
    const std::vector<AppValue> evolve = MasterList(*cmd.world, "m_card_evolve");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* card = UserCard(user, *cardId);
        if (!card) {
            answer = Refuse("the player does not own the card");
            return;
        }
        bool unlocked = *type == 0;
        // A row without evolve_count reads as 99, which keeps it locked for any card with a lower
        // count. A card with evolve_count 2 can use the targets of steps 1 and 2, but not 3.
        for (const AppValue& row : evolve)
            if (NumberField(row, "card_id") == *cardId && TextOf(row, "type") == "card_illust" &&
                NumberField(row, "evolve_count").value_or(99) <= Get(card, "evolve_count") &&
                NumberField(row, "target_id") == *type)
                unlocked = true;
        if (!unlocked) {
            answer = Refuse("the illustration is not unlocked");
            return;
        }
        card->set("illust_type", AppValue(*type));
        answer.updatedTables = {"user_card"};
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

// One awakening step, the card's next one on the track: the step must exist,
// the card must have reached its first level cap, and the spend group's items
// and coins must be held. Evolution shows the illustration the step unlocks;
// over-limit raises the level cap by 10.
StandinAnswer Awaken(StandinCommand& cmd, bool overlimit) {
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> cardId = Number(action ? action->find("card_id") : nullptr);
    if (!cardId) return Refuse("card_id is missing");
    const std::vector<AppValue> cards = MasterList(*cmd.world, "m_card");
    const std::vector<AppValue> awakening = MasterList(*cmd.world, "m_card_awakening");
    const std::vector<AppValue> spend = MasterList(*cmd.world, "m_item_group_spend");
    const std::vector<AppValue> evolve = MasterList(*cmd.world, "m_card_evolve");
    const AppValue* mst = Find(cards, "card_id", *cardId);
    const AppValue* steps = Find(awakening, "card_id", *cardId);
    if (!mst || !steps) return Refuse("no such card");
    // Both tracks run through the same steps below and differ in their column names and in the
    // final effect on the card.
    const char* countKey = overlimit ? "overlimit_count" : "evolve_count";
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* card = UserCard(user, *cardId);
        if (!card) {
            answer = Refuse("the player does not own the card");
            return;
        }
        const int64_t next = Get(card, countKey) + 1;
        const int64_t max = NumberField(*mst, overlimit ? "max_overlimit_count" : "max_evolve_count").value_or(0);
        // The master's maximum and a fixed limit of 4 both apply, so the lower of the two ends the
        // track.
        if (next > max || next > 4) {
            answer = Refuse("the track has no step left");
            return;
        }
        // Compares with the master's default cap, not the card's own max_lv, so earlier over-limit
        // steps do not raise this requirement.
        if (Get(card, "lv") < NumberField(*mst, "default_max_lv").value_or(0)) {
            answer = Refuse("the card's level is too low");
            return;
        }
        // The column name is the track plus the step number: the second over-limit step reads
        // "overlimit2". That field holds the spend group's id, and a group with no rows in the
        // spend table costs nothing.
        const int64_t group =
            NumberField(*steps, (overlimit ? "overlimit" : "evolve") + std::to_string(next)).value_or(0);
        AppMap* param = user.param.map();
        // Every entry is checked before anything changes.
        std::map<int64_t, int64_t> items;
        int64_t coins = 0;
        for (const AppValue& row : spend) {
            if (NumberField(row, "item_group_spend_id") != group) continue;
            // A row that names no type is treated as 6, an item; 4 means coins, and other types
            // are refused.
            const int64_t type = NumberField(row, "item_type").value_or(6);
            const int64_t qty = NumberField(row, "item_qty").value_or(0);
            if (type == 4) {
                coins += qty;
            } else if (type == 6) {
                // Adds up rows for the same item, so two rows asking for 3 and 2 are checked as
                // one need of 5.
                items[NumberField(row, "item_id").value_or(0)] += qty;
            } else {
                answer = Refuse("the stand-in cannot spend item type " + std::to_string(type));
                return;
            }
        }
        // An item the player has no row for counts as 0 held, so a positive need for it is refused
        // here.
        for (const auto& [id, n] : items)
            if (Get(UserItem(user, id), "item_qty") < n) {
                answer = Refuse("not enough of item " + std::to_string(id));
                return;
            }
        if (!param || Get(param, "game_coin") < coins) {
            answer = Refuse("not enough coins");
            return;
        }
        // Writing starts here, after the last refusal, so a refused step leaves items, coins and
        // card as they were.
        for (const auto& [id, n] : items) {
            AppMap* held = UserItem(user, id);
            held->set("item_qty", AppValue(Get(held, "item_qty") - n));
        }
        param->set("game_coin", AppValue(Get(param, "game_coin") - coins));
        card->set(countKey, AppValue(next));
        if (overlimit) {
            // A cap of 50 becomes 60 while level and stats stay put; Enhance reads the new max_lv
            // as its limit the next time.
            card->set("max_lv", AppValue(Get(card, "max_lv") + 10));
        } else {
            // Only the step just taken counts. If it has no illustration row, the one now shown
            // stays; if it has several, the last one wins.
            for (const AppValue& row : evolve)
                if (NumberField(row, "card_id") == *cardId && NumberField(row, "evolve_count") == next &&
                    TextOf(row, "type") == "card_illust")
                    card->set("illust_type", AppValue(NumberField(row, "target_id").value_or(0)));
        }
        answer.updatedTables = {"user_card", "user_item"};
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

}  // namespace

// Registers the handlers under their command names. Evolve and over-limit need small lambdas
// because a handler receives only the command, while Awaken also takes the flag that picks the
// track.
void Install(StandinServer& server) {
    server.SetCommandHandler("card/enhance", Enhance);
    server.SetCommandHandler("card/illust/change", ChangeIllust);
    server.SetCommandHandler("card/evolve", [](StandinCommand& cmd) { return Awaken(cmd, false); });
    server.SetCommandHandler("card/overlimit", [](StandinCommand& cmd) { return Awaken(cmd, true); });
}

}  // namespace StandinCardCommands
