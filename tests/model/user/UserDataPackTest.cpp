/*
 * Checks how the common block of a server answer is merged into the player's data pack. A
 * whole-table block replaces a table and marks it loaded; insert and update blocks merge only into
 * loaded tables and otherwise put the table's name on a fetch list. Cards and characters are
 * replaced by copies while other records change in place, and decks and the per-character card
 * index must then follow the new objects. The pack is a singleton, so successive Apply calls
 * within a test build on each other and their order matters.
 */
#include "model/user/UserDataPack.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "tests/model/user/CardMaster.h"

using user_test::Json;

namespace {

class UserDataPackTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        user_test::WriteCardMaster(*this, &UserTest::WriteTable);
    }
    UserDataPack& pack() { return UserDataPack::instance(); }
    // Applies one answer's common block; returns the fetch list.
    std::vector<std::string> Apply(const std::string& common, std::vector<std::string> requested = {}) {
        // A fresh list is used for each call, so the result names only the tables this one answer
        // could not merge.
        std::vector<std::string> need;
        pack().ApplyCommon(Json(common), requested, need);
        return need;
    }
};

// One character, two of its cards and a deck using all three. The hp values 100, 7 and 5 are
// chosen so that each part shows in the totals: 107 for the cards, 112 for the slot.
const char* kWholeCards =
    R"({"user_table_data":{"user_chara":[{"chara_id":10,"up_hp":5,"up_atk":1,"up_def":1,"up_spd":1}],
        "user_card":[{"card_id":1,"chara_id":10,"lv":3,"hp":100,"atk":10,"def":10,"spd":1},
                     {"card_id":2,"chara_id":10,"lv":1,"hp":7}],
        "user_deck":[{"deck_no":1,"name":"A","slot1_chara_id":10,"slot1_main_card_id":1,"slot1_sub_card_id":2}]}})";

}  // namespace

TEST_F(UserDataPackTest, PartialBlockForAnUnloadedTableGoesOnTheFetchList) {
    auto need = Apply(R"({"user_table_data_insert":{"user_card":[{"card_id":1,"chara_id":10}]},
                          "user_table_data_update":{"user_card":[{"card_id":1,"lv":9}],"no_such_table":[{"x":1}]}})");
    // The row is dropped rather than stored, since a table holding only part of its rows would
    // pass for complete.
    EXPECT_TRUE(pack().card().empty());
    // The insert and the update each add the name, hence the duplicate that UniqueTableNames
    // removes. The unknown table is skipped without being asked for.
    EXPECT_EQ(need, (std::vector<std::string>{"user_card", "user_card"}));
    EXPECT_EQ(UserDataPack::UniqueTableNames(need), std::vector<std::string>{"user_card"});
    EXPECT_TRUE(pack().IsNeedUserTable("user_card"));

    // The follow-up "util/user" answer loads it whole; later partial blocks merge.
    need = Apply(kWholeCards, {"user_card", "user_quest"});
    EXPECT_TRUE(need.empty());
    EXPECT_FALSE(pack().IsNeedUserTable("user_card"));
    // Asked for but not in the answer: loaded and empty.
    EXPECT_FALSE(pack().IsNeedUserTable("user_quest"));
    EXPECT_TRUE(pack().quest().empty());
    need = Apply(R"({"user_table_data_update":{"user_card":[{"card_id":1,"lv":9}]}})");
    EXPECT_TRUE(need.empty());
    EXPECT_EQ(pack().card().at(1)->lv(), 9);
}

