// Rows into records: columns by name, defaults, value forms, keys, shapes,
// duplicates and the pack's lifetime.

#include <gtest/gtest.h>

#include "model/master/shop/MstShopData.h"

#include <set>
#include <type_traits>

#include "data/master/TableRows.h"
#include "data/tree/AppJson.h"
#include "model/master/MasterTableList.h"
#include "tests/data/master/RandomTables.h"
#include "tests/model/master/MasterTestSupport.h"

using mst_test::MstTableTest;

namespace {

// Checks the way from table text to records and on to the shared pack. The first tests feed single
// rows to record constructors and check how cells become fields. Then random tables are read by
// two routes that must agree, and the fixture tables are checked against the keys in the table
// list. The remaining tests go through mst(), which reads a table at first use and keeps the
// result, even a failed one, until the pack or the quest group is reset; the order of writing,
// reading and resetting therefore matters in them.
AppDataPtr Row(const std::string& json) { return MiniJsonData::Deserialize(json); }

}  // namespace

TEST(MstRowReaderTest, AbsentColumnsKeepDefaultsAndExtraMembersAreIgnored) {
    // The unknown column holds a list with a map inside, so skipping it must pass over the whole
    // nested value and not just one token.
    MstCardData card(Row(R"({"card_id": 7, "name": "a", "no_such_column": [1, {"x": 2}]})"));
    EXPECT_EQ(card.card_id, 7);
    EXPECT_EQ(card.name, "a");
    EXPECT_EQ(card.max_lv, 0);
    // An enum column that is absent gives the zero value, whether or not that number has a name.
    EXPECT_EQ(card.attr, DEFINE_APP::COMMON::ATTRIBUTE{});
    EXPECT_EQ(card.release_date, "");
    // The empty release date reads as the earliest date under open-or-earliest.
    EXPECT_EQ(card.releaseDate(), DateTime::MinValue);

    // Columns in any order.
    MstCardData reversed(Row(R"({"release_date": "2026-01-01", "no": 1, "name": "b", "card_id": 8})"));
    EXPECT_EQ(reversed.card_id, 8);
    EXPECT_EQ(reversed.name, "b");
    EXPECT_EQ(reversed.release_date, "2026-01-01");

    // A null leaves a number as it is and empties a text.
    MstCardData nulls(Row(R"({"max_lv": null, "name": null})"));
    EXPECT_EQ(nulls.max_lv, 0);
    EXPECT_EQ(nulls.name, "");

    // No row, or a row that is no map, fills nothing.
    MstCardData none{AppDataPtr()};
    MstCardData list(Row("[1, 2]"));
    // A record without a usable row does not throw. It looks just like one whose key is 0, so the
    // caller has to tell the two apart.
    EXPECT_EQ(none.card_id, 0);
    EXPECT_EQ(list.card_id, 0);
}

TEST(MstRowReaderTest, CellsAreTakenByTheFieldsKind) {
    // One row serves three records, with v, f and t standing for the number, flag and text column.
    // A flag is set by true, 1 or "1"; 2 and "false" leave it off. A true read as text is "True"
    // with a capital, and 4.0 fits an integer because it is whole.
    struct Case {
        const char* row;
        int32_t hp;           // MstCardData.min_hp
        bool display;         // MstCharaData.is_display via a second record
        const char* voiceId;  // MstCharaVoiceData.chara_voice_id
    };
    // Numbers from decimal texts, flags from 0/1, texts from any scalar.
    const Case cases[] = {
        {R"({"v": 12, "f": true, "t": "001"})", 12, true, "001"},
        {R"({"v": "12", "f": 1, "t": 1})", 12, true, "1"},
        {R"({"v": " -3 ", "f": "1", "t": true})", -3, true, "True"},
        {R"({"v": "", "f": 0, "t": 2.5})", 0, false, "2.5"},
        {R"({"v": 4.0, "f": 2, "t": ""})", 4, false, ""},
        {R"({"v": null, "f": "false", "t": null})", 0, false, ""},
    };
    for (const Case& c : cases) {
        std::string json = c.row;
        auto rename = [&json](const std::string& from, const std::string& to) {
            // Replaces the first match, quotes included, so a value cannot be hit by mistake. Each
            // case must contain all three keys: a failed find would make replace throw.
            json.replace(json.find(from), from.size(), to);
        };
        rename("\"v\"", "\"min_hp\"");
        rename("\"f\"", "\"is_display\"");
        rename("\"t\"", "\"chara_voice_id\"");
        // The same text goes to three record types, and each takes its own column and ignores the
        // other two.
        EXPECT_EQ(MstCardData(Row(json)).min_hp, c.hp) << json;
        EXPECT_EQ(MstCharaData(Row(json)).is_display, c.display) << json;
        EXPECT_EQ(MstCharaVoiceData(Row(json)).chara_voice_id, c.voiceId) << json;
    }
    // Floats take integers and decimal texts.
    EXPECT_FLOAT_EQ(MstQuestCampaignData(Row(R"({"effect_value": 2})")).effect_value, 2.0f);
    EXPECT_FLOAT_EQ(MstQuestCampaignData(Row(R"({"effect_value": "0.5"})")).effect_value, 0.5f);
}

