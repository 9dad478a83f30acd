#pragma once
// The card growth commands on the stand-in. "card/enhance" feeds a card
// enhancement items: it checks the card, the items and the coins, rolls a
// success pattern from the open m_card_enhance row, adds the experience
// (raised by the pattern's rate), levels the card along its m_card_exp
// curve up to its cap and spends the items and coins. The answer carries the
// tables the request asks for, as every command's does.

class StandinServer;

namespace StandinCardCommands {
void Install(StandinServer& server);
}