// Code holding a card or character keeps the values it had when it took the pointer; to see an
// update it must ask the pack again.
TEST_F(UserDataPackTest, CardsCharactersAndFurnitureAreReplacedByACopy) {
    Apply(kWholeCards);
    std::shared_ptr<UserCardData> held = pack().card().at(1);
    std::shared_ptr<UserCharaData> heldChara = pack().chara().at(10);
    Apply(
        R"({"user_table_data_update":{"user_card":[{"card_id":1,"lv":20}],"user_chara":[{"chara_id":10,"up_hp":9}]}})");
    EXPECT_EQ(held->lv(), 3);
    EXPECT_EQ(heldChara->up_hp(), 5);
    EXPECT_EQ(pack().card().at(1)->lv(), 20);
    EXPECT_EQ(pack().card().at(1)->hp(), 100);  // the copy keeps what the row lacks
    // The index by character has to point at the same new object as the card map. If only the map
    // were updated, the index would go on serving level 3.
    EXPECT_EQ(pack().charaCard().at(10).at(1), pack().card().at(1));
    EXPECT_NE(pack().charaCard().at(10).at(1), held);

    // A whole block empties cards and the index, then refills both.
    Apply(R"({"user_table_data":{"user_card":[{"card_id":2,"chara_id":10}]}})");
    EXPECT_EQ(pack().card().count(1), 0u);
    EXPECT_EQ(pack().charaCard().at(10).size(), 1u);
    // The record has left the pack, but the shared pointer keeps it alive and unchanged.
    EXPECT_EQ(held->lv(), 3);
}

// Here holders do see updates through their old pointers, the opposite of cards and characters. An
// update row whose key is not present yet creates the record, as story 4 shows with its LOCK
// default.
TEST_F(UserDataPackTest, OtherTablesUpdateInPlace) {
    Apply(R"({"user_table_data":{"user_quest":[{"quest_id":5,"mission_clear":1,"mission_alive":1}],
              "user_story_main":[{"main_story_id":3,"status":1}],
              "user_item":[{"item_consume_id":40,"item_qty":2},{"item_id":41,"item_qty":1}]}})");
    auto quest = pack().quest().at(5);
    auto story = pack().storyMain().at(3);
    Apply(R"({"user_table_data_update":{"user_quest":[{"quest_id":5,"mission_reward":1}],
              "user_story_main":[{"main_story_id":3,"status":2},{"main_story_id":4}],
              "user_item":[{"item_consume_id":40,"item_qty":7}]}})");
    EXPECT_EQ(quest, pack().quest().at(5));
    EXPECT_TRUE(quest->mission_clear());
    EXPECT_TRUE(quest->mission_reward());
    // MAX is no real mission, and asking for it answers false.
    EXPECT_FALSE(quest->IsQuestMissionClear(DEFINE_APP::QUEST::QUEST_MISSION_TYPE::MAX));
    EXPECT_EQ(story->status(), UserStoryBaseData::STATUS_TYPE::ALREADY);
    EXPECT_EQ(pack().storyMain().at(4)->status(), UserStoryBaseData::STATUS_TYPE::LOCK);
    EXPECT_EQ(pack().userItemDic().at(40)->item_qty, 7);
    // Rows keyed by item_id and by item_consume_id share one dictionary; the first kind gets the
    // type ITEM.
    EXPECT_EQ(pack().userItemDic().at(41)->item_type, DEFINE_APP::ITEM_TYPE::ITEM);
    // An explicit 0 does clear a flag, while the absent mission_clear above left its flag set.
    Apply(R"({"user_table_data_update":{"user_quest":[{"quest_id":5,"mission_reward":0}]}})");
    EXPECT_FALSE(quest->mission_reward());
}

// These tables hold one record, and each row is applied on top of the one before. The second
// leader row names only the sub card, so the main card and its level 50 survive from the first.
TEST_F(UserDataPackTest, SingleRecordTablesTakeEveryRowInTurn) {
    Apply(R"({"user_table_data":{"user_param_leader":[{"leader_chara_id":10,"leader_main_card_id":1,
              "leader_main_card_lv":50,"leader_sub_card_id":2},{"leader_sub_card_id":0}],
              "user_favorite_deck":[{"slot2_card_id":1,"slot4_card_id":2,"slot3_card_id":1},
                                    {"slot3_card_id":""}]}})");
    const auto& leader = pack().leaderCardPram();
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->leaderMainCardLv(), 50);
    // The second row set the sub card to 0: its old record is gone.
    EXPECT_EQ(leader->subUserCardData(), nullptr);
    ASSERT_TRUE(leader->mainUserCardData());
    EXPECT_EQ(leader->mainUserCardData()->hp(), 500);

    // An empty value keeps the favourite card.
    auto slots = pack().favoriteDeck()->useSlotList();
    // Slots 2, 3 and 4 are in use. Had the empty value cleared slot 3, only two would be listed.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->homeBgId(), 2500);
    EXPECT_EQ(pack().favoriteDeck()->slotInfoDic().at(2)->homeBgId(), 2500);

    Apply(R"({"user_table_data":{"user_param_leader":[]}})");
    // An empty row list has nothing to apply, so the existing record stays, same object included.
    EXPECT_EQ(pack().leaderCardPram(), leader);
}

