/*
 * Answers the friend commands from a fixed table of sample players and three id lists per player:
 * "friends", "sent" and "received". On wraps each handler so that it runs on the calling player's
 * own lists, which State creates on first use. The list and search commands turn ids into records
 * through ListAnswer and Record, while the request commands move ids between the lists or drop
 * them. An id sits in at most one list at a time, and the checks in the request commands keep it
 * so.
 */
#include "tools/standin/FriendCommands.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinFriendCommands {

namespace {

// The lists live among the player's tables under this key, so they last as long as the tables do.
constexpr const char* kStateKey = "standin_friends";

// One sample player. Ids are text because they serve as object keys and list entries, and
// loginAgoSeconds is an age rather than a moment.
struct Sample {
    const char* userId;
    const char* gameId;
    const char* name;
    const char* comment;
    int32_t rank;
    int64_t loginAgoSeconds;
    int32_t charaId;
    int32_t cardId;
    int32_t trust;
    int32_t cardLv;
};

// Login times are measured back from the server's clock, so the lists read
// the same whatever day the stand-in runs.
constexpr Sample kSamples[] = {
    {"90001", "100000001", "みなと", "よろしくお願いします！", 12, 5 * 3600, 1001, 10011001, 3, 20},
    {"90002", "100000002", "さくら", "毎日ログインしています", 30, 90, 1002, 10011002, 5, 40},
    {"90003", "100000003", "レン", "イベント周回中", 8, 3 * 86400, 1003, 10011003, 2, 12},
    {"90004", "100000004", "ゆずは", "", 21, 40 * 86400, 1001, 10011004, 4, 30},
    {"90005", "100000005", "<color=red>カイ</color>", "気軽に申請どうぞ", 45, 20 * 60, 1002, 10011001, 6, 60},
    {"90006", "100000006", "ひまり", "まったり遊んでいます", 3, 31 * 86400 + 23 * 3600, 1003, 10011002, 1, 5},
};
// Who has asked every new player already.
constexpr const char* kAskedFirst[] = {"90003", "90006"};

// Returns a pointer into the constant table, valid for the whole run, or null for an id that is
// not a sample player.
const Sample* FindSample(const std::string& userId) {
    for (const Sample& s : kSamples)
        if (userId == s.userId) return &s;
    return nullptr;
}

// Creates the list when it is missing, so callers can read or append without checking first.
AppList& ListOf(AppMap& state, const char* name) {
    if (state.find(name) == nullptr) state.set(name, AppValue::NewList());
    return *state.find(name)->list();
}

// The first friend command of a player builds the lists here, with the ids of kAskedFirst already
// in "received". No command in this family adds to "received" later, so it only shrinks.
AppMap& State(StandinUser& user) {
    AppMap* tables = user.tables.map();
    if (tables->find(kStateKey) == nullptr) {
        AppValue made = AppValue::NewMap();
        AppValue received = AppValue::NewList();
        for (const char* id : kAskedFirst) received.list()->push_back(AppValue(std::string(id)));
        made.map()->set("received", std::move(received));
        made.map()->set("friends", AppValue::NewList());
        made.map()->set("sent", AppValue::NewList());
        tables->set(kStateKey, std::move(made));
    }
    return *tables->find(kStateKey)->map();
}

bool Has(const AppList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const AppValue& v) { return v.text() && *v.text() == id; });
}

void Remove(AppList& list, const std::string& id) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const AppValue& v) { return v.text() && *v.text() == id; }),
               list.end());
}

// 2 is a friend, 1 a player already asked, 0 everyone else. A player whose own request is waiting
// in "received" also reads as 0.
int32_t StatusOf(AppMap& state, const std::string& id) {
    if (Has(ListOf(state, "friends"), id)) return 2;
    if (Has(ListOf(state, "sent"), id)) return 1;
    return 0;
}

// Counts back from the given server time: at 12:00:00, 90 seconds give 11:58:30 of the same day.
std::string Ago(const std::string& now, int64_t seconds) {
    const DateTime at = DateTime::TryParse(now).value_or(DateTime::MinValue);
    return at.AddSeconds(-static_cast<double>(seconds)).ToString("yyyy-MM-dd HH:mm:ss");
}

