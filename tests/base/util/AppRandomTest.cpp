/*
 * Checks the shared random source: seeding, integer and float ranges, a replaceable bit source and
 * use from several threads. The calls are static and share one state, so each test seeds or
 * scripts it first and the fixture seeds it again afterwards. Integer ranges exclude the upper
 * end; float ranges can reach it.
 */
#include "base/util/AppRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

class AppRandomTest : public ::testing::Test {
protected:
    void TearDown() override { AppRandom::InitState(1); }
};

TEST_F(AppRandomTest, TheSameSeedRepeatsEveryDraw) {
    // Integer and float draws alternate, so the comparison covers both kinds and their order in
    // one sequence.
    auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(AppRandom::Range(-5, 7)));
            out.push_back(AppRandom::Range(0.25f, 0.5f));
        }
        return out;
    };
    AppRandom::InitState(42);
    const auto first = draws();
    AppRandom::InitState(42);
    EXPECT_EQ(draws(), first);
    AppRandom::InitState(43);
    EXPECT_NE(draws(), first);
}

TEST_F(AppRandomTest, IntegerRangesStayInsideAndEmptyOnesGiveTheLowEnd) {
    AppRandom::InitState(7);
    // The span of this range is 2^32 - 1, too large for a signed 32-bit subtraction.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int32_t whole = AppRandom::Range(lo, hi);
        EXPECT_LT(whole, hi);
        sawNegative |= whole < 0;
        sawPositive |= whole > 0;
        const int32_t small = AppRandom::Range(3, 5);
        EXPECT_TRUE(small == 3 || small == 4) << small;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    EXPECT_EQ(AppRandom::Range(9, 9), 9);
    EXPECT_EQ(AppRandom::Range(9, 2), 9);
}

TEST_F(AppRandomTest, ScriptedSourceShowsTheUnbiasedMappingAndBothFloatEnds) {
    std::vector<uint32_t> bits;
    size_t next = 0;
    // The source reads bits and next by reference, so the test can swap the script between checks.
    // It must be removed before these locals go out of scope.
    AppRandom::SetSource([&] { return bits[next++]; });
    // For a span of 3, 2^32 mod 3 = 1 low draw is skipped so each value has
    // the same number of draws behind it.
    bits = {0, 1, 5};
    EXPECT_EQ(AppRandom::Range(10, 13), 11);  // 0 skipped, 1 % 3
    EXPECT_EQ(AppRandom::Range(10, 13), 12);  // 5 % 3
    // All zero bits map to the low end, all one bits to the high end itself, and the top bit alone
    // to about one half.
    bits = {0, 0xFFFFFFFFu, 0x80000000u};
    next = 0;
    EXPECT_EQ(AppRandom::Range(-2.0f, 3.0f), -2.0f);
    EXPECT_EQ(AppRandom::Range(-2.0f, 3.0f), 3.0f);
    EXPECT_NEAR(AppRandom::value(), 0.5f, 1e-6f);
    // The list helpers draw through the same source.
    bits = {1};
    next = 0;
    // 2^32 divides evenly by 4, so no low draw is skipped and the result is 1 % 4 = 1.
    EXPECT_EQ(AppRandom::AsRange()(0, 4), 1);
    AppRandom::SetSource(nullptr);
    AppRandom::InitState(3);
    EXPECT_GE(AppRandom::Range(0, 4), 0);
}

TEST_F(AppRandomTest, DrawsFromSeveralThreadsStayInRange) {
    std::vector<std::thread> threads;
    // Each thread writes to its own element, and the vector is read after the joins, so the
    // counters need no lock.
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&bad, t] {
            for (int i = 0; i < 10000; ++i) {
                const int32_t v = AppRandom::Range(0, 10);
                if (v < 0 || v >= 10) ++bad[t];
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
}

}  // namespace
