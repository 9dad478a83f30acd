/*
 * Answers the commands that report on a running quest, working on the run that QuestRunCommands
 * keeps under RUN_KEY in the player's tables. Battle and Result check the command's fields and
 * read the master rows first, then enter WithUser, where CheckRun must accept the run before
 * anything is changed. Battle leaves the run in place and notes its answers there by token, while
 * Result pays out and erases it, so no battle can follow a result without a new start. Refusals
 * found inside the lambda are left in a text and returned once WithUser is done.
 */
#include "tools/standin/QuestBattleCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "tools/standin/QuestRunCommands.h"
#include "tools/standin/QuestStartCommands.h"
#include "tools/standin/EventCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinQuestBattleCommands {

namespace {

using StandinRows::NumberField;
using StandinRows::Refuse;
using StandinRows::Rows;

// Trust a member gains for one won battle and for a cleared quest.
constexpr int64_t kBattleTrust = 60;
constexpr int64_t kQuestTrust = 120;

// Writing the value out as JSON and parsing it again builds a separate tree, so the answer kept in
// the run and the one sent out share no nodes.
AppValue Copy(const AppValue& v) { return AppJson::Parse(AppJson::Serialize(v)); }

// Answers null when no run is stored. The pointer leads into the player's tables, so it is only
// good inside WithUser and until the run is erased or replaced.
AppMap* Run(StandinUser& user) {
    AppValue* run = user.tables.map()->find(StandinQuestRunCommands::RUN_KEY);
    return run ? run->map() : nullptr;
}

// A token is exactly 64 lowercase hexadecimal digits; capitals are refused.
bool IsToken(const std::string& token) {
    return token.size() == 64 && std::all_of(token.begin(), token.end(),
                                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Scans the whole table for the first row whose `key` equals `id`. A quest id that has no row
// gives nullopt, which the callers treat as a quest that pays nothing, not as an error.
std::optional<AppValue> MasterRow(SampleWorld& world, const std::string& table, const char* key, int64_t id) {
    for (AppValue& row : StandinRows::MasterList(world, table))
        if (NumberField(row, key) == id) return row;
    return std::nullopt;
}

// The highest trust rank of the character whose threshold `exp` reaches.
int64_t RankFor(const std::vector<AppValue>& ranks, int64_t charaId, int64_t exp, int64_t current) {
    // Starting from the current rank means a rank never drops, whatever the table says. With
    // thresholds 0, 100 and 300 for ranks 1 to 3, a character of rank 2 with 310 points gets rank
    // 3. A row without a threshold counts as INT64_MAX and so stays out of reach.
    int64_t rank = current;
    for (const AppValue& row : ranks)
        if (NumberField(row, "chara_id") == charaId && NumberField(row, "trust_exp").value_or(INT64_MAX) <= exp)
            rank = std::max(rank, NumberField(row, "trust_rank").value_or(rank));
    return rank;
}

// Raises the trust of every member of the run's deck; answers the
// "chara_trust" map of the changes. `ranks` are m_chara_trust_rank's rows
// (read before the player is locked: the world's tables share its lock).
AppValue GrantTrust(StandinUser& user, const std::vector<AppValue>& ranks, int64_t gain) {
    // The deck is found through the run's "deck_no", so this has to be called while the run still
    // exists; without the number, deck 1 is taken. Slots holding 0 or nothing are passed over.
    AppValue trust = AppValue::NewMap();
    AppMap* run = Run(user);
    const int64_t deckNo = StandinRows::Number(run ? run->find("deck_no") : nullptr).value_or(1);
    std::vector<int64_t> members;
    for (const AppValue& deck : *Rows(user, "user_deck"))
        if (NumberField(deck, "deck_no") == deckNo)
            for (int slot = 1; slot <= 5; ++slot)
                if (int64_t id = NumberField(deck, "slot" + std::to_string(slot) + "_chara_id").value_or(0); id > 0)
                    members.push_back(id);
    // Going through the characters and not the slots raises each row once, even if its id stood in
    // two slots. A deck member the player has no row for gets no trust and no entry in the answer.
    for (AppValue& chara : *Rows(user, "user_chara")) {
        const int64_t id = NumberField(chara, "chara_id").value_or(0);
        if (std::find(members.begin(), members.end(), id) == members.end()) continue;
        const int64_t beforeExp = NumberField(chara, "trust_exp").value_or(0);
        const int64_t beforeRank = NumberField(chara, "trust_rank").value_or(1);
        const int64_t afterExp = beforeExp + gain;
        // The rank is worked out from the new total, so one gain can pass several thresholds;
        // "rankup_flg" is still just 1. For example, 80 points plus 60 give 140, which reaches a
        // threshold of 100.
        const int64_t afterRank = RankFor(ranks, id, afterExp, beforeRank);
        chara.map()->set("trust_exp", AppValue(afterExp));
        chara.map()->set("trust_rank", AppValue(afterRank));
        AppValue change = AppValue::NewMap();
        change.map()->set("before_trust_exp", AppValue(beforeExp));
        change.map()->set("before_trust_rank", AppValue(beforeRank));
        change.map()->set("after_trust_exp", AppValue(afterExp));
        change.map()->set("after_trust_rank", AppValue(afterRank));
        change.map()->set("rankup_flg", AppValue(afterRank > beforeRank ? 1 : 0));
        trust.map()->set(std::to_string(id), std::move(change));
    }
    return trust;
}

// Gives the reason for a refusal, or nullopt when the command fits the run. The null test comes
// first because two empty numbers would compare as equal, and a run without a quest id would then
// match a command without one.
std::optional<std::string> CheckRun(StandinUser& user, const StandinCommand& cmd) {
    AppMap* run = Run(user);
    if (run == nullptr) return "no quest is being played";
    const AppValue* quest = run->find("quest_id");
    if (quest == nullptr || StandinRows::Number(quest) != NumberField(cmd.action, "quest_id"))
        return "another quest is being played";
    return std::nullopt;
}

// Wraps the result the way the answers here carry it, as the single "result" entry of the action
// map.
AppValue WithResult(AppValue result) {
    AppValue action = AppValue::NewMap();
    action.map()->set("result", std::move(result));
    return action;
}

// Handles one won battle. In the tutorial the token may be absent, and then the answer is neither
// looked up nor remembered, so each such report grants trust again.
StandinAnswer Battle(StandinCommand& cmd, bool isTutorial) {
    for (const char* key : {"quest_id", "zone_index", "wave", "mass"})
        if (!NumberField(cmd.action, key)) return Refuse(std::string(key) + " is missing");
    const std::string token = StandinRows::TextOf(cmd.action, "quest_token");
    if (!isTutorial && !IsToken(token)) return Refuse("quest_token is not a token");
    // Both master reads stay outside the lambda below, since WithUser holds the lock they need.
    const std::vector<AppValue> ranks = StandinRows::MasterList(*cmd.world, "m_chara_trust_rank");
    const auto quest = MasterRow(*cmd.world, "m_quest", "quest_id", *NumberField(cmd.action, "quest_id"));
    StandinAnswer answer;
    std::optional<std::string> error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        error = CheckRun(user, cmd);
        if (error) return;
        AppMap& run = *Run(user);
        // The lookup comes before any grant: a token already in "answered" gets its stored answer
        // back and the function leaves without touching trust or treasure.
        if (!token.empty()) {
            const AppValue* answered = run.find("answered");
            const AppValue* before = answered && answered->map() ? answered->map()->find(token) : nullptr;
            if (before != nullptr) {
                answer.action = Copy(*before);
                return;
            }
        }
        AppValue result = AppValue::NewMap();
        result.map()->set("chara_trust", GrantTrust(user, ranks, kBattleTrust));
        int64_t treasure = 0;
        // The mark in the run limits the treasure to one battle. With a treasure_id of 7 the first
        // battle answers 7 and later ones 0, while a repeat of the first token still answers 7
        // from the stored copy.
        if (run.find("treasure_given") == nullptr) {
            treasure = quest ? NumberField(*quest, "treasure_id").value_or(0) : 0;
            if (treasure > 0) run.set("treasure_given", AppValue(treasure));
        }
        result.map()->set("treasure", AppValue(treasure));
        answer.action = WithResult(std::move(result));
        answer.updatedTables = {"user_chara"};
        // Stored last, when the answer is complete, because a repeat is served from exactly this
        // copy. The map is shared with the start and continue answers of the same run.
        if (!token.empty()) {
            if (run.find("answered") == nullptr) run.set("answered", AppValue::NewMap());
            run.find("answered")->map()->set(token, Copy(answer.action));
        }
    });
    if (!known) return Refuse("unknown auth key");
    return error ? Refuse(*error) : answer;
}

// Closes the run and pays for it. No token is involved: once the run is erased, a second report is
// refused by CheckRun, and that is what keeps the pay from being given twice.
StandinAnswer Result(StandinCommand& cmd) {
    const auto questId = NumberField(cmd.action, "quest_id");
    if (!questId) return Refuse("quest_id is missing");
    const AppMap* action = cmd.action.map();
    const AppValue* route = action ? action->find("route") : nullptr;
    // The route only has to be a map; its contents are not read.
    if (route == nullptr || route->map() == nullptr) return Refuse("route is missing");
    const auto alive = NumberField(cmd.action, "alive");
    if (!alive || (*alive != 0 && *alive != 1)) return Refuse("alive is neither 0 nor 1");
    const std::vector<AppValue> ranks = StandinRows::MasterList(*cmd.world, "m_chara_trust_rank");
    const std::vector<AppValue> userRanks = StandinRows::MasterList(*cmd.world, "m_user_rank");
    const auto quest = MasterRow(*cmd.world, "m_quest", "quest_id", *questId);
    StandinAnswer answer;
    std::optional<std::string> error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        error = CheckRun(user, cmd);
        if (error) return;
        AppValue result = AppValue::NewMap();
        result.map()->set("chara_trust", GrantTrust(user, ranks, kQuestTrust));
        result.map()->set("get_game_coin", AppValue(quest ? NumberField(*quest, "clear_game_coin").value_or(0) : 0));
        result.map()->set("get_exp", AppValue(quest ? NumberField(*quest, "clear_exp").value_or(0) : 0));
        // Without a master row there is nothing to pay from, so coins and experience are answered
        // as 0 and the before and after values are left out.
        if (quest) {
            const StandinQuestStartCommands::ClearPay pay =
                StandinQuestStartCommands::PayClear(userRanks, user.param, *quest);
            result.map()->set("before_user_exp", AppValue(pay.beforeExp));
            result.map()->set("after_user_exp", AppValue(pay.afterExp));
            result.map()->set("get_friend_pt", AppValue(int64_t{0}));
        }
        result.map()->set("treasure", AppValue(0));
        AppList* quests = Rows(user, "user_quest");
        AppValue* row = nullptr;
        for (AppValue& q : *quests)
            if (NumberField(q, "quest_id") == *questId) row = &q;
        // A quest reported for the first time gets a row with its flags at 0, so the objective
        // tests below see it as not yet achieved.
        if (row == nullptr) {
            AppValue fresh = AppValue::NewMap();
            fresh.map()->set("quest_id", AppValue(*questId));
            for (const char* flag : {"mission_clear", "mission_reward", "mission_alive", "is_danger_clear"})
                fresh.map()->set(flag, AppValue(0));
            quests->push_back(std::move(fresh));
            // Taken only after push_back, which may move the list's elements and leave earlier
            // pointers dangling.
            row = &quests->back();
        }
        // The objectives this run achieves for the first time, in the order
        // the result screen lists them (no treasure count reaches here, so
        // the reward objective is never among them).
        AppValue mission = AppValue::NewList();
        // These tests must run before the flags are set below, or nothing would ever count as new.
        // With "mission_clear" at 1, "mission_alive" at 0 and `alive` at 1, the list holds just
        // "alive".
        if (NumberField(*row, "mission_clear").value_or(0) != 1) mission.list()->push_back(AppValue("clear"));
        if (*alive == 1 && NumberField(*row, "mission_alive").value_or(0) != 1)
            mission.list()->push_back(AppValue("alive"));
        result.map()->set("mission", std::move(mission));
        row->map()->set("mission_clear", AppValue(1));
        // The flag is only ever raised here, so a later clear with `alive` at 0 does not take the
        // objective away.
        if (*alive == 1) row->map()->set("mission_alive", AppValue(1));
        // Comes after GrantTrust, which still needs the run's deck number. The answers remembered
        // by token go with it.
        user.tables.map()->erase(StandinQuestRunCommands::RUN_KEY);
        answer.action = WithResult(std::move(result));
        answer.updatedTables = {"user_chara", "user_quest"};
    });
    if (!known) return Refuse("unknown auth key");
    if (error) return Refuse(*error);
    // An event quest's result carries the event's part (points, coins).
    AppValue event = StandinEventCommands::QuestResultEventBlock(*cmd.world, cmd.authKey, *questId);
    // The action is reached again here because the event part is asked for only after WithUser has
    // let go of the player. An empty event map adds no "event" entry.
    AppValue* result = answer.action.map()->find("result");
    if (result != nullptr && result->map() != nullptr && event.map() != nullptr && event.map()->size() > 0)
        result->map()->set("event", std::move(event));
    return answer;
}

