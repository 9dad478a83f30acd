/*
 * Plays an event's top page, its ranking and the point gain of its quests for each player. A
 * player's standing (points, entered, reward shown) is a small map per event inside the player's
 * tables; StateOf makes it on first use and Read copies it into a Standing. The handlers look up
 * the event's master row and period first and then hold the player with WithUser, an order the
 * shared world lock requires. Ranking places are computed from the points by fixed steps, and the
 * other players are generated from their place number, so repeated requests show the same list.
 */
#include "tools/standin/EventCommands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "base/text/Format.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinEventCommands {

namespace {

using StandinRows::NumberField;
using StandinRows::TextOf;

// Key of the standings map inside the player's tables, next to the regular tables. Below it each
// event has its own map, keyed by the event id as text.
constexpr const char* kStateKey = "standin_events";
constexpr int64_t kAggregateSeconds = 24 * 60 * 60;

struct Standing {
    int64_t pt = 0;
    bool entered = false;
    bool rewardShown = false;
};

// The points a player starts an event with.
int64_t StartingPoints(int64_t eventId) {
    // The three amounts land on the different steps of PlaceOf: 350 gives place 150, 1200 gives
    // place 42 and 5200 gives place 5. Other events start at 0, which is place 150 as well.
    switch (eventId) {
        case 1: return 350;
        case 2: return 1200;
        case 3: return 5200;
        default: return 0;
    }
}

int64_t PlaceOf(int64_t pt) {
    if (pt >= 5000) return 5;
    if (pt >= 1000) return 42;
    return 150;
}

// Returns a copy of the row, so it stays usable after the lookup. MasterList takes the world's
// lock, so call this before WithUser and not inside it.
std::optional<AppValue> EventRow(SampleWorld& world, int64_t eventId) {
    for (const AppValue& row : StandinRows::MasterList(world, "m_event"))
        if (NumberField(row, "event_id") == eventId) return row;
    return std::nullopt;
}

// 0 closed, 1 running, 2 the ranking being counted, 3 its result out.
int32_t Period(const AppValue& row, const std::string& serverTime) {
    // The close time is tested first and overrides the rest. With a finish on the 10th at 12:00
    // and a close on the 15th at 12:00, 11:59 on the 10th is 1, 12:00 is 2, 12:00 on the 11th is
    // 3, and anything after 12:00 on the 15th is 0. An event that closes within a day of its
    // finish never gets to 3. A date that fails to parse counts as closed.
    try {
        const DateTime now = DateTime::Parse(serverTime);
        const DateTime finish = DateTime::Parse(TextOf(row, "finish_date"));
        const DateTime close = DateTime::Parse(TextOf(row, "close_date"));
        if (now > close) return 0;
        if (now < finish) return 1;
        if (now < finish + TimeSpan::FromSeconds(static_cast<double>(kAggregateSeconds))) return 2;
        return 3;
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns a reference into the player's tree, for use while the player is held. The first call for
// an event stores the starting standing, so even a caller that just reads leaves an entry behind.
AppMap& StateOf(StandinUser& user, int64_t eventId) {
    AppMap* tables = user.tables.map();
    if (tables->find(kStateKey) == nullptr) tables->set(kStateKey, AppValue::NewMap());
    AppMap* events = tables->find(kStateKey)->map();
    const std::string key = std::to_string(eventId);
    if (events->find(key) == nullptr) {
        AppValue made = AppValue::NewMap();
        made.map()->set("pt", AppValue(StartingPoints(eventId)));
        made.map()->set("entered", AppValue(false));
        made.map()->set("reward_shown", AppValue(false));
        events->set(key, std::move(made));
    }
    return *events->find(key)->map();
}

// Returns a copy, so later changes to the state do not alter it. Missing fields keep the defaults
// of Standing.
Standing Read(const AppMap& state) {
    Standing s;
    if (const AppValue* v = state.find("pt")) s.pt = StandinRows::Number(v).value_or(0);
    if (const AppValue* v = state.find("entered"); v && v->boolean()) s.entered = *v->boolean();
    if (const AppValue* v = state.find("reward_shown"); v && v->boolean()) s.rewardShown = *v->boolean();
    return s;
}

// Points still needed for the next reward of the kind (item or story); 0
// when none is ahead.
int64_t NextNeed(const std::vector<AppValue>& rewards, int64_t eventId, int64_t pt, const char* kindKey) {
    // Finds the lowest target strictly above pt among the event's rows whose kindKey field is not
    // 0. With 350 points and targets 300, 500 and 1000, best is 500 and the result 150. A target
    // equal to pt counts as reached.
    std::optional<int64_t> best;
    for (const AppValue& row : rewards) {
        if (NumberField(row, "event_id") != eventId || NumberField(row, kindKey).value_or(0) == 0) continue;
        const int64_t target = NumberField(row, "target_pt").value_or(0);
        if (target > pt && (!best || target < *best)) best = target;
    }
    return best ? *best - pt : 0;
}

AppValue Entry(int64_t userId, const std::string& name, int64_t pt, int64_t level, int64_t card) {
    AppValue e = AppValue::NewMap();
    e.map()->set("pt", AppValue(pt));
    e.map()->set("user_id", AppValue(userId));
    e.map()->set("nickname", AppValue(name));
    e.map()->set("rank", AppValue(level));
    e.map()->set("leader_chara_image_card_id", AppValue(card));
    e.map()->set("leader_main_card_illust_type", AppValue(0));
    return e;
}

const char* const kNames[] = {"ひまわり", "つばさ", "みなと", "かえで", "しおり", "はるか",
                              "ゆうき",   "あおい", "こはる", "りん",   "さくら", "ほのか"};
constexpr int64_t kCards[] = {10011001, 10011002, 10011003, 10011004};

// The entry at a place: the player's own, or a made-up player's whose
// points fall with the place.
AppValue EntryAt(int64_t place, const std::pair<int64_t, AppValue>& mine) {
    // The made-up values follow from the place alone. Place 10 gives user id 90010, 6000 - 370 =
    // 5630 points and rank 20. From place 163 on the formula would go below zero, so the points
    // stay at 1.
    if (mine.first == place) return mine.second;
    const size_t n = static_cast<size_t>(place) % std::size(kNames);
    return Entry(90000 + place, kNames[n], std::max<int64_t>(6000 - place * 37, 1), 10 + place % 40,
                 kCards[static_cast<size_t>(place) % std::size(kCards)]);
}

AppValue Page(int64_t first, int64_t last, const std::pair<int64_t, AppValue>& mine) {
    AppValue page = AppValue::NewMap();
    // Both ends are included, and the key is the place number as text.
    for (int64_t place = first; place <= last; ++place) page.map()->set(std::to_string(place), EntryAt(place, mine));
    return page;
}

std::optional<int64_t> EventIdParam(const StandinCommand& cmd) {
    const AppMap* m = cmd.action.map();
    return StandinRows::Number(m ? m->find("event_id") : nullptr);
}

}  // namespace

AppValue QuestResultEventBlock(SampleWorld& world, const std::string& authKey, int64_t questId) {
    std::optional<AppValue> quest;
    for (const AppValue& row : StandinRows::MasterList(world, "m_event_quest"))
        if (NumberField(row, "quest_id") == questId) quest = row;
    AppValue block = AppValue::NewMap();
    // The empty map tells the caller that the quest belongs to no event.
    if (!quest) return block;
    const int64_t eventId = NumberField(*quest, "event_id").value_or(0);
    const int64_t gained = NumberField(*quest, "clear_event_pt").value_or(0);
    // The master rows are read before the player is held (both take the world's lock).
    const std::vector<AppValue> rewards = StandinRows::MasterList(world, "m_event_accumulation_reward");
    // For an unknown player the callback is not run, so the block stays empty and the result of
    // WithUser needs no check.
    world.WithUser(authKey, [&](StandinUser& user) {
        AppMap& state = StateOf(user, eventId);
        // The old total is kept because the stories and the extra quest below are judged by what
        // this gain crossed, not by the total alone.
        const int64_t before = Read(state).pt;
        const int64_t total = before + gained;
        state.set("pt", AppValue(total));
        AppValue released = AppValue::NewList();
        for (const AppValue& row : rewards) {
            const int64_t target = NumberField(row, "target_pt").value_or(0);
            const int64_t story = NumberField(row, "event_story_id").value_or(0);
            // Takes the targets above the old total and up to the new one, so a story is reported
            // by the quest that reaches it and not again. From 900 to 1100, targets 1000 and 1100
            // are released, while 900 was reached earlier.
            if (NumberField(row, "event_id") == eventId && story != 0 && target > before && target <= total)
                released.list()->push_back(AppValue(story));
        }
        AppMap& b = *block.map();
        b.set("event_pt", AppValue(total));
        b.set("get_event_pt", AppValue(gained));
        b.set("skip_effect_value", AppValue(0));
        b.set("effect_value", AppValue(0));
        b.set("get_event_coin", AppValue(NumberField(*quest, "clear_event_coin").value_or(0)));
        // Reports the crossing of 1000 points: 950 + 100 gives 1, and the next quest from 1050
        // gives 0. The top page's is_extra uses the same limit, so the two have to change
        // together.
        b.set("is_new_extra_quest", AppValue(before < 1000 && total >= 1000 ? 1 : 0));
        b.set("released_story", std::move(released));
    });
    return block;
}

bool HasEntered(SampleWorld& world, const std::string& authKey, int64_t eventId) {
    bool entered = false;
    world.WithUser(authKey, [&](StandinUser& user) {
        // Looks the standing up with find instead of StateOf, so asking does not create one. A
        // standing made by a quest or by the ranking has entered still false.
        const AppValue* events = user.tables.map()->find(kStateKey);
        const AppValue* state = events && events->map() ? events->map()->find(std::to_string(eventId)) : nullptr;
        if (state != nullptr && state->map() != nullptr) entered = Read(*state->map()).entered;
    });
    return entered;
}

void Install(StandinServer& server) {
    auto top = [&server](StandinCommand& cmd) {
        const std::optional<int64_t> eventId = EventIdParam(cmd);
        if (!eventId) return StandinRows::Refuse("event_id is missing");
        const std::optional<AppValue> row = EventRow(*cmd.world, *eventId);
        if (!row) return StandinRows::Refuse("unknown event");
        const int32_t period = Period(*row, server.ServerDateTime());
        // Read before the player is held: both take the world's lock.
        const std::vector<AppValue> rewards = StandinRows::MasterList(*cmd.world, "m_event_accumulation_reward");
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap& state = StateOf(user, *eventId);
            // A copy taken before "entered" and "reward_shown" are set below, so the answer
            // describes the player as they were when the request came in. Read after those writes,
            // a first entry would never be reported.
            const Standing s = Read(state);
            AppValue result = AppValue::NewMap();
            AppMap& r = *result.map();
            r.set("event_pt", AppValue(s.pt));
            r.set("my_rank", AppValue(std::to_string(PlaceOf(s.pt))));
            r.set("next_reward_pt", AppValue(NextNeed(rewards, *eventId, s.pt, "item_group_id")));
            r.set("next_story_pt", AppValue(NextNeed(rewards, *eventId, s.pt, "event_story_id")));
            r.set("is_extra", AppValue(s.pt >= 1000));
            r.set("event_period", AppValue(period));
            r.set("is_first_entry", AppValue(!s.entered));
            // The result's reward waits for a player who has entered before
            // (a first entry shows the prologue first).
            const bool reward = period == 3 && s.entered && !s.rewardShown;
            r.set("is_reward", AppValue(reward));
            const bool winners = period == 3 && NumberField(*row, "event_sub_type") == 1;
            // D8 pads the id with zeros to eight digits, so event 3 ends in "ev00000003".
            r.set("url", AppValue(winners ? Format("https://www.example.com/winners/ev{0:D8}", *eventId) : ""));
            r.set("unique_code", AppValue(winners ? "W" + user.uuid.substr(0, 8) : ""));
            // Derived from the points by whole division, so 350 points show 35 coins and 359 show
            // 35 too.
            r.set("event_coin", AppValue(s.pt / 10));
            state.set("entered", AppValue(true));
            // Set in the same hold of the player that reported the reward, so the next top request
            // answers is_reward false.
            if (reward) state.set("reward_shown", AppValue(true));
            // r refers into result, so this move has to follow the last r.set.
            answer.action.map()->set("result", std::move(result));
            // The last element of each badge list decides.
            AppValue badge = AppValue::NewMap();
            AppValue missions = AppValue::NewList();
            missions.list()->push_back(AppValue(0));
            missions.list()->push_back(AppValue(period == 1 ? 2 : 0));
            badge.map()->set("event_mission_count", std::move(missions));
            AppValue stories = AppValue::NewList();
            stories.list()->push_back(AppValue(false));
            stories.list()->push_back(AppValue(s.pt >= 200));
            badge.map()->set("is_event_story", std::move(stories));
            answer.common.map()->set("badge", std::move(badge));
        });
        return known ? answer : StandinRows::Refuse("unknown auth key");
    };
    // The three event types, "event/001/top" to "event/003/top", share one handler, and the event
    // is found by its id alone.
    for (int type = 1; type <= 3; ++type) server.SetCommandHandler(Format("event/{0:D3}/top", type), top);

