#include "tools/standin/TutorialCommands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/standin/DeckCommands.h"
#include "tools/standin/GachaCommands.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinTutorialCommands {

namespace {

struct Steps {
    std::vector<int64_t> ids;  // ascending
    int64_t gachaTop = -1;     // the step the tutorial draws at; -1: none
};

// Read at each call: the tables may be replaced while the server runs.
Steps ReadSteps(const SampleWorld& world) {
    Steps steps;
    for (const AppValue& row : StandinRows::MasterList(world, "m_tutorial_step")) {
        const int64_t id = StandinRows::NumberField(row, "tutorial_step_id").value_or(0);
        steps.ids.push_back(id);
        if (StandinRows::TextOf(row, "tutorial_step_key") == "TUTORIAL_STEP_GACHA_TOP") steps.gachaTop = id;
    }
    std::sort(steps.ids.begin(), steps.ids.end());
    return steps;
}

bool Has(const AppValue& action, const char* key) { return action.map() && action.map()->find(key) != nullptr; }

}  // namespace

void Install(StandinServer& server, const std::string& fixturesDir) {
    StandinServer* srv = &server;
    server.SetCommandHandler("tutorial/step/update", [srv, fixturesDir](StandinCommand& cmd) {
        const Steps steps = ReadSteps(*cmd.world);
        int64_t current = 0;
        cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            current = StandinRows::NumberField(user.param, "tutorial_step").value_or(0);
        });
        // What the step carries comes first: a refusal leaves the player on
        // the step they are at.
        StandinAnswer answer;
        if (Has(cmd.action, "deck")) answer = StandinDeckCommands::SaveDecks(cmd);
        else if (current == steps.gachaTop && Has(cmd.action, "chara_id"))
            answer = StandinGachaCommands::TutorialDraw(cmd, fixturesDir, srv->ServerDateTime());
        if (answer.status != 200) return answer;
        cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap& param = *user.param.map();
            int64_t next = StandinRows::NumberField(cmd.action, "tutorial_step_id").value_or(-1);
            if (next < 0) {
                auto it = std::upper_bound(steps.ids.begin(), steps.ids.end(), current);
                next = it == steps.ids.end() ? current : *it;
            }
            param.set("tutorial_step", AppValue(static_cast<int32_t>(next)));
            for (const char* key : {"nickname", "chara_id"})
                if (const AppValue* v = cmd.action.map() ? cmd.action.map()->find(key) : nullptr) param.set(key, *v);
        });
        return answer;
    });
}

}  // namespace StandinTutorialCommands
