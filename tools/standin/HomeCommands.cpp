/*
 * Answers a player's home visit and two profile edits. The home handler shares one fixture, read
 * at Install, and one set of visited auth keys between its calls. The edit handlers hold nothing
 * of their own: they check the shape of the request first, then change the player inside WithUser,
 * and a false result from it becomes the "unknown auth key" refusal. A refusal is an ordinary
 * answer with status 400 and a message.
 */
#include "tools/standin/HomeCommands.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "data/tree/AppJson.h"
#include "tools/standin/StandinServer.h"

namespace StandinHomeCommands {

namespace {

// Slots are numbered from 1 in the request keys, so this covers "slot1_card_id" to
// "slot5_card_id".
constexpr int kSlots = 5;
constexpr size_t kNameLimit = 10;
constexpr size_t kCommentLimit = 72;

StandinAnswer Refuse(const std::string& message) {
    StandinAnswer a;
    a.status = 400;
    a.message = message;
    return a;
}

// Characters, not bytes: the limits count what the player typed.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // In UTF-8 the continuation bytes have the form 10xxxxxx. Counting the other bytes counts
    // characters: "あa" is four bytes and gives 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Takes either integer width, but a 64-bit value must fit 32 bits: 3000000000 gives nullopt, not a
// wrapped number. A missing value gives nullopt too.
std::optional<int32_t> Int(const AppValue* v) {
    if (!v) return std::nullopt;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64(); l && *l >= INT32_MIN && *l <= INT32_MAX) return static_cast<int32_t>(*l);
    return std::nullopt;
}

// Adds a missing table as an empty list, so even a lookup through here can extend the player's
// tables. The pointer leads into the player's own data, and changes made through it stay.
AppList* Rows(StandinUser& user, const char* table) {
    AppMap* tables = user.tables.map();
    if (!tables) return nullptr;
    if (!tables->find(table)) tables->set(table, AppValue::NewList());
    return tables->find(table)->list();
}

std::set<int32_t> Held(StandinUser& user, const char* table, const char* key) {
    std::set<int32_t> ids;
    if (AppList* rows = Rows(user, table))
        for (const AppValue& row : *rows)
            if (const AppMap* m = row.map())
                if (auto id = Int(m->find(key))) ids.insert(*id);
    return ids;
}

// The home visit's canned blocks ("friend_pt" notice, "badge"); an absent
// or broken file gives none, so the command still answers.
struct HomeFixture {
    AppValue friendPoint;
    AppValue badge;
};

HomeFixture LoadFixture(const std::string& fixturesDir) {
    HomeFixture f;
    std::ifstream in(fixturesDir + "/world/home.json", std::ios::binary);
    if (!in) return f;
    try {
        // The blocks are set only after the whole text has parsed, so a parse error leaves both
        // unset and the handler omits them.
        AppValue doc = AppJson::Parse(std::string((std::istreambuf_iterator<char>(in)), {}));
        if (const AppMap* m = doc.map()) {
            if (const AppValue* v = m->find("friend_pt")) f.friendPoint = *v;
            if (const AppValue* v = m->find("badge")) f.badge = *v;
        }
    } catch (const std::exception&) {
        // A broken fixture is the author's to mend; the visit answers plainly.
    }
    return f;
}

StandinAnswer ChangeProfile(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const AppValue* param = action ? action->find("param") : nullptr;
    const AppList* list = param ? param->list() : nullptr;
    if (!list || list->size() != 1 || !(*list)[0].map()) return Refuse("param must hold one key and value");
    const AppMap& entry = *(*list)[0].map();
    const AppValue* key = entry.find("key");
    const AppValue* value = entry.find("value");
    if (!key || !key->text() || !value || !value->text()) return Refuse("param must hold one key and value");
    const std::string& text = *value->text();
    size_t limit = 0;
    if (*key->text() == "nickname") limit = kNameLimit;
    else if (*key->text() == "comment") limit = kCommentLimit;
    else return Refuse("unknown profile key");
    // For a nickname, ten kana pass although they take 30 bytes; an eleventh is refused.
    if (text.empty() || CodePoints(text) > limit) return Refuse("the text is empty or too long");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        // The checks above let just "nickname" and "comment" through, so a request cannot write
        // another field, such as a coin balance, by naming it as the key.
        if (AppMap* p = user.param.map()) p->set(*key->text(), AppValue(text));
    });
    return known ? answer : Refuse("unknown auth key");
}

StandinAnswer SaveFavorite(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const AppValue* deck = action ? action->find("deck") : nullptr;
    const AppMap* slots = deck ? deck->map() : nullptr;
    if (!slots) return Refuse("deck is missing");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        const std::set<int32_t> cards = Held(user, "user_card", "card_id");
        AppValue row = AppValue::NewMap();
        for (int n = 1; n <= kSlots; ++n) {
            const std::string cardKey = "slot" + std::to_string(n) + "_card_id";
            const std::string bgKey = "slot" + std::to_string(n) + "_home_bg_id";
            const int32_t card = Int(slots->find(cardKey)).value_or(0);
            const int32_t bg = Int(slots->find(bgKey)).value_or(0);
            // A slot is filled with both ids or left without both. A missing or unreadable id
            // counts as 0, so card 12 without a background is refused, while 0 and 0 is an empty
            // slot.
            if ((card > 0) != (bg > 0)) {
                answer = Refuse("slot " + std::to_string(n) + " needs both a card and a background");
                // This leaves the lambda, not SaveFavorite. The refusal travels in the outer
                // answer, which is returned at the end because the player was found.
                return;
            }
            if (card > 0 && !cards.count(card)) {
                answer = Refuse("card " + std::to_string(card) + " is not held");
                return;
            }
            row.map()->set(cardKey, AppValue(card));
            row.map()->set(bgKey, AppValue(bg));
        }
        if (Int(row.map()->find("slot1_card_id")).value_or(0) <= 0) {
            answer = Refuse("slot 1 needs a card");
            return;
        }
        AppList* rows = Rows(user, "user_favorite_deck");
        // The stored deck is touched only after every slot has passed, so a refused request keeps
        // the old one. Clearing first keeps the table at a single row.
        rows->clear();
        rows->push_back(row);
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

}  // namespace

void Install(StandinServer& server) {
    auto fixture = std::make_shared<HomeFixture>(LoadFixture(server.options().fixturesDir));
    // The friend-point notice comes with a player's first home visit only.
    struct Visits {
        std::mutex lock;
        std::set<std::string> seen;
    };
    auto visits = std::make_shared<Visits>();
    server.SetCommandHandler("user/home", [fixture, visits](StandinCommand& cmd) {
        StandinAnswer answer;
        bool first = false;
        {
            std::lock_guard<std::mutex> hold(visits->lock);
            // insert reports true just when the key was not in the set yet, so the test and the
            // mark are one step under the lock.
            first = visits->seen.insert(cmd.authKey).second;
        }
        if (first && !fixture->friendPoint.isNothing()) {
            AppValue notice = AppValue::NewMap();
            notice.map()->set("friend_pt", fixture->friendPoint);
            answer.common.map()->set("notice", notice);
        }
        if (!fixture->badge.isNothing()) answer.common.map()->set("badge", fixture->badge);
        return answer;
    });
    server.SetCommandHandler("user/param/change_profile", ChangeProfile);
    server.SetCommandHandler("profile/favorite", SaveFavorite);
}

}  // namespace StandinHomeCommands
