/*
 * Answers three commands that trade a player's currencies for room pieces or storage space. Each
 * handler checks the request and reads the master first, then enters WithUser, whose callback
 * checks and changes the player's rows while the world is locked. The callback cannot return an
 * answer itself, so it leaves a text in a captured error variable and the handler turns that into
 * a refusal afterwards. ApplyRoomChange works on the same rows inside that callback, before the
 * command's own payment and row changes.
 */
#include "tools/standin/RoomShopCommands.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/standin/RoomCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinRoomShopCommands {

namespace {

using StandinRows::IntAt;
using StandinRows::MasterList;
using StandinRows::NumberField;
using StandinRows::Refuse;
using StandinRows::Rows;
using StandinRows::TextAt;
using StandinRows::TextOf;

// Dates of the master ("2026/06/15 12:00:00" or with dashes) in the
// server's form, so that they compare as texts.
std::string Normal(std::string date) {
    // "2026/06/15 12:00:00" becomes "2026-06-15 12:00:00". With the year first and every field
    // padded to a fixed width, text order is time order. An empty date stays empty, which Buy
    // takes as no limit.
    std::replace(date.begin(), date.end(), '/', '-');
    return date;
}

// Scans the table from the top and gives the first row whose key column reads as id, or nothing
// when no row matches.
std::optional<AppValue> MasterRow(const SampleWorld& world, const char* table, const char* key, const std::string& id) {
    for (const AppValue& row : MasterList(world, table))
        if (TextOf(row, key) == id) return row;
    return std::nullopt;
}

// Gives nothing when the key has no row; Extend then counts the setting as 0.
std::optional<int64_t> ConfigInt(const SampleWorld& world, const std::string& key) {
    for (const AppValue& row : MasterList(world, "m_config"))
        if (TextOf(row, "config_key") == key) return StandinRows::Number(row.map()->find("config_value"));
    return std::nullopt;
}

// The furniture kinds by id, read before a player's rows are locked (the
// master and the players share the world's lock).
std::map<std::string, AppValue> Kinds(const SampleWorld& world) {
    std::map<std::string, AppValue> kinds;
    // If an id is listed twice the later row wins, because the assignment overwrites the earlier
    // one.
    for (const AppValue& row : MasterList(world, "m_room_item")) kinds[TextOf(row, "room_item_id")] = row;
    return kinds;
}

// One above the largest id in use, starting from a floor of 90000: an empty list gives 90001, ids
// 5 and 90007 give 90008. Rows without a numeric id are passed over.
int64_t NextItemId(AppList& items) {
    int64_t next = 90000;
    for (const AppValue& row : items)
        if (auto id = NumberField(row, "id")) next = std::max(next, *id);
    return next + 1;
}

// Adds a signed amount to one balance, so a payment is a negative qty. It does not check for a
// negative result; a caller that takes money must compare the balance first.
void AddParam(StandinUser& user, const char* key, int64_t qty) {
    if (AppMap* param = user.param.map()) param->set(key, AppValue(IntAt(*param, key) + qty));
}

// What Buy keeps of a shop row once it has passed the checks. Offers stay in request order, since
// their index also selects the establish_data entry.
struct Offer {
    std::string roomItemId;
    int64_t price = 0;
};

// Everything that depends only on the request and the master is settled before the player is
// looked up. Inside the callback the coin and the maximums are checked before the room change, and
// the new rows and the payment come last.
StandinAnswer Buy(StandinCommand& cmd, const StandinServer& server) {
    const AppMap* action = cmd.action.map();
    if (!action) return Refuse("no parameters");
    const AppValue* roomId = action->find("room_id");
    const std::string* room = roomId ? roomId->text() : nullptr;
    // The id must be a text here, whereas Sell wants a number. "1" places the pieces in the room
    // and "-1" puts them into storage.
    if (!room || (*room != "1" && *room != "-1")) return Refuse("room_id must be the text 1 or -1");
    const bool intoRoom = *room == "1";
    const AppValue* ids = action->find("room_shop_item_ids");
    if (!ids || !ids->list() || ids->list()->empty()) return Refuse("room_shop_item_ids is empty");
    const AppValue* establish = action->find("establish_data");
    const AppList* places = establish && establish->list() ? establish->list() : nullptr;
    // Entries are matched to items by position, so buying the same offer twice still needs two
    // entries.
    if (intoRoom && (!places || places->size() != ids->list()->size()))
        return Refuse("a purchase into the room needs one establish_data entry per item");
    // A missing establish_data and an explicit null are both accepted for storage.
    if (!intoRoom && establish && !establish->isNothing()) return Refuse("establish_data must be null for storage");

    // Read once, so that all offers are judged at the same moment and the new rows share one
    // created_at.
    const std::string now = server.ServerDateTime();
    std::vector<Offer> offers;
    std::map<std::string, int64_t> buying;
    int64_t total = 0;
    // An offer may be listed more than once and each mention counts: two mentions of an offer at
    // 300 add 600 to total and 2 to its kind in buying.
    for (const AppValue& id : *ids->list()) {
        const std::string* text = id.text();
        if (!text) return Refuse("room_shop_item_ids holds a non-text id");
        auto row = MasterRow(*cmd.world, "m_room_shop_item", "room_shop_item_id", *text);
        if (!row) return Refuse("no such shop item " + *text);
        const std::string start = Normal(TextOf(*row, "start_date"));
        const std::string end = Normal(TextOf(*row, "end_date"));
        // The start is inclusive and the end exclusive: an offer ending at 12:00:00 is already
        // refused at 12:00:00. An empty date leaves that side open.
        if ((!start.empty() && now < start) || (!end.empty() && now >= end))
            return Refuse("shop item " + *text + " is not on sale");
        Offer o{TextOf(*row, "room_item_id"), NumberField(*row, "price").value_or(0)};
        total += o.price;
        ++buying[o.roomItemId];
        offers.push_back(std::move(o));
    }
    if (intoRoom)
        for (size_t i = 0; i < offers.size(); ++i) {
            const AppMap* p = (*places)[i].map();
            if (!p || TextAt(*p, "room_item_id") != offers[i].roomItemId)
                return Refuse("establish_data does not match the items");
        }

    const std::map<std::string, AppValue> kinds = Kinds(*cmd.world);
    std::string error;
    AppValue bought = AppValue::NewList();
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* param = user.param.map();
        if (!param) {
            error = "the player has no parameters";
            return;
        }
        if (IntAt(*param, "game_coin") < total) {
            error = "not enough coin";
            return;
        }
        AppList* items = Rows(user, "user_room_item");
        // The limit is checked for each kind and not for each offer, because several offers may
        // sell the same kind. With 3 owned, 2 being bought and a max_count of 4, 5 exceeds 4 and
        // the purchase is refused. A missing max_count counts as 0 and so refuses too.
        for (const auto& [kind, count] : buying) {
            auto master = kinds.find(kind);
            if (master == kinds.end()) {
                error = "no such room item " + kind;
                return;
            }
            // Pieces in the room and in storage count alike.
            int64_t owned = 0;
            for (const AppValue& row : *items)
                if (TextOf(row, "room_item_id") == kind) ++owned;
            if (owned + count > NumberField(master->second, "max_count").value_or(0)) {
                error = "room item " + kind + " would exceed its maximum";
                return;
            }
        }
        // An empty text means success. On an error the callback leaves before any piece is added
        // or coin taken.
        error = StandinRoomCommands::ApplyRoomChange(user, action->find("room_change"));
        if (!error.empty()) return;
        // Taken after the room change, so the ids follow the list as that change left it. They are
        // handed out in request order, which makes the returned ids line up with the requested
        // offers.
        int64_t next = NextItemId(*items);
        for (size_t i = 0; i < offers.size(); ++i) {
            AppValue row = AppValue::NewMap();
            AppMap& m = *row.map();
            const std::string id = std::to_string(next++);
            m.set("id", AppValue(id));
            m.set("room_id", AppValue(intoRoom ? 1 : -1));
            m.set("room_item_id", AppValue(offers[i].roomItemId));
            const AppMap* p = intoRoom ? (*places)[i].map() : nullptr;
            // Stored pieces have no place, so all four values are written as 0.
            for (const char* axis : {"x", "y", "z", "item_direction"})
                m.set(axis, AppValue(p ? IntAt(*p, axis) : int64_t{0}));
            m.set("created_at", AppValue(now));
            items->push_back(std::move(row));
            bought.list()->emplace_back(id);
        }
        AddParam(user, "game_coin", -total);
    });
    // With an unknown key the callback never runs and error stays empty, so without this test the
    // answer would report a purchase that did not happen.
    if (!known) return Refuse("unknown auth key");
    if (!error.empty()) return Refuse(error);
    StandinAnswer a;
    a.action.map()->set("buy_room_item_ids", std::move(bought));
    a.updatedTables = {"user_room_item"};
    return a;
}

