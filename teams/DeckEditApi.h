#pragma once
// The team editor's four server commands. Each builds its request and
// queues it on the Normal line; the editor decides when to send and what the
// screen does with the answer (by then the request layer has merged the new
// team table into the player's data).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/access/ServerAccess.h"
#include "teams/DeckEditInfo.h"

namespace DeckEditApi {

using ServerCallback = ServerAccess::ServerCallback;

// Errors of the reset, rename and lending commands go to the panel (its
// standard error handling); the save uses the request layer's defaults.
struct PanelErrors {
    Access::Callback giveup;
    ServerCallback statusError;
};

// The "deck" argument: one entry per team whose edit state differs from
// the stored team, in the editor's order.
AppValue EditedDecks(const std::vector<std::shared_ptr<DeckEditInfo>>& edits);

// Saves the edited teams: "deck/edit" asking for "user_deck" and
// "user_param_leader", or, while the tutorial runs, its step command asking
// for "user_deck". Null when there was no queue to take it.
std::shared_ptr<ApiAccess> Save(const std::vector<std::shared_ptr<DeckEditInfo>>& edits, ServerCallback onSuccess);
// "deck/edit/reset" with "deck_no".
std::shared_ptr<ApiAccess> Reset(int32_t deckNo, ServerCallback onSuccess, PanelErrors errors);
// "deck/edit/name" with "deck_no" and "name", asking for "user_deck".
std::shared_ptr<ApiAccess> Rename(int32_t deckNo, const std::string& name, ServerCallback onSuccess,
                                  PanelErrors errors);
// "deck/edit/friend" with the team number and the chara of the chosen slot.
std::shared_ptr<ApiAccess> LendChara(int32_t deckNo, int32_t charaId, ServerCallback onSuccess, PanelErrors errors);

}  // namespace DeckEditApi
