#pragma once
// The texts the player-parameter widgets show, apart from the views so that
// the rules can be read and checked on their own.

#include <cstdint>
#include <string>

#include "base/text/DateTime.h"

namespace UserParamFormats {

// "{0}/{1}": the stamina now over its maximum.
std::string Fraction(int32_t value, int32_t max);
// Time until full: "00:00" when negative, "hh:mm:ss" with an hours part above
// 0, else "mm:ss".
std::string Limit(TimeSpan t);
// Time until the next point: "00:00" when negative, else "mm:ss".
std::string NextCure(TimeSpan t);
// "{0}月{1}日" of a yyyyMMdd birthday; none (empty) for 0.
std::string Birthday(int32_t yyyymmdd);
// "{0:#,0}".
std::string Grouped(int64_t value);
// Whether BP pip `index` is lit: shown while below both the maximum and the
// number of pips, lit below the current BP.
bool PipLit(int32_t index, int32_t bp);

}  // namespace UserParamFormats

// The rank experience gauge's arithmetic over the rank ladder (m_user_rank).
namespace UserExpRatio {

// The highest rank whose base experience is at most `exp` (the first rank
// when none is).
int32_t RankByExp(int32_t exp);
// The fill within the rank `exp` lies in; 1 at the highest rank.
float GetRatio(int32_t exp);
// The highest rank of the ladder (0 without one).
int32_t HighestRank();
// The gauge run from `beforeExp` to `afterExp`: one whole turn per rank
// gained on top of the final fill.
struct Run {
    int32_t beforeRank = 0;
    int32_t afterRank = 0;
    float startRatio = 0;
    float endRatio = 0;
    bool isMax = false;
    // The experience bounds of the rank reached (equal at the highest rank).
    int32_t minExp = 0;
    int32_t maxExp = 0;
};
Run Plan(int32_t beforeExp, int32_t afterExp);

}  // namespace UserExpRatio
