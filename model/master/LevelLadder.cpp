/*
 * Turns a curve's rows into matching level and amount columns sorted by level, and records whether
 * levels are missing or amounts fall, which decides whether the header's lookups can use
 * arithmetic and halving or must search or step.
 */
#include "model/master/LevelLadder.h"

#include <algorithm>

LevelLadder::LevelLadder(std::vector<std::pair<int32_t, int32_t>> steps) {
    std::sort(steps.begin(), steps.end());
    levels_.reserve(steps.size());
    totals_.reserve(steps.size());
    for (const auto& [level, total] : steps) {
        if (!totals_.empty() && total < totals_.back()) rising_ = false;
        levels_.push_back(level);
        totals_.push_back(total);
    }
    // Levels 1, 2, 3 span 3 - 1 + 1 = 3 with 3 rows: no gap. Levels 1, 2, 4 span 4 with 3 rows.
    contiguous_ = levels_.empty() || int64_t{levels_.back()} - levels_.front() + 1 == int64_t(levels_.size());
}

size_t LevelLadder::SearchLevel(int64_t level) const {
    return static_cast<size_t>(
        std::lower_bound(levels_.begin(), levels_.end(), level, [](int32_t l, int64_t v) { return l < v; }) -
        levels_.begin());
}

int64_t LevelLadder::FirstAboveStepping(size_t at, int64_t from, int64_t to, int64_t sum) const {
    if (sum < 0) {
        // A level the curve lacks (0) is above a negative sum: the first
        // one from `from` on that is missing or listed above the sum.
        int64_t level = from;
        for (; at < levels_.size() && levels_[at] <= to; ++at) {
            if (level < levels_[at]) return level;
            if (totals_[at] > sum) return levels_[at];
            level = int64_t{levels_[at]} + 1;
        }
        // Levels past the last row are missing, so they count as 0 and exceed the negative sum.
        return level <= to ? level : to + 1;
    }
    for (; at < levels_.size() && levels_[at] <= to; ++at)
        if (totals_[at] > sum) return levels_[at];
    return to + 1;
}
