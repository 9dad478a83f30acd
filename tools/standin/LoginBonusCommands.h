#pragma once
// The login bonus on the stand-in: "loginbonus/check". Each login of a
// player (a new session key) moves every bonus of "m_login_bonus" on by one
// day, puts that day's reward group ("m_login_bonus_item", "m_item_group")
// into the player's present box and reports the day; a second check in the
// same session reports nothing. A bonus that does not repeat stops after its
// last day.

class StandinServer;

namespace StandinLoginBonusCommands {
void Install(StandinServer& server);
}  // namespace StandinLoginBonusCommands
