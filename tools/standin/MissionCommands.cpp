/*
 * Keeps each player's mission progress and turns achieved missions into presents. Progress (id,
 * count, status) is stored with the player, while the mission's type and reward group come from
 * the master lists. Both receive commands run through Receive and differ only in the predicate
 * that picks master rows. Status 1 is the one state that can be received, and it becomes 2 on the
 * way.
 */
#include "tools/standin/MissionCommands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "tools/standin/PresentCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinMissionCommands {

namespace {

// The player's progress lives beside the player's tables.
constexpr const char* kMissionKey = "standin_missions";
constexpr const char* kRewardMessage = "ミッション報酬です";

// The starting progress, in the order the list is sent: (id, count, status).
struct Start {
    // Receive acts on status 1 (achieved) and sets it to 2 (received); a mission at 0 is passed
    // over.
    int32_t id, count, status;
};
constexpr Start kStart[] = {{101, 1, 1}, {102, 1, 0}, {5, 1, 2},  {9, 2, 0},   {7, 3, 1},
                            {3, 0, 0},   {1, 4, 1},   {11, 3, 0}, {301, 0, 0}, {302, 1, 1}};

using StandinRows::IntAt;
using StandinRows::MasterList;
using StandinRows::NumberField;
using StandinRows::Refuse;

// Fills in the starting list on first use, whichever command comes first. It returns the stored
// list itself, so a status changed through it shows in the next "mission/list".
AppValue& Missions(StandinUser& user) {
    AppMap* tables = user.tables.map();
    AppValue* list = tables->find(kMissionKey);
    if (list == nullptr) {
        AppValue made = AppValue::NewList();
        for (const Start& s : kStart) {
            AppValue m = AppValue::NewMap();
            m.map()->set("mission_id", AppValue(s.id));
            m.map()->set("count", AppValue(s.count));
            m.map()->set("status", AppValue(s.status));
            made.list()->push_back(std::move(m));
        }
        tables->set(kMissionKey, std::move(made));
        // The list was moved into the tables, so the stored one has to be looked up again.
        list = tables->find(kMissionKey);
    }
    return *list;
}

// The result points into `rows`, which must outlive it. The first match wins, and no match gives
// null.
const AppMap* RowOf(const std::vector<AppValue>& rows, const char* key, int64_t id) {
    for (const AppValue& r : rows)
        if (const AppMap* m = r.map(); m && IntAt(*m, key) == id) return m;
    return nullptr;
}

// Marks the achieved missions that `pick` selects received and hands their
// rewards to the box; the reply lists the rewards.
template <class Pick>
StandinAnswer Receive(StandinCommand& cmd, Pick pick) {
    const std::vector<AppValue> missions = MasterList(*cmd.world, "m_mission");
    const std::vector<AppValue> groups = MasterList(*cmd.world, "m_item_group");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppValue rewards = AppValue::NewList();
        for (AppValue& m : *Missions(user).list()) {
            AppMap& progress = *m.map();
            // This keeps a reward from being paid twice: after a receive the status is 2, so the
            // same request again finds nothing and answers with an empty list.
            if (IntAt(progress, "status") != 1) continue;
            const AppMap* row = RowOf(missions, "mission_id", IntAt(progress, "mission_id"));
            // A mission without a master row stays at status 1, since neither its type nor its
            // reward group can be known.
            if (row == nullptr || !pick(*row)) continue;
            progress.set("status", AppValue(2));
            for (const AppValue& g : groups) {
                const AppMap* entry = g.map();
                if (entry == nullptr || IntAt(*entry, "item_group_id") != IntAt(*row, "reward_item_group_id")) continue;
                AppValue item = AppValue::NewMap();
                for (const char* k : {"item_type", "item_id", "item_qty"})
                    item.map()->set(k, AppValue(IntAt(*entry, k)));
                rewards.list()->push_back(std::move(item));
            }
        }
        // The presents must be added before the next line, which moves the rewards into the answer
        // and leaves nothing to read.
        StandinPresentCommands::AddPresents(user, *rewards.list(), kRewardMessage);
        answer.action.map()->set("reward_item_list", std::move(rewards));
    });
    if (!known) {
        answer.status = 400;
        answer.message = "unknown auth key";
    }
    return answer;
}

}  // namespace

void Install(StandinServer& server) {
    server.SetCommandHandler("mission/list", [](StandinCommand& cmd) {
        StandinAnswer answer;
        const bool known = cmd.world->WithUser(
            cmd.authKey, [&](StandinUser& user) { answer.action.map()->set("mission_list", Missions(user)); });
        return known ? answer : Refuse("unknown auth key");
    });
    server.SetCommandHandler("mission/receive", [](StandinCommand& cmd) {
        const std::optional<int64_t> id = NumberField(cmd.action, "mission_id");
        if (!id) return Refuse("mission_id is missing");
        // The predicate refers to the local id; that is enough because Receive calls it only
        // before it returns.
        return Receive(cmd, [&](const AppMap& row) { return IntAt(row, "mission_id") == *id; });
    });
    server.SetCommandHandler("mission/receive/all", [](StandinCommand& cmd) {
        const std::optional<int64_t> type = NumberField(cmd.action, "mission_type");
        if (!type) return Refuse("mission_type is missing");
        // Takes every achieved mission of the asked type in one go; those of other types keep
        // their status.
        return Receive(cmd, [&](const AppMap& row) { return IntAt(row, "mission_type") == *type; });
    });
}

}  // namespace StandinMissionCommands
