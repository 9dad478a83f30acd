#pragma once
// The developer commands on the stand-in: "debug/user/timetrip" moves the
// calling player's clock to "set_timestamp" ("yyyy-MM-dd HH:mm:ss"; every
// later answer to that player carries the moved time, running on from
// there), and a null "set_timestamp" returns the player to the real time.

class StandinServer;

namespace StandinDebugCommands {
void Install(StandinServer& server);
}
