/*
 * Answers the news list straight from a JSON fixture. Opening, parsing and finding the list can
 * each fail, and each failure gives a refusal that says which step it was.
 */
#include "tools/standin/NewsCommands.h"

#include <fstream>
#include <iterator>

#include "data/tree/AppJson.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinNewsCommands {

void Install(StandinServer& server, const std::string& fixturesDir) {
    // The handler keeps its own copy of the path, as it runs after Install has returned and cannot
    // rely on the caller's string.
    const std::string path = fixturesDir + "/world/news.json";
    server.SetCommandHandler("info/list", [path](StandinCommand&) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return StandinRows::Refuse("the news fixture " + path + " is missing");
        AppValue doc;
        try {
            doc = AppJson::Parse(std::string((std::istreambuf_iterator<char>(in)), {}));
        } catch (const std::exception& e) {
            return StandinRows::Refuse(std::string("the news fixture does not parse: ") + e.what());
        }
        const AppMap* m = doc.map();
        const AppValue* list = m ? m->find("info_data") : nullptr;
        // An empty list passes; only a missing or non-list entry is refused.
        if (list == nullptr || list->list() == nullptr)
            return StandinRows::Refuse("the news fixture has no \"info_data\" list");
        StandinAnswer answer;
        answer.action.map()->set("info_data", *list);
        return answer;
    });
}

}  // namespace StandinNewsCommands
