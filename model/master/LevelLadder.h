#pragma once
// A level curve as a sorted column: the cumulative amount each level needs,
// with levels the table lacks counting as 0. Built once from a curve's rows
// so that a gauge finds the level an amount reaches by a binary search
// rather than by one keyed lookup per level.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/master/MasterDict.h"

class LevelLadder {
public:
    LevelLadder() = default;
    // The rows of one curve (level -> row) and the row's cumulative amount.
    template <class Row>
    static LevelLadder Of(const MasterDict<int32_t, std::shared_ptr<Row>>& rows, int32_t Row::*total) {
        std::vector<std::pair<int32_t, int32_t>> steps;
        steps.reserve(rows.size());
        for (const auto& [level, row] : rows)
            if (row) steps.emplace_back(level, (*row).*total);
        return LevelLadder(std::move(steps));
    }

    // The amount level `level` needs (0 when the curve has no such level).
    int64_t Total(int64_t level) const {
        const size_t at = LowerBound(level);
        return at < levels_.size() && levels_[at] == level ? totals_[at] : 0;
    }
    // A level with the amounts it and the level below it need.
    struct Rung {
        int64_t level, total, below;
    };
    // The first level in [from, to] whose amount is above `sum`, with its
    // amounts; level to + 1 (and no amounts) when none is.
    Rung FirstAbove(int64_t from, int64_t to, int64_t sum) const {
        if (from > to) return {to + 1, 0, 0};
        const size_t at = LowerBound(from);
        if (sum < 0 || !rising_) {
            const int64_t level = FirstAboveStepping(at, from, to, sum);
            return level > to ? Rung{level, 0, 0} : Rung{level, Total(level), Total(level - 1)};
        }
        // Levels the curve lacks are never above a sum of 0 or more, and
        // the amounts never fall: the first one above the sum is found by
        // halving, and its amounts lie beside it.
        const auto found =
            static_cast<size_t>(std::upper_bound(totals_.begin() + static_cast<ptrdiff_t>(at), totals_.end(), sum,
                                                 [](int64_t v, int32_t t) { return v < t; }) -
                                totals_.begin());
        if (found >= levels_.size() || levels_[found] > to) return {to + 1, 0, 0};
        const int64_t level = levels_[found];
        return {level, totals_[found], found > 0 && levels_[found - 1] == level - 1 ? totals_[found - 1] : 0};
    }

private:
    explicit LevelLadder(std::vector<std::pair<int32_t, int32_t>> steps);
    // The position of the first listed level at or after `level`.
    size_t LowerBound(int64_t level) const {
        if (!contiguous_) return SearchLevel(level);
        if (levels_.empty() || level <= levels_.front()) return 0;
        return static_cast<size_t>(std::min<int64_t>(level - levels_.front(), int64_t(levels_.size())));
    }
    size_t SearchLevel(int64_t level) const;
    // FirstAbove level by level over the listed ones, for a negative sum
    // (a missing level counts then) or amounts that fall somewhere.
    int64_t FirstAboveStepping(size_t at, int64_t from, int64_t to, int64_t sum) const;

    std::vector<int32_t> levels_;  // ascending
    std::vector<int32_t> totals_;  // the amount of levels_[i]
    // levels_ has no gap, so a level's position is a subtraction.
    bool contiguous_ = true;
    // totals_ never falls, so the first amount above a sum is a binary search.
    bool rising_ = true;
};
