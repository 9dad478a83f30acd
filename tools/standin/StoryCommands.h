#pragma once
// The story start commands on the stand-in: "story/main/start",
// "story/chara/start" and "story/event/start" check the episode key the
// client sends (a positive integer) and the player; the answer carries the
// tables the request asks for, as every command's does.

class StandinServer;

namespace StandinStoryCommands {
void Install(StandinServer& server);
}
