#pragma once
// The furniture shop's commands on the stand-in: "room/shop/buy" (pieces
// made in the room or in storage for the offers' coin price, their new ids
// as "buy_room_item_ids"), "room/shop/sell" (stored pieces sold for their
// sale price) and "room/status/extend_capacity" (one more block of storage
// for the paid currency). Each applies the request's "room_change" first and
// refuses the whole request when anything in it is wrong.

class StandinServer;

namespace StandinRoomShopCommands {
void Install(StandinServer& server);
}