// Three rows with one repeat give two entries. An insert naming another character adds a new entry
// there instead of changing the old one, and a whole block drops every character's list.
TEST_F(UserDataPackTest, CostumesAreListedOncePerCharacterAndNeverUpdated) {
    Apply(R"({"user_table_data":{"user_chara_costume":[{"chara_id":10,"chara_costume_id":1001},
              {"chara_id":10,"chara_costume_id":1002},{"chara_id":10,"chara_costume_id":1001}]}})");
    ASSERT_EQ(pack().charaCostume().at(10).size(), 2u);
    auto first = pack().charaCostume().at(10)[0];
    Apply(R"({"user_table_data_insert":{"user_chara_costume":[{"chara_id":11,"chara_costume_id":1001}]}})");
    // The costume moved character: it is listed under the new one, and the
    // old entry is not touched.
    EXPECT_EQ(pack().charaCostume().at(11).size(), 1u);
    EXPECT_EQ(first->chara_id(), 10);
    Apply(R"({"user_table_data":{"user_chara_costume":[{"chara_id":12,"chara_costume_id":7}]}})");
    EXPECT_EQ(pack().charaCostume().size(), 1u);
}

// A deck keeps its slot objects for life and rebinds their cards and character when any of those
// change. The pointers taken here therefore stay valid for the rest of the test while their
// contents move on.
TEST_F(UserDataPackTest, TeamsFollowTheCurrentRecords) {
    Apply(kWholeCards);
    auto deck = pack().deck().at(1);
    auto slot1 = deck->slotInfoDic().at(1);
    EXPECT_TRUE(slot1->isSet());
    EXPECT_EQ(slot1->cardHp(), 107);
    EXPECT_EQ(slot1->slotHp(), 112);
    EXPECT_EQ(deck->totalCharaHp(), 5);
    EXPECT_EQ(slot1->contentName(), "山田 花子");
    EXPECT_EQ(slot1->attribute(), static_cast<DEFINE_APP::COMMON::ATTRIBUTE>(2));

    // A card update rebuilds the team against the copy.
    Apply(R"({"user_table_data_update":{"user_card":[{"card_id":1,"hp":200}]}})");
    EXPECT_EQ(deck->slotInfoDic().at(1), slot1);
    // The card update made a copy, so the slot must now refer to that copy; still bound to the old
    // card, the total would stay at 107 instead of 200 + 7.
    EXPECT_EQ(slot1->main(), pack().card().at(1));
    EXPECT_EQ(deck->totalCardHp(), 207);

    // Only deck_no and name: slots kept. An empty sub-card value clears it.
    Apply(R"({"user_table_data_update":{"user_deck":[{"deck_no":1,"name":"B"}]}})");
    EXPECT_EQ(slot1->subCardId(), 2);
    // In a deck row an empty string takes the card out of the slot, unlike in a card row, where it
    // keeps the old value. Only an absent column leaves the slot alone.
    Apply(R"({"user_table_data_update":{"user_deck":[{"deck_no":1,"slot1_sub_card_id":""}]}})");
    EXPECT_EQ(slot1->subCardId(), 0);
    EXPECT_EQ(deck->totalCardHp(), 200);
    EXPECT_EQ(deck->name(), "B");

    // A main card the player no longer owns: neither card bound, not set,
    // character bonuses left out of the totals, its power still counted.
    Apply(R"({"user_table_data_update":{"user_deck":[{"deck_no":1,"slot1_main_card_id":404,"slot1_sub_card_id":2}]}})");
    EXPECT_FALSE(slot1->isSet());
    EXPECT_EQ(slot1->sub(), nullptr);
    // The id is kept although no card is bound, so subCardId alone does not tell whether sub
    // returns a record.
    EXPECT_EQ(slot1->subCardId(), 2);
    EXPECT_EQ(deck->totalCharaHp(), 0);
    EXPECT_EQ(deck->totalStatus(), pack().chara().at(10)->charaPower());
}

