// The stand-in's gachas: the list of ways to draw with the player's draws
// left, the draw itself (seeded weighted picks from world/gacha.json, the
// cost spent, new cards added, owned cards converted into crystals), the
// rates of a gacha and the tutorial's list.

#include "tools/standin/GachaCommands.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "base/text/Format.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinGachaCommands {

namespace {

using StandinRows::NumberField;

// A missing member reads as 0, which the callers take as "not set": no limit, no fixed count, no
// such id.
int64_t IntOf(const AppValue& row, const char* key) { return NumberField(row, key).value_or(0); }

// The draw counts live among the player's tables under this key, one entry per gacha_shop_id.
constexpr const char* kStateKey = "standin_gacha";

int64_t MapInt(const AppMap& m, const char* key) { return StandinRows::Number(m.find(key)).value_or(0); }

// The parsed lot file and the seed for draws. Lot returns a pointer into doc, so the Lots object
// must stay alive for as long as the lot is used.
struct Lots {
    AppValue doc;
    uint32_t seed = 1;
    const AppValue* Lot(int64_t lotId) const {
        const AppMap* m = doc.map();
        const AppValue* lots = m ? m->find("lots") : nullptr;
        if (!lots || !lots->list()) return nullptr;
        for (const AppValue& l : *lots->list())
            if (IntOf(l, "gacha_lot_id") == lotId) return &l;
        return nullptr;
    }
};

// Each command reads the file anew, so an edit takes effect with the next command. When the file
// cannot be opened, the result holds no lots and seed 1, and the drawing commands then refuse
// because they find no lot or no tutorial cards.
Lots LoadLots(const std::string& fixturesDir) {
    Lots lots;
    std::ifstream in(fixturesDir + "/world/gacha.json", std::ios::binary);
    if (!in) return lots;
    std::stringstream s;
    s << in.rdbuf();
    lots.doc = AppJson::Parse(s.str());
    lots.seed = static_cast<uint32_t>(NumberField(lots.doc, "seed").value_or(1));
    return lots;
}

// Returns a copy of the first match, so the result stays valid when the list passed in was a
// temporary, as in "gacha/list/detail".
std::optional<AppValue> RowById(const std::vector<AppValue>& rows, const char* key, int64_t id) {
    for (const AppValue& r : rows)
        if (IntOf(r, key) == id) return r;
    return std::nullopt;
}

// Both ends are inclusive: a draw at exactly close_date still counts as open. An absent date
// leaves that side unbounded.
bool IsOpen(const AppValue& gacha, const DateTime& now) {
    const std::string open = StandinRows::TextOf(gacha, "open_date");
    const std::string close = StandinRows::TextOf(gacha, "close_date");
    if (!open.empty() && now < DateTime::Parse(open)) return false;
    if (!close.empty() && DateTime::Parse(close) < now) return false;
    return true;
}

// The player's draws per way to draw: in total, and today.
AppMap& State(StandinUser& user) {
    AppMap* tables = user.tables.map();
    if (tables->find(kStateKey) == nullptr) tables->set(kStateKey, AppValue::NewMap());
    return *tables->find(kStateKey)->map();
}
// Creates the entry with zero counts on first use, which may be a mere listing before any draw.
AppMap& ShopState(StandinUser& user, int64_t shopId) {
    AppMap& state = State(user);
    const std::string key = std::to_string(shopId);
    if (state.find(key) == nullptr) {
        AppValue fresh = AppValue::NewMap();
        fresh.map()->set("total", AppValue(int64_t{0}));
        fresh.map()->set("day", AppValue(int64_t{0}));
        fresh.map()->set("date", AppValue(std::string()));
        state.set(key, std::move(fresh));
    }
    return *state.find(key)->map();
}
// The day count is never reset at midnight; it simply stops counting once its date is no longer
// today. A stored 3 from yesterday reads as 0, and the next draw then writes 1.
int64_t TodayCount(AppMap& s, const std::string& today) {
    const AppValue* date = s.find("date");
    if (!date || !date->text() || *date->text() != today) return 0;
    return MapInt(s, "day");
}

// The master lists a command reads, taken before the player's record is
// held (the world's lock is not taken twice).
struct Masters {
    std::vector<AppValue> gachas, shops, cards, items;
    explicit Masters(SampleWorld& world)
        : gachas(StandinRows::MasterList(world, "m_gacha")),
          shops(StandinRows::MasterList(world, "m_gacha_shop")),
          cards(StandinRows::MasterList(world, "m_card")),
          items(StandinRows::MasterList(world, "m_item_consume")) {}
};

// Builds one row per way to draw, for the normal list or the tutorial's. Opening dates play no
// part here; "gacha/exec" checks them.
AppValue ListRows(const Masters& m, StandinUser& user, const DateTime& now, bool tutorial) {
    const std::vector<AppValue>& gachas = m.gachas;
    AppValue rows = AppValue::NewList();
    const std::string today = now.ToString("yyyy-MM-dd");
    for (const AppValue& shop : m.shops) {
        const auto gacha = RowById(gachas, "gacha_id", IntOf(shop, "gacha_id"));
        // Type 99 marks a tutorial gacha. Comparing the test with the flag keeps just those for
        // the tutorial list and all others for the normal one; shops whose gacha is not in the
        // master drop out.
        if (!gacha || (IntOf(*gacha, "gacha_type") == 99) != tutorial) continue;
        AppValue row = AppValue::NewMap();
        const int64_t shopId = IntOf(shop, "gacha_shop_id");
        row.map()->set("gacha_shop_id", AppValue(shopId));
        AppMap& s = ShopState(user, shopId);
        // Despite its name, "total_roll_count" carries the draws left: a limit of 5 with 2 made
        // gives 3. The member is absent when there is no limit, so 0 always means used up. The day
        // count below works the same way.
        if (const int64_t limit = IntOf(shop, "limited_count"); limit > 0)
            row.map()->set("total_roll_count", AppValue(std::max<int64_t>(0, limit - MapInt(s, "total"))));
        if (const int64_t day = IntOf(shop, "day_roll_max"); day > 0)
            row.map()->set("day_roll_count", AppValue(std::max<int64_t>(0, day - TodayCount(s, today))));
        rows.list()->push_back(std::move(row));
    }
    return rows;
}

// Writes the new balance, not a difference, so callers read the old value and do the sum first.
void SetParam(StandinUser& user, const char* key, int64_t value) { user.param.map()->set(key, AppValue(value)); }

// Finds the row under either id name. The pointer leads into the player's own list, so a change
// through it is a change of the player; use it before any row is added.
AppValue* ItemRow(StandinUser& user, int64_t itemId) {
    AppList* rows = StandinRows::Rows(user, "user_item");
    for (AppValue& r : *rows)
        if (IntOf(r, "item_id") == itemId || IntOf(r, "item_consume_id") == itemId) return &r;
    return nullptr;
}
// Raises the quantity of an existing row or starts a new one, so an item does not end up in two
// rows.
void AddItem(StandinUser& user, int64_t itemId, int64_t qty) {
    if (AppValue* r = ItemRow(user, itemId)) {
        r->map()->set("item_qty", AppValue(IntOf(*r, "item_qty") + qty));
        return;
    }
    AppValue row = AppValue::NewMap();
    row.map()->set("item_id", AppValue(itemId));
    row.map()->set("item_qty", AppValue(qty));
    StandinRows::Rows(user, "user_item")->push_back(std::move(row));
}

// Takes `qty` of the cost; false (nothing taken) when the player is short.
bool Spend(StandinUser& user, int64_t type, int64_t itemId, int64_t qty) {
    switch (type) {
        case 1: {  // paid crystals only
            const int64_t paid = NumberField(user.param, "paid_coin").value_or(0);
            if (paid < qty) return false;
            SetParam(user, "paid_coin", paid - qty);
            return true;
        }
        case 2: {  // the paid currency as a whole: bonus, then free, then paid
            int64_t bonus = NumberField(user.param, "bonus_paid_coin").value_or(0);
            int64_t freePaid = NumberField(user.param, "free_paid_coin").value_or(0);
            int64_t paid = NumberField(user.param, "paid_coin").value_or(0);
            // The sum is compared before any pot is touched, which is what keeps a refused payment
            // from taking a part.
            if (bonus + freePaid + paid < qty) return false;
            int64_t left = qty;
            // Each pot gives what it can until nothing is left to pay. With bonus 30, free 50 and
            // paid 100, a cost of 100 takes 30, 50 and 20 and leaves 0, 0 and 80.
            for (int64_t* pot : {&bonus, &freePaid, &paid}) {
                const int64_t take = std::min(*pot, left);
                *pot -= take;
                left -= take;
            }
            SetParam(user, "bonus_paid_coin", bonus);
            SetParam(user, "free_paid_coin", freePaid);
            SetParam(user, "paid_coin", paid);
            return true;
        }
        case 6: {
            AppValue* row = ItemRow(user, itemId);
            if (row == nullptr || IntOf(*row, "item_qty") < qty) return false;
            // The row stays in the list at quantity 0 when the last one is spent.
            row->map()->set("item_qty", AppValue(IntOf(*row, "item_qty") - qty));
            return true;
        }
        case 10: {
            const int64_t pt = NumberField(user.param, "friend_pt").value_or(0);
            if (pt < qty) return false;
            SetParam(user, "friend_pt", pt - qty);
            return true;
        }
        // An unknown cost type can only be free: it passes at a cost of 0 and is refused
        // otherwise.
        default: return qty == 0;
    }
}

// A weighted pick over a lot's entries.
const AppValue* Pick(const AppValue& lot, std::mt19937& rng) {
    // Returns a pointer into the lot, or null when the lot has no entries; callers skip the draw
    // then.
    const AppMap* m = lot.map();
    const AppValue* entries = m ? m->find("entries") : nullptr;
    if (!entries || !entries->list() || entries->list()->empty()) return nullptr;
    double total = 0;
    std::vector<double> weights;
    for (const AppValue& e : *entries->list()) {
        const AppValue* w = e.map() ? e.map()->find("weight") : nullptr;
        // A weight may be written as a fraction or as a whole number. A missing one counts as 0.
        const double v = w && w->float64() ? *w->float64() : static_cast<double>(IntOf(e, "weight"));
        weights.push_back(v);
        total += v;
    }
    std::uniform_real_distribution<double> dist(0, total);
    double r = dist(rng);
    // Walks the weights and takes each off r until r falls inside one. With weights 1, 3 and 6 and
    // r = 3.5, the first leaves 2.5, which is below 3, so the second entry is picked.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return &(*entries->list())[i];
        r -= weights[i];
    }
    // Rounding in the subtractions can carry r past the last weight; the last entry catches that.
    return &entries->list()->back();
}