StandinAnswer Sell(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    if (!action) return Refuse("no parameters");
    const AppValue* roomId = action->find("room_id");
    // The text "-1" is refused as well; only a numeric -1 passes.
    if (!roomId || roomId->text() || StandinRows::Number(roomId) != -1) return Refuse("room_id must be the number -1");
    const AppValue* ids = action->find("ids");
    if (!ids || !ids->list() || ids->list()->empty()) return Refuse("ids is empty");
    // Refusing repeated ids keeps one piece from being named twice, and the set's size is later
    // the number of rows that must be found.
    std::set<std::string> selling;
    for (const AppValue& id : *ids->list()) {
        if (!id.text()) return Refuse("ids holds a non-text id");
        if (!selling.insert(*id.text()).second) return Refuse("room item " + *id.text() + " is sold twice");
    }
    const std::map<std::string, AppValue> kinds = Kinds(*cmd.world);
    std::string error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        // Comes before the rows are examined, so the room_id test below sees each piece where the
        // change left it.
        error = StandinRoomCommands::ApplyRoomChange(user, action->find("room_change"));
        if (!error.empty()) return;
        AppList* items = Rows(user, "user_room_item");
        int64_t earned = 0;
        size_t found = 0;
        for (const AppValue& row : *items) {
            if (!selling.count(TextOf(row, "id"))) continue;
            ++found;
            // A room_id of 1 or more means placed. A row without one counts as stored.
            if (NumberField(row, "room_id").value_or(0) >= 1) {
                error = "room item " + TextOf(row, "id") + " stands in the room";
                return;
            }
            auto master = kinds.find(TextOf(row, "room_item_id"));
            // A kind missing from the master is refused like one marked unsaleable, while a
            // missing mark counts as saleable.
            if (master == kinds.end() || NumberField(master->second, "is_unsaleable").value_or(0) != 0) {
                error = "room item " + TextOf(row, "id") + " cannot be sold";
                return;
            }
            earned += NumberField(master->second, "sale_price").value_or(0);
        }
        // Catches ids that belong to no row of this player: two ids requested and one found gives
        // 1 against 2. Erasing and paying wait until this has passed.
        if (found != selling.size()) {
            error = "a sold room item is not the player's";
            return;
        }
        std::erase_if(*items, [&](const AppValue& row) { return selling.count(TextOf(row, "id")) != 0; });
        AddParam(user, "game_coin", earned);
    });
    if (!known) return Refuse("unknown auth key");
    if (!error.empty()) return Refuse(error);
    StandinAnswer a;
    a.updatedTables = {"user_room_item"};
    return a;
}

