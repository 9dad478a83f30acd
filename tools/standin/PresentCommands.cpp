/*
 * Runs the present box: lists it, hands presents over and shows the history. A box and its log are
 * stored with the player and made on first use with sample presents. AddPresents is the way in for
 * other commands' rewards, which wait in the box unpaid. "present/receive" is where Grant credits
 * them to the player's balances or items and the present moves from box to log, keeping its id.
 */
#include "tools/standin/PresentCommands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinPresentCommands {

namespace {

// The box lives beside the player's tables under a name no client asks for.
constexpr const char* kBoxKey = "standin_present_box";
// 30 * 86400 = 2592000 seconds, which is 30 days.
constexpr int64_t kLogSeconds = 30 * 86400;
constexpr int32_t kLogLimit = 100;

using StandinRows::IntAt;
using StandinRows::Refuse;
using StandinRows::Rows;

// A new present starts out unreceived; "present/receive" overwrites the last two fields when it is
// handed over.
AppValue Present(int32_t id, int32_t type, int32_t itemId, int32_t qty, const std::string& message,
                 const std::string& expiredAt) {
    AppValue p = AppValue::NewMap();
    AppMap& m = *p.map();
    m.set("id", AppValue(id));
    m.set("item_type", AppValue(type));
    m.set("item_id", AppValue(itemId));
    m.set("item_qty", AppValue(qty));
    m.set("message", AppValue(message));
    m.set("expired_at", AppValue(expiredAt));
    m.set("is_received", AppValue(0));
    m.set("received_at", AppValue(""));
    return p;
}

// {"box": [...], "log": [...]}, made on first use.
AppMap& Box(StandinUser& user) {
    AppMap* tables = user.tables.map();
    AppValue* box = tables->find(kBoxKey);
    if (box == nullptr) {
        AppValue made = AppValue::NewMap();
        AppValue list = AppValue::NewList();
        const char* messages[] = {"ログインボーナスです", "メンテナンスのお詫びです", "イベント報酬です"};
        for (int32_t i = 1; i <= kStartCount; ++i) {
            // The samples vary with i. For i = 3 the type is 6, the item id 1 + 0 = 1, the
            // quantity 1 + 3 = 4, and there is no expiry. For i = 4 the type is 4, the id 0, the
            // quantity 4000, and the expiry falls on day 10 + 4 = 14.
            const int32_t kind = i % 4;
            const int32_t type = kind == 0 ? 4 : kind == 1 ? 2 : 6;  // game coin, free crystal, items
            const int32_t itemId = type == 6 ? 1 + i % 3 : 0;        // a currency has no id of its own
            const int32_t qty = type == 4 ? 1000 * i : type == 2 ? 10 * (1 + i % 5) : 1 + i % 4;
            const std::string expired = i % 2 == 0 ? "2027/01/" + std::to_string(10 + i % 18) + " 23:59" : "";
            // Ids begin at 1001, clear of the 900 used by the sample log entry below.
            list.list()->push_back(Present(1000 + i, type, itemId, qty, messages[i % 3], expired));
        }
        made.map()->set("box", std::move(list));
        AppValue log = AppValue::NewList();
        AppValue old = Present(900, 4, 0, 500, "はじめてのプレゼントです", "");
        old.map()->set("is_received", AppValue(1));
        old.map()->set("received_at", AppValue("2026/02/20 12:00"));
        log.list()->push_back(std::move(old));
        made.map()->set("log", std::move(log));
        tables->set(kBoxKey, std::move(made));
        // The box was moved into the tables, so the pointer has to be taken from there.
        box = tables->find(kBoxKey);
    }
    return *box->map();
}

// A map of present id (as text) to present, in list order.
AppValue ById(const AppList& presents) {
    // The ids must be unique within the list, since a second present with the same id would
    // replace the first in the map.
    AppValue out = AppValue::NewMap();
    for (const AppValue& p : presents)
        if (const AppMap* m = p.map()) out.map()->set(std::to_string(IntAt(*m, "id")), p);
    return out;
}

void AddParam(StandinUser& user, const char* key, int64_t qty) {
    AppMap* param = user.param.map();
    if (param == nullptr) return;
    param->set(key, AppValue(static_cast<int64_t>(IntAt(*param, key) + qty)));
}

}  // namespace

// Credits one present. Currency types add to a balance in the player's param and do not use `id`;
// type 6 adds to a row of "user_item".
void Grant(StandinUser& user, int64_t type, int64_t id, int64_t qty) {
    switch (type) {
        case 1: AddParam(user, "paid_coin", qty); break;
        case 2: AddParam(user, "free_paid_coin", qty); break;
        case 3: AddParam(user, "bonus_paid_coin", qty); break;
        case 4: AddParam(user, "game_coin", qty); break;
        case 10: AddParam(user, "friend_pt", qty); break;
        case 6: {
            AppList* items = Rows(user, "user_item");
            // The player's rows are keyed "item_id" or "item_consume_id".
            for (AppValue& row : *items) {
                AppMap* m = row.map();
                // Either key name identifies the row. Adding to the row found keeps one row per
                // item: 3 held and 4 granted leaves 7, and a new row is made only when no row
                // matches.
                if (m && (IntAt(*m, "item_consume_id") == id || IntAt(*m, "item_id") == id)) {
                    m->set("item_qty", AppValue(IntAt(*m, "item_qty") + qty));
                    return;
                }
            }
            AppValue row = AppValue::NewMap();
            row.map()->set("item_consume_id", AppValue(id));
            row.map()->set("item_qty", AppValue(qty));
            items->push_back(std::move(row));
            break;
        }
        default: break;  // other kinds are listed, not tracked here
    }
}

