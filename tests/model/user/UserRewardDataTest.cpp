/*
 * Builds login-bonus and trust-rank-up records and checks which master rows they find, which panel
 * they choose, and whether a missing row gives null or an exception. The tables must be written
 * before a record is built, since an unknown bonus or story already fails in the constructor
 * expression.
 */
#include "model/user/UserRewardData.h"

#include <gtest/gtest.h>

#include "tests/model/user/UserTestSupport.h"

using user_test::Json;

namespace {

class UserRewardTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        WriteTable("m_login_bonus", R"({"list":[{"login_bonus_id":1,"category":1,"type":1},
            {"login_bonus_id":2,"category":2,"type":1}]})");
        WriteTable("m_item_group", R"({"list":[{"item_group_id":1,"id":1,"item_type":4,"item_id":0,"item_qty":100}]})");
        WriteTable("m_login_bonus_item", R"({"list":[{"id":1,"login_bonus_id":1,"login_bonus_no":1,"item_group_id":1},
            {"id":2,"login_bonus_id":1,"login_bonus_no":2,"item_group_id":1},{"id":3,"login_bonus_id":2,"login_bonus_no":1,"item_group_id":1}]})");
    }
};

}  // namespace

TEST_F(UserRewardTest, LoginBonusDayAndScreen) {
    // Bonus 1 has days 1 and 2, so an absent day or day 9 finds no item, yet the panel is still
    // chosen. The two bonuses differ only in category: 1 leads to 2400 and 2 to 2401.
    struct Case {
        const char* block;
        bool hasDay;
        int32_t panel;
    } cases[] = {
        {R"({"login_bonus_id":1,"login_bonus_no":2})", true, 2400},
        {R"({"login_bonus_id":1})", false, 2400},
        {R"({"login_bonus_id":1,"login_bonus_no":9})", false, 2400},
        {R"({"login_bonus_id":2,"login_bonus_no":1})", true, 2401},
    };
    for (const Case& c : cases) {
        UserLoginBonusData d(Json(c.block));
        EXPECT_EQ(d.currentLoginBonusItemData() != nullptr, c.hasDay) << c.block;
        EXPECT_EQ(d.panelId(), c.panel) << c.block;
    }
    EXPECT_THROW(UserLoginBonusData(Json(R"({"login_bonus_no":1})")), AppDataKeyNotFound);
    // An unknown bonus throws, whereas an unknown day above only leaves the item null.
    EXPECT_THROW(UserLoginBonusData(Json(R"({"login_bonus_id":404})")), std::out_of_range);
}

TEST_F(UserRewardTest, TrustRankUpRewards) {
    WriteTable("m_story_chara", R"({"list":[{"chara_story_id":7,"chara_id":10}]})");
    WriteTable("m_chara_voice", R"({"list":[{"chara_id":10,"chara_voice_id":"v1"}]})");
    EXPECT_NE(UserCharaTrustRankUpData(7).storyBaseData(), nullptr);
    // Story id 0 stands for no story and gives null, while any other id must have a row.
    EXPECT_EQ(UserCharaTrustRankUpData(0).storyBaseData(), nullptr);
    EXPECT_THROW(UserCharaTrustRankUpData(8), std::out_of_range);
    // Character and voice id must both match one row; unlike a story, a voice that is not found is
    // null and does not throw.
    EXPECT_NE(UserCharaTrustRankUpData(10, "v1").charaVoiceData(), nullptr);
    EXPECT_EQ(UserCharaTrustRankUpData(10, "v2").charaVoiceData(), nullptr);
    EXPECT_EQ(UserCharaTrustRankUpData(11, "v1").charaVoiceData(), nullptr);
}