// A merge is not all-or-nothing: characters are merged before cards, and the exception does not
// roll them back. After a failure the pack can hold new characters next to old cards.
TEST_F(UserDataPackTest, RowWithoutItsKeyFailsAfterEarlierTablesMerged) {
    EXPECT_THROW(Apply(R"({"user_table_data":{"user_chara":[{"chara_id":10}],"user_card":[{"lv":1}]}})"),
                 AppDataKeyNotFound);
    EXPECT_EQ(pack().chara().size(), 1u);
    EXPECT_FALSE(pack().IsNeedUserTable("user_chara"));
}

TEST_F(UserDataPackTest, ParametersApplyWithTheirViewValues) {
    int redraws = 0;
    UserParamViewHooks::updateUserParamData = [&] { ++redraws; };
    Apply(R"({"user_data":{"user_param":{"rank":2,"nickname":"n","comment":"c","exp":150,"game_coin":5}}})");
    EXPECT_EQ(pack().param().rank(), 2);
    EXPECT_EQ(pack().param().viewMoney(), 5);
    EXPECT_EQ(redraws, 1);
    // User data without a user_param block leaves the parameters as they were.
    Apply(R"({"user_data":{}})");
    EXPECT_EQ(pack().param().rank(), 2);
}

// The id is created on first request, which raises the flag and calls onCreateUser once; later
// requests return the stored one. It has 128 upper-case hex digits.
TEST_F(UserDataPackTest, DeviceIdIsADigestStoredOnceAndNeverLogged) {
    std::vector<std::string> lines;
    AppDebug::SetConsoleSink([&](const AppDebug::ConsoleLine& line) { lines.push_back(line.text); });
    AppDebug::SetSwitches({true, false});
    int created = 0;
    UserDataPack::onCreateUser = [&] { ++created; };
    const std::string id = UserDataPack::GetUuid();
    ASSERT_EQ(id.size(), 128u);
    // The cast matters because the character functions are undefined for negative char values.
    for (char ch : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)) && !std::islower(ch)) << ch;
    EXPECT_EQ(UserDataPack::newUuidFlg(), 1);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(UserDataPack::GetUuid(), id);
    // GetNewUUID makes another id but does not store it: the restart below still finds the first
    // one.
    EXPECT_NE(UserDataPack::GetNewUUID(), id);
    // Survives a restart through the preferences file.
    AppPreferences::ResetInstance();
    UserDataPack::InitNewUuid();
    EXPECT_EQ(UserDataPack::GetUuid(), id);
    EXPECT_EQ(UserDataPack::newUuidFlg(), 0);
    EXPECT_EQ(created, 1);
    for (const auto& l : lines) EXPECT_EQ(l.find(id), std::string::npos) << l;
    AppDebug::Reset();
}

// A block of the wrong shape is ignored as a whole: no exception, no change and no entry on the
// fetch list. This differs from a well-formed row lacking its key, which throws.
TEST_F(UserDataPackTest, MalformedBlocksChangeNothing) {
    Apply(kWholeCards);
    const char* cases[] = {
        R"({"user_table_data":[1,2]})",
        R"({"user_table_data":{"user_card":{"card_id":1}}})",
        R"({"user_table_data_update":{"user_card":"rows"}})",
        R"({"user_data":[],"user_table_data_insert":null})",
        R"([])",
    };
    for (const char* c : cases) {
        auto need = Apply(c);
        EXPECT_TRUE(need.empty()) << c;
        EXPECT_EQ(pack().card().size(), 2u) << c;
        EXPECT_EQ(pack().card().at(1)->lv(), 3) << c;
    }
    std::vector<std::string> need;
    pack().ApplyCommon(nullptr, {}, need);
    // A name that matches no table yields a null delegate, so callers have to test it before
    // calling.
    EXPECT_EQ(pack().GetUpdateTableDelgate("user_cards"), nullptr);
}

