#pragma once
// Small calculations the player's cards and characters share with the card
// and team screens: base power, total experience of a level, and the two
// gauge results (card experience and character trust).

#include <algorithm>
#include <cstdint>

namespace UtilMain {

// floor((hp + 12·atk + 12·def + 50·spd) / 10), in single precision.
int32_t GetBasePower(int32_t hp, int32_t atk, int32_t def, int32_t spd);

// The cumulative experience the level needs on the card's curve; 0 when the
// curve has no row for the level. The card's m_card row must exist
// (std::out_of_range otherwise).
int32_t GetCardTotalExp(int32_t cardId, int32_t lv);

}  // namespace UtilMain

struct CardExpGaugeInfo {
    CardExpGaugeInfo() = default;
    CardExpGaugeInfo(int32_t afterCardLv, int32_t remainingExp, float expRatio)
        : afterCardLv(afterCardLv), remainingExp(remainingExp), expRatio(std::clamp(expRatio, 0.0f, 1.0f)) {}
    int32_t afterCardLv = 0;
    int32_t remainingExp = 0;
    float expRatio = 0;
};

struct TrustRankGaugeInfo {
    TrustRankGaugeInfo() = default;
    TrustRankGaugeInfo(int32_t afterTrustRank, int32_t remainingExp, float expRatio)
        : afterTrustRank(afterTrustRank), remainingExp(remainingExp), expRatio(std::clamp(expRatio, 0.0f, 1.0f)) {}
    int32_t afterTrustRank = 0;
    int32_t remainingExp = 0;
    float expRatio = 0;
};
