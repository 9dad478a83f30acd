#pragma once
// The present box on the stand-in: "present/list", "present/receive" and
// "present/receive/log". Each player starts with a box of three pages
// (currencies and consumable items, half of them with a deadline) and two
// history entries; receiving hands the items to the player (the consumables
// to "user_item", currencies to the player's parameters) and moves the
// presents to the history, newest first.

class StandinServer;

namespace StandinPresentCommands {
constexpr int kPerPage = 10;
constexpr int kStartCount = 24;
void Install(StandinServer& server);
}  // namespace StandinPresentCommands
