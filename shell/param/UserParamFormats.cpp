/*
 * Formats player parameters as text and works out the rank gauge's ratios from the rank table. The
 * ratio functions copy the table into an ascending list, then find the rank for an experience
 * value and the bases on either side of it. Plan combines these for two values into the run a
 * gauge plays. An empty table gives rank 0 and a full gauge.
 */
#include "shell/param/UserParamFormats.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "base/text/Format.h"
#include "model/master/event/MstEventData.h"

namespace UserParamFormats {

std::string Fraction(int32_t value, int32_t max) { return fmt::format("{}/{}", value, max); }

std::string Limit(TimeSpan t) {
    if (t.Ticks() < 0) return "00:00";
    // 3725 seconds becomes "01:02:05", while 65 seconds has no hours part and becomes "01:05".
    if (t.Hours() > 0) return fmt::format("{:02}:{:02}:{:02}", t.Hours(), t.Minutes(), t.Seconds());
    return fmt::format("{:02}:{:02}", t.Minutes(), t.Seconds());
}

std::string NextCure(TimeSpan t) {
    if (t.Ticks() < 0) return "00:00";
    return fmt::format("{:02}:{:02}", t.Minutes(), t.Seconds());
}

std::string Birthday(int32_t yyyymmdd) {
    if (yyyymmdd == 0) return "";
    // For 19990412, the remainder 412 gives month 4 and day 12, written without leading zeros.
    return fmt::format("{}月{}日", yyyymmdd % 10000 / 100, yyyymmdd % 100);
}

std::string Grouped(int64_t value) { return FormatValue(value, "#,0"); }

bool PipLit(int32_t index, int32_t bp) { return index < bp; }

}  // namespace UserParamFormats

namespace UserExpRatio {

namespace {

// The rank ladder as (rank, base experience), ascending by rank.
std::vector<std::pair<int32_t, int32_t>> Ladder() {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (auto ranks = EventMasterTables::instance().userRank())
        for (const auto& [rank, row] : *ranks) out.emplace_back(rank, row->exp);
    return out;
}

// The base experience of `rank` capped at the top; a rank the ladder lacks
// takes the base of the nearest rank below it (0 below the first).
int32_t BaseExp(const std::vector<std::pair<int32_t, int32_t>>& ladder, int32_t rank) {
    if (ladder.empty()) return 0;
    if (rank >= ladder.back().first) return ladder.back().second;
    int32_t base = 0;
    for (const auto& [r, exp] : ladder) {
        if (r > rank) break;
        base = exp;
    }
    return base;
}

int32_t RankOf(const std::vector<std::pair<int32_t, int32_t>>& ladder, int32_t exp) {
    if (ladder.empty()) return 0;
    int32_t rank = ladder.front().first;
    // Relies on bases rising with rank: the last one not above exp wins, and an exp below the
    // first base leaves the first rank.
    for (const auto& [r, base] : ladder)
        if (base <= exp) rank = r;
    return rank;
}

float RatioOf(const std::vector<std::pair<int32_t, int32_t>>& ladder, int32_t exp) {
    const int32_t rank = RankOf(ladder, exp);
    const int32_t lo = BaseExp(ladder, rank);
    const int32_t hi = BaseExp(ladder, rank + 1);
    // Equal bases occur at the top rank, where BaseExp caps, and with an empty ladder; returning
    // here also avoids dividing by zero.
    if (lo >= hi) return 1;
    return static_cast<float>(exp - lo) / static_cast<float>(hi - lo);
}

}  // namespace

int32_t RankByExp(int32_t exp) { return RankOf(Ladder(), exp); }

float GetRatio(int32_t exp) { return RatioOf(Ladder(), exp); }

int32_t HighestRank() {
    const auto ladder = Ladder();
    return ladder.empty() ? 0 : ladder.back().first;
}

Run Plan(int32_t beforeExp, int32_t afterExp) {
    const auto ladder = Ladder();
    Run run;
    run.beforeRank = RankOf(ladder, beforeExp);
    run.afterRank = RankOf(ladder, afterExp);
    run.startRatio = RatioOf(ladder, beforeExp);
    // With bases 0, 100, 300 and 600 for ranks 1 to 4, going from 50 to 450 gives a start of 0.5
    // and an end of 0.5 + 2 = 2.5, with bounds 300 and 600.
    run.endRatio = RatioOf(ladder, afterExp) + static_cast<float>(run.afterRank - run.beforeRank);
    run.isMax = !ladder.empty() && run.afterRank >= ladder.back().first;
    run.minExp = BaseExp(ladder, run.afterRank);
    run.maxExp = run.isMax ? run.minExp : BaseExp(ladder, run.afterRank + 1);
    return run;
}

}  // namespace UserExpRatio
