#pragma once
// The automatic builder's second stage: fills the edited team's slots from
// the ranked candidate list (DeckAutoLogic), main cards first, one chara per
// slot, then sub cards from what is left, best first. The lending slot and
// its two cards are never touched nor handed to another slot. Every change
// goes through the slot (its OnAutoSet... operations), so the slot views and
// the team editor follow each one.

#include <cstdint>
#include <memory>
#include <vector>

class DeckSlotInfo;
class UserCardData;

// One slot of the edited team as the builder sees it: its working slot,
// whether it holds the chara lent to friends, and the three changes.
class IDeckAutoSlot {
public:
    virtual ~IDeckAutoSlot() = default;
    virtual const DeckSlotInfo* autoSlotInfo() const = 0;
    virtual bool autoIsLending() const = 0;
    // Empties both cards; 0 takes the chara off.
    virtual void OnAutoSetChara(int32_t charaId) = 0;
    // Both do nothing on a slot without a chara.
    virtual void OnAutoSetMainCard(int32_t cardId) = 0;
    virtual void OnAutoSetSubCard(int32_t cardId) = 0;
};

namespace DeckAutoBuild {

using CardList = std::vector<std::shared_ptr<UserCardData>>;
using Slots = std::vector<IDeckAutoSlot*>;

// Keep-charas mode: each slot keeps its chara and takes that chara's best
// card; an empty slot (or a chara without cards left) takes the best card of
// a chara not yet used. `teamCharas` are the team's charas (the first
// charas counted as used). While the tutorial runs, `tutorialCardId` (else
// 0) is the first slot's main card when it is one of that slot's
// candidates. A slot no chara is left for is emptied and the walk goes on,
// and a slot that gets no sub card loses its old one, so no card or chara
// is ever in the team twice. False, with the team as it was, when there is
// no candidate at all.
bool AutoCharaSetDeck(const CardList& candidates, const std::vector<int32_t>& teamCharas, const Slots& slots,
                      int32_t tutorialCardId = 0);
// Free-charas mode: each slot takes the best card of a chara no earlier
// slot has taken, and that chara; the same rules when the charas run out.
bool AutoChangeCharaSetDeck(const CardList& candidates, const Slots& slots);

}  // namespace DeckAutoBuild
