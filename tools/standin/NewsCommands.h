#pragma once
// The news on the stand-in: "info/list" answers the entries of the fixture
// file world/news.json ("info_data", read afresh on every call so that an
// edited fixture shows at the next opening). The client filters the entries
// by their period on the server clock; the stand-in sends them all.

#include <string>

class StandinServer;

namespace StandinNewsCommands {
void Install(StandinServer& server, const std::string& fixturesDir);
}  // namespace StandinNewsCommands
