/*
 * Starts, feeds, continues and abandons a player's quest run. Install builds one Board from the
 * master tables and a fixture file, and the handlers then only read it. What changes is the run, a
 * map under kRunKey in the player's tables: Start creates it, Map and Continue need it, and Retire
 * erases it. Start and Continue also keep their answers in the run by token, so a command sent
 * again is answered from there instead of being carried out twice. The run is touched only inside
 * WithUser.
 */
#include "tools/standin/QuestRunCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinQuestRunCommands {

namespace {

using StandinRows::Refuse;

constexpr const char* kRunKey = RUN_KEY;

// Integers may be held in 32 or 64 bits, and both are accepted. Anything else, text included,
// counts as absent.
std::optional<int64_t> Int(const AppValue* v) {
    if (v == nullptr) return std::nullopt;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64()) return *l;
    return std::nullopt;
}

std::optional<int64_t> IntAt(const AppValue& object, const char* key) {
    const AppMap* m = object.map();
    return m ? Int(m->find(key)) : std::nullopt;
}

// Missing and non-text values both come back as an empty string, which IsToken then refuses.
std::string TextAt(const AppValue& object, const char* key) {
    const AppMap* m = object.map();
    const AppValue* v = m ? m->find(key) : nullptr;
    return v && v->text() ? *v->text() : std::string();
}

// The round trip through JSON gives a tree of its own, so changing a copy can't reach the board or
// a remembered answer.
AppValue Copy(const AppValue& v) { return AppJson::Parse(AppJson::Serialize(v)); }

// What the stand-in knows of one quest: its wave count per zone and its
// continue limits.
struct QuestShape {
    // Holds the counts by position, so zone 1 is at index 0. LoadBoard fills it in ascending
    // zone_index.
    std::vector<int32_t> waveCounts;  // by zone index
    int64_t continueCoin = 0;
    // A limit of 0 means that the number of continues is not limited, while a continueCoin of 0
    // means that none is allowed.
    int64_t continueCount = 0;
};

// Built once by LoadBoard and passed as const afterwards, so the handlers read it without entering
// WithUser.
struct Board {
    std::map<int64_t, QuestShape> quests;
    // Zone number -> waves -> five [type, parameter] entries.
    std::map<int32_t, std::vector<AppValue>> waves;

    // The dealt entries of one wave (1-based zone and wave numbers).
    AppValue Wave(int32_t zone, int32_t wave) const {
        // A zone with no dealt waves borrows those of zone 1; if that has none either, the wave is
        // an empty list.
        auto it = waves.find(zone);
        if (it == waves.end() || it->second.empty()) it = waves.find(1);
        if (it == waves.end() || it->second.empty()) return AppValue::NewList();
        // Waves beyond the dealt ones start over: with three dealt, wave 5 gives (5 - 1) % 3 = 1,
        // the second. The wave number must be at least 1, which MapData sees to.
        return Copy(it->second[static_cast<size_t>(wave - 1) % it->second.size()]);
    }
};

// A file that can't be opened gives an empty value, not an error; the board then has no dealt
// waves.
AppValue ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return AppValue();
    std::stringstream text;
    text << in.rdbuf();
    return AppJson::Parse(text.str());
}

// The pointer leads into `table`, so the caller has to keep the table alive while using the rows.
const AppList* ListOf(const AppValue& table) {
    const AppMap* m = table.map();
    const AppValue* list = m ? m->find("list") : nullptr;
    return list ? list->list() : nullptr;
}

