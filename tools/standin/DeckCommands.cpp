/*
 * Edits a player's team rows in place and names the changed table in the answer. Each handler
 * reads its parameters first, then does its work inside WithUser, where the row pointers from
 * DeckRow point into the player's own data. A refusal inside the callback is written to the outer
 * answer, since a return there leaves just the callback, and a false result from WithUser becomes
 * the "unknown auth key" refusal. Saving is split into a full check and then a write, while the
 * smaller commands check and write one row.
 */
#include "tools/standin/DeckCommands.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinDeckCommands {

namespace {

constexpr int kSlots = 5;
constexpr size_t kMaxNameBytes = 60;  // 20 characters of three bytes

// Accepts a 64-bit number when it fits in 32 bits, so either stored width works. A missing key,
// another type or a number out of range gives nullopt, which callers treat as a missing parameter.
std::optional<int32_t> IntIn(const AppMap* m, const std::string& key) {
    const AppValue* v = m ? m->find(key) : nullptr;
    if (!v) return std::nullopt;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64(); l && *l >= INT32_MIN && *l <= INT32_MAX) return static_cast<int32_t>(*l);
    return std::nullopt;
}

std::optional<int32_t> Int(const AppValue& object, const std::string& key) { return IntIn(object.map(), key); }

using StandinRows::Rows;

// Returns a pointer into the player's table, so a set on it changes the stored team. It is for use
// inside the WithUser callback that supplied the user. Null means there is no such team.
AppMap* DeckRow(StandinUser& user, int32_t deckNo) {
    AppList* rows = Rows(user, "user_deck");
    if (!rows) return nullptr;
    for (AppValue& row : *rows)
        if (Int(row, "deck_no") == deckNo) return row.map();
    return nullptr;
}

// Collects the ids once, so that each slot check is a set lookup instead of a walk over the table.
// Without the table the set is empty, and then 0 is the one id that passes the ownership check.
std::set<int32_t> Held(StandinUser& user, const char* table, const char* key) {
    std::set<int32_t> ids;
    if (AppList* rows = Rows(user, table))
        for (const AppValue& row : *rows)
            if (auto id = Int(row, key)) ids.insert(*id);
    return ids;
}

using StandinRows::Refuse;

// Builds the field name used both in the request's entries and in the stored rows: n = 2 with
// "chara_id" gives "slot2_chara_id". Slots count from 1.
std::string SlotKey(int n, const char* field) { return "slot" + std::to_string(n) + "_" + field; }

// Checks every entry before changing anything, so a bad entry changes no
// team. Ids must be 0 or held by the player, and a team holds each chara
// and each card once.
StandinAnswer SaveEditedDecks(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const AppValue* decks = action ? action->find("deck") : nullptr;
    if (!decks || !decks->list()) return Refuse("deck is missing");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        const std::set<int32_t> charas = Held(user, "user_chara", "chara_id");
        const std::set<int32_t> cards = Held(user, "user_card", "card_id");
        for (const AppValue& entry : *decks->list()) {
            auto deckNo = Int(entry, "deck_no");
            if (!deckNo || !DeckRow(user, *deckNo)) {
                answer = Refuse("no such team");
                return;
            }
            // Made anew for each entry, so repeats are refused within one team while two teams may
            // share a chara or a card.
            std::set<int32_t> teamCharas, teamCards;
            for (int n = 1; n <= kSlots; ++n) {
                auto chara = Int(entry, SlotKey(n, "chara_id"));
                auto main = Int(entry, SlotKey(n, "main_card_id"));
                auto sub = Int(entry, SlotKey(n, "sub_card_id"));
                // An empty slot has to be sent as 0. A field left out refuses the whole save,
                // which is what lets the write loop below read each value without a check.
                if (!chara || !main || !sub) {
                    answer = Refuse("slot " + std::to_string(n) + " is incomplete");
                    return;
                }
                if ((*chara != 0 && !charas.count(*chara)) || (*main != 0 && !cards.count(*main)) ||
                    (*sub != 0 && !cards.count(*sub))) {
                    answer = Refuse("slot " + std::to_string(n) + " holds what the player does not own");
                    return;
                }
                // insert().second is false when the id is already in the set. Main and sub cards
                // share teamCards, so card 7 as the main of slot 1 and the sub of slot 3 counts as
                // a repeat. Zeros are skipped, because several slots may be empty.
                const bool twice = (*chara != 0 && !teamCharas.insert(*chara).second) ||
                                   (*main != 0 && !teamCards.insert(*main).second) ||
                                   (*sub != 0 && !teamCards.insert(*sub).second);
                if (twice) {
                    answer = Refuse("slot " + std::to_string(n) + " repeats a chara or card of its team");
                    return;
                }
            }
        }
        // Reached when no entry was refused, so the team row and the slot values read here are
        // known to exist. If two entries name the same team, the later one overwrites the earlier.
        for (const AppValue& entry : *decks->list()) {
            AppMap* row = DeckRow(user, *Int(entry, "deck_no"));
            for (int n = 1; n <= kSlots; ++n)
                for (const char* f : {"chara_id", "main_card_id", "sub_card_id"})
                    row->set(SlotKey(n, f), AppValue(*Int(entry, SlotKey(n, f))));
        }
        answer.updatedTables = {"user_deck"};
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

}  // namespace

