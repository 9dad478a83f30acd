/*
 * Turns server rows into a team of five slots with summed stats, and into a favorite list pairing
 * cards with home backgrounds. Both SetData methods overlay a row on the slots already held, so a
 * column the row lacks keeps its earlier value. Team totals are a snapshot taken from the
 * character table in UserDataPack during SetData. They go stale when characters change, until
 * SetData runs again, while totalStatus asks the slots at each call.
 */
#include "model/user/UserDeckData.h"

#include <array>

#include "base/text/Format.h"
#include "data/tree/ScalarText.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRow.h"

namespace {

// A team slot key that is present overwrites the id: its integer, or 0 when
// the value is empty, null or not an integer.
int32_t SlotId(const UserRow& row, const std::string& key, int32_t current) {
    if (!row.ContainsKey(key)) return current;
    return row.IsInt(key) ? row.GetInt(key, 0) : 0;
}

// A team row's slot columns, "slot1_chara_id" to "slot5_sub_card_id",
// written once: formatting fifteen names for every team was half the cost
// of reading it.
struct SlotColumns {
    std::string chara, main, sub;
};
const std::array<SlotColumns, 5>& SlotColumnNames() {
    static const std::array<SlotColumns, 5> names = [] {
        std::array<SlotColumns, 5> n;
        for (int32_t i = 0; i < 5; ++i)
            n[i] = {Format("slot{0}_chara_id", i + 1), Format("slot{0}_main_card_id", i + 1),
                    Format("slot{0}_sub_card_id", i + 1)};
        return n;
    }();
    return names;
}

}  // namespace

void UserDeckData::SetData(const AppDataPtr& row) {
    // A null row leaves the ids, the name and the totals as they were.
    if (!row) return;
    appData_ = row;
    const UserRow r(*row);
    deck_no_ = r.GetInt("deck_no", deck_no_);
    r.KeepText("name", name_);
    for (int32_t n = 1; n <= 5; ++n) {
        auto it = slotInfoDic_.find(n);
        int32_t charaId = 0, mainId = 0, subId = 0;
        if (it != slotInfoDic_.end()) {
            charaId = it->second->charaId();
            mainId = it->second->mainCardId();
            subId = it->second->subCardId();
        }
        // Slots count from 1 and the column array from 0, so slot 3 reads names[2], which holds
        // "slot3_chara_id" and its two card columns.
        const SlotColumns& columns = SlotColumnNames()[n - 1];
        charaId = SlotId(r, columns.chara, charaId);
        mainId = SlotId(r, columns.main, mainId);
        subId = SlotId(r, columns.sub, subId);
        if (it != slotInfoDic_.end()) {
            // The existing slot object is refilled, not replaced, so a holder of its pointer sees
            // the new ids.
            it->second->SetAppData(deck_no_, n, charaId, mainId, subId);
        } else {
            slotInfoDic_[n] = std::make_shared<DeckSlotInfo>(deck_no_, n, charaId, mainId, subId);
        }
    }
    // The loop below only adds, so without this reset a second SetData on the same team would
    // count its stats twice.
    totalCardHp_ = totalCardAtk_ = totalCardDef_ = totalCardSpd_ = 0;
    totalCharaHp_ = totalCharaAtk_ = totalCharaDef_ = totalCharaSpd_ = 0;
    totalHp_ = totalAtk_ = totalDef_ = totalSpd_ = 0;
    const auto& charas = UserDataPack::instance().chara();
    for (const auto& [n, slot] : slotInfoDic_) {
        if (!slot->isSet()) continue;
        totalCardHp_ += slot->cardHp();
        totalCardAtk_ += slot->cardAtk();
        totalCardDef_ += slot->cardDef();
        totalCardSpd_ += slot->cardSpd();
        // A character absent from the table adds nothing to the character totals, but its slot
        // still counts in the card and overall totals.
        auto c = charas.find(slot->charaId());
        if (c != charas.end()) {
            totalCharaHp_ += c->second->up_hp();
            totalCharaAtk_ += c->second->up_atk();
            totalCharaDef_ += c->second->up_def();
            totalCharaSpd_ += c->second->up_spd();
        }
        totalHp_ += slot->slotHp();
        totalAtk_ += slot->slotAtk();
        totalDef_ += slot->slotDef();
        totalSpd_ += slot->slotSpd();
    }
}

int32_t UserDeckData::totalStatus() const {
    int32_t sum = 0;
    for (const auto& [n, slot] : slotInfoDic_) sum += slot->slotPower();
    return sum;
}

std::shared_ptr<MstCardData> UserFavoriteDeckData::SlotInfo::mstCardData() const {
    return MasterTables::instance().card()->at(cardId_);
}

void UserFavoriteDeckData::SetData(const AppDataPtr& row) {
    // A null row still passes through here and fills missing slots with zero ids, because
    // useSlotList reads each number with at(), which throws on a gap.
    for (int32_t n = 1; n <= FAVORITE_DECK_SLOT_LIMIT; ++n) {
        auto it = slotInfoDic_.find(n);
        const int32_t curCard = it != slotInfoDic_.end() ? it->second->cardId() : 0;
        const int32_t curBg = it != slotInfoDic_.end() ? it->second->homeBgId() : 0;
        const int32_t card = row ? row->GetInt(Format("slot{0}_card_id", n), curCard) : curCard;
        const int32_t bg = row ? row->GetInt(Format("slot{0}_home_bg_id", n), curBg) : curBg;
        if (it != slotInfoDic_.end()) {
            it->second->SetData(card, bg);
        } else {
            slotInfoDic_[n] = std::make_shared<SlotInfo>(card, bg);
        }
    }
}

std::vector<std::shared_ptr<UserFavoriteDeckData::SlotInfo>> UserFavoriteDeckData::useSlotList() {
    std::vector<std::shared_ptr<SlotInfo>> list;
    for (int32_t n = 1; n <= FAVORITE_DECK_SLOT_LIMIT; ++n) {
        const auto& slot = slotInfoDic_.at(n);
        if (slot->cardId() > 0) {
            // The default is written into the stored slot, not just the returned list. A later row
            // without the background column therefore keeps 2500, while one carrying 0 clears it
            // until the next call here.
            if (slot->homeBgId() == 0) slot->setHomeBgId(2500);
            list.push_back(slot);
        }
    }
    return list;
}
