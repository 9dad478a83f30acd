// The card show's model: expectation rolls from a scripted generator, the
// teaser rarities, stepping through the details, and the odds of the first
// roll over many seeded draws.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <utility>

#include "base/util/AppRandom.h"
#include "gacha/draw/GachaModel.h"

namespace {

using namespace Performances;
using E = TypeOfExpectation;

// Each draw over a span of n values comes out as the scripted r (0-based
// within the span); the test fails when the model draws more than scripted.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::deque<std::pair<uint32_t, uint32_t>> draws) : draws_(std::move(draws)) {
        AppRandom::SetSource([this] {
            if (draws_.empty()) {
                ADD_FAILURE() << "an unscripted draw";
                return 1000000u;
            }
            auto [span, r] = draws_.front();
            draws_.pop_front();
            return span * 1000u + r;  // above the rejection threshold of any span
        });
    }
    ~ScriptedDraws() { AppRandom::InitState(1); }
    size_t left() const { return draws_.size(); }

private:
    std::deque<std::pair<uint32_t, uint32_t>> draws_;
};

GachaModel ModelOf(std::vector<int32_t> rarities) {
    std::vector<GachaDetailTable> records;
    for (int32_t r : rarities) {
        GachaDetailTable t;
        t.rarity = r;
        t.cardName = "card" + std::to_string(r);
        records.push_back(t);
    }
    return GachaModel(std::move(records), TypeOfQuality::High);
}

