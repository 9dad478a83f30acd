// The quest tables hold exactly their keys (the tutorial's spots look like
// main ones), the auto-play ranks and barrier gimmicks, and the fog colours.

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/define/DefineAppSound.h"
#include "model/master/DefineAppQuest.h"

namespace {

namespace Q = DEFINE_APP::QUEST;
using M = Q::MASS_TYPE;

// Pins the contents of the quest lookup tables and the results of the small functions beside them.
// Keys reduces a table to its key numbers, so a missing or extra entry shows up as a vector
// mismatch, and selected values are then checked on their own. The other tests run a list of mass
// types through the auto-play rank and the barrier check, and the fog types through their colours.
template <class Map>
std::vector<int> Keys(const Map& m) {
    // Keys are kept in iteration order and compared with ascending vectors, so a table has to
    // iterate in ascending order too. The cast lets enum keys be compared with plain numbers.
    std::vector<int> keys;
    for (const auto& [k, v] : m) keys.push_back(static_cast<int>(k));
    return keys;
}

TEST(QuestConstantsTest, TablesHoldExactlyTheirKeysAndTheTutorialLooksLikeMain) {
    // Equality is exact, so a new spot type in one of these six tables fails the test until this
    // list is extended, which then asks for it in the other five.
    const std::vector<int> spots{1, 2, 3, 4};
    EXPECT_EQ(Keys(Q::QUEST_SPOT_FRAME()), spots);
    EXPECT_EQ(Keys(Q::QUEST_SPOT_NAME_PLATE()), spots);
    EXPECT_EQ(Keys(Q::QUEST_SELECT_BG_COLOR()), spots);
    EXPECT_EQ(Keys(Q::QUEST_SELECT_FILTER_COLOR()), spots);
    EXPECT_EQ(Keys(Q::QUEST_GUIDE_FRAME_COLOR()), spots);
    EXPECT_EQ(Keys(Q::SELECT_MARKER_COLOR()), spots);
    EXPECT_EQ(Keys(Q::QUEST_CLEAR_MESSAGE()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Keys(Q::QUEST_CLEAR_COLOR()), (std::vector<int>{0, 1, 2, 3}));
    // Campaign types start at 1, unlike the clear states above, which start at 0.
    EXPECT_EQ(Keys(Q::QUEST_CAMPAIGN_MESSAGE()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Keys(Q::PROGRESS_PREFAB()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Keys(Q::STATUS_EFFECT_ICON()), (std::vector<int>{0, 1, 2, 3}));

    const auto T = Q::SPOT_TYPE::TUTORIAL, MAIN = Q::SPOT_TYPE::MAIN;
    EXPECT_EQ(Q::QUEST_SPOT_FRAME().at(T), "map_icon_normal");
    // The tutorial's plate and colours are compared with the main entries instead of literals, so
    // changing both together passes and changing one alone fails.
    EXPECT_EQ(Q::QUEST_SPOT_NAME_PLATE().at(T), Q::QUEST_SPOT_NAME_PLATE().at(MAIN));
    EXPECT_EQ(Q::QUEST_SELECT_BG_COLOR().at(T), Q::QUEST_SELECT_BG_COLOR().at(MAIN));
    EXPECT_EQ(Q::SELECT_MARKER_COLOR().at(T), Q::SELECT_MARKER_COLOR().at(MAIN));
    // Colours are stored as fractions of 255.
    EXPECT_FLOAT_EQ(Q::QUEST_SELECT_BG_COLOR().at(Q::SPOT_TYPE::EXTRA).a, 192.0f / 255.0f);
    EXPECT_FLOAT_EQ(Q::QUEST_CLEAR_COLOR().at(Q::QUEST_CLEAR_STATUS::DANGER_CLEAR).r, 113.0f / 255.0f);
    // The {0} is the place for the number and has to stay in the text.
    EXPECT_EQ(Q::QUEST_CAMPAIGN_MESSAGE().at(Q::QUEST_CAMPAIGN_TYPE::GOLD_UP), "獲得GOLD×<color=white>{0}</color>");
    for (const auto& [type, path] : Q::PROGRESS_PREFAB()) EXPECT_EQ(path, "Prefabs/Parts/Quest/QuestProgressNormal");
}

TEST(QuestConstantsTest, AutoPlayRanksAndBarrierGimmicks) {
    // Ranks don't follow the tens of the type number: 50 ranks 0 but 51 ranks 20, and 90 ranks 50
    // but 91 ranks 40. Rank and barrier are independent as well: 10 and 15 share rank 80, yet the
    // barrier works on 15 alone.
    const struct {
        int type;
        int rank;
        bool barrier;
    } cases[] = {
        {10, 80, false}, {15, 80, true}, {20, 70, false}, {29, 70, false}, {61, 60, false}, {62, 60, false},
        {0, 50, false},  {2, 50, false}, {90, 50, false}, {91, 40, false}, {30, 30, true},  {33, 30, true},
        {51, 20, true},  {52, 20, true}, {40, 10, true},  {49, 10, true},  {50, 0, false},  {1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Q::GetAutoPlayPriorityMassType(static_cast<M>(c.type)), c.rank);
        EXPECT_EQ(Q::BarrierEffectiveMassType(static_cast<M>(c.type)), c.barrier);
    }
}

TEST(QuestConstantsTest, FogColoursAndAnUnknownFogNamesItsArgument) {
    // Zero alpha makes the colour for no fog fully transparent.
    EXPECT_EQ(Q::GetFogColor(Q::FOG_TYPE::NONE).a, 0.0f);
    EXPECT_EQ(Q::GetFogColor(Q::FOG_TYPE::TMP), DEFINE_APP::COLOR::zoneEndFogWhite);
    EXPECT_EQ(Q::GetFogColor(Q::FOG_TYPE::NORMAL_ZONE_END), DEFINE_APP::COLOR::zoneEndFogRed);
    EXPECT_EQ(Q::GetFogColor(Q::FOG_TYPE::DANGER_ZONE_END), DEFINE_APP::COLOR::zoneEndFogPurple);
    // Caught by hand because the message matters too: it has to be exactly the argument's name.
    // The value 4 is outside the known fog types and must throw instead of giving some default
    // colour.
    try {
        Q::GetFogColor(static_cast<Q::FOG_TYPE>(4));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "fogType");
    }
}

}  // namespace
