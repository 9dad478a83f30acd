// Characters, costumes, voices and cards: their derived values and lookups.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "tests/model/master/MasterTestSupport.h"

using mst_test::MstTableTest;

namespace {
// Checks what character, costume, voice and card records derive from their columns and from other
// tables. Cases without the fixture build a record straight from a one-row JSON text and read its
// derived values. Cases on MstTableTest first write table files to the scratch store, because
// those getters look up other rows through mst(). Where logging matters, they empty the collected
// log lines, call the getter and then count the lines, so the order of these steps decides what is
// counted.
AppDataPtr Row(const std::string& json) { return MiniJsonData::Deserialize(json); }
}  // namespace

TEST(MstCharaTest, FullNameIsFamilyBlankGiven) {
    // The blank is put in whether or not a given name follows, so the second result ends in a
    // blank.
    EXPECT_EQ(MstCharaData(Row(R"({"chara_sei": "星野", "chara_mei": "ひかり"})")).charaFullName(), "星野 ひかり");
    EXPECT_EQ(MstCharaData(Row(R"({"chara_sei": "星野"})")).charaFullName(), "星野 ");
}

TEST(MstCharaTest, VoiceFileNamesEndInAcbOnce) {
    // An empty name stays empty rather than turning into a bare ".acb", so it can still be tested
    // for emptiness.
    const char* cases[][2] = {
        {"chara_1001", "chara_1001.acb"},
        {"chara_1001.acb", "chara_1001.acb"},
        {"voice.acb.bak", "voice.acb.bak"},  // contains the ending somewhere
        {"", ""},
    };
    for (const auto& c : cases) {
        AppValue row = AppValue::NewMap();
        row.map()->set("file_name", AppValue(std::string(c[0])));
        MstCharaVoiceData voice(AppDataPtr(std::make_shared<MiniJsonData>(row)));
        EXPECT_EQ(voice.file_name, c[1]) << c[0];
    }
    // A row without the column has no file name at all.
    EXPECT_EQ(MstCharaVoiceData(Row("{}")).file_name, "");
}

TEST(MstCharaTest, PlacesAndTriggersSplitAtEveryAmpersandKeepingEmptyParts) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    // A text with n ampersands gives n + 1 parts: "&" gives two empty ones and "home&&title"
    // three. The empty text is the exception and gives no parts, not one empty part.
    const Case cases[] = {
        {"", {}},
        {"home", {"home"}},
        {"home&title", {"home", "title"}},
        {"home&&title", {"home", "", "title"}},
        {"&home&", {"", "home", ""}},
        {"&", {"", ""}},
    };
    for (const Case& c : cases) {
        // Both columns get the same text, so one table of cases holds the split rule for places
        // and triggers alike.
        AppValue row = AppValue::NewMap();
        row.map()->set("play_type", AppValue(std::string(c.text)));
        row.map()->set("action_type", AppValue(std::string(c.text)));
        MstCharaVoiceData voice(AppDataPtr(std::make_shared<MiniJsonData>(row)));
        EXPECT_EQ(voice.playTypes, c.parts) << c.text;
        EXPECT_EQ(voice.actionTypes, c.parts) << c.text;
    }
}

TEST(MstCharaTest, CostumeAnimationsAndBundleName) {
    MstCharaCostumeData none(Row(R"({"card_series_id": 7})"));
    // Seventeen empty columns: NEUTRAL is always there and always empty.
    EXPECT_FALSE(none.isNeedAssetBundle());
    // Empty columns still get an entry, so the size of this map does not tell whether a bundle is
    // needed. Here it has 18 entries while isNeedAssetBundle answers false.
    EXPECT_EQ(none.animationNameHash().size(), 18u);
    EXPECT_EQ(none.animationNameHash().count(DEFINE_APP::AVATAR::ANIMATION::OTHER), 0u);
    // The series number is padded with zeros to three digits: 7 becomes 007 and 123 stays. A
    // longer number such as 1234 below is not cut.
    EXPECT_EQ(none.assetBundleName(), "animation/avatar/007");

    MstCharaCostumeData one(Row(R"({"card_series_id": 123, "anim_sing": "sing_01", "anim_unique": "u"})"));
    EXPECT_TRUE(one.isNeedAssetBundle());
    // The text of the anim_sing column is filed under the enumerator spelled SIGN.
    EXPECT_EQ(one.animationNameHash().at(DEFINE_APP::AVATAR::ANIMATION::SIGN), "sing_01");
    EXPECT_EQ(one.animationNameHash().at(DEFINE_APP::AVATAR::ANIMATION::UNIQUE), "u");
    EXPECT_EQ(one.animationNameHash().at(DEFINE_APP::AVATAR::ANIMATION::NEUTRAL), "");
    EXPECT_EQ(one.assetBundleName(), "animation/avatar/123");
    EXPECT_EQ(MstCharaCostumeData(Row(R"({"card_series_id": 1234})")).assetBundleName(), "animation/avatar/1234");
}

