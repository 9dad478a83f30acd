#pragma once
// The home screen's and the profile's commands on the stand-in: "user/home"
// (the friend-point notice of the player's first home visit and the badge
// counts of fixtures/world/home.json), "user/param/change_profile" (name or
// comment) and "profile/favorite" (the home team). Each answer carries the
// user tables the request asks for, as every command's does.

class StandinServer;

namespace StandinHomeCommands {
void Install(StandinServer& server);
}
