// Team slots resolved against the player's data, working copies of a team,
// what counts as an edit, and the save entry.

#include "teams/DeckEditInfo.h"

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "teams/DeckEditApi.h"
#include "tests/model/user/CardWorld.h"

namespace {

class DeckEditInfoTest : public card_world::CardWorldTest {
protected:
    static std::shared_ptr<UserDeckData> Deck(int32_t no) { return pack().deck().at(no); }
};

TEST_F(DeckEditInfoTest, SlotsResolveAgainstThePlayersData) {
    const int32_t chara1 = pack().chara().at(1)->charaPower();
    const int32_t card101 = Card(101)->cardPower(), card102 = Card(102)->cardPower();

    // Unknown main card: neither card binds, the ids stay, the chara alone counts.
    DeckSlotInfo unknownMain(1, 999, 102);
    EXPECT_EQ(unknownMain.mainCardId(), 999);
    EXPECT_EQ(unknownMain.subCardId(), 102);
    EXPECT_FALSE(unknownMain.main());
    EXPECT_FALSE(unknownMain.sub());
    EXPECT_FALSE(unknownMain.isSet());
    EXPECT_EQ(unknownMain.slotHp(), 10);  // the chara's bonus only
    EXPECT_EQ(unknownMain.slotPower(), chara1);

    // A chara without cards: bonuses only, empty for the battle.
    DeckSlotInfo charaOnly(1, 0, 0);
    EXPECT_EQ(charaOnly.cardHp(), 0);
    EXPECT_EQ(charaOnly.slotAtk(), 1);
    EXPECT_TRUE(charaOnly.isEmpty());
    EXPECT_EQ(charaOnly.contentName(), "");
    EXPECT_EQ(charaOnly.attribute(), DEFINE_APP::COMMON::ATTRIBUTE::RED);
    EXPECT_TRUE(charaOnly.passiveSkillInfos().empty());
    EXPECT_TRUE(charaOnly.activeSkillInfos().empty());

    // Cards without a chara: no stats, yet the cards' power counts.
    DeckSlotInfo cardsOnly(0, 101, 102);
    EXPECT_EQ(cardsOnly.slotHp(), 0);
    EXPECT_EQ(cardsOnly.cardHp(), 0);
    EXPECT_FALSE(cardsOnly.isSet());
    EXPECT_EQ(cardsOnly.slotPower(), card101 + card102);

    // A full slot: sums, the chara's name, the main card's attribute, and
    // each active skill with its own card's level.
    DeckSlotInfo full(1, 2, 1, 101, 102);
    EXPECT_EQ(full.cardHp(), 1500);
    EXPECT_EQ(full.slotHp(), 1510);
    EXPECT_EQ(full.slotPower(), card101 + card102 + chara1);
    EXPECT_EQ(full.contentName(), "春野 ひな");
    EXPECT_EQ(full.attribute(), DEFINE_APP::COMMON::ATTRIBUTE::RED);
    ASSERT_EQ(full.passiveSkillInfos().size(), 1u);  // the main card's; never the sub card's
    const auto actives = full.activeSkillInfos();
    ASSERT_EQ(actives.size(), 2u);
    EXPECT_EQ(actives[0].lv, 2);
    EXPECT_EQ(actives[1].lv, 3);
    EXPECT_EQ(actives[1].attribute, DEFINE_APP::COMMON::ATTRIBUTE::BLUE);
    EXPECT_EQ(actives[0].upSkillRate, 300);

    // The records form looks nothing up; its copy looks up afresh.
    DeckSlotInfo follower(std::make_shared<UserCharaData>(*pack().chara().at(2)), nullptr, nullptr, true);
    EXPECT_EQ(follower.charaId(), 2);
    EXPECT_NE(follower.chara(), pack().chara().at(2));
    DeckSlotInfo copy(static_cast<const DeckSlotInfoBase&>(follower));
    EXPECT_FALSE(copy.isFollower());
    EXPECT_EQ(copy.chara(), pack().chara().at(2));
    DeckSlotInfo empty(nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.slotPower(), 0);
    EXPECT_EQ(empty.deckNo(), 0);
}

TEST_F(DeckEditInfoTest, EditsCompareIdsWithTheStoredTeam) {
    DeckEditInfo edit(Deck(1));
    EXPECT_EQ(edit.deckNo(), 1);
    ASSERT_EQ(edit.editSlotInfoDic().size(), 5u);
    EXPECT_FALSE(edit.isEdit());
    auto slot1 = edit.editSlotInfoDic().at(1);
    EXPECT_NE(slot1.get(), Deck(1)->slotInfoDic().at(1).get());

    // The same chara again empties both cards: an edit.
    slot1->SetChara(1);
    EXPECT_EQ(slot1->mainCardId(), 0);
    EXPECT_FALSE(slot1->main());
    EXPECT_TRUE(edit.isEdit());
    // Putting the cards back: no edit.
    slot1->SetMainCard(101);
    slot1->SetSubCard(102);
    EXPECT_FALSE(edit.isEdit());
    EXPECT_EQ(slot1->slotHp(), 1510);
    // Each id counts alone: taking off only the sub card, or only the main
    // card, is an edit.
    for (auto takeOff : {&DeckEditInfo::EditSlotInfo::SetSubCard, &DeckEditInfo::EditSlotInfo::SetMainCard}) {
        DeckEditInfo one(Deck(1));
        (one.editSlotInfoDic().at(1).get()->*takeOff)(0);
        EXPECT_TRUE(one.isEdit());
    }

    // A sub card without a main card binds and counts.
    auto slot3 = edit.editSlotInfoDic().at(3);
    slot3->SetChara(2);
    slot3->SetSubCard(201);
    EXPECT_TRUE(slot3->sub());
    EXPECT_EQ(slot3->slotHp(), 200);
    // An unknown card stays an id without a record.
    slot3->SetMainCard(555);
    EXPECT_FALSE(slot3->main());
    EXPECT_EQ(slot3->slotHp(), 200);
    EXPECT_TRUE(edit.isEdit());
}

TEST_F(DeckEditInfoTest, SaveEntryHoldsSixteenKeysOfEditedTeamsOnly) {
    std::vector<std::shared_ptr<DeckEditInfo>> edits;
    for (int32_t no : {1, 2, 3}) edits.push_back(std::make_shared<DeckEditInfo>(Deck(no)));
    edits[0]->editSlotInfoDic().at(2)->SetChara(0);
    edits[2]->editSlotInfoDic().at(5)->SetChara(2);
    edits[2]->editSlotInfoDic().at(5)->SetMainCard(555);
    const std::string json = AppJson::Serialize(DeckEditApi::EditedDecks(edits));
    EXPECT_EQ(json, R"([{"deck_no":1,"slot1_chara_id":1,"slot1_main_card_id":101,"slot1_sub_card_id":102,)"
                    R"("slot2_chara_id":0,"slot2_main_card_id":0,"slot2_sub_card_id":0,)"
                    R"("slot3_chara_id":0,"slot3_main_card_id":0,"slot3_sub_card_id":0,)"
                    R"("slot4_chara_id":0,"slot4_main_card_id":0,"slot4_sub_card_id":0,)"
                    R"("slot5_chara_id":0,"slot5_main_card_id":0,"slot5_sub_card_id":0},)"
                    R"({"deck_no":3,"slot1_chara_id":0,"slot1_main_card_id":0,"slot1_sub_card_id":0,)"
                    R"("slot2_chara_id":0,"slot2_main_card_id":0,"slot2_sub_card_id":0,)"
                    R"("slot3_chara_id":0,"slot3_main_card_id":0,"slot3_sub_card_id":0,)"
                    R"("slot4_chara_id":0,"slot4_main_card_id":0,"slot4_sub_card_id":0,)"
                    R"("slot5_chara_id":2,"slot5_main_card_id":555,"slot5_sub_card_id":0}])");
}

}  // namespace