StandinAnswer Extend(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    if (!action || TextAt(*action, "target") != "storage") return Refuse("target must be storage");
    const AppValue* value = action->find("value");
    if (!value || value->text() || StandinRows::Number(value) != 1) return Refuse("value must be the number 1");
    // Both settings fall back to 0. A missing maximum then refuses a box_count of 0 or more, and a
    // missing price makes the extension free.
    const int64_t price = ConfigInt(*cmd.world, "PAID_COIN_AMOUNT_EXTENSION_ROOM_STORAGE").value_or(0);
    const int64_t most = ConfigInt(*cmd.world, "ROOM_STORAGE_EXTENSION_MAX_COUNT").value_or(0);
    std::string error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* param = user.param.map();
        AppList* status = Rows(user, "user_room_status");
        if (!param || !status || status->empty() || !status->front().map()) {
            error = "the player has no room";
            return;
        }
        AppMap& row = *status->front().map();
        if (IntAt(row, "box_count") >= most) {
            error = "the storage cannot be extended further";
            return;
        }
        // Bonus crystals go first, then free ones, then paid ones.
        const char* kinds[] = {"bonus_paid_coin", "free_paid_coin", "paid_coin"};
        // The three balances are summed first, so the payment below starts only when together they
        // cover the price.
        int64_t held = 0;
        for (const char* k : kinds) held += IntAt(*param, k);
        if (held < price) {
            error = "not enough crystal";
            return;
        }
        error = StandinRoomCommands::ApplyRoomChange(user, action->find("room_change"));
        if (!error.empty()) return;
        int64_t left = price;
        // Takes as much as possible from each balance in turn. With a price of 50 and balances of
        // 20, 10 and 100 it takes 20, 10 and 20, leaving 0 to pay.
        for (const char* k : kinds) {
            const int64_t take = std::min(left, IntAt(*param, k));
            AddParam(user, k, -take);
            left -= take;
        }
        row.set("box_count", AppValue(IntAt(row, "box_count") + 1));
    });
    if (!known) return Refuse("unknown auth key");
    if (!error.empty()) return Refuse(error);
    StandinAnswer a;
    a.updatedTables = {"user_room_status", "user_room_item"};
    return a;
}

}  // namespace

// Only Buy needs the server, for its clock, so its handler holds a reference to it; the server has
// to live as long as that handler can be called.
void Install(StandinServer& server) {
    server.SetCommandHandler("room/shop/buy", [&server](StandinCommand& cmd) { return Buy(cmd, server); });
    server.SetCommandHandler("room/shop/sell", [](StandinCommand& cmd) { return Sell(cmd); });
    server.SetCommandHandler("room/status/extend_capacity", [](StandinCommand& cmd) { return Extend(cmd); });
}

}  // namespace StandinRoomShopCommands