AppValue Record(const Sample& s, int32_t status, const std::string& now) {
    AppValue r = AppValue::NewMap();
    AppMap& m = *r.map();
    m.set("user_id", AppValue(std::string(s.userId)));
    m.set("my_game_id", AppValue(std::string(s.gameId)));
    m.set("nickname", AppValue(std::string(s.name)));
    m.set("comment", AppValue(std::string(s.comment)));
    m.set("rank", AppValue(s.rank));
    m.set("last_logined_at", AppValue(Ago(now, s.loginAgoSeconds)));
    // Derived from the same status as "friend_status", so the two members cannot disagree; a
    // request that was merely sent leaves this at 0.
    m.set("is_friend", AppValue(status == 2 ? 1 : 0));
    m.set("friend_status", AppValue(status));
    m.set("leader_chara_id", AppValue(s.charaId));
    m.set("leader_chara_trust_rank", AppValue(s.trust));
    m.set("leader_chara_image_card_id", AppValue(s.cardId));
    m.set("leader_main_card_id", AppValue(s.cardId));
    m.set("leader_main_card_lv", AppValue(s.cardLv));
    m.set("leader_main_card_illust_type", AppValue(0));
    return r;
}

// The player's favourite cards, one member per place: the leader card, the
// card after it among the sample cards, and an empty place (a member
// without "card_id").
AppValue Favourites(const Sample& s) {
    AppValue list = AppValue::NewList();
    // The sample cards end in 1 to 4, and the step after 4 wraps round: 10011002 gives 10011003,
    // 10011004 gives 10011001.
    const int32_t next = s.cardId % 10 == 4 ? s.cardId - 3 : s.cardId + 1;
    for (const int32_t cardId : {s.cardId, next, 0}) {
        AppValue member = AppValue::NewMap();
        member.map()->set("user_id", AppValue(std::string(s.userId)));
        if (cardId != 0) {
            member.map()->set("card_id", AppValue(cardId));
            member.map()->set("illust_type", AppValue(0));
            member.map()->set("serial_code", AppValue(std::string()));
        }
        list.list()->push_back(std::move(member));
    }
    return list;
}

// "friend_list": an object keyed by user id, in the given order.
StandinAnswer ListAnswer(AppMap& state, const std::vector<std::string>& ids, const std::string& now) {
    // Ids without a sample player are left out. The object is sent even when empty, so a player
    // without friends gets an empty "friend_list" rather than none.
    AppValue list = AppValue::NewMap();
    for (const std::string& id : ids)
        if (const Sample* s = FindSample(id)) list.map()->set(id, Record(*s, StatusOf(state, id), now));
    StandinAnswer a;
    a.action.map()->set("friend_list", std::move(list));
    return a;
}

std::vector<std::string> Ids(const AppList& list) {
    std::vector<std::string> out;
    for (const AppValue& v : list)
        if (v.text()) out.push_back(*v.text());
    return out;
}

StandinAnswer Refuse(int code, const std::string& message) { return StandinRows::RefuseWithCode(code, message); }

// The id may arrive as a number or as text. Both end up as text, 90001 as "90001", because the
// table and the lists compare text.
std::string FriendId(const StandinCommand& cmd) {
    const std::optional<int64_t> n = StandinRows::NumberField(cmd.action, "friend_id");
    if (n) return std::to_string(*n);
    return StandinRows::TextOf(cmd.action, "friend_id");
}

using StateHandler = std::function<StandinAnswer(AppMap& state, StandinCommand& cmd, const std::string& now)>;

// Registers a handler that gets the player's lists instead of the raw user. The server is captured
// by reference and must outlive its handlers, while the handler itself is copied in. The handler
// runs inside WithUser, so its check and its change of the lists belong to one visit to the
// player's record.
void On(StandinServer& server, const std::string& command, StateHandler handler) {
    server.SetCommandHandler(command, [&server, handler](StandinCommand& cmd) {
        StandinAnswer answer;
        const std::string now = server.ServerDateTime();
        const bool known =
            cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) { answer = handler(State(user), cmd, now); });
        return known ? answer : StandinRows::Refuse("unknown auth key");
    });
}

}  // namespace