// Joins three tables in a fixed order: the wave count of each zone, then the zones of each quest,
// then the quests themselves. Each step looks up what the one before has gathered.
Board LoadBoard(StandinServer& server, const std::string& fixturesDir) {
    Board board;
    auto table = [&server](const char* name) {
        std::optional<std::string> text = server.world().MasterText(name);
        return text ? AppJson::Parse(*text) : AppValue();
    };
    const AppValue zoneTable = table("m_quest_zone");
    const AppValue mapTable = table("m_quest_map");
    const AppValue questTable = table("m_quest");
    // Zone id -> number of waves.
    std::map<int64_t, int32_t> zoneWaves;
    if (const AppList* zones = ListOf(zoneTable))
        for (const AppValue& row : *zones) {
            const auto zoneId = IntAt(row, "zone_id");
            const auto wave = IntAt(row, "wave");
            // A zone can have several rows, and the highest wave number is its count: rows with 1,
            // 2 and 3 give 3.
            if (zoneId && wave) zoneWaves[*zoneId] = std::max(zoneWaves[*zoneId], static_cast<int32_t>(*wave));
        }
    std::map<int64_t, std::map<int64_t, int32_t>> maps;  // quest -> zone index -> waves
    if (const AppList* rows = ListOf(mapTable))
        for (const AppValue& row : *rows) {
            const auto quest = IntAt(row, "quest_id");
            const auto index = IntAt(row, "zone_index");
            const auto zoneId = IntAt(row, "zone_id");
            // A zone id without rows in the zone table reads as 0 here, which makes it a zone with
            // no waves.
            if (quest && index && zoneId) maps[*quest][*index] = zoneWaves[*zoneId];
        }
    if (const AppList* rows = ListOf(questTable))
        for (const AppValue& row : *rows) {
            const auto quest = IntAt(row, "quest_id");
            // A quest without any zone is left off the board, so the commands refuse it as
            // unknown. It also means that a quest on the board has at least one wave count, which
            // Start relies on when it asks for zone 1.
            if (!quest || maps.count(*quest) == 0) continue;
            QuestShape shape;
            // The map is ordered by zone index, so the counts come out in that order whatever the
            // order of the rows.
            for (const auto& [index, count] : maps[*quest]) shape.waveCounts.push_back(count);
            shape.continueCoin = IntAt(row, "continue_coin").value_or(0);
            shape.continueCount = IntAt(row, "continue_count").value_or(0);
            board.quests[*quest] = shape;
        }
    AppValue dealt = ReadJson(fixturesDir + "/world/quest_board.json");
    const AppMap* root = dealt.map();
    const AppValue* zones = root ? root->find("zones") : nullptr;
    if (zones && zones->map())
        for (const auto& [key, waves] : *zones->map()) {
            if (!waves.list()) continue;
            int32_t zone = 0;
            try {
                zone = std::stoi(key);
            } catch (const std::exception&) {
                continue;  // not a zone number
            }
            // Keys that read as the same number, such as "1" and "01", add to one list, in the
            // order they are met.
            std::vector<AppValue>& list = board.waves[zone];
            for (const AppValue& wave : *waves.list()) list.push_back(wave);
        }
    return board;
}

// "map_data" for waves first..last of one zone, cut at the zone's end.
AppValue MapData(const Board& board, const QuestShape& quest, int32_t zone, int64_t first, int64_t last) {
    AppValue waves = AppValue::NewMap();
    // Callers must pass a zone from 1 to the number of zones; 0 would turn into a huge index.
    const int32_t count = quest.waveCounts[static_cast<size_t>(zone - 1)];
    // Cutting at the zone's count also keeps a very large `last` from making a long loop. In a
    // zone of 3 waves, 2 to 10 gives waves 2 and 3, and 4 to 10 gives an empty map for the zone.
    for (int64_t w = std::max<int64_t>(first, 1); w <= std::min<int64_t>(last, count); ++w)
        waves.map()->set(std::to_string(w), board.Wave(zone, static_cast<int32_t>(w)));
    AppValue map = AppValue::NewMap();
    map.map()->set(std::to_string(zone), std::move(waves));
    AppValue result = AppValue::NewMap();
    result.map()->set("map_data", std::move(map));
    return result;
}

AppValue Result(AppValue result) {
    AppValue action = AppValue::NewMap();
    action.map()->set("result", std::move(result));
    return action;
}

// Null when no quest is being played. The pointer is good only until the run is erased or
// replaced.
AppMap* Run(StandinUser& user) {
    AppValue* run = user.tables.map()->find(kRunKey);
    return run ? run->map() : nullptr;
}

// The answer already given to this token, if any.
std::optional<AppValue> Answered(StandinUser& user, const std::string& token) {
    AppMap* run = Run(user);
    const AppValue* answered = run ? run->find("answered") : nullptr;
    const AppValue* answer = answered && answered->map() ? answered->map()->find(token) : nullptr;
    if (answer == nullptr) return std::nullopt;
    return Copy(*answer);
}

// Makes the map on first use and stores a copy, so later changes to the sent action don't alter
// what a repeat will get.
void Remember(AppMap& run, const std::string& token, const AppValue& action) {
    if (run.find("answered") == nullptr) run.set("answered", AppValue::NewMap());
    run.find("answered")->map()->set(token, Copy(action));
}