StandinAnswer SaveDecks(StandinCommand& cmd) { return SaveEditedDecks(cmd); }

void Install(StandinServer& server) {
    server.SetCommandHandler("deck/edit", SaveDecks);
    server.SetCommandHandler("deck/edit/reset", [](StandinCommand& cmd) {
        auto deckNo = Int(cmd.action, "deck_no");
        if (!deckNo) return Refuse("deck_no is missing");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* row = DeckRow(user, *deckNo);
            if (!row) {
                answer = Refuse("no such team");
                return;
            }
            // Empties the slots but leaves the row and its name, so the team number stays usable
            // for later edits.
            for (int n = 1; n <= kSlots; ++n)
                for (const char* f : {"chara_id", "main_card_id", "sub_card_id"}) row->set(SlotKey(n, f), AppValue(0));
            answer.updatedTables = {"user_deck"};
        });
        return known ? answer : Refuse("unknown auth key");
    });
    server.SetCommandHandler("deck/edit/name", [](StandinCommand& cmd) {
        auto deckNo = Int(cmd.action, "deck_no");
        const AppMap* action = cmd.action.map();
        const AppValue* name = action ? action->find("name") : nullptr;
        if (!deckNo || !name || !name->text()) return Refuse("deck_no or name is missing");
        // size() counts bytes, not characters: 20 characters of three bytes make exactly 60 and
        // pass, and one more byte is refused.
        if (name->text()->empty() || name->text()->size() > kMaxNameBytes)
            return Refuse("the name is empty or too long");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* row = DeckRow(user, *deckNo);
            if (!row) {
                answer = Refuse("no such team");
                return;
            }
            row->set("name", AppValue(*name->text()));
            answer.updatedTables = {"user_deck"};
        });
        return known ? answer : Refuse("unknown auth key");
    });
    server.SetCommandHandler("deck/edit/friend", [](StandinCommand& cmd) {
        auto deckNo = Int(cmd.action, "deck_no");
        auto charaId = Int(cmd.action, "chara_id");
        if (!deckNo || !charaId) return Refuse("deck_no or chara_id is missing");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* row = DeckRow(user, *deckNo);
            bool inTeam = false;
            // The row test in the loop condition skips the loop for an unknown team, so both
            // failures end in the same refusal below. A slot field that is absent reads as nullopt
            // and cannot equal the requested chara.
            for (int n = 1; row && n <= kSlots; ++n) inTeam |= IntIn(row, SlotKey(n, "chara_id")) == charaId;
            if (!row || !inTeam) {
                answer = Refuse("the chara is not in that team");
                return;
            }
            AppList* leader = Rows(user, "user_param_leader");
            // The leader settings live in the first row of the table. An empty table gets that row
            // here, because front() needs an element.
            if (leader->empty()) leader->push_back(AppValue::NewMap());
            AppMap* l = leader->front().map();
            l->set("leader_deck_no", AppValue(*deckNo));
            l->set("leader_chara_id", AppValue(*charaId));
            answer.updatedTables = {"user_param_leader"};
        });
        return known ? answer : Refuse("unknown auth key");
    });
}

}  // namespace StandinDeckCommands