TEST(MstRowReaderTest, CellsThatDoNotFitNameTheRecordAndColumn) {
    // 3000000000 is above the 32-bit maximum of 2147483647, and 1.5 is not whole. A text column
    // takes any scalar but neither a list nor a map, and an enum column takes no flag. Each error
    // must name the record and the column.
    const char* bad[][2] = {
        {R"({"min_hp": "many"})", "MstCardData.min_hp"}, {R"({"min_hp": 3000000000})", "MstCardData.min_hp"},
        {R"({"min_hp": 1.5})", "MstCardData.min_hp"},    {R"({"name": [1]})", "MstCardData.name"},
        {R"({"name": {"a": 1}})", "MstCardData.name"},   {R"({"attr": true})", "MstCardData.attr"},
    };
    for (const auto& b : bad) {
        try {
            MstCardData card(Row(b[0]));
            // Reached when the constructor accepted the cell. Just FieldError is caught, so
            // another kind of exception also fails the test.
            ADD_FAILURE() << "no error for " << b[0];
        } catch (const FieldError& e) {
            EXPECT_EQ(e.path(), b[1]) << b[0];
        }
    }
}

// Each row's record (its fields as JSON) or the error it fails with.
template <class R>
std::string Described(const AppDataPtr& row) {
    // Turning success and failure alike into a text lets whole tables be compared row by row. The
    // two readings must then fail on the same rows with the same message, not merely both fail.
    try {
        return FieldWriter::ToJson(R(row));
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

// Reads one random table twice, once row by row straight from the text and once through the parsed
// tree, and compares what the record makes of each row. A change to how either route reads cells
// shows up here as a difference.
template <class R>
void ExpectBothReadingsAgree(std::mt19937& rng) {
    std::vector<std::string> columns;
    // The column names come from the record's own field list, so a new field is covered without a
    // change here.
    for (const FieldInfo& f : R::Fields().fields()) columns.push_back(f.name);
    const std::string text = random_tables::Table(rng, columns, 20);
    std::vector<std::string> fromDocument;
    // Each row is turned into text inside the callback, so nothing holds on to it afterwards.
    // ASSERT leaves just this helper; the rounds of the caller go on.
    ASSERT_TRUE(TableRow::ForEach(text, [&](const AppDataPtr& row) { fromDocument.push_back(Described<R>(row)); }));
    std::vector<std::string> fromTree;
    AppValue doc = AppJson::Parse(text);
    for (const AppValue& row : *doc.map()->find("list")->list()) {
        // List elements that are no maps are passed over, so the direct reading has to skip the
        // same ones or the lists differ in length.
        if (row.isMap()) fromTree.push_back(Described<R>(std::make_shared<MiniJsonData>(row)));
    }
    // The table's text is printed on failure, which is enough to replay the case by itself.
    EXPECT_EQ(fromDocument, fromTree) << text;
}

TEST(MstRowReaderTest, RecordsReadFromTheDocumentAreThoseOfTheTreeOnRandomTables) {
    // Integers, enums and texts; floats; flags and optional texts.
    std::mt19937 rng(84);
    // One generator with a fixed seed runs through all the rounds, so each call gets a new table
    // and each run the same sequence. Adding or moving a call changes the tables of those after
    // it.
    for (int round = 0; round < 100; ++round) {
        ExpectBothReadingsAgree<MstCardData>(rng);
        ExpectBothReadingsAgree<MstCardEnhanceData>(rng);
        ExpectBothReadingsAgree<MstCharaData>(rng);
    }
}

TEST_F(MstTableTest, EveryFixtureTableLoadsUnderTheKeysOfTheTableList) {
    const std::vector<std::string> tables = {
        "m_item_consume", "m_item_group_info", "m_home_bg",          "m_card",           "m_card_skill",
        "m_card_exp",     "m_card_evolve",     "m_card_awakening",   "m_card_enhance",   "m_card_series",
        "m_chara",        "m_chara_costume",   "m_chara_trust_rank", "m_chara_voice",    "m_quest",
        "m_quest_area",   "m_quest_spot",      "m_quest_map",        "m_quest_zone",     "m_quest_special",
        "m_quest_skip",   "m_quest_reward",    "m_quest_treasure",   "m_quest_campaign", "m_quest_enemy",
        "m_item_group",   "m_login_bonus",     "m_login_bonus_item"};
    UseFixtures(tables);

    // Each record declares the row's key columns, in key order and type.
    auto keysMatch = [](const std::string& table, const IShapeMasterData& record, const AppValue& row) {
        const MasterTableList::Table* entry = MasterTableList::Find(table);
        // Stops before entry is dereferenced when the table list does not know the table.
        ASSERT_NE(entry, nullptr) << table;
        const std::vector<AppValue> keys = record.primaryKeys();
        const size_t declared = entry->shape == MasterTableList::Shape::KVList ? 1 : entry->keys.size();
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(keys.size(), declared) << table;
        for (size_t i = 0; i < keys.size(); ++i) {
            const MasterTableList::Key& k = entry->keys[i];
            const AppValue* cell = row.map()->find(k.column);
            ASSERT_NE(cell, nullptr) << table << "." << k.column;
            // Compared as texts, because a record may give its key as the text "12" while the cell
            // holds the number 12.
            EXPECT_EQ(keys[i].TextForm(), cell->TextForm()) << table << "." << k.column;
            // The text comparison above cannot see the type, so it is checked here: a key is a
            // number just when the table list says Int, and a text otherwise.
            EXPECT_EQ(keys[i].text() != nullptr, k.type != MasterTableList::KeyType::Int) << table << "." << k.column;
        }
    };
    // The tag carries the record type as an ordinary argument, so one lambda serves all the
    // records. It holds no record itself.
    auto check = [&](const std::string& table, auto recordTag) {
        using R = typename decltype(recordTag)::type;
        AppValue doc = AppJson::Parse(mst_test::FixtureText(table));
        const AppList& rows = *doc.map()->find("list")->list();
        // An empty fixture would pass the loop below without checking anything.
        ASSERT_FALSE(rows.empty()) << table;
        for (const AppValue& row : rows) {
            R record(AppDataPtr(std::make_shared<MiniJsonData>(row)));
            keysMatch(table, record, row);
        }
    };
    check("m_item_consume", std::type_identity<MstItemConsumeData>{});
    check("m_item_group_info", std::type_identity<MstItemGroupInfoData>{});
    check("m_home_bg", std::type_identity<MstHomeBgData>{});
    check("m_card", std::type_identity<MstCardData>{});
    check("m_card_skill", std::type_identity<MstCardSkillData>{});
    check("m_card_exp", std::type_identity<MstCardExpData>{});
    check("m_card_evolve", std::type_identity<MstCardEvolveData>{});
    check("m_card_awakening", std::type_identity<MstCardAwakeningData>{});
    check("m_card_enhance", std::type_identity<MstCardEnhanceData>{});
    check("m_card_series", std::type_identity<MstCardSeriesData>{});
    check("m_chara", std::type_identity<MstCharaData>{});
    check("m_chara_costume", std::type_identity<MstCharaCostumeData>{});
    check("m_chara_trust_rank", std::type_identity<MstCharaTrustRankData>{});
    check("m_chara_voice", std::type_identity<MstCharaVoiceData>{});
    check("m_quest", std::type_identity<MstQuestData>{});
    check("m_quest_area", std::type_identity<MstQuestAreaData>{});
    check("m_quest_spot", std::type_identity<MstQuestSpotData>{});
    check("m_quest_map", std::type_identity<MstQuestMapData>{});
    check("m_quest_zone", std::type_identity<MstQuestZoneData>{});
    check("m_quest_special", std::type_identity<MstQuestSpecialData>{});
    check("m_quest_skip", std::type_identity<MstQuestSkipData>{});
    check("m_quest_reward", std::type_identity<MstQuestRewardData>{});
    check("m_quest_treasure", std::type_identity<MstQuestTreasureData>{});
    check("m_quest_campaign", std::type_identity<MstQuestCampaignData>{});
    check("m_quest_enemy", std::type_identity<MstQuestEnemyData>{});

    // And the pack shapes every one of them.
    MasterTables& t = mst();
    // From here on the tables are read through the pack, which also puts the rows under their
    // keys. Two fixture rows with the same key would make the call throw.
    EXPECT_EQ(t.card()->size(), 5u);   // one of them unreleased
    EXPECT_EQ(t.chara()->size(), 4u);  // 1004 is not the player's yet
    EXPECT_EQ(t.charaVoice()->at(1001).size(), 7u);
    EXPECT_EQ(t.questEnemy()->at(2).size(), 2u);
    EXPECT_EQ(t.quest().questMap()->at(10101).size(), 2u);
    // A bonus reads its days, and each day its reward.
    auto bonuses = ShopMasterTables::instance().loginBonus();
    ASSERT_EQ(bonuses->size(), 2u);
    // The bonus must have its days before the last one is taken.
    ASSERT_EQ(bonuses->at(1)->itemDatas().size(), 7u);
    // Follows three steps: the bonus gives its days, the last day is taken, and its reward is
    // looked up for the quantity.
    EXPECT_EQ(bonuses->at(1)->itemDatas().back()->itemInfo()->item_qty, 50);
    // Building this list is the first use of these tables, so a fixture that cannot be read throws
    // here, before any size is compared.
    for (auto size : {t.item()->size(),
                      t.itemGroupInfo()->size(),
                      t.homeBg()->size(),
                      t.cardSkill()->size(),
                      t.cardExp()->size(),
                      t.cardEvolve()->size(),
                      t.cardAwakening()->size(),
                      t.cardEnhance()->size(),
                      t.CardSeries()->size(),
                      t.charaCostume()->size(),
                      t.charaTrustRank()->size(),
                      t.quest().quest()->size(),
                      t.quest().questArea()->size(),
                      t.quest().questSpot()->size(),
                      t.quest().questZone()->size(),
                      t.quest().questSpecial()->size(),
                      t.quest().questSkip()->size(),
                      t.quest().questReward()->size(),
                      t.quest().questTreasure()->size(),
                      t.quest().questCampaign()->size()})
        EXPECT_GT(size, 0u);
}

TEST_F(MstTableTest, IntegerKeysComeFromTheirTexts) {
    // m_item_consume declares its key as text; "12" lands under 12, also
    // when the row itself carries the text.
    WriteTable("m_item_consume", R"({"list":[{"item_consume_id": 12, "name": "a"},
                                            {"item_consume_id": "13", "name": "b"}]})");
    auto items = mst().item();
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(items->at(12)->name, "a");
    EXPECT_EQ(items->at(13)->name, "b");
    // The pack files the row under the integer 12, but the record still gives its key as text,
    // although the cell was a number.
    EXPECT_EQ(items->at(12)->primaryKeys()[0], AppValue(std::string("12")));

    // Text keys of a text level stay texts ("001" is not "1").
    WriteTable("m_chara_voice", R"({"list":[{"chara_id": 1, "chara_voice_id": "001"},
                                           {"chara_id": 1, "chara_voice_id": 1}]})");
    auto voices = mst().charaVoice();
    // The second row's number 1 becomes the text "1". As numbers both rows would have the key 1
    // and the table would fail as a duplicate; as texts they are two entries.
    EXPECT_TRUE(voices->at(1).ContainsKey("001"));
    EXPECT_TRUE(voices->at(1).ContainsKey("1"));
}