// A missing run and a run of another quest both give 0 here instead of a refusal; the text from
// CheckRun is dropped.
StandinAnswer Check(StandinCommand& cmd) {
    const auto questId = NumberField(cmd.action, "quest_id");
    if (!questId) return Refuse("quest_id is missing");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        answer.action.map()->set("restart", AppValue(CheckRun(user, cmd) ? 0 : 1));
    });
    return known ? answer : Refuse("unknown auth key");
}

}  // namespace

void Install(StandinServer& server) {
    auto battle = [](StandinCommand& cmd) { return Battle(cmd, false); };
    auto result = [](StandinCommand& cmd) { return Result(cmd); };
    server.SetCommandHandler("quest/battle", battle);
    server.SetCommandHandler("tutorial/quest/battle", [](StandinCommand& cmd) { return Battle(cmd, true); });
    server.SetCommandHandler("quest/result", result);
    server.SetCommandHandler("quest/start/check", [](StandinCommand& cmd) { return Check(cmd); });
    // Registers both handlers under a three-digit prefix, so type 7 becomes "event/007/". That is
    // ten characters and the terminator, within the sixteen of the buffer.
    for (int type = 0; type <= 999; ++type) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "event/%03d/", type);
        server.SetCommandHandler(std::string(prefix) + "quest/battle", battle);
        server.SetCommandHandler(std::string(prefix) + "quest/result", result);
    }
}

}  // namespace StandinQuestBattleCommands
