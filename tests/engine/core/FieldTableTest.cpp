/*
 * Checks that typed records are filled from JSON and written back through the field lists that
 * Reward and Row expose as Fields(). Text is parsed into a FieldValue, FieldReader matches its
 * members by name against the registered fields, and FieldWriter::ToJson goes the other way. A
 * value that does not fit surfaces as a FieldError carrying the field's path, while broken text
 * fails earlier, in ParseJson, with a FieldParseError.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/FieldValue.h"

namespace {

enum class Rarity : int32_t { Common = 0, Rare = 1 };

struct Reward {
    int32_t kind = 0;
    int64_t amount = 0;
    // The table is built on the first call and kept as a function-local static, so the returned
    // reference stays valid for later callers.
    static const FieldTable& Fields() {
        static const auto t = FieldTableOf<Reward>("Reward").Add("kind", &Reward::kind).Add("amount", &Reward::amount);
        return t;
    }
};

// The defaults of id and name are deliberately neither zero nor empty, which lets a test tell an
// untouched member from one that was cleared.
struct Row {
    int32_t id = -1;
    std::string name = "unset";
    std::optional<std::string> note;
    float rate = 0;
    double weight = 0;
    bool open = false;
    Rarity rarity = Rarity::Common;
    std::vector<int32_t> tags;
    Reward reward;
    std::vector<Reward> extras;
    int32_t derived = 0;  // filled by the after-read step
    // derived is not added as a field. The AfterRead callback computes it once id is in place, so
    // id 12 gives 120.
    static const FieldTable& Fields() {
        static const auto t = FieldTableOf<Row>("Row")
                                  .Add("id", &Row::id)
                                  .Add("name", &Row::name)
                                  .Add("note", &Row::note)
                                  .Add("rate", &Row::rate)
                                  .Add("weight", &Row::weight)
                                  .Add("open", &Row::open)
                                  .Add("rarity", &Row::rarity)
                                  .Add("tags", &Row::tags)
                                  .Add("reward", &Row::reward)
                                  .Add("extras", &Row::extras)
                                  .AfterRead([](Row& r) { r.derived = r.id * 10; });
        return t;
    }
};

TEST(FieldTableTest, FillsRecordsByFieldNameFromJson) {
    // 9000000000 does not fit in 32 bits, so it shows that amount is read at full width. Each
    // element of extras leaves out one member, which keeps its default of 0.
    const FieldValue json = FieldValue::ParseJson(R"({
        "id": 12, "name": "Sword", "note": null, "rate": 0.5, "weight": 2.0, "open": 1,
        "rarity": 1, "tags": [3, 4], "reward": {"kind": 2, "amount": 9000000000},
        "extras": [{"kind": 1}, {"amount": 5}], "unknown_column": "ignored"})");
    const Row r = FieldReader::Read<Row>(json);
    EXPECT_EQ(r.id, 12);
    EXPECT_EQ(r.name, "Sword");
    EXPECT_FALSE(r.note.has_value());
    EXPECT_FLOAT_EQ(r.rate, 0.5f);
    EXPECT_DOUBLE_EQ(r.weight, 2.0);
    EXPECT_TRUE(r.open);  // 1 and 0 read as booleans
    EXPECT_EQ(r.rarity, Rarity::Rare);
    EXPECT_EQ(r.tags, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(r.reward.amount, 9000000000);
    ASSERT_EQ(r.extras.size(), 2u);
    EXPECT_EQ(r.extras[0].kind, 1);
    EXPECT_EQ(r.extras[1].amount, 5);
    EXPECT_EQ(r.derived, 120);
}

TEST(FieldTableTest, AbsentMembersKeepTheirValueNullClearsText) {
    Row r;
    r.note = "keep?";
    // Fill writes into an existing object, so what the JSON leaves out survives; here weight is
    // absent and stays 0.
    FieldReader::Fill(r, FieldValue::ParseJson(R"({"name": null, "note": "", "id": null})"));
    EXPECT_EQ(r.id, -1);    // null leaves a number alone
    EXPECT_EQ(r.name, "");  // null text is empty
    ASSERT_TRUE(r.note.has_value());
    EXPECT_EQ(*r.note, "");  // "" is not "nothing"
    EXPECT_EQ(r.weight, 0);
}

TEST(FieldTableTest, WrongValuesNameTheirField) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Paths join nested fields with a dot and give list positions from zero. In the extras case
    // the empty first record is accepted, and the text in the second one yields extras[1].amount.
    const Case cases[] = {
        {R"({"id": "12"})", "id"},        // text for an integer
        {R"({"id": 2147483648})", "id"},  // out of int32 range
        {R"({"id": 1.5})", "id"},         // a fraction
        {R"({"open": 2})", "open"},       // not a boolean
        {R"({"name": 5})", "name"},
        {R"({"tags": [1, "x"]})", "tags[1]"},
        {R"({"reward": {"kind": true}})", "reward.kind"},
        {R"({"extras": [{}, {"amount": "a"}]})", "extras[1].amount"},
        {R"({"reward": [1]})", "reward"},  // a list for a record
    };
    for (const Case& c : cases) {
        // A fresh Row per case keeps values from a partly completed fill out of the next one.
        Row r;
        try {
            FieldReader::Fill(r, FieldValue::ParseJson(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.path(), c.path) << c.json;
        }
    }
    Row r;
    EXPECT_THROW(FieldReader::Fill(r, FieldValue::ParseJson("[1, 2]")), FieldError);  // not a map
}

TEST(FieldTableTest, IntegralNumbersInFloatFormAreAccepted) {
    Row r;
    // 3.0 has no fractional part and so fits an integer, unlike the 1.5 rejected above.
    FieldReader::Fill(r, FieldValue::ParseJson(R"({"id": 3.0, "rate": 2})"));
    EXPECT_EQ(r.id, 3);
    EXPECT_FLOAT_EQ(r.rate, 2.0f);
}

TEST(FieldTableTest, MalformedJsonIsAClearError) {
    for (const char* bad : {"", "{", R"({"a": })", "[1,]", R"({"a" 1})", "nul"})
        EXPECT_THROW(FieldValue::ParseJson(bad), FieldParseError) << bad;
}

TEST(FieldTableTest, JsonWriterRoundTrips) {
    Row r;
    r.id = 7;
    r.name = "a \"quoted\"\n\x01";
    r.note = std::nullopt;
    r.rate = 0.1f;
    r.weight = 1e-7;
    r.open = true;
    r.tags = {1, -2};
    // Reward is an aggregate, so the braces fill kind and then amount in declaration order;
    // reordering its members would change what this means.
    r.reward = {3, -4};
    r.extras = {{5, 6}};
    const std::string json = FieldWriter::ToJson(r);
    const std::string prefix = R"({"id":7,"name":"a \"quoted\"\n\u0001","note":null,)";
    // Comparing only the prefix pins the field order, the escapes and the null for an empty
    // optional, without fixing how the floating-point numbers are spelled.
    EXPECT_EQ(json.substr(0, prefix.size()), prefix);
    const Row back = FieldReader::Read<Row>(FieldValue::ParseJson(json));
    EXPECT_EQ(back.name, r.name);
    EXPECT_FALSE(back.note.has_value());
    EXPECT_EQ(back.rate, r.rate);  // shortest form reads back exactly
    EXPECT_EQ(back.weight, r.weight);
    EXPECT_EQ(back.tags, r.tags);
    EXPECT_EQ(back.extras[0].amount, 6);
}

TEST(FieldTableTest, ListsOfRecordsFromAListSource) {
    const auto rows = FieldReader::ReadList<Reward>(FieldValue::ParseJson(R"([{"kind":1},{"kind":2}])"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].kind, 2);
}

TEST(FieldTableTest, MapMembersKeepOrderAndDuplicatesReplaceInPlace) {
    const FieldValue v = FieldValue::ParseJson(R"({"b": 1, "a": 2, "b": 3})");
    // The second "b" overwrites the value 1 with 3 but keeps the first position, leaving two
    // members with "b" still at index 0.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v.keyAt(0), "b");
    EXPECT_EQ(v.member("b")->asInt(), 3);
}

}  // namespace
