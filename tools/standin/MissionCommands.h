#pragma once
// Missions on the stand-in: "mission/list", "mission/receive" and
// "mission/receive/all". Each player starts with missions of every kind and
// status (the kinds, goals and rewards are the master's "m_mission"); a
// receive marks achieved missions received and puts their reward groups
// ("m_item_group") into the player's present box.

class StandinServer;

namespace StandinMissionCommands {
void Install(StandinServer& server);
}  // namespace StandinMissionCommands
