#pragma once
// The rules of the profile and the home team that decide what is sent and
// shown: the profile change's parameters, the birthday check, the copy
// message, and the home team's save rule and "deck" map.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/tree/AppValue.h"
#include "model/user/UserDeckData.h"

namespace ProfileRules {

constexpr size_t NAME_LIMIT_COUNT = 10;
constexpr size_t COMMENT_LIMIT_COUNT = 72;

// {"param": [{"key": key, "value": value}]}.
AppValue ChangeParams(const std::string& key, const std::string& value);
// Both texts whole numbers forming a valid date in the leap year 2020.
bool CheckBirthDayString(const std::string& month, const std::string& day);
// The copy dialog's message; markup in the player's text shows as typed.
std::string CopyMessage(const std::string& gameId);
// Rich-text markup characters of player text made inert.
std::string EscapeMarkup(const std::string& text);

using Slots = std::map<int32_t, std::shared_ptr<UserFavoriteDeckData::SlotInfo>>;
// A copy of the team to edit.
Slots CopySlots(const UserFavoriteDeckData::SlotMap& slots);
// Every slot holds both a card and a background, or neither.
bool CanSave(const Slots& slots);
// {"deck": {...}} in slot order, only the ids above 0.
AppValue DeckParams(const Slots& slots);

}  // namespace ProfileRules
