#pragma once
// The present box on the stand-in: "present/list", "present/receive" and
// "present/receive/log". Each player starts with a box of three pages
// (currencies and consumable items, half of them with a deadline) and two
// history entries; receiving hands the items to the player (the consumables
// to "user_item", currencies to the player's parameters) and moves the
// presents to the history, newest first.

#include <cstdint>
#include <string>

#include "data/tree/AppValue.h"

class StandinServer;
struct StandinUser;

namespace StandinPresentCommands {
constexpr int kPerPage = 10;
constexpr int kStartCount = 24;
void Install(StandinServer& server);
// Puts items (maps with "item_type", "item_id", "item_qty") into the
// player's box as new presents without a deadline, under the next free ids.
void AddPresents(StandinUser& user, const AppList& items, const std::string& message);
// Hands `qty` of an item to the player: currencies to the parameters,
// consumables to "user_item" (a negative quantity takes them away). Other
// kinds are not tracked.
void Grant(StandinUser& user, int64_t type, int64_t id, int64_t qty);
}  // namespace StandinPresentCommands