TEST_F(MstTableTest, ADuplicateKeyOrABadCellFailsTheTableUntilReset) {
    struct Case {
        const char* json;
        // A duplicate is noticed while rows are being put under their keys: 1 and 2 are in when
        // the second 1 arrives, and 3 is never reached, so two stay. A bad cell fails earlier,
        // while rows become records, so nothing is kept, not even the good rows before it.
        size_t kept;  // rows the failed table still answers
    };
    const Case cases[] = {
        // A duplicate key fails at that row; the rows before it stay.
        {R"({"list":[{"card_id": 1}, {"card_id": 2}, {"card_id": 1}, {"card_id": 3}]})", 2},
        // A cell that does not fit its column fails the whole read.
        {R"({"list":[{"card_id": 1}, {"card_id": 2}, {"card_id": "x"}]})", 0},
        {R"({"list":[{"card_id": 1}, {"card_id": 2, "min_hp": [3]}]})", 0},
    };
    for (const Case& c : cases) {
        // Without this, the failed table of the previous case would answer, and the new file would
        // not be read.
        MasterDataPack::Reset();
        WriteTable("m_card", c.json);
        // Any exception will do, since a duplicate key and a cell that does not fit raise
        // different ones.
        EXPECT_ANY_THROW(mst().card()) << c.json;
        // The table is not read again until the pack is reset.
        EXPECT_EQ(mst().card()->size(), c.kept) << c.json;
    }
    // The same at the last level of a two-key table.
    MasterDataPack::Reset();
    WriteTable("m_card_exp",
               R"({"list":[{"exp_id": 1, "card_lv": 1}, {"exp_id": 1, "card_lv": 2}, {"exp_id": 1, "card_lv": 1}]})");
    // Both keys have to match for a duplicate: level 1 comes twice under exp_id 1. The first two
    // rows remain, as in the one-key table.
    EXPECT_THROW(mst().cardExp(), std::invalid_argument);
    EXPECT_EQ(mst().cardExp()->at(1).size(), 2u);

    // A reset pack reads the mended file.
    WriteTable("m_card", R"({"list":[{"card_id": 1}, {"card_id": 2}, {"card_id": 3}]})");
    // Writing the file is not enough; the pack goes on answering the failed table until this call.
    MasterDataPack::Reset();
    EXPECT_EQ(mst().card()->size(), 3u);
}

