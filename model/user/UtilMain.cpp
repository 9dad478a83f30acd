#include "model/user/UtilMain.h"

#include <cmath>

#include "model/master/MasterTables.h"

namespace UtilMain {

int32_t GetBasePower(int32_t hp, int32_t atk, int32_t def, int32_t spd) {
    const float sum = static_cast<float>(hp) + 12.0f * static_cast<float>(atk) + 12.0f * static_cast<float>(def) +
                      50.0f * static_cast<float>(spd);
    return static_cast<int32_t>(std::floor(sum / 10.0f));
}

int32_t GetCardTotalExp(int32_t cardId, int32_t lv) {
    MasterTables& mst = MasterTables::instance();
    const auto& card = mst.card()->at(cardId);
    auto curves = mst.cardExp();
    const auto& curve = curves->at(card->exp_id);
    const auto* row = curve.Find(lv);
    return row && *row ? (*row)->card_exp : 0;
}

}  // namespace UtilMain