    server.SetCommandHandler("ranking/list", [&server](StandinCommand& cmd) {
        const std::optional<int64_t> eventId = EventIdParam(cmd);
        if (!eventId) return StandinRows::Refuse("event_id is missing");
        const std::optional<AppValue> row = EventRow(*cmd.world, *eventId);
        if (!row) return StandinRows::Refuse("unknown event");
        const int32_t period = Period(*row, server.ServerDateTime());
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            // Creates the standing if needed but does not mark the player as entered, so a top
            // request after this one is still a first entry.
            const Standing s = Read(StateOf(user, *eventId));
            const int64_t place = PlaceOf(s.pt);
            std::string name = "あなた";
            if (const AppMap* p = user.param.map())
                if (const AppValue* v = p->find("user_name"); v && v->text() && !v->text()->empty()) name = *v->text();
            // The player's own row, paired with its place so that EntryAt can put it into
            // whichever page covers that place.
            const std::pair<int64_t, AppValue> mine{place, Entry(1, name, s.pt, 3, kCards[0])};
            AppValue ranking = AppValue::NewMap();
            // While the ranking is counted the places around the player are not known yet.
            ranking.map()->set(
                "my", period == 2 ? AppValue::NewMap() : Page(std::max<int64_t>(place - 3, 1), place + 3, mine));
            AppValue border = AppValue::NewMap();
            for (int64_t b : {1, 10, 100}) border.map()->set(std::to_string(b), EntryAt(b, mine));
            ranking.map()->set("border", std::move(border));
            // The top ten. A player at place 5 appears here as well as under "my", through the
            // same mine pair.
            ranking.map()->set("100", Page(1, 10, mine));
            AppValue result = AppValue::NewMap();
            result.map()->set("chara_id", AppValue(1001));
            result.map()->set("card_id", AppValue(kCards[0]));
            result.map()->set("ranking", std::move(ranking));
            answer.action.map()->set("result", std::move(result));
        });
        return known ? answer : StandinRows::Refuse("unknown auth key");
    });
}

}  // namespace StandinEventCommands
