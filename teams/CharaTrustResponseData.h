#pragma once
// One trust change of one chara as the server reports it (gifts, quest
// results).

#include <cstdint>

#include "data/tree/AppData.h"

class CharaTrustResponseData {
public:
    CharaTrustResponseData() = default;
    // Keys "before_trust_exp", "before_trust_rank", "after_trust_exp",
    // "after_trust_rank" and "rankup_flg" (true only for 1); a missing key
    // reads 0.
    CharaTrustResponseData(int32_t charaId, const AppDataPtr& node);

    int32_t charaId = 0;
    int32_t beforeTrustExp = 0;
    int32_t beforeTrustRank = 0;
    int32_t afterTrustExp = 0;
    int32_t afterTrustRank = 0;
    bool rankupFlg = false;
};