// The rows of drawn cards: a new card joins the player's cards, an owned one
// turns into crystals (the first crystal item of the master).
AppValue GrantCards(const Masters& m, StandinUser& user, const std::vector<int64_t>& cardIds, const DateTime& now) {
    const std::vector<AppValue>& cards = m.cards;
    // Stays 0 when the master has no item of category 1. The rows then still report
    // "convert_coin", but no item is added.
    int64_t crystalItem = 0;
    for (const AppValue& item : m.items)
        if (IntOf(item, "item_category") == 1) {
            crystalItem = IntOf(item, "item_consume_id");
            break;
        }
    AppValue rows = AppValue::NewList();
    AppList* owned = StandinRows::Rows(user, "user_card");
    for (int64_t cardId : cardIds) {
        AppValue row = AppValue::NewMap();
        // Item type 5 stands for a card throughout: in these rows, in a lot's "item_type" and as
        // the key in the rates answer.
        row.map()->set("item_type", AppValue(int64_t{5}));
        row.map()->set("item_id", AppValue(cardId));
        bool have = false;
        // Looks at the player's list afresh for each card, including cards added earlier in this
        // loop. If the same new card is drawn twice in one go, the first is added and the second
        // is converted.
        for (const AppValue& c : *owned) have |= IntOf(c, "card_id") == cardId;
        const auto master = RowById(cards, "card_id", cardId);
        if (have) {
            // A converted card yields at least 1, also when the master gives no value or does not
            // know the card.
            const int64_t coin = master ? std::max<int64_t>(1, IntOf(*master, "convert_coin")) : 1;
            row.map()->set("convert_coin", AppValue(coin));
            if (crystalItem != 0) AddItem(user, crystalItem, coin);
        } else {
            AppValue card = AppValue::NewMap();
            card.map()->set("card_id", AppValue(cardId));
            card.map()->set("chara_id", AppValue(master ? IntOf(*master, "chara_id") : 0));
            card.map()->set("lv", AppValue(int64_t{1}));
            card.map()->set("exp", AppValue(int64_t{0}));
            // A card without a master row still joins the player's cards, with a maximum level of
            // 1, and with 0 for its character and stats.
            card.map()->set("max_lv", AppValue(master ? IntOf(*master, "default_max_lv") : 1));
            // The card starts at level 1, so its stats come from the master's minimum values: "hp"
            // from "min_hp", "atk" from "min_atk" and so on.
            for (const char* stat : {"hp", "atk", "def", "spd"})
                card.map()->set(stat, AppValue(master ? IntOf(*master, (std::string("min_") + stat).c_str()) : 0));
            card.map()->set("evolve_count", AppValue(int64_t{0}));
            card.map()->set("overlimit_count", AppValue(int64_t{0}));
            card.map()->set("illust_type", AppValue(int64_t{1}));
            card.map()->set("serial_code", AppValue(std::string()));
            card.map()->set("created_at", AppValue(now.ToString("yyyy-MM-dd HH:mm:ss")));
            owned->push_back(std::move(card));
        }
        rows.list()->push_back(std::move(row));
    }
    return rows;
}