// Exactly 64 characters, each a digit or a lowercase letter from a to f.
bool IsToken(const std::string& token) {
    return token.size() == 64 && std::all_of(token.begin(), token.end(),
                                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Takes `price` from the paid balances, free first; false (nothing taken)
// when they hold less.
bool Charge(StandinUser& user, int64_t price) {
    AppMap* param = user.param.map();
    if (param == nullptr) return false;
    const char* keys[] = {"free_paid_coin", "paid_coin", "bonus_paid_coin"};
    // The first loop only adds up and the second only takes, so a shortfall is noticed before any
    // balance changes.
    int64_t held = 0;
    for (const char* k : keys) held += Int(param->find(k)).value_or(0);
    if (held < price) return false;
    for (const char* k : keys) {
        const int64_t have = Int(param->find(k)).value_or(0);
        // `price` shrinks to what is still owed. For 50 with balances of 30, 10 and 40 in key
        // order, the takes are 30, 10 and 10, leaving 0, 0 and 30.
        const int64_t take = std::min(have, price);
        param->set(k, AppValue(have - take));
        price -= take;
    }
    return true;
}

// Opens a run and answers the first waves of zone 1. A run already in progress is replaced, unless
// the token is one that run has answered.
StandinAnswer Start(StandinCommand& cmd, const Board& board) {
    const auto questId = IntAt(cmd.action, "quest_id");
    const auto waveEnd = IntAt(cmd.action, "wave_end");
    const std::string token = TextAt(cmd.action, "quest_token");
    if (!questId || board.quests.count(*questId) == 0) return Refuse("no such quest");
    if (!waveEnd || *waveEnd < 1) return Refuse("wave_end is missing");
    if (!IsToken(token)) return Refuse("quest_token is not a token");
    const QuestShape& quest = board.quests.at(*questId);
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        // A repeated start must not build a new run, as that would reset the continue count and
        // drop the other remembered answers.
        if (std::optional<AppValue> before = Answered(user, token)) {
            answer.action = *before;
            return;
        }
        AppValue run = AppValue::NewMap();
        run.map()->set("quest_id", AppValue(*questId));
        run.map()->set("event_id", AppValue(IntAt(cmd.action, "event_id").value_or(-1)));
        run.map()->set("continue_count", AppValue(0));
        // Read later by the battle commands to find the characters who gain trust.
        run.map()->set("deck_no", AppValue(IntAt(cmd.action, "deck_no").value_or(1)));
        answer.action = Result(MapData(board, quest, 1, 1, *waveEnd));
        // Has to happen before the run is moved into the player's tables on the next line, after
        // which `run` can't be used.
        Remember(*run.map(), token, answer.action);
        user.tables.map()->set(kRunKey, std::move(run));
    });
    return known ? answer : Refuse("unknown auth key");
}

// The player's run of the quest the command names, or a refusal.
std::optional<std::string> CheckRun(StandinUser& user, const StandinCommand& cmd) {
    AppMap* run = Run(user);
    if (run == nullptr) return "no quest is being played";
    // Start always stores a quest id, so a command without one never equals it and is refused.
    // Retire depends on this, as it does not test the field itself.
    if (Int(run->find("quest_id")) != IntAt(cmd.action, "quest_id")) return "another quest is being played";
    return std::nullopt;
}

// Deals further waves of the run's quest. It needs no token: it changes nothing, and the same
// range gives the same waves again.
StandinAnswer Map(StandinCommand& cmd, const Board& board) {
    const auto questId = IntAt(cmd.action, "quest_id");
    const auto zone = IntAt(cmd.action, "zone_index");
    const auto first = IntAt(cmd.action, "wave_start");
    const auto last = IntAt(cmd.action, "wave_end");
    if (!questId || board.quests.count(*questId) == 0) return Refuse("no such quest");
    const QuestShape& quest = board.quests.at(*questId);
    // This is the range MapData requires, so the test has to come before the call.
    if (!zone || *zone < 1 || *zone > static_cast<int64_t>(quest.waveCounts.size()))
        return Refuse("zone_index lies outside the quest");
    if (!first || !last || *first < 1 || *last < *first) return Refuse("wave_start and wave_end make no range");
    StandinAnswer answer;
    std::optional<std::string> error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        error = CheckRun(user, cmd);
        if (!error) answer.action = Result(MapData(board, quest, static_cast<int32_t>(*zone), *first, *last));
    });
    if (!known) return Refuse("unknown auth key");
    return error ? Refuse(*error) : answer;
}