void Install(StandinServer& server) {
    On(server, "user/friend/top", [](AppMap&, StandinCommand&, const std::string&) { return StandinAnswer{}; });
    On(server, "user/friend/list", [](AppMap& state, StandinCommand&, const std::string& now) {
        return ListAnswer(state, Ids(ListOf(state, "friends")), now);
    });
    On(server, "user/friend/list/request", [](AppMap& state, StandinCommand&, const std::string& now) {
        return ListAnswer(state, Ids(ListOf(state, "sent")), now);
    });
    On(server, "user/friend/list/approval_pending", [](AppMap& state, StandinCommand&, const std::string& now) {
        return ListAnswer(state, Ids(ListOf(state, "received")), now);
    });
    // Offers the players who are neither friends nor waiting for an answer. Those already asked
    // stay in the list with "friend_status" 1. A new player sees 90001, 90002, 90004 and 90005,
    // since the other two have asked first.
    On(server, "user/friend/search/list", [](AppMap& state, StandinCommand&, const std::string& now) {
        std::vector<std::string> ids;
        for (const Sample& s : kSamples)
            if (!Has(ListOf(state, "friends"), s.userId) && !Has(ListOf(state, "received"), s.userId))
                ids.push_back(s.userId);
        return ListAnswer(state, ids, now);
    });
    On(server, "user/friend/search/exec", [](AppMap& state, StandinCommand& cmd, const std::string& now) {
        const std::string gameId = StandinRows::TextOf(cmd.action, "target_game_id");
        StandinAnswer a;
        // An unknown id answers without "result", as the server does.
        for (const Sample& s : kSamples)
            if (gameId == s.gameId) a.action.map()->set("result", Record(s, StatusOf(state, s.userId), now));
        return a;
    });
    // Needs no relation to the player: the favourites of any sample player can be looked up.
    On(server, "user/friend/detail", [](AppMap&, StandinCommand& cmd, const std::string&) {
        const Sample* s = FindSample(FriendId(cmd));
        if (s == nullptr) return StandinRows::Refuse("unknown friend_id");
        StandinAnswer a;
        a.action.map()->set("result", Favourites(*s));
        return a;
    });
    On(server, "user/friend/request/send", [](AppMap& state, StandinCommand& cmd, const std::string&) {
        const std::string id = FriendId(cmd);
        // The order of these checks decides which code is sent. The limit comes last, so with
        // three requests open, asking 90003, who has asked first, still answers kStatusRequest and
        // not kRequestMax.
        if (FindSample(id) == nullptr) return Refuse(kStatusRequest, "このプレイヤーには申請できません。");
        if (Has(ListOf(state, "friends"), id) || Has(ListOf(state, "sent"), id))
            return Refuse(kRequestAlready, "すでに申請済みです。");
        if (Has(ListOf(state, "received"), id)) return Refuse(kStatusRequest, "このプレイヤーから申請が届いています。");
        // Checked before the append, so the third request passes and the fourth is refused. A new
        // player can reach this, as four sample players are free to be asked.
        if (ListOf(state, "sent").size() >= static_cast<size_t>(kSentLimit))
            return Refuse(kRequestMax, "申請できる人数の上限に達しています。");
        ListOf(state, "sent").push_back(AppValue(id));
        return StandinAnswer{};
    });
    // Each of the other four acts on one list and changes nothing otherwise.
    struct Move {
        const char* command;
        const char* from;
        const char* to;  // null: the relation ends
    };
    for (const Move& m :
         {Move{"user/friend/request/cancel", "sent", nullptr},
          Move{"user/friend/request/approve", "received", "friends"},
          Move{"user/friend/request/reject", "received", nullptr}, Move{"user/friend/delete", "friends", nullptr}}) {
        // The move is captured by value because the list of moves lives only as long as the loop,
        // while the handler is called later.
        On(server, m.command, [m](AppMap& state, StandinCommand& cmd, const std::string&) {
            const std::string id = FriendId(cmd);
            // Without this check an approve could make a friend of someone who never asked, and
            // repeating a command would append the id twice.
            if (!Has(ListOf(state, m.from), id)) return Refuse(kStatusRequest, "この操作はできません。");
            Remove(ListOf(state, m.from), id);
            // Only approve has a target. After cancel, reject or delete the id is in no list, so
            // the player turns up in the search again with status 0.
            if (m.to != nullptr) ListOf(state, m.to).push_back(AppValue(id));
            return StandinAnswer{};
        });
    }
}

}  // namespace StandinFriendCommands