TEST(GachaModelTest, FirstRollFollowsTheThresholdTable) {
    struct Case {
        int32_t best;
        uint32_t r;
        E level;
    };
    const Case cases[] = {{5, 3, E::Expect5},  {5, 4, E::Expect4},   {5, 10, E::Expect4}, {5, 11, E::Expect3},
                          {5, 65, E::Expect3}, {5, 66, E::Expect2},  {4, 0, E::Expect4},  {4, 11, E::Expect3},
                          {3, 0, E::Expect3},  {3, 100, E::Expect2}, {2, 0, E::Expect2},  {1, 0, E::Expect2}};
    for (const Case& c : cases) {
        GachaModel model = ModelOf({1, c.best});
        ScriptedDraws draws({{101, c.r}});
        EXPECT_EQ(model.FirstExpectation(), c.level) << "best " << c.best << " r " << c.r;
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST(GachaModelTest, StepsRiseByCoinAndNeverPassTheBestCard) {
    GachaModel four = ModelOf({4, 2});
    {
        ScriptedDraws draws({{101, 0}, {2, 1}, {2, 1}});
        EXPECT_EQ(four.FirstExpectation(), E::Expect4);
        EXPECT_EQ(four.NextExpectation(), E::Expect4);  // the coin says up, the best card says no
        EXPECT_EQ(four.NextExpectation(), E::Expect4);
    }
    GachaModel five = ModelOf({5});
    {
        ScriptedDraws draws({{101, 66}, {2, 0}, {2, 1}, {2, 1}, {2, 1}, {2, 1}});
        EXPECT_EQ(five.FirstExpectation(), E::Expect2);
        EXPECT_EQ(five.NextExpectation(), E::Expect2);  // coin 0 keeps the level
        EXPECT_EQ(five.NextExpectation(), E::Expect3);
        EXPECT_EQ(five.NextExpectation(), E::Expect4);
        EXPECT_EQ(five.NextExpectation(), E::Expect5);
        EXPECT_EQ(five.NextExpectation(), E::Expect5);  // still draws its coin
        EXPECT_EQ(draws.left(), 0u);
    }
    GachaModel low = ModelOf({2, 1});
    {
        ScriptedDraws draws({{2, 1}, {2, 1}});
        EXPECT_EQ(low.NextExpectation(), E::Expect2);  // no roll yet: the lowest level
        EXPECT_EQ(low.NextExpectation(), E::Expect2);
        EXPECT_EQ(low.EndExpectation(), E::Expect2);
    }
    EXPECT_EQ(five.EndExpectation(), E::Expect5);
    EXPECT_EQ(ModelOf({3, 4}).EndExpectation(), E::Expect4);
}

TEST(GachaModelTest, TexturePositionsAndTheErrorBeforeTheFirstRoll) {
    GachaModel model = ModelOf({3});
    EXPECT_THROW((void)model.ExpectationToTexturesPosition(), std::out_of_range);
    ScriptedDraws draws({{101, 0}});
    model.FirstExpectation();
    EXPECT_EQ(model.ExpectationToTexturesPosition(), 1);
    EXPECT_EQ(GachaModel::RarityToTexturesPosition(1), 0);
    EXPECT_EQ(GachaModel::RarityToTexturesPosition(2), 0);
    EXPECT_EQ(GachaModel::RarityToTexturesPosition(5), 3);
    EXPECT_EQ(GachaModel::RarityToTexturesPosition(6), 0);
    EXPECT_THROW(GachaModel({}, TypeOfQuality::Low), std::invalid_argument);
}

TEST(GachaModelTest, TeasersDrawOnlyForRaritiesThreeToFive) {
    {
        ScriptedDraws none({});
        EXPECT_EQ(GachaModel::GetRandomLottery(2), 2);
        EXPECT_EQ(GachaModel::GetRandomLottery(6), 6);
    }
    ScriptedDraws draws({{2, 1}, {3, 1}, {2, 1}, {2, 1}, {2, 0}, {2, 0}});
    EXPECT_EQ(GachaModel::GetRandomLottery(3), 3);
    EXPECT_EQ(GachaModel::GetRandomLottery(4), 3);  // 2..4 with r = 1
    EXPECT_EQ(GachaModel::GetRandomLottery(5), 4);  // heads (draw over 2), then 3..4 with r = 1
    EXPECT_EQ(GachaModel::GetRandomLottery(5), 2);  // tails, then 2..3 with r = 0
    EXPECT_EQ(draws.left(), 0u);
}

TEST(GachaModelTest, DetailsStepThenCompleteAndListsFollowTheRecords) {
    GachaModel model = ModelOf({3, 3, 3, 3, 3, 3, 3, 3, 3, 5});
    std::vector<int32_t> seen;
    bool completed = false;
    model.OnCompleteDetail().Subscribe([&](const int32_t& n) { seen.push_back(n); }, [&] { completed = true; });
    for (int i = 0; i < 9; ++i) model.NextDetail();
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(completed);
    EXPECT_EQ(model.CurrentRarity(), 5);
    model.NextDetail();
    EXPECT_TRUE(completed);
    EXPECT_EQ(seen.size(), 9u);

    GachaModel one = ModelOf({4});
    bool oneDone = false;
    one.OnCompleteDetail().Subscribe([](const int32_t&) { ADD_FAILURE(); }, [&] { oneDone = true; });
    one.NextDetail();
    EXPECT_TRUE(oneDone);

    std::vector<GachaDetailTable> records(2);
    records[1].itemCount = 5;
    GachaModel mixed(records, TypeOfQuality::Low);
    EXPECT_EQ(mixed.Lists().isNew, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mixed.CurrentIsNew());
    EXPECT_EQ(mixed.Quality(), TypeOfQuality::Low);
}

// Over many seeded first rolls of a best card of rarity 5 the four levels
// come up 4, 7, 55 and 35 times in 101 (a chi-square test at 3 degrees of
// freedom, far below its 0.1 % bound of 16.27).
TEST(GachaModelTest, FirstRollOddsForRarityFive) {
    AppRandom::InitState(20260301);
    GachaModel model = ModelOf({5});
    std::map<E, int> counts;
    const int n = 101 * 400;
    for (int i = 0; i < n; ++i) ++counts[model.FirstExpectation()];
    const std::pair<E, double> expected[] = {{E::Expect5, 4}, {E::Expect4, 7}, {E::Expect3, 55}, {E::Expect2, 35}};
    double chi = 0;
    for (const auto& [level, share] : expected) {
        const double want = n * share / 101.0;
        chi += (counts[level] - want) * (counts[level] - want) / want;
    }
    EXPECT_LT(chi, 16.27);
    AppRandom::InitState(1);
}

}  // namespace
