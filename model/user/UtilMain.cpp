/*
 * Works out power and experience figures from the master curves and the player's own cards and
 * charas. Curve rows hold cumulative totals, so the cost of one level or the amount still needed
 * is a difference of two totals. The helpers return null for a missing row or holding, and the
 * public functions turn that into 0; a 0 can therefore mean either nothing needed or unknown.
 */
#include "model/user/UtilMain.h"

#include <cmath>

#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"

namespace UtilMain {

int32_t GetBasePower(int32_t hp, int32_t atk, int32_t def, int32_t spd) {
    // For hp 1005, atk 100, def 50 and spd 10 the sum is 1005 + 1200 + 600 + 500 = 3305, and 330.5
    // is floored to 330.
    const float sum = static_cast<float>(hp) + 12.0f * static_cast<float>(atk) + 12.0f * static_cast<float>(def) +
                      50.0f * static_cast<float>(spd);
    return static_cast<int32_t>(std::floor(sum / 10.0f));
}

namespace {

// The card's row for `lv` on its curve, or null.
const MstCardExpData* CardExpRow(int32_t cardId, int32_t lv) {
    MasterTables& mst = MasterTables::instance();
    auto cards = mst.card();
    const auto* card = cards->Find(cardId);
    if (card == nullptr || !*card) return nullptr;
    auto curves = mst.cardExp();
    const auto* curve = curves->Find((*card)->exp_id);
    if (curve == nullptr) return nullptr;
    const auto* row = curve->Find(lv);
    // A key may be present with a null row, hence both tests. The pointer is borrowed from the
    // table; callers read it at once and do not keep it.
    return row && *row ? row->get() : nullptr;
}

const MstCharaTrustRankData* TrustRow(int32_t charaId, int32_t rank) {
    auto table = MasterTables::instance().charaTrustRank();
    const auto* ranks = table->Find(charaId);
    if (ranks == nullptr) return nullptr;
    const auto* row = ranks->Find(rank);
    return row && *row ? row->get() : nullptr;
}

template <class Map>
auto FindUser(const Map& map, int32_t id) -> typename Map::mapped_type {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

int32_t GetCardTotalExp(int32_t cardId, int32_t lv) {
    const MstCardExpData* row = CardExpRow(cardId, lv);
    return row ? row->card_exp : 0;
}

int32_t GetCardExp(int32_t cardId, int32_t lv) {
    const MstCardExpData* row = CardExpRow(cardId, lv);
    if (row == nullptr) return 0;
    // With totals 0, 100 and 250 for levels 1 to 3, level 2 takes 100 and level 3 takes 250 - 100
    // = 150.
    if (lv < 3) return row->card_exp;
    const MstCardExpData* below = CardExpRow(cardId, lv - 1);
    // A missing row below counts as 0, which makes the result the whole total.
    return row->card_exp - (below ? below->card_exp : 0);
}

int32_t GetCardNeedExp(int32_t cardId, int32_t toLv) {
    auto card = FindUser(UserDataPack::instance().card(), cardId);
    if (!card) return 0;
    if (toLv < card->lv()) return 0;
    // Level 1 is exempt, so a curve without a row for it still works.
    if (card->lv() > 1 && CardExpRow(cardId, card->lv()) == nullptr) return 0;
    const MstCardExpData* target = CardExpRow(cardId, toLv);
    if (target == nullptr) return 0;
    // With a target total of 250 and 120 exp held, 130 is left. Asking for the card's own level
    // passes the test above and gives 0 or less once its total is reached.
    return target->card_exp - card->exp();
}

int32_t GetTrustRankExp(int32_t charaId, int32_t rank) {
    if (rank <= 1) return 0;
    const MstCharaTrustRankData* row = TrustRow(charaId, rank);
    return row ? row->trust_exp : 0;
}

int32_t GetTrustRankNeedExp(int32_t charaId, int32_t toRank) {
    auto chara = FindUser(UserDataPack::instance().chara(), charaId);
    if (!chara) return 0;
    const int32_t rank = chara->trust_rank();
    if (toRank < rank) return 0;
    const MstCharaTrustRankData* target = TrustRow(charaId, toRank);
    if (target == nullptr) return 0;
    if (rank > 1 && TrustRow(charaId, rank) == nullptr) return 0;
    // The top rank is recognised by the lack of a row for the next one. This must come before the
    // subtraction, or a chara at the top would get a difference, often negative, instead of 0.
    if (TrustRow(charaId, rank + 1) == nullptr) return 0;  // the top rank
    return target->trust_exp - chara->trust_exp();
}

}  // namespace UtilMain