TEST_F(MstTableTest, MonsterFormFollowsTheSeriesAndAMissingSeriesIsQuiet) {
    UseFixtures({"m_card_series", "m_card", "m_chara_costume"});
    // Writing the fixtures does not read them. The tables load at the first mst() call below, so
    // the zero count at the end also covers their loading.
    ClearLines();
    EXPECT_FALSE(mst().card()->at(10011001)->isNocta());  // series 1
    EXPECT_TRUE(mst().card()->at(10011002)->isNocta());   // series 2, monster form
    EXPECT_TRUE(mst().charaCostume()->at(100102)->isNocta());
    // Series 99 has no row, which simply answers false. The character lookups in the next test log
    // a line in the same situation.
    EXPECT_FALSE(MstCardData(Row(R"({"card_series_id": 99})")).isNocta());
    EXPECT_FALSE(MstCharaCostumeData(Row(R"({"card_series_id": 99})")).isNocta());
    EXPECT_EQ(LineCount(), 0u);
}

TEST_F(MstTableTest, GuardedCharacterLookupsLogTheMissingKey) {
    UseFixtures({"m_chara"});
    ClearLines();
    EXPECT_NE(MstCardData(Row(R"({"chara_id": 1001})")).mstChara(), nullptr);
    EXPECT_EQ(LineCount(), 0u);
    EXPECT_EQ(MstCardData(Row(R"({"chara_id": 5})")).mstChara(), nullptr);
    // The line carries the tag [UserCardData] although the record is an MstCardData. TakeLines
    // also empties the collected lines, so the next count starts from nothing.
    EXPECT_EQ(TakeLines("[UserCardData] m_charaに存在しないキー chara_id -> 5"), 1);
    EXPECT_EQ(MstCharaVoiceData(Row(R"({"chara_id": 6})")).mstChara(), nullptr);
    EXPECT_EQ(TakeLines("[MstCharaVoiceData] m_charaに存在しないキー chara_id -> 6"), 1);
    // The card's description is empty then.
    EXPECT_EQ(MstCardData(Row(R"({"chara_id": 5})")).itemDescription(), "");
}

TEST(MstCardTest, SkillIdsByOverLimitCount) {
    // The digit at the end of a column is the index in the list. Columns absent from the row read
    // as 0, so the list keeps its five places and can be indexed by the count directly.
    MstCardData card(Row(R"({"passive_skill_id0": 1, "passive_skill_id4": 5, "active_skill_id2": 9})"));
    EXPECT_EQ(card.passiveSkillIds(), (std::vector<int32_t>{1, 0, 0, 0, 5}));
    EXPECT_EQ(card.activeSkillIds(), (std::vector<int32_t>{0, 0, 9, 0, 0}));
    MstCardAwakeningData awakening(Row(R"({"evolve1": 11, "evolve2": 12, "evolve4": 14, "overlimit1": 21})"));
    // Slot 0 stays 0, so that index 1 gives evolve1, here 11, without shifting the count.
    EXPECT_EQ(awakening.evolveSpendIds(), (std::vector<int32_t>{0, 11, 12, 0, 14}));
    EXPECT_EQ(awakening.overlimitSpendIds(), (std::vector<int32_t>{0, 21, 0, 0, 0}));
}

