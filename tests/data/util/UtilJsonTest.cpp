/*
 * Passes maps, lists and records through JSON and checks both the text and the values that come
 * back. The wrappers Serialization and JsonSerializableList are written with ToJson or read with
 * FromJson, and the last test fills a record straight from a parsed node instead. Card is the
 * record used for this; its field table ties the JSON member names to the struct's members.
 */
#include "data/util/UtilJson.h"

#include <gtest/gtest.h>

namespace {

struct Card {
    int32_t card_id = 0;
    std::string name;
    double rate = 0;
    bool operator==(const Card&) const = default;
    static const FieldTable& Fields() {
        // The static table is built on the first call and then shared, so the returned reference
        // stays valid for later callers.
        static const auto table =
            FieldTableOf<Card>("Card").Add("card_id", &Card::card_id).Add("name", &Card::name).Add("rate", &Card::rate);
        return table;
    }
};

TEST(UtilJsonTest, MapFormRoundTrip) {
    UtilJson::Serialization<std::string, int32_t> revisions({{"m_card", 3}, {"m_item", 12}});
    const std::string json = UtilJson::ToJson(revisions);
    EXPECT_EQ(json, R"({"keys":["m_card","m_item"],"values":[3,12]})");
    auto back = UtilJson::FromJson<UtilJson::Serialization<std::string, int32_t>>(json);
    EXPECT_EQ(back.ToDictionary(), revisions.ToDictionary());
}

TEST(UtilJsonTest, MapFormReadRules) {
    using Md5Map = UtilJson::Serialization<std::string, std::string>;
    // Surplus elements of the longer list are ignored.
    auto shorter = UtilJson::FromJson<Md5Map>(R"({"keys":["a","b","c"],"values":["1","2"]})");
    EXPECT_EQ(shorter.ToDictionary(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    // A repeated key fails.
    EXPECT_THROW(UtilJson::FromJson<Md5Map>(R"({"keys":["a","a"],"values":["1","2"]})"), std::invalid_argument);
    // Malformed text and wrong kinds fail clearly.
    EXPECT_THROW(UtilJson::FromJson<Md5Map>(R"({"keys":["a"],)"), JsonParseError);
    // The key 1 is valid JSON but not a text, and it is refused rather than converted to "1".
    EXPECT_THROW(UtilJson::FromJson<Md5Map>(R"({"keys":[1],"values":["x"]})"), FieldError);
    // Missing members give an empty map.
    EXPECT_TRUE(UtilJson::FromJson<Md5Map>("{}").ToDictionary().empty());
}

TEST(UtilJsonTest, ListForms) {
    UtilJson::Serialization<int32_t> ids({4, 5});
    EXPECT_EQ(UtilJson::ToJson(ids), R"({"target":[4,5]})");

    auto table = UtilJson::FromJson<JsonSerializableList<Card>>(
        R"({"list":[{"card_id":1,"name":"a","rate":0.5,"extra":true},{"card_id":2,"name":"b"}]})");
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Item(0).rate, 0.5);
    EXPECT_EQ(table.Item(1).name, "b");
    // The second row gave no rate, so it kept the struct's 0. The defaulted equality compares all
    // three fields, so this match depends on that.
    EXPECT_TRUE(table.Contains(Card{2, "b", 0}));
    EXPECT_TRUE(table.Remove(Card{1, "a", 0.5}));
    EXPECT_FALSE(table.Remove(Card{1, "a", 0.5}));
    table.Add(Card{3, "c", 1});
    // An int argument removes by position: the rows are now cards 2 and 3, so card 2 goes.
    table.Remove(0);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Item(0).card_id, 3);
    EXPECT_THROW(table.Item(1), std::out_of_range);
    EXPECT_THROW(table.Remove(-1), std::out_of_range);
    // No "list" member: no rows.
    EXPECT_EQ(UtilJson::FromJson<JsonSerializableList<Card>>("{}").Count(), 0);
    // A row of the wrong kind names its path.
    try {
        UtilJson::FromJson<JsonSerializableList<Card>>(R"({"list":[{"card_id":"x"}]})");
        ADD_FAILURE();
    } catch (const FieldError& e) {
        EXPECT_EQ(e.path(), "list[0].card_id");
    }
}

TEST(UtilJsonTest, FieldSourceOverNodes) {
    // A read-only node fills a record directly; a mutable one holding texts does not match number fields.
    auto node = MiniJsonData::Deserialize(std::string_view(R"({"card_id":7,"name":"n","rate":2})"));
    Card card;
    FieldReader::Fill(card, AppFieldSource(*node));
    // The JSON integer 2 is accepted for the double field rate.
    EXPECT_EQ(card, (Card{7, "n", 2}));
    const AppFieldSource source(*node);
    EXPECT_EQ(source.keyAt(1), "name");
    EXPECT_EQ(source.find("absent"), nullptr);
    // Three members sit at 0 to 2, so 3 is one past the end and gives null, not an exception.
    EXPECT_EQ(source.at(3), nullptr);
    EXPECT_EQ(source.find("name"), source.at(1));  // the same child view
}

}  // namespace
