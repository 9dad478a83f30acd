#pragma once
// The exchange shop on the stand-in: "exchange/list" and "exchange/exec".
// The shops and lines are the master's ("m_exchange_shop", "m_exchange");
// each player's exchange counts are kept beside the player's tables. A
// START_DASH shop closes for every player a day before the server's clock,
// the others carry a close date 30 days ahead. An exchange takes the cost
// (the shop's key item in a SERIAL_CODE shop, else the line's own) and hands
// over the reward group; in a SERIAL_CODE shop it engraves a new serial code
// on the player's card instead.

class StandinServer;

namespace StandinExchangeCommands {
void Install(StandinServer& server);
}  // namespace StandinExchangeCommands
