#pragma once
// The chara commands on the stand-in.
//  - "chara/gift" gives trust items: it checks the chara and the items
//    (category 2, held), adds their trust (the favourite's value for the
//    charas named in special_ids) up to the top rank, spends the items and
//    answers the change under "chara_trust". A rank reached adds a
//    "chara_trust_rank_up" notice with what the ranks gave (their item
//    groups are granted). The first time any of the player's charas reaches
//    rank 2, the charas of m_chara the player does not own yet are released
//    with a "released_chara" notice (the real server releases charas on
//    story progress, which the stand-in does not play).
//  - "chara/changeroom" sets the chara's representative card (a card of
//    that chara the player holds).
//  - "growboard/list", "growboard/release/panel", "growboard/release/sheet"
//    keep a board per player and chara: the sheet in progress and each
//    position's state (1 closed, 2 open, 3 released). A sheet starts with its
//    start panel open; a release pays the panel's growth points, raises the
//    chara's stat and opens the closed neighbours on the board's 6 x 4 grid.
//    A sheet whose panels are all released is stored as complete; the next
//    opens when the sheet before it is complete, the trust rank is reached
//    and its spend group is paid (coins and items).

class StandinServer;

namespace StandinCharaCommands {
void Install(StandinServer& server);
}
