/*
 * Lists the exchange shops and carries out one exchange at a time. The master rows are copied
 * before WithUser, because MasterList takes the same world lock, and the callback then works on
 * those copies. An exchange goes through its checks (line, shop, opening time, limit, cost, card
 * to engrave) before it spends anything, then gives the goods or engraves the card and raises the
 * player's count for that line. Both commands answer with the block from Result, so the client
 * gets the fresh counts of each listed line.
 */
#include "tools/standin/ExchangeCommands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "tools/standin/PresentCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinExchangeCommands {

namespace {

using StandinRows::MasterList;
using StandinRows::NumberField;
using StandinRows::Refuse;
using StandinRows::Rows;
using StandinRows::TextOf;

// Key of the map, inside the player's tables, that holds how often each exchange id was used.
constexpr const char* kCountsKey = "standin_exchange_counts";
constexpr int64_t kStartDash = 2;
constexpr int64_t kSerialCode = 3;

// Makes the map on first use and returns a reference into the player's tree, for use while the
// player is held.
AppMap& Counts(StandinUser& user) {
    AppMap* tables = user.tables.map();
    if (tables->find(kCountsKey) == nullptr) tables->set(kCountsKey, AppValue::NewMap());
    return *tables->find(kCountsKey)->map();
}

// An exchange the player has not used has no entry and counts as 0.
int64_t CountOf(StandinUser& user, int64_t exchangeId) {
    const AppValue* v = Counts(user).find(std::to_string(exchangeId));
    return StandinRows::Number(v).value_or(0);
}

// A negative number of days moves the date back. A server time that cannot be parsed gives an
// empty text instead of an exception.
std::string Shifted(const std::string& serverNow, int days) {
    std::optional<DateTime> now = DateTime::TryParse(serverNow);
    if (!now) return "";
    return (*now + TimeSpan::FromDays(days)).ToString("yyyy/MM/dd HH:mm:ss");
}

// The whole "exchange_result" block for the player.
AppValue Result(StandinUser& user, const std::vector<AppValue>& shops, const std::vector<AppValue>& lines,
                const std::string& serverNow) {
    AppValue result = AppValue::NewMap();
    for (const AppValue& shop : shops) {
        const int64_t shopId = NumberField(shop, "exchange_shop_id").value_or(0);
        AppValue entry = AppValue::NewMap();
        const bool startDash = NumberField(shop, "type") == kStartDash;
        // The date is relative to now, so a shop of the start dash type always closed yesterday
        // and the others close in 30 days. On 2024/05/10 that is 2024/05/09 against 2024/06/09.
        entry.map()->set("close_date", AppValue(Shifted(serverNow, startDash ? -1 : 30)));
        AppValue data = AppValue::NewMap();
        for (const AppValue& line : lines) {
            if (NumberField(line, "exchange_shop_id") != shopId) continue;
            const int64_t id = NumberField(line, "exchange_id").value_or(0);
            AppValue l = AppValue::NewMap();
            l.map()->set("close_date", AppValue(std::string()));
            l.map()->set("exchange_count", AppValue(CountOf(user, id)));
            data.map()->set(std::to_string(id), std::move(l));
        }
        entry.map()->set("data", std::move(data));
        result.map()->set(std::to_string(shopId), std::move(entry));
    }
    return result;
}

// The result points into rows, so the vector must outlive it. Null when no row has the id.
const AppValue* Find(const std::vector<AppValue>& rows, const char* key, int64_t id) {
    for (const AppValue& row : rows)
        if (NumberField(row, key) == id) return &row;
    return nullptr;
}

// How much of a cost the player can pay. Types 2, 3 and 99 may draw on the three coin amounts
// together, while type 1 counts the paid amount alone. An unlisted type holds 0, so a positive
// cost of that type is refused.
int64_t Held(StandinUser& user, int64_t type, int64_t id) {
    const AppMap* p = user.param.map();
    auto param = [&](const char* key) { return p ? StandinRows::IntAt(*p, key) : 0; };
    switch (type) {
        case 1: return param("paid_coin");
        case 2:
        case 3:
        case 99: return param("paid_coin") + param("free_paid_coin") + param("bonus_paid_coin");
        case 4: return param("game_coin");
        case 6:
            // An item row is matched by item_id or, when it has none, by item_consume_id. The -1
            // stands for a row with neither.
            for (const AppValue& row : *Rows(user, "user_item"))
                if (NumberField(row, "item_id").value_or(NumberField(row, "item_consume_id").value_or(-1)) == id)
                    return NumberField(row, "item_qty").value_or(0);
            return 0;
        default: return 0;
    }
}

// Takes a currency cost the way the shop says: free and bonus first, then
// paid; a paid-only cost from the paid amount.
void Spend(StandinUser& user, int64_t type, int64_t id, int64_t qty) {
    if (type != 2 && type != 3 && type != 99) return StandinPresentCommands::Grant(user, type, id, -qty);
    const AppMap* p = user.param.map();
    int64_t left = qty;
    // Each step takes what it can and passes on the rest. A cost of 100 with 60 free, 30 bonus and
    // 50 paid takes 60, 30 and 10. The caller has checked the sum through Held, so nothing is left
    // over after the paid step.
    for (const auto& [kind, key] : {std::pair{int64_t{2}, "free_paid_coin"}, std::pair{int64_t{3}, "bonus_paid_coin"},
                                    std::pair{int64_t{1}, "paid_coin"}}) {
        const int64_t have = p ? StandinRows::IntAt(*p, key) : 0;
        const int64_t take = std::min(have, left);
        if (take > 0) StandinPresentCommands::Grant(user, kind, 0, -take);
        left -= take;
    }
}

AppMap* OwnedCard(StandinUser& user, int64_t cardId) {
    for (AppValue& row : *Rows(user, "user_card"))
        if (NumberField(row, "card_id") == cardId) return row.map();
    return nullptr;
}

void GiveCard(StandinUser& user, const std::vector<AppValue>& cards, int64_t cardId) {
    // A card the player already has is left as it is, with its level and serial code.
    if (OwnedCard(user, cardId) != nullptr) return;
    const AppValue* mst = Find(cards, "card_id", cardId);
    AppValue row = AppValue::NewMap();
    AppMap& m = *row.map();
    m.set("card_id", AppValue(cardId));
    // A card without a master row is still given, with chara_id 0.
    m.set("chara_id", AppValue(mst ? NumberField(*mst, "chara_id").value_or(0) : 0));
    for (const char* k : {"exp", "evolve_count", "overlimit_count"}) m.set(k, AppValue(int64_t{0}));
    m.set("lv", AppValue(int64_t{1}));
    m.set("max_lv", AppValue(int64_t{40}));
    m.set("illust_type", AppValue(int64_t{1}));
    m.set("serial_code", AppValue(std::string()));
    Rows(user, "user_card")->push_back(std::move(row));
}

}  // namespace