struct Draws {
    std::mutex mutex;
    uint64_t count = 0;  // draws made since start: every draw of a run differs, every run repeats
};

}  // namespace

// Hands out the fixed "tutorial_cards" of the lot file: nothing is picked at random, no cost is
// taken and no draw is counted. The caller supplies the time, which becomes the cards'
// "created_at". Cards the player already owns are converted as in a normal draw.
StandinAnswer TutorialDraw(StandinCommand& cmd, const std::string& fixturesDir, const std::string& now) {
    const Lots lots = LoadLots(fixturesDir);
    const AppMap* doc = lots.doc.map();
    const AppValue* listed = doc ? doc->find("tutorial_cards") : nullptr;
    std::vector<int64_t> ids;
    if (listed && listed->list())
        for (const AppValue& v : *listed->list())
            if (const std::optional<int64_t> id = StandinRows::Number(&v)) ids.push_back(*id);
    // Entries that are not numbers were skipped above, so one bad entry also ends here. The check
    // comes before the player's record is touched, so a refusal changes nothing.
    if (ids.size() != 10) return StandinRows::Refuse("world/gacha.json has not ten tutorial_cards");
    const Masters masters(*cmd.world);
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppValue result = AppValue::NewMap();
        result.map()->set("cards", GrantCards(masters, user, ids, DateTime::Parse(now)));
        answer.action.map()->set("result", std::move(result));
        answer.updatedTables = {"user_card", "user_item"};
    });
    return known ? answer : StandinRows::Refuse("unknown auth key");
}

