/*
 * Reads a trust change from a reply node; a null or non-map node leaves everything except the
 * chara id at its default.
 */
#include "teams/CharaTrustResponseData.h"

CharaTrustResponseData::CharaTrustResponseData(int32_t id, const AppDataPtr& node) : charaId(id) {
    if (!node || !node->isMap()) return;
    beforeTrustExp = node->GetInt("before_trust_exp", 0);
    beforeTrustRank = node->GetInt("before_trust_rank", 0);
    afterTrustExp = node->GetInt("after_trust_exp", 0);
    afterTrustRank = node->GetInt("after_trust_rank", 0);
    rankupFlg = node->GetInt("rankup_flg", 0) == 1;
}