// Pays for one continue and counts it in the run. The steps go from checking to charging to
// counting, so a refused continue leaves balances and count alone.
StandinAnswer Continue(StandinCommand& cmd, const Board& board) {
    const auto questId = IntAt(cmd.action, "quest_id");
    const auto count = IntAt(cmd.action, "continue_count");
    const std::string token = TextAt(cmd.action, "quest_token");
    if (!questId || board.quests.count(*questId) == 0) return Refuse("no such quest");
    if (!IsToken(token)) return Refuse("quest_token is not a token");
    const QuestShape& quest = board.quests.at(*questId);
    StandinAnswer answer;
    std::optional<std::string> error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        // Checked before the count, because a repeated command carries a number the run has
        // already reached and would otherwise be refused.
        if (std::optional<AppValue> before = Answered(user, token)) {
            answer.action = *before;
            return;
        }
        error = CheckRun(user, cmd);
        if (error) return;
        AppMap& run = *Run(user);
        const int64_t done = Int(run.find("continue_count")).value_or(0);
        // The order matters: Charge takes the currency as it tests for it, so it comes last, when
        // nothing else can refuse. With a limit of 2, continues 1 and 2 pass and the third finds
        // `done` at 2. The command must name `done` + 1, so a missing or skipped number is
        // refused.
        if (quest.continueCoin == 0) error = "the quest allows no continue";
        else if (quest.continueCount != 0 && done >= quest.continueCount) error = "no continue is left";
        else if (count != done + 1) error = "continue_count does not follow the run";
        else if (!Charge(user, quest.continueCoin)) error = "not enough paid currency";
        if (error) return;
        run.set("continue_count", AppValue(done + 1));
        answer.action = Result(AppValue::NewMap());
        Remember(run, token, answer.action);
    });
    if (!known) return Refuse("unknown auth key");
    return error ? Refuse(*error) : answer;
}

// Gives up the run without paying anything. The reason and the route are only checked for form and
// are not stored.
StandinAnswer Retire(StandinCommand& cmd) {
    const auto reason = IntAt(cmd.action, "reason_id");
    if (!reason || *reason < 1 || *reason > 9) return Refuse("reason_id is no retire reason");
    const AppMap* action = cmd.action.map();
    const AppValue* route = action ? action->find("route") : nullptr;
    if (route == nullptr || route->map() == nullptr) return Refuse("route is missing");
    std::optional<std::string> error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        error = CheckRun(user, cmd);
        // The remembered answers go with the run, so a retire sent again is refused because no
        // quest is being played.
        if (!error) user.tables.map()->erase(kRunKey);
    });
    if (!known) return Refuse("unknown auth key");
    return error ? Refuse(*error) : StandinAnswer{};
}

}  // namespace

void Install(StandinServer& server, const std::string& fixturesDir) {
    // The handlers outlive this function, so each holds a share of the board. The tables are read
    // only here; later changes to them don't reach a board already built.
    auto board = std::make_shared<Board>(LoadBoard(server, fixturesDir));
    auto start = [board](StandinCommand& cmd) { return Start(cmd, *board); };
    auto map = [board](StandinCommand& cmd) { return Map(cmd, *board); };
    auto next = [board](StandinCommand& cmd) { return Continue(cmd, *board); };
    server.SetCommandHandler("quest/start", start);
    server.SetCommandHandler("tutorial/quest/start", start);
    server.SetCommandHandler("quest/map", map);
    server.SetCommandHandler("quest/continue", next);
    server.SetCommandHandler("quest/retire", [](StandinCommand& cmd) { return Retire(cmd); });
    // The event commands use the same handlers as the plain ones, under prefixes from "event/000/"
    // to "event/999/". Retire is registered only without a prefix.
    for (int type = 0; type <= 999; ++type) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "event/%03d/", type);
        const std::string p(prefix);
        server.SetCommandHandler(p + "quest/start", start);
        server.SetCommandHandler(p + "quest/map", map);
        server.SetCommandHandler(p + "quest/continue", next);
    }
}

}  // namespace StandinQuestRunCommands