TEST_F(MstTableTest, AMissingTableFailsOnceAndAResetReadsTheNewFiles) {
    // A missing file is reported to the first caller alone. The next line already gets an empty
    // table and no error, so code that runs later cannot tell the failure from a table without
    // rows.
    EXPECT_THROW(mst().chara(), std::runtime_error);
    EXPECT_TRUE(mst().chara()->empty());

    WriteTable("m_chara", R"({"list":[{"chara_id": 1, "chara_sei": "a"}]})");
    EXPECT_TRUE(mst().chara()->empty());  // kept until the pack is dropped
    // Takes its own hold on the empty table, which has to survive the reset in the next line.
    auto held = mst().chara();
    MasterDataPack::Reset();
    EXPECT_EQ(mst().chara()->at(1)->chara_sei, "a");
    // A holder of the old table keeps it.
    EXPECT_TRUE(held->empty());

    // The quest group can be dropped on its own.
    WriteTable("m_quest", R"({"list":[{"quest_id": 5}]})");
    EXPECT_EQ(mst().quest().quest()->size(), 1u);
    WriteTable("m_quest", R"({"list":[{"quest_id": 5}, {"quest_id": 6}]})");
    // The file has two rows by now, but the table was read when it had one.
    EXPECT_EQ(mst().quest().quest()->size(), 1u);
    // Drops the quest tables and leaves the rest of the pack alone, so the next use reads m_quest
    // again.
    mst().ResetQuest();
    EXPECT_EQ(mst().quest().quest()->size(), 2u);
}