void Install(StandinServer& server) {
    server.SetCommandHandler("exchange/list", [&server](StandinCommand& cmd) {
        const std::vector<AppValue> shops = MasterList(*cmd.world, "m_exchange_shop");
        const std::vector<AppValue> lines = MasterList(*cmd.world, "m_exchange");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            answer.action.map()->set("exchange_result", Result(user, shops, lines, server.ServerDateTime()));
        });
        return known ? answer : Refuse("unknown auth key");
    });

    server.SetCommandHandler("exchange/exec", [&server](StandinCommand& cmd) {
        const std::vector<AppValue> shops = MasterList(*cmd.world, "m_exchange_shop");
        const std::vector<AppValue> lines = MasterList(*cmd.world, "m_exchange");
        const std::vector<AppValue> groups = MasterList(*cmd.world, "m_item_group");
        const std::vector<AppValue> cards = MasterList(*cmd.world, "m_card");
        const std::optional<int64_t> id = NumberField(cmd.action, "exchange_id");
        if (!id) return Refuse("exchange_id is missing");
        // A missing num is refused too, since an empty optional does not equal 1.
        if (NumberField(cmd.action, "num") != 1) return Refuse("num must be 1");
        const AppValue* line = Find(lines, "exchange_id", *id);
        if (line == nullptr) return Refuse("no such exchange");
        const AppValue* shop = Find(shops, "exchange_shop_id", NumberField(*line, "exchange_shop_id").value_or(0));
        if (shop == nullptr) return Refuse("the exchange has no shop");
        const std::string now = server.ServerDateTime();
        const std::string open = TextOf(*line, "open_date");
        // A line without an open date is open from the start, and the opening second itself is
        // already allowed.
        if (!open.empty() && DateTime::TryParse(now) < DateTime::TryParse(open)) return Refuse("not open yet");

        StandinAnswer answer;
        // Filled inside the callback, whose return cannot leave the handler, and turned into the
        // answer after WithUser.
        std::string refusal;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            const int64_t limit = NumberField(*line, "exchange_limit_count").value_or(0);
            // A limit of 0 or none means unlimited. With a limit of 3, counts 0 to 2 pass and the
            // fourth exchange is refused.
            if (limit > 0 && CountOf(user, *id) >= limit) {
                refusal = "no exchanges left";
                return;
            }
            const bool serial = NumberField(*shop, "type") == kSerialCode;
            // In a serial code shop the cost is one key item named by the shop. The line's item_id
            // then names the card to engrave, not the price as it does in the other shops.
            const int64_t type = serial ? 6 : NumberField(*line, "item_type").value_or(0);
            const int64_t itemId = serial ? NumberField(*shop, "key_item_consume_id").value_or(0)
                                          : NumberField(*line, "item_id").value_or(0);
            const int64_t qty = serial ? 1 : NumberField(*line, "item_qty").value_or(0);
            if (Held(user, type, itemId) < qty) {
                refusal = "not enough to exchange";
                return;
            }
            AppMap* engraved = nullptr;
            if (serial) {
                // Looked up before Spend, so a player without the card keeps the key item.
                engraved = OwnedCard(user, NumberField(*line, "item_id").value_or(0));
                if (engraved == nullptr) {
                    refusal = "the card is not owned";
                    return;
                }
            }
            Spend(user, type, itemId, qty);
            if (engraved != nullptr) {
                // The count is raised further down, hence the + 1: the first use of exchange 12
                // writes "SC12-1" and the second replaces it with "SC12-2".
                engraved->set("serial_code",
                              AppValue("SC" + std::to_string(*id) + "-" + std::to_string(CountOf(user, *id) + 1)));
            } else {
                const int64_t group = NumberField(*line, "item_group_id").value_or(0);
                // A group can span several rows, and each row with the line's group id is given.
                for (const AppValue& g : groups) {
                    if (NumberField(g, "item_group_id") != group) continue;
                    const int64_t t = NumberField(g, "item_type").value_or(0);
                    const int64_t i = NumberField(g, "item_id").value_or(0);
                    // A card needs a full row in "user_card", which GiveCard builds. The other
                    // types are handed to Grant with their quantity.
                    if (t == 5) GiveCard(user, cards, i);
                    else StandinPresentCommands::Grant(user, t, i, NumberField(g, "item_qty").value_or(0));
                }
            }
            // Must come before Result, which reads the counts again, or the answer would show the
            // number from before this exchange.
            Counts(user).set(std::to_string(*id), AppValue(CountOf(user, *id) + 1));
            answer.action.map()->set("exchange_result", Result(user, shops, lines, now));
            answer.updatedTables = {"user_card", "user_item"};
        });
        // Tested first, because for an unknown player the callback has not run and refusal is
        // empty.
        if (!known) return Refuse("unknown auth key");
        return refusal.empty() ? answer : Refuse(refusal);
    });
}

}  // namespace StandinExchangeCommands
