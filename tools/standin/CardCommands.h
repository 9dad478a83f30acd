#pragma once
// The card growth commands on the stand-in. "card/enhance" feeds a card
// enhancement items: it checks the card, the items and the coins, rolls a
// success pattern from the open m_card_enhance row, adds the experience
// (raised by the pattern's rate), levels the card along its m_card_exp
// curve up to its cap and spends the items and coins. "card/illust/change"
// stores the shown illustration when evolution has unlocked it. Both name the
// tables they change, whose rows the answer carries.

class StandinServer;

namespace StandinCardCommands {
void Install(StandinServer& server);
}