TEST(MstCardTest, SkillRateTargetsAndRarity) {
    // The rate counts hundredths of a percent and is shown without trailing zeros: 150 / 100 gives
    // "1.5", not "1.50", and 2500 gives "25".
    const std::pair<int32_t, const char*> rates[] = {{2500, "25"},   {25, "0.25"}, {150, "1.5"}, {0, "0"},
                                                     {10000, "100"}, {1, "0.01"},  {-50, "-0.5"}};
    for (const auto& [rate, text] : rates) {
        MstCardSkillData skill;
        skill.rate = rate;
        EXPECT_EQ(skill.viewRate(), text) << rate;
    }
    // A target count of zero or below stands for all targets; from 1 on it is a real count.
    const std::pair<int32_t, bool> counts[] = {{-1, true}, {0, true}, {1, false}, {3, false}};
    for (const auto& [count, all] : counts) {
        MstCardSkillData skill;
        skill.target_count = count;
        EXPECT_EQ(skill.isTargetAll(), all) << count;
    }
    EXPECT_EQ(MstCardSkillData(Row(R"({"skill_rarity": 2})")).skillRarity(), 102);
}

TEST_F(MstTableTest, EvolveRewardsByCountAndType) {
    WriteTable("m_card_evolve", R"({"list":[
        {"id": 1, "card_id": 1, "evolve_count": 1, "type": "card_illust", "target_id": 2},
        {"id": 2, "card_id": 1, "evolve_count": 1, "type": "card_story", "target_id": 300},
        {"id": 3, "card_id": 1, "evolve_count": 3, "type": "card_illust", "target_id": 4},
        {"id": 4, "card_id": 1, "evolve_count": 4, "type": "chara_costume", "target_id": 100102},
        {"id": 5, "card_id": 2, "evolve_count": 1, "type": "card_movie", "target_id": 7},
        {"id": 6, "card_id": 2, "evolve_count": 1, "type": "card_movie", "target_id": 8}]})");
    // The card itself is in no table. Its id selects the evolve rows, and max_evolve_count says
    // how far the counts are walked.
    MstCardData card(Row(R"({"card_id": 1, "max_evolve_count": 4})"));

    auto rows = card.GetEvolveRewardList(1);
    ASSERT_TRUE(rows);
    // This must hold before the two rows are indexed below.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->id, 1);
    EXPECT_EQ((*rows)[1]->id, 2);

    ClearLines();
    // Walks the counts 1 to 4 and keeps the rows of type card_illust, keyed by count. Count 1
    // gives 2, count 2 has no rows, count 3 gives 4, and count 4 has just a costume and so adds no
    // entry.
    auto illust = card.illustTypes();
    // Count 2 has no rows: logged, and no reward for it.
    EXPECT_EQ(TakeLines("[UserCardData] m_card_evolveに存在しないキー evolve_count -> 2"), 1);
    // Copied into a vector, so that the comparison covers the order of the entries too.
    std::vector<std::pair<int32_t, int32_t>> got(illust.begin(), illust.end());
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(card.storyIds().at(1), 300);
    EXPECT_EQ(card.charaCostumeIds().at(4), 100102);
    EXPECT_TRUE(card.movieIds().empty());

    // A given map is answered as it is.
    MstCardData::EvolveRewards given;
    // No evolve row has count 9, so finding it in the answer shows that the given map was not
    // rebuilt from the table.
    given.Add(9, 9);
    EXPECT_EQ(card.GetEvolveRewardByType("card_illust", &given).at(9), 9);

    // Two rewards of one type at one count cannot be told apart.
    MstCardData twice(Row(R"({"card_id": 2, "max_evolve_count": 1})"));
    // Rows 5 and 6 are both card_movie at count 1, so the map would need the key 1 twice, and the
    // getter throws instead of picking one.
    EXPECT_THROW(twice.movieIds(), std::invalid_argument);

    // No evolve steps: nothing asked, nothing logged.
    ClearLines();
    MstCardData plain(Row(R"({"card_id": 3, "max_evolve_count": 0})"));
    EXPECT_TRUE(plain.illustTypes().empty());
    EXPECT_TRUE(plain.storyIds().empty());
    EXPECT_TRUE(plain.movieIds().empty());
    EXPECT_TRUE(plain.charaCostumeIds().empty());
    EXPECT_EQ(LineCount(), 0u);

    // A card without rows: the card's line, then the count's.
    EXPECT_EQ(plain.GetEvolveRewardList(1), std::nullopt);
    // The text is the part that both log lines share, hence two matches.
    EXPECT_EQ(TakeLines("m_card_evolveに存在しないキー"), 2);
}
