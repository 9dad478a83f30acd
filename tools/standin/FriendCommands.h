#pragma once
// Friends on the stand-in: the "user/friend/" family over six sample
// players. Each player of the world keeps, beside its tables, whom it has
// befriended, asked and been asked by; two sample players have asked every
// new player already. "user/friend/request/send" refuses as the server does:
// 1120 when the player is already a friend or already asked, 1124 when the
// player's sent requests are at their limit, 1132 when the other player has
// asked first (answer that request instead) or the id is unknown.

class StandinServer;

namespace StandinFriendCommands {
// The refusal codes.
inline constexpr int kRequestAlready = 1120;
inline constexpr int kRequestMax = 1124;
inline constexpr int kStatusRequest = 1132;
// How many requests a player may have open.
inline constexpr int kSentLimit = 3;
void Install(StandinServer& server);
}  // namespace StandinFriendCommands
