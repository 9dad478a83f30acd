#include "tools/standin/TutorialCommands.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/tree/AppJson.h"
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

Steps ReadSteps(const std::string& fixturesDir) {
    Steps steps;
    std::ifstream in(fixturesDir + "/master/m_tutorial_step.json", std::ios::binary);
    if (!in) return steps;
    std::stringstream text;
    text << in.rdbuf();
    const AppValue table = AppJson::Parse(text.str());
    const AppMap* root = table.map();
    const AppValue* list = root ? root->find("list") : nullptr;
    if (list == nullptr || !list->list()) return steps;
    for (const AppValue& row : *list->list()) {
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
    const Steps steps = ReadSteps(fixturesDir);
    StandinServer* srv = &server;
    server.SetCommandHandler("tutorial/step/update", [srv, steps, fixturesDir](StandinCommand& cmd) {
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
