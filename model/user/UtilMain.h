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
// curve has no row for the level (or the card or its curve is unknown).
int32_t GetCardTotalExp(int32_t cardId, int32_t lv);

// The experience level `lv` takes on its own: the row itself at levels 1
// and 2, else the difference to the row below; 0 without a row for `lv`.
int32_t GetCardExp(int32_t cardId, int32_t lv);

// What the player's card still needs to reach `toLv`: card_exp(toLv) minus
// the card's exp, which may be 0 or negative. 0 when `toLv` is below the
// card's level, when the card's level (above 1) or `toLv` has no row, or
// when the player does not hold the card.
int32_t GetCardNeedExp(int32_t cardId, int32_t toLv);

// The cumulative trust at which the chara reaches `rank`; 0 for rank 1 and
// below, and for a chara or rank without a row.
int32_t GetTrustRankExp(int32_t charaId, int32_t rank);

// What the player's chara still needs to reach `toRank` (0 or negative when
// it holds that much already). 0 when `toRank` is below the chara's rank or
// has no row, when the chara's rank (above 1) has no row, when the chara
// stands at its top rank, or when the player does not hold the chara.
int32_t GetTrustRankNeedExp(int32_t charaId, int32_t toRank);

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