void AddPresents(StandinUser& user, const AppList& items, const std::string& message) {
    AppMap& box = Box(user);
    // New ids continue from the highest in box and log together. The log counts because received
    // presents keep their ids there: if the box tops out at 1005 and the log at 1008, the next
    // present gets 1009.
    int32_t next = 0;
    for (const char* part : {"box", "log"})
        for (const AppValue& p : *box.find(part)->list())
            if (const AppMap* m = p.map()) next = std::max(next, static_cast<int32_t>(IntAt(*m, "id")));
    AppList& held = *box.find("box")->list();
    for (const AppValue& item : items) {
        const AppMap* m = item.map();
        if (m == nullptr) continue;
        // Each item needs "item_type", "item_id" and "item_qty", the three fields the login bonus
        // and mission rewards are built with.
        held.push_back(Present(++next, static_cast<int32_t>(IntAt(*m, "item_type")),
                               static_cast<int32_t>(IntAt(*m, "item_id")), static_cast<int32_t>(IntAt(*m, "item_qty")),
                               message, ""));
    }
}

void Install(StandinServer& server) {
    server.SetCommandHandler("present/list", [](StandinCommand& cmd) {
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            answer.action.map()->set("display_count_per_page", AppValue(kPerPage));
            answer.action.map()->set("present_data", ById(*Box(user).find("box")->list()));
        });
        return known ? answer : Refuse("unknown auth key");
    });
    // The handler holds a reference to the server for its clock, so the server must outlive it.
    server.SetCommandHandler("present/receive", [&server](StandinCommand& cmd) {
        const AppMap* action = cmd.action.map();
        const AppValue* ids = action ? action->find("ids") : nullptr;
        if (!ids || !ids->list()) return Refuse("ids is missing");
        // A set, so an id sent twice is granted once. The whole request is read before the player
        // is touched, and one bad entry refuses it with nothing granted.
        std::set<int64_t> wanted;
        for (const AppValue& id : *ids->list()) {
            if (const auto* i = id.int32()) wanted.insert(*i);
            else if (const auto* l = id.int64()) wanted.insert(*l);
            else return Refuse("ids holds a non-integer");
        }
        // The history shows the server's own text: "yyyy/MM/dd HH:mm".
        std::string now = server.ServerDateTime().substr(0, 16);
        // The first 16 characters of "yyyy-MM-dd HH:mm:ss" drop the seconds; the dashes then
        // become slashes.
        std::replace(now.begin(), now.end(), '-', '/');
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap& box = Box(user);
            AppList& held = *box.find("box")->list();
            AppList& log = *box.find("log")->list();
            AppValue received = AppValue::NewList();
            AppList kept;
            for (AppValue& p : held) {
                // The loop goes over the box, not the request, so an id that is unknown or already
                // received matches nothing and grants nothing.
                if (wanted.count(IntAt(*p.map(), "id")) == 0) {
                    kept.push_back(std::move(p));
                    continue;
                }
                Grant(user, IntAt(*p.map(), "item_type"), IntAt(*p.map(), "item_id"), IntAt(*p.map(), "item_qty"));
                p.map()->set("is_received", AppValue(1));
                p.map()->set("received_at", AppValue(now));
                received.list()->push_back(p);
                // Inserting at the front puts the newest first: receiving 1001 and 1002 together
                // leaves the log as 1002, 1001, while the answer lists them in box order.
                log.insert(log.begin(), p);
            }
            // Unwanted presents were moved out of the old list, so it must be replaced before
            // "present_data" is built from it; the answer then shows just what is left.
            held = std::move(kept);
            answer.action.map()->set("receive_data", ById(*received.list()));
            answer.action.map()->set("present_data", ById(held));
        });
        return known ? answer : Refuse("unknown auth key");
    });
    server.SetCommandHandler("present/receive/log", [](StandinCommand& cmd) {
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            answer.action.map()->set("log_expire_timestamp", AppValue(kLogSeconds));
            answer.action.map()->set("log_storage_limit", AppValue(kLogLimit));
            // Box also makes the log on first use, so this command works before the box was ever
            // listed.
            answer.action.map()->set("log_data", ById(*Box(user).find("log")->list()));
        });
        return known ? answer : Refuse("unknown auth key");
    });
}

}  // namespace StandinPresentCommands
