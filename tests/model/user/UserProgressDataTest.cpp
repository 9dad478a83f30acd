/*
 * Builds quest, profile, passport and main-story records from JSON rows and checks what they
 * derive with the help of master tables, the shared UserDataPack and the fake clock. The tables
 * are written before the records that look them up, the quest tables in the fixture and the story
 * tables in their own test. Quest status also depends on the treasures in UserDataPack, so the
 * same row can change its status once a treasure is merged.
 */
#include "model/user/UserProgressData.h"

#include <gtest/gtest.h>

#include "model/user/UserDataPack.h"
#include "tests/model/user/UserTestSupport.h"

using user_test::Json;

namespace {

class UserProgressTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Quest 1: no danger zone, no mission groups. Quest 2: a danger zone,
        // a clear mission and treasure 0.
        WriteTable("m_quest", R"({"list":[{"quest_id":1,"treasure_id":0},
            {"quest_id":2,"treasure_id":0,"mission_clear_item_group_id":5}]})");
        WriteTable("m_quest_map", R"({"list":[{"id":1,"quest_id":1,"zone_type":1},
            {"id":2,"quest_id":2,"zone_type":1},{"id":3,"quest_id":2,"zone_type":2}]})");
    }
};

}  // namespace

TEST_F(UserProgressTest, QuestClearStatus) {
    using S = DEFINE_APP::QUEST::QUEST_CLEAR_STATUS;
    // Quest 1 has nothing further to clear, so it is complete even though treasure 0 is not held;
    // quest 2 does wait for it.
    EXPECT_EQ(UserQuestData(Json(R"({"quest_id":1})")).GetQuestClearStatus(), S::COMPLETE);
    struct Case {
        const char* row;
        S status;
    } cases[] = {
        {R"({"quest_id":2,"mission_clear":1})", S::CLEAR},
        {R"({"quest_id":2,"is_danger_clear":1})", S::DANGER_CLEAR},
        // All clear, but the treasure map does not hold treasure 0.
        {R"({"quest_id":2,"is_danger_clear":1,"mission_clear":1})", S::DANGER_CLEAR},
    };
    for (const Case& c : cases) EXPECT_EQ(UserQuestData(Json(c.row)).GetQuestClearStatus(), c.status) << c.row;
    // The row stays the same; only the treasure map changes, and that lifts it from DANGER_CLEAR
    // to COMPLETE.
    UserDataPack::instance().SetUserQuestTreasureData(Json(R"([{"treasure_id":0}])"), true);
    EXPECT_EQ(UserQuestData(Json(cases[2].row)).GetQuestClearStatus(), S::COMPLETE);
    EXPECT_THROW(UserQuestData(Json(R"({"quest_id":404})")).GetQuestClearStatus(), std::out_of_range);
}

TEST_F(UserProgressTest, LastLoginText) {
    SetNow(DateTime(2026, 12, 8, 12, 0, 0));
    // Whole days count: 6 days and 23 hours is still six days, while exactly 7 days is already the
    // over-a-week text. A login on the same day shows its time, and an absent or empty date counts
    // as over a week.
    struct Case {
        const char* updated;
        const char* text;
    } cases[] = {
        {R"(,"updated_at":"2026-12-01 13:00:00")", "6日前"},
        {R"(,"updated_at":"2026-12-01 12:00:00")", "一週間以上前"},
        {R"(,"updated_at":"2026-12-08 09:05:00")", "09:05"},
        {"", "一週間以上前"},
        {R"(,"updated_at":"")", "一週間以上前"},
    };
    for (const Case& c : cases) {
        // Each updated text brings its own leading comma, so the empty one leaves valid JSON.
        UserProfileData p(
            Json(std::string(R"({"rank":1,"nickname":"n","comment":"c","is_follow":1)") + c.updated + "}"));
        EXPECT_EQ(p.lastLoginTxt(), c.text) << c.updated;
        EXPECT_TRUE(p.isFollow());
    }
}

TEST_F(UserProgressTest, PassportNeedsEveryKeyAndItemRowsTheirKey) {
    UserPassport p(
        Json(R"({"id":1,"user_id":2,"shop_bonus_id":3,"last_received_at":"bad","expired_at":"2027-01-01 00:00:00"})"));
    // A key that is present with an unreadable date gives MinValue; only an absent key throws.
    EXPECT_EQ(p.lastReceivedAt(), DateTime::MinValue);
    EXPECT_EQ(p.expiredAt(), DateTime(2027, 1, 1));
    EXPECT_THROW(UserPassport(Json(R"({"id":1,"user_id":2,"shop_bonus_id":3})")), AppDataKeyNotFound);

    // A row with neither id column cannot be keyed.
    EXPECT_THROW(UserDataPack::instance().SetUserItemDictionary(Json(R"([{"item_qty":1}])"), false),
                 AppDataKeyNotFound);
}

TEST_F(UserProgressTest, StoryLookupsStopAtTheFirstMissingRow) {
    // Story 1 leads to chapter 10 and on to part 100, story 2 names a chapter that has no row, and
    // story 3 has no row itself.
    WriteTable("m_story_main", R"({"list":[{"main_story_id":1,"chapter_id":10},{"main_story_id":2,"chapter_id":99}]})");
    WriteTable("m_story_main_chapter", R"({"list":[{"chapter_id":10,"part_id":100}]})");
    WriteTable("m_story_main_part", R"({"list":[{"part_id":100}]})");
    UserStoryMainData known(Json(R"({"main_story_id":1,"status":1})"));
    // Must stop the test on null, because the next line dereferences the pointer.
    ASSERT_NE(known.mstStoryMainPartData(), nullptr);
    EXPECT_EQ(known.mstStoryMainPartData()->part_id, 100);
    UserStoryMainData noChapter(Json(R"({"main_story_id":2})"));
    EXPECT_NE(noChapter.mstStoryMainEpisodeData(), nullptr);
    EXPECT_EQ(noChapter.mstStoryMainChapterData(), nullptr);
    // The part is reached through the chapter, so a missing chapter ends the search with null and
    // no exception.
    EXPECT_EQ(noChapter.mstStoryMainPartData(), nullptr);
    EXPECT_EQ(UserStoryMainData(Json(R"({"main_story_id":3})")).mstStoryMainPartData(), nullptr);
}
