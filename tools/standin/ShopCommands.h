#pragma once
// The paid shop's commands on the stand-in: the list of products on sale
// with the player's purchase counts and running passports, the check before
// a purchase, the finish that verifies the store's receipt and grants the
// currency, the birthday registration, and the shop's legal texts (served by
// "util/policy/get" from fixtures/world/policy.json).
//
// The finish accepts a receipt only when its signature is the store key's
// HMAC of its signed data and that data names the product and order sent; an
// order finished before answers 2410, a forged receipt 2411.

#include <string>

class StandinServer;

namespace StandinShopCommands {
void Install(StandinServer& server, std::string receiptKey);
}