TEST_F(MstTableTest, DerivedViewsOfThePack) {
    UseFixtures({"m_chara", "m_card", "m_chara_trust_rank"});
    // Cards by character, in table order.
    auto byChara = mst().charaCard();
    ASSERT_TRUE(byChara->ContainsKey(1001));
    std::vector<int32_t> ids;
    // Collected in the order of iteration, so front() is the character's first card in the table.
    for (const auto& [id, card] : byChara->at(1001)) ids.push_back(id);
    EXPECT_EQ(ids.front(), 10011001);
    size_t total = 0;
    for (const auto& [chara, cards] : *byChara) total += cards.size();
    // The sizes add up to the whole card table, so no card is lost or filed under two characters.
    EXPECT_EQ(total, mst().card()->size());

    auto rank1 = mst().GetCharaTrust(1001, 1);
    ASSERT_NE(rank1, nullptr);
    EXPECT_EQ(rank1->trust_rank, 1);
    // A rank the character does not have and an unknown character both answer null; neither throws
    // as at() would.
    EXPECT_EQ(mst().GetCharaTrust(1001, 999), nullptr);
    EXPECT_EQ(mst().GetCharaTrust(9999, 1), nullptr);

    for (const auto& c : mst().tutorialMember()) EXPECT_TRUE(c->is_tutorial);
}

TEST(MstTableListTest, NamesEveryTableOnceWithItsKeys) {
    std::set<std::string_view> names;
    for (const auto& t : MasterTableList::All()) {
        // insert reports false in second when the name is already in the set, so a table listed
        // twice fails with its name.
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        EXPECT_FALSE(t.keys.empty()) << t.name;
        // The number of K in the shape's name is the number of key columns: KKV needs 2 and KKKV
        // 3, while the other shapes have one.
        const size_t expected = t.shape == MasterTableList::Shape::KKV    ? 2
                                : t.shape == MasterTableList::Shape::KKKV ? 3
                                                                          : 1;
        EXPECT_EQ(t.keys.size(), expected) << t.name;
    }
    // IntAsText marks a key that a record gives as text though the pack files it under an integer,
    // as the test of integer keys above relies on.
    EXPECT_EQ(MasterTableList::Find("m_item_consume")->keys[0].type, MasterTableList::KeyType::IntAsText);
    // An unknown name answers null, so a caller has to check before using the entry.
    EXPECT_EQ(MasterTableList::Find("m_nothing"), nullptr);
}
