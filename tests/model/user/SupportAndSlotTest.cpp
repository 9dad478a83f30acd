/*
 * Checks how a supporter's flat row becomes a player record with a leader unit, and how a deck
 * slot derives its stats and skills from a character and two cards. The row feeds
 * SupportUserParamData, which builds the leader cards and a slot marked as follower; GetBreakData
 * turns that back into a row the same constructor can read. The slot tests build DeckSlotInfo
 * directly from shared records, so later changes to a card show through the slot. Copying a slot
 * behaves differently: it keeps the ids and looks the records up again.
 */
#include <gtest/gtest.h>

#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "tests/model/user/CardMaster.h"

using user_test::Json;

namespace {

class SupportAndSlotTest : public user_test::UserTest {
protected:
    // The base set-up runs first, then the card master is written through the fixture's own table
    // writer; card records built below take their stats from those rows.
    void SetUp() override {
        UserTest::SetUp();
        user_test::WriteCardMaster(*this, &UserTest::WriteTable);
    }
};

// The plain exp of 120 belongs to the player. No leader card experience is given, so the main card
// must come out with 0.
const char* kSupport = R"({"user_id":"9","rank":2,"nickname":"友","comment":"c","exp":120,"bonus_paid_coin":4,
    "is_friend":1,"friend_status":3,"friend_created_at":"2026-01-01 00:00:00","last_logined_at":"2026-11-30 10:00:00",
    "main_deck_no":1,"leader_deck_no":2,"leader_chara_id":10,"leader_chara_trust_rank":2,"leader_chara_up_hp":5,
    "leader_chara_up_active_skill_rate":100,
    "leader_main_card_id":1,"leader_main_card_lv":50,"leader_main_card_overlimit_count":1,
    "leader_main_card_serial_code":"SER","leader_sub_card_id":2,"leader_sub_card_lv":1})";

}  // namespace

// The extra text is spliced into a minimal row, and only the value 1 makes a friend; 2 and a
// missing key do not. With no leader columns the slot still exists, empty and marked as follower.
TEST_F(SupportAndSlotTest, FriendFlagReadsOnlyOne) {
    struct Case {
        const char* extra;
        bool isFriend;
    } cases[] = {{R"(,"is_friend":1)", true}, {R"(,"is_friend":2)", false}, {"", false}};
    for (const Case& c : cases) {
        SupportUserParamData s(Json(std::string(R"({"rank":1,"nickname":"n","comment":"c")") + c.extra + "}"));
        EXPECT_EQ(s.isFriend(), c.isFriend) << c.extra;
        EXPECT_TRUE(s.slotInfo()->isFollower());
        EXPECT_TRUE(s.slotInfo()->isEmpty());
    }
}

TEST_F(SupportAndSlotTest, RecordFormReadsBackTheSamePlayerAndSlot) {
    SupportUserParamData s(Json(kSupport));
    const auto& leader = *s.leaderCardData();
    ASSERT_TRUE(leader.mainUserCardData());
    EXPECT_EQ(leader.mainUserCardData()->exp(), 0);
    // The serial code is kept on the leader record and not on the card built from it, so code that
    // needs it has to ask leaderMainCardSerialCode.
    EXPECT_FALSE(leader.mainUserCardData()->serial_code());
    EXPECT_EQ(leader.leaderMainCardSerialCode(), "SER");
    EXPECT_TRUE(s.slotInfo()->isSet());

    // The second record is built only from what GetBreakData wrote, so a column dropped there
    // shows up as a difference below.
    SupportUserParamData back(s.GetBreakData());
    EXPECT_TRUE(back.isFriend());
    EXPECT_EQ(back.FriendStatus(), 3);
    EXPECT_EQ(back.FriendCreatedAt(), "2026-01-01 00:00:00");
    EXPECT_EQ(back.lastLoginedAt(), "2026-11-30 10:00:00");
    EXPECT_EQ(back.bonusPaidCrystal(), 4);
    const auto& a = *s.slotInfo();
    const auto& b = *back.slotInfo();
    EXPECT_EQ(b.charaId(), a.charaId());
    EXPECT_EQ(b.mainCardId(), a.mainCardId());
    EXPECT_EQ(b.subCardId(), a.subCardId());
    EXPECT_EQ(b.main()->lv(), 50);
    EXPECT_EQ(b.main()->overlimit_count(), 1);
    EXPECT_EQ(b.slotHp(), a.slotHp());
    EXPECT_EQ(b.slotPower(), a.slotPower());
    EXPECT_EQ(back.leaderCardData()->leaderMainCardSerialCode(), "SER");
}

// The character adds 5 hp, 40 to passive and 100 to active skill rates. The main card gives 500 hp
// at level 50 and the sub card 7.
TEST_F(SupportAndSlotTest, BattleViewOfASlot) {
    auto chara = std::make_shared<UserCharaData>(10, 0, 1, 5, 1, 1, 1, 40, 100, "");
    // Main card over-limited once: no passive, active skill 12; sub card
    // without skills.
    auto main = std::make_shared<UserCardData>(1, 50, 0, 0, 0, 1, std::nullopt);
    auto sub = std::make_shared<UserCardData>(2, 1, 0, 0, 0, 0, std::nullopt);
    DeckSlotInfo slot(chara, main, sub, false);
    EXPECT_FALSE(slot.isEmpty());
    EXPECT_EQ(slot.baseHp(), 500 + 7 + 5);
    EXPECT_TRUE(slot.passiveSkillInfos().empty());
    auto actives = slot.activeSkillInfos();
    ASSERT_EQ(actives.size(), 1u);
    EXPECT_EQ(actives[0].skillName, "q");
    EXPECT_EQ(actives[0].upSkillRate, 100);
    EXPECT_EQ(actives[0].lv, 50);

    // The slot shares the card and works out its skills on each call, so changing the count here
    // brings the passive skill back without rebuilding the slot.
    main->set_overlimit_count(0);
    auto passives = slot.passiveSkillInfos();
    ASSERT_EQ(passives.size(), 1u);
    EXPECT_EQ(passives[0].upSkillRate, 40);

    // Cards without a character: no stats, the cards' power only.
    DeckSlotInfo noChara(nullptr, main, sub, false);
    EXPECT_EQ(noChara.slotHp(), 0);
    // Without a character even the cards' own hp is left out, although their power still counts.
    EXPECT_EQ(noChara.cardHp(), 0);
    EXPECT_FALSE(noChara.isSet());
    EXPECT_EQ(noChara.slotPower(), main->cardPower() + sub->cardPower());
    // A character and no cards.
    DeckSlotInfo onlyChara(chara, nullptr, nullptr, false);
    EXPECT_EQ(onlyChara.slotHp(), 5);
    EXPECT_TRUE(onlyChara.contentName().empty());
    EXPECT_EQ(onlyChara.attribute(), DEFINE_APP::COMMON::ATTRIBUTE::RED);
    // An empty supporter unit.
    DeckSlotInfo empty(nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.slotPower(), 0);
    // A copy is looked up again in the player's own data (who owns nothing).
    DeckSlotInfo copy(slot);
    EXPECT_EQ(copy.charaId(), 10);
    EXPECT_FALSE(copy.isFollower());
    EXPECT_FALSE(copy.chara());
}