// Registers the list, draw and rates commands. The handlers keep a pointer to the server, which
// must outlive them, but their own copy of the fixtures path.
void Install(StandinServer& server, const std::string& fixturesDir) {
    StandinServer* srv = &server;
    // Shared rather than captured by value, because a mutex cannot be copied and every copy of the
    // handler has to advance the same count.
    auto draws = std::make_shared<Draws>();

    // Makes the handler for either list; the two commands differ only in which gachas ListRows
    // lets through.
    auto list = [srv](bool tutorial) {
        return [srv, tutorial](StandinCommand& cmd) {
            const DateTime now = DateTime::Parse(srv->ServerDateTime());
            StandinAnswer answer;
            const Masters masters(*cmd.world);
            const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
                answer.action.map()->set("result", ListRows(masters, user, now, tutorial));
            });
            return known ? answer : StandinRows::Refuse("unknown auth key");
        };
    };
    server.SetCommandHandler("gacha/list", list(false));
    server.SetCommandHandler("tutorial/gacha/list", list(true));

    server.SetCommandHandler("gacha/exec", [srv, fixturesDir, draws](StandinCommand& cmd) {
        const int64_t shopId = NumberField(cmd.action, "gacha_shop_id").value_or(0);
        const int64_t asked = NumberField(cmd.action, "exec_count").value_or(0);
        // Everything that does not depend on the player is read and checked first, so these
        // refusals come before the player's record is taken.
        const Masters masters(*cmd.world);
        const auto shop = RowById(masters.shops, "gacha_shop_id", shopId);
        if (!shop) return StandinRows::Refuse("no such gacha_shop_id");
        const auto gacha = RowById(masters.gachas, "gacha_id", IntOf(*shop, "gacha_id"));
        const DateTime now = DateTime::Parse(srv->ServerDateTime());
        if (!gacha || !IsOpen(*gacha, now)) return StandinRows::Refuse("the gacha is not open");
        // A row of a fixed count draws that many; an item row of count 0
        // draws as many as asked, each paid.
        const int64_t fixed = IntOf(*shop, "exec_count");
        const int64_t count = fixed > 0 ? fixed : asked;
        if (count < 1 || count > 10) return StandinRows::Refuse("exec_count out of range");
        // A fixed row has one price for the whole draw: ten cards at a quantity of 3000 cost 3000.
        // In a row of count 0 the quantity is per draw, so 3 asked at 1 each cost 3.
        const int64_t cost = IntOf(*shop, "consume_item_qty") * (fixed > 0 ? 1 : count);
        const Lots lots = LoadLots(fixturesDir);
        const AppValue* lot = lots.Lot(IntOf(*gacha, "gacha_lot_id"));
        if (lot == nullptr) return StandinRows::Refuse("the gacha has no lot");
        StandinAnswer answer;
        std::string refusal;
        // A return in here leaves only the lambda, so a refusal is carried out through the string
        // and turned into an answer below.
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            const std::string today = now.ToString("yyyy-MM-dd");
            AppMap& s = ShopState(user, shopId);
            const int64_t day = IntOf(*shop, "day_roll_max");
            const int64_t limit = IntOf(*shop, "limited_count");
            // Both limits are tested before Spend, so a player without draws left loses nothing.
            if (day > 0 && TodayCount(s, today) >= day) {
                refusal = "no draw left today";
                return;
            }
            if (limit > 0 && MapInt(s, "total") >= limit) {
                refusal = "no draw left";
                return;
            }
            // This is the last step that can refuse. Counts and the draw number change only after
            // the cost has been taken.
            if (!Spend(user, IntOf(*shop, "consume_item_type"), IntOf(*shop, "consume_item_id"), cost)) {
                refusal = "the cost is not held";
                return;
            }
            // Counts draws, not cards: a ten-card draw adds 1, and the limits are measured in the
            // same unit.
            s.set("total", AppValue(MapInt(s, "total") + 1));
            // Must run before "date" is set. TodayCount compares the stored date with today, so
            // setting the date first would make yesterday's count pass as today's.
            s.set("day", AppValue(TodayCount(s, today) + 1));
            s.set("date", AppValue(today));
            uint64_t n;
            {
                // The count is shared by all players, so holding one player's record is not enough
                // to guard it.
                std::lock_guard<std::mutex> lock(draws->mutex);
                n = draws->count++;
            }
            // Each draw gets a generator of its own, seeded with the file's seed plus the draw
            // number: with seed 1 the first draw uses 1, the second 2. Refused draws take no
            // number, so the same order of successful draws gives the same results after a
            // restart.
            std::mt19937 rng(lots.seed + static_cast<uint32_t>(n));
            AppValue result = AppValue::NewMap();
            // The lot decides the shape of the answer: a card lot fills "cards" through
            // GrantCards, any other lot adds items and fills "items".
            if (IntOf(*lot, "item_type") == 5) {
                std::vector<int64_t> ids;
                for (int64_t i = 0; i < count; ++i)
                    if (const AppValue* e = Pick(*lot, rng)) ids.push_back(IntOf(*e, "item_id"));
                result.map()->set("cards", GrantCards(masters, user, ids, now));
            } else {
                AppValue items = AppValue::NewList();
                for (int64_t i = 0; i < count; ++i) {
                    const AppValue* e = Pick(*lot, rng);
                    if (e == nullptr) continue;
                    // An entry without a quantity gives one item.
                    const int64_t qty = std::max<int64_t>(1, IntOf(*e, "item_qty"));
                    AddItem(user, IntOf(*e, "item_id"), qty);
                    AppValue row = AppValue::NewMap();
                    row.map()->set("item_type", AppValue(IntOf(*lot, "item_type")));
                    row.map()->set("item_id", AppValue(IntOf(*e, "item_id")));
                    row.map()->set("item_qty", AppValue(qty));
                    items.list()->push_back(std::move(row));
                }
                result.map()->set("items", std::move(items));
            }
            answer.action.map()->set("result", std::move(result));
            // Names both tables for either kind of lot, since converted cards change the items as
            // well.
            answer.updatedTables = {"user_card", "user_item"};
        });
        if (!known) return StandinRows::Refuse("unknown auth key");
        // The answer is still empty at this point if the player was refused, and the refusal takes
        // its place.
        if (!refusal.empty()) return StandinRows::Refuse(refusal);
        return answer;
    });

    // Answers the rates from the master and the lot file alone; no player's record is read, so the
    // same gacha gives every player the same answer.
    server.SetCommandHandler("gacha/list/detail", [fixturesDir](StandinCommand& cmd) {
        const int64_t gachaId = NumberField(cmd.action, "gacha_id").value_or(0);
        const auto gacha = RowById(StandinRows::MasterList(*cmd.world, "m_gacha"), "gacha_id", gachaId);
        if (!gacha) return StandinRows::Refuse("no such gacha_id");
        const Lots lots = LoadLots(fixturesDir);
        const AppValue* lot = lots.Lot(IntOf(*gacha, "gacha_lot_id"));
        const std::vector<AppValue> cards = StandinRows::MasterList(*cmd.world, "m_card");
        // Rarities from the highest down, each with its cards in lot order.
        std::map<int64_t, double, std::greater<>> totals;
        // Both maps are keyed by rarity with the highest first, so the loops that build the answer
        // visit them in that order.
        std::map<int64_t, AppValue, std::greater<>> byRarity;
        const AppMap* lm = lot ? lot->map() : nullptr;
        const AppValue* entries = lm ? lm->find("entries") : nullptr;
        // A missing lot or one without cards passes over the loop, and the answer then holds empty
        // rates instead of a refusal.
        if (lot && IntOf(*lot, "item_type") == 5 && entries && entries->list())
            for (const AppValue& e : *entries->list()) {
                const auto card = RowById(cards, "card_id", IntOf(e, "item_id"));
                // A card the master does not know is counted under rarity 1, so its weight still
                // appears in the totals.
                const int64_t rarity = card ? IntOf(*card, "rarity") : 1;
                const AppValue* w = e.map()->find("weight");
                const double weight = w && w->float64() ? *w->float64() : static_cast<double>(IntOf(e, "weight"));
                // Sums the raw weights and does not scale them to percent: two cards of rarity 3
                // with weights 2.5 and 0.5 give "3" a total of 3.
                totals[rarity] += weight;
                if (byRarity.find(rarity) == byRarity.end()) byRarity[rarity] = AppValue::NewMap();
                AppValue info = AppValue::NewMap();
                info.map()->set("weight", AppValue(weight));
                info.map()->set("is_pickup", AppValue(IntOf(e, "is_pickup")));
                byRarity[rarity].map()->set(std::to_string(IntOf(e, "item_id")), std::move(info));
            }
        AppValue rarities = AppValue::NewMap();
        for (const auto& [r, t] : totals) rarities.map()->set(std::to_string(r), AppValue(t));
        AppValue perRarity = AppValue::NewMap();
        for (auto& [r, m] : byRarity) perRarity.map()->set(std::to_string(r), std::move(m));
        AppValue items = AppValue::NewMap();
        // The rates are grouped by item type first, and 5 is the type of cards.
        items.map()->set("5", std::move(perRarity));
        AppValue result = AppValue::NewMap();
        result.map()->set("rarities", std::move(rarities));
        result.map()->set("items", std::move(items));
        StandinAnswer answer;
        answer.action.map()->set("result", std::move(result));
        return answer;
    });
}

}  // namespace StandinGachaCommands
