/*
 * Fills the team's slots from a ranked card list in two passes: a walk over the slots settles
 * charas and main cards, then SubCards hands out what is left. Two Pools over the same list carry
 * the state: `main` loses cards and charas, `sub` loses only cards, so a chara that has its main
 * card can still supply sub cards. The sub pass has to wait for the whole walk, or an early slot's
 * sub card could be a later slot's main card.
 */
#include "teams/deck/DeckAutoBuild.h"

#include <unordered_set>

#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"

namespace DeckAutoBuild {

namespace {

// The candidate list with removals by card and by chara kept in hash sets,
// so taking from it never shifts the list.
class Pool {
public:
    // Keeps a reference, not a copy, so the list must outlive the pool and stay unchanged while
    // the pool is in use.
    explicit Pool(const CardList& cards) : cards_(cards) {}

    void RemoveCard(int32_t cardId) {
        // 0 means no card (MainOf, SubOf and SubCards can all yield it), so it is skipped.
        if (cardId > 0) removedCards_.insert(cardId);
    }
    void RemoveChara(int32_t charaId) { removedCharas_.insert(charaId); }
    bool Contains(const UserCardData& c) const {
        return !removedCards_.count(c.card_id()) && !removedCharas_.count(c.chara_id());
    }
    // The first card left that passes `want`, or null.
    template <class Want>
    const UserCardData* First(Want want) {
        for (size_t i = head_; i < cards_.size(); ++i) {
            const UserCardData* c = cards_[i].get();
            if (c == nullptr || !Contains(*c)) {
                // head_ moves only while the scan is still at it, so a card that is left but fails
                // `want` holds it back and stays reachable. With cards 1 to 4 and all but 3
                // removed, it stops on card 3. This works because a removal is never undone.
                if (i == head_) ++head_;
                continue;
            }
            if (want(*c)) return c;
        }
        return nullptr;
    }
    const UserCardData* First() {
        return First([](const UserCardData&) { return true; });
    }

private:
    const CardList& cards_;
    size_t head_ = 0;  // every card before it is gone
    std::unordered_set<int32_t> removedCards_;
    std::unordered_set<int32_t> removedCharas_;
};

IDeckAutoSlot* FirstLending(const Slots& slots) {
    for (IDeckAutoSlot* s : slots)
        if (s && s->autoIsLending()) return s;
    return nullptr;
}

int32_t CharaOf(const IDeckAutoSlot* s) { return s && s->autoSlotInfo() ? s->autoSlotInfo()->charaId() : 0; }
int32_t MainOf(const IDeckAutoSlot* s) { return s && s->autoSlotInfo() ? s->autoSlotInfo()->mainCardId() : 0; }
int32_t SubOf(const IDeckAutoSlot* s) { return s && s->autoSlotInfo() ? s->autoSlotInfo()->subCardId() : 0; }

// A slot that gets no sub card loses its old one: that card may just have
// become another slot's main card.
void SubCards(Pool& sub, const Slots& slots, const IDeckAutoSlot* lending) {
    for (IDeckAutoSlot* s : slots) {
        if (s == nullptr || s == lending) continue;
        const UserCardData* card = sub.First();
        const int32_t id = card ? card->card_id() : 0;
        sub.RemoveCard(id);
        // No call when the slot had no sub card and gets none.
        if (id != 0 || SubOf(s) != 0) s->OnAutoSetSubCard(id);
    }
}

// A slot no chara is left for is emptied rather than left holding a chara
// or card that an earlier slot has just taken.
void Empty(IDeckAutoSlot* s) {
    if (CharaOf(s) != 0) s->OnAutoSetChara(0);
}

}  // namespace

bool AutoCharaSetDeck(const CardList& candidates, const std::vector<int32_t>& teamCharas, const Slots& slots,
                      int32_t tutorialCardId) {
    if (candidates.empty()) return false;
    Pool main(candidates), sub(candidates);
    // Counting the team's charas as used from the start keeps an early slot from taking a chara
    // that a later slot still holds. With charas 0, 5 and 7, the first slot passes over the cards
    // of 5 and 7.
    std::unordered_set<int32_t> used(teamCharas.begin(), teamCharas.end());
    IDeckAutoSlot* lending = FirstLending(slots);
    if (lending) {
        for (int32_t id : {MainOf(lending), SubOf(lending)}) {
            main.RemoveCard(id);
            sub.RemoveCard(id);
        }
        // A slot holding the lent chara a second time gives way to another.
        main.RemoveChara(CharaOf(lending));
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        IDeckAutoSlot* s = slots[i];
        if (s == nullptr) continue;
        if (s == lending) {
            used.insert(CharaOf(s));
            continue;
        }
        const int32_t chara = CharaOf(s);
        auto ofChara = [chara](const UserCardData& c) { return c.chara_id() == chara; };
        // Also null when an earlier slot had this chara, since the walk removes each filled slot's
        // chara from `main`.
        const UserCardData* own = chara > 0 ? main.First(ofChara) : nullptr;
        if (own == nullptr) {
            const UserCardData* card = main.First([&](const UserCardData& c) { return !used.count(c.chara_id()); });
            if (card == nullptr) {
                Empty(s);
                continue;
            }
            const int32_t cardId = card->card_id(), charaId = card->chara_id();
            // The chara goes first: setting it empties both cards, and a main card does nothing on
            // a slot without a chara.
            s->OnAutoSetChara(charaId);
            s->OnAutoSetMainCard(cardId);
            main.RemoveCard(cardId);
            sub.RemoveCard(cardId);
            used.insert(charaId);
        } else {
            int32_t cardId = own->card_id();
            if (i == 0 && tutorialCardId > 0 &&
                main.First([&](const UserCardData& c) { return ofChara(c) && c.card_id() == tutorialCardId; }))
                cardId = tutorialCardId;
            s->OnAutoSetMainCard(cardId);
            main.RemoveCard(cardId);
            sub.RemoveCard(cardId);
            used.insert(chara);
        }
        main.RemoveChara(CharaOf(s));
    }
    SubCards(sub, slots, lending);
    return true;
}

bool AutoChangeCharaSetDeck(const CardList& candidates, const Slots& slots) {
    if (candidates.empty()) return false;
    Pool main(candidates), sub(candidates);
    std::unordered_set<int32_t> used;
    IDeckAutoSlot* lending = FirstLending(slots);
    if (lending) {
        // All the lent chara's cards leave the main pool, but only the lending slot's own two
        // leave the sub pool, so another card of that chara can still become a sub card.
        main.RemoveChara(CharaOf(lending));
        main.RemoveCard(SubOf(lending));
        sub.RemoveCard(MainOf(lending));
        sub.RemoveCard(SubOf(lending));
    }
    for (IDeckAutoSlot* s : slots) {
        if (s == nullptr) continue;
        if (s == lending) {
            used.insert(CharaOf(s));
            continue;
        }
        // The slot's present chara plays no part. With candidates 10 and 11 of chara 1 and 12 of
        // chara 2, two slots get main cards 10 and 12, and 11 becomes the first slot's sub card.
        const UserCardData* card = main.First([&](const UserCardData& c) { return !used.count(c.chara_id()); });
        if (card == nullptr) {
            Empty(s);
            continue;
        }
        const int32_t cardId = card->card_id(), charaId = card->chara_id();
        s->OnAutoSetChara(charaId);
        s->OnAutoSetMainCard(cardId);
        main.RemoveCard(cardId);
        sub.RemoveCard(cardId);
        used.insert(charaId);
        main.RemoveChara(charaId);
    }
    SubCards(sub, slots, lending);
    return true;
}

}  // namespace DeckAutoBuild