// The merge rules of the keyed tables that keep their rows in one map: a
// whole-table block clears the table first, and in one answer the insert
// block lands after the whole-table block, never under it.
TEST_F(UserDataPackTest, KeyedTablesClearOnAWholeBlockAndTakeInsertsAfterIt) {
    struct Case {
        const char* table;
        const char* key;
        // Only the passport rows use this, as their other columns must be present.
        const char* rowExtra;  // further columns a row needs
        std::function<std::vector<int32_t>(UserDataPack&)> keys;
    };
    // Keys are returned in the table's own iteration order; the comparisons below expect them
    // ascending.
    auto keysOf = [](const auto& table) {
        std::vector<int32_t> out;
        for (const auto& [k, v] : table) out.push_back(k);
        return out;
    };
    const Case cases[] = {
        {"user_quest", "quest_id", "", [&](UserDataPack& p) { return keysOf(p.quest()); }},
        {"user_story_main", "main_story_id", "", [&](UserDataPack& p) { return keysOf(p.storyMain()); }},
        {"user_story_chara", "chara_story_id", "", [&](UserDataPack& p) { return keysOf(p.storyChara()); }},
        {"user_story_event", "event_story_id", "", [&](UserDataPack& p) { return keysOf(p.storyEvent()); }},
        {"user_deck", "deck_no", "", [&](UserDataPack& p) { return keysOf(p.deck()); }},
        {"user_home_bg", "home_bg_id", "", [&](UserDataPack& p) { return keysOf(p.homeBg()); }},
        {"user_passport", "shop_bonus_id", R"(,"id":1,"user_id":2,"last_received_at":"","expired_at":"")",
         [&](UserDataPack& p) { return keysOf(p.passport()); }},
        {"user_room", "room_id", "", [&](UserDataPack& p) { return keysOf(p.room().userRoomData()); }},
        {"user_quest_treasure", "treasure_id", "", [&](UserDataPack& p) { return keysOf(p.questTreasure()); }},
    };
    for (const Case& c : cases) {
        // The trace adds the table name to each failure, since all tables share the same checks.
        SCOPED_TRACE(c.table);
        // For user_quest, ids 1 and 2 give [{"quest_id":1},{"quest_id":2}]. A length above 1 means
        // that something follows the opening bracket, so a comma is due.
        auto rows = [&c](std::initializer_list<int> ids) {
            std::string out = "[";
            for (int id : ids) {
                if (out.size() > 1) out += ",";
                out += "{\"" + std::string(c.key) + "\":" + std::to_string(id) + c.rowExtra + "}";
            }
            return out + "]";
        };
        auto block = [&c](const char* name, const std::string& list) {
            return "\"" + std::string(name) + "\":{\"" + c.table + "\":" + list + "}";
        };
        // The first whole block also marks the table loaded, without which the later insert would
        // only reach the fetch list.
        Apply("{" + block("user_table_data", rows({1, 2})) + "}");
        ASSERT_EQ(c.keys(pack()), (std::vector<int32_t>{1, 2}));
        Apply("{" + block("user_table_data", rows({3})) + "}");
        EXPECT_EQ(c.keys(pack()), (std::vector<int32_t>{3})) << "a whole block clears first";
        // The insert block comes first in the text: the order of the answer's
        // keys does not decide the order of the merge.
        Apply("{" + block("user_table_data_insert", rows({5})) + "," + block("user_table_data", rows({4})) + "}");
        EXPECT_EQ(c.keys(pack()), (std::vector<int32_t>{4, 5})) << "inserts land after the whole block";
    }
}
