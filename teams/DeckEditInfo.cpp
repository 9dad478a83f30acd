/*
 * Copies a stored deck's slots into a working map, applies chara and card changes to the copies,
 * and compares or exports them by id. Each change looks up its record in the shared UserDataPack
 * and then recalculates the slot, so ids, bound records and stats move together. The stored deck
 * is only read here.
 */
#include "teams/DeckEditInfo.h"

#include <string>

#include "model/user/UserDataPack.h"

namespace {

// A missing key gives a null pointer, so an id without a record leaves the slot unbound while the
// id itself stays set.
template <class Map>
auto FindIn(const Map& map, int32_t id) -> typename Map::mapped_type {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void DeckEditInfo::EditSlotInfo::SetChara(int32_t charaId) {
    setChara(nullptr);
    setMainCardId(0);
    setSubCardId(0);
    setMain(nullptr);
    setSub(nullptr);
    setCharaId(charaId);
    // Looked up after both cards are cleared, so the recalculation below does not mix the new
    // chara with the old cards.
    setChara(FindIn(UserDataPack::instance().chara(), charaId));
    CalculateParameters();
}

void DeckEditInfo::EditSlotInfo::SetMainCard(int32_t mainCardId) {
    setMainCardId(mainCardId);
    setMain(FindIn(UserDataPack::instance().card(), mainCardId));
    CalculateParameters();
}

void DeckEditInfo::EditSlotInfo::SetSubCard(int32_t subCardId) {
    setSubCardId(subCardId);
    setSub(FindIn(UserDataPack::instance().card(), subCardId));
    CalculateParameters();
}

DeckEditInfo::DeckEditInfo(std::shared_ptr<UserDeckData> userDeckData) : userDeckData_(std::move(userDeckData)) {
    if (!userDeckData_) return;
    deckNo_ = userDeckData_->deck_no();
    for (const auto& [number, slot] : userDeckData_->slotInfoDic()) {
        // Keyed by the slot's own slotNo, and copied so that edits do not reach the stored slot.
        if (slot) editSlotInfoDic_[slot->slotNo()] = std::make_shared<EditSlotInfo>(*slot);
    }
}

bool DeckEditInfo::isEdit() const {
    if (!userDeckData_) return false;
    const auto& stored = userDeckData_->slotInfoDic();
    const int32_t count = static_cast<int32_t>(editSlotInfoDic_.size());
    for (int32_t n = 1; n <= count; ++n) {
        auto work = FindIn(editSlotInfoDic_, n);
        auto kept = FindIn(stored, n);
        // An absent slot reads as three zeros and so equals an empty one.
        const int32_t wc = work ? work->charaId() : 0, wm = work ? work->mainCardId() : 0,
                      ws = work ? work->subCardId() : 0;
        const int32_t kc = kept ? kept->charaId() : 0, km = kept ? kept->mainCardId() : 0,
                      ks = kept ? kept->subCardId() : 0;
        if (wc != kc || wm != km || ws != ks) return true;
    }
    return false;
}

AppValue DeckEditInfo::GetEditDeckData() const {
    AppValue entry = AppValue::NewMap();
    AppMap& m = *entry.map();
    // The stored number wins; deckNo_ counts only when there is no stored deck.
    m.set("deck_no", AppValue(userDeckData_ ? userDeckData_->deck_no() : deckNo_));
    for (const auto& [number, slot] : editSlotInfoDic_) {
        const std::string n = std::to_string(number);
        m.set("slot" + n + "_chara_id", AppValue(slot ? slot->charaId() : 0));
        m.set("slot" + n + "_main_card_id", AppValue(slot ? slot->mainCardId() : 0));
        m.set("slot" + n + "_sub_card_id", AppValue(slot ? slot->subCardId() : 0));
    }
    return entry;
}
