#include "BuildPaths.h"
#include "data/util/UtilAppData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/tree/AppJson.h"

namespace {

AppDataPtr Json(const char* text) { return MiniJsonData::Deserialize(std::string_view(text)); }

std::string Text(const AppValue& v) { return AppJson::Serialize(v); }
std::string Text(const AppDataPtr& v) { return v ? AppJson::Serialize(*v) : "<none>"; }

TEST(AppDataDumpTest, GetObjectTurnsScalarsIntoTexts) {
    auto tree = TreeData::Map();
    tree->SetItem("i", 5);
    tree->SetItem("b", false);
    tree->SetItem("e", "");
    tree->SetItem("l", TreeData::Array());
    EXPECT_EQ(Text(AppDataDump::GetObject(tree)), R"({"i":"5","b":"False","e":null,"l":[]})");
    EXPECT_EQ(Text(AppDataDump::GetObject(Json(R"([1.0,true,null,{"k":-2}])"))), R"(["1","True",null,{"k":"-2"}])");
    EXPECT_TRUE(AppDataDump::GetObject(nullptr).isNothing());
}

TEST(AppDataDumpTest, DumpShape) {
    const std::string dump = AppDataDump::Dump(Json(R"({"a":1,"l":["x",null]})"));
    EXPECT_EQ(dump, "{\n\t\"a\":\"1\",\n\t\"l\":[\n\t\t\"x\",\n\t\t\"\"\n\t]\n}");
}

TEST(UtilAppDataTest, ParameterStrings) {
    struct Case {
        std::optional<std::string> param;
        const char* arraySplit;
        const char* json;  // the result as JSON, or "null" for a node holding nothing
    };
    const Case cases[] = {
        {"a=1&b=x=y& &c", "", R"({"a":"1","b":"x=y","c":""})"},
        {"", "", "null"},
        {std::nullopt, "", "null"},
        {"ids=1,2,3", ",", R"({"ids":["1","2","3"]})"},
        {"ids=1", ",", R"({"ids":"1"})"},
        {"ids=1,,2", ",", R"({"ids":["1","","2"]})"},
        {"k = v", "", R"({"k ":" v"})"},                    // blanks around "=" stay
        {" k=v \t&\u3000m=n", "", R"({"k":"v","m":"n"})"},  // parts are trimmed, ideographic space too
        {"a=1&b=2&a=3", "", R"({"a":"3","b":"2"})"},        // later wins, first place kept
        {"=v&&", "", R"({"":"v"})"},
        {"&&&", "", "null"},  // no part written: still nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param.value_or("<absent>"));
        const std::optional<std::string_view> param =
            c.param ? std::optional<std::string_view>(*c.param) : std::nullopt;
        TreeDataPtr node = UtilAppData::GetAppDataParameter(param, "&", c.arraySplit);
        EXPECT_EQ(Text(node), c.json);
    }
    // An empty param gives a node holding nothing, not an empty map.
    EXPECT_FALSE(UtilAppData::GetAppDataParameter("", "&", "")->isMap());
    // Several split characters.
    EXPECT_EQ(Text(UtilAppData::GetAppDataParameter("a=1;b=2&c=3", "&;", "")), R"({"a":"1","b":"2","c":"3"})");
}

TEST(UtilAppDataTest, StringParameterIsTheInverse) {
    for (const char* param : {"a=1&b=x=y&c=", "page=10&id=3", "single="}) {
        SCOPED_TRACE(param);
        EXPECT_EQ(UtilAppData::GetStringParameter(UtilAppData::GetAppDataParameter(param, "&", "")), param);
    }
    auto tree = TreeData::Map();
    tree->SetItem("n", 5);
    tree->SetItem("t", true);
    tree->SetItem("z", nullptr);
    EXPECT_EQ(UtilAppData::GetStringParameter(tree), "n=5&t=True&z=");
    EXPECT_EQ(UtilAppData::GetStringParameter(Json("[1]")), "");
    EXPECT_EQ(UtilAppData::GetStringParameter(nullptr), "");
}

TEST(UtilAppDataTest, ContentsKeys) {
    using K = UtilAppData::PathKey;
    const AppDataPtr doc = Json(R"({"a":{"b":[10,{"c":null}]},"s":"x"})");
    struct Case {
        std::vector<K> path;
        bool expected;
    };
    const Case cases[] = {
        {{}, true},
        {{K("a")}, true},
        {{K("a"), K("b"), K(1), K("c")}, true},
        {{K("a"), K("b"), K(2)}, false},
        {{K("a"), K("b"), K(-1)}, false},
        {{K("a"), K(0)}, false},            // an index on a map
        {{K("a"), K("b"), K("0")}, false},  // a text key on a list
        {{K("s"), K("x")}, false},          // below a scalar
        {{K("a"), K()}, false},             // an absent key
        {{K("missing")}, false},
        {{K("a"), K("b"), K(1), K("c"), K("d")}, false},  // below a null
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UtilAppData::ContentsKeys(doc, cases[i].path), cases[i].expected);
        // A mutable copy answers the same.
        EXPECT_EQ(UtilAppData::ContentsKeys(std::make_shared<TreeData>(doc), cases[i].path), cases[i].expected);
    }
    EXPECT_FALSE(UtilAppData::ContentsKeys(nullptr, {}));
}

TEST(UtilAppDataTest, ConvertArrayAndGetAppData) {
    EXPECT_EQ(UtilAppData::ConvertArray(Json(R"([1,"a",null,true])")),
              (std::vector<std::string>{"1", "a", "", "True"}));
    EXPECT_EQ(UtilAppData::ConvertArray(Json(R"({"a":1})")), std::nullopt);
    EXPECT_EQ(UtilAppData::ConvertArray(nullptr), std::nullopt);

    // A plain map is viewed without copying: a write through the node shows in the object.
    AppValue plain = AppValue::NewMap();
    TreeDataPtr view = UtilAppData::GetAppData(plain);
    view->SetItem("k", 1);
    EXPECT_TRUE(plain.map()->contains("k"));
    EXPECT_TRUE(UtilAppData::GetAppData(AppValue())->isNull());
    EXPECT_EQ(Text(UtilAppData::GetAppData(std::vector<std::string>{"a", "b"})), R"(["a","b"])");
}

TEST(UtilAppDataTest, LoadFiles) {
    const std::filesystem::path dir = std::filesystem::path(APP_BINARY_DIR) / "h4_util_load";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, std::string_view data) {
        std::ofstream(dir / name, std::ios::binary) << data;
        return (dir / name).string();
    };
    EXPECT_EQ(UtilAppData::LoadJsonData((dir / "absent.json").string()), nullptr);
    EXPECT_EQ(UtilAppData::LoadJsonData(write("bad.json", "{\"a\":")), nullptr);
    AppDataPtr good = UtilAppData::LoadJsonData(write("good.json", R"({"a":[1,2]})"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Item("a")->Count(), 2);
    EXPECT_TRUE(UtilAppData::LoadJsonData(write("empty.json", ""))->isNull());

    EXPECT_EQ(UtilAppData::LoadMiniMsgPackData((dir / "absent.msgpack").string()), nullptr);
    EXPECT_EQ(UtilAppData::LoadMiniMsgPackData(write("bad.msgpack", "\x92\x01")), nullptr);
    AppDataPtr packed = UtilAppData::LoadMiniMsgPackData(write("good.msgpack", std::string("\x81\xa1k\x07", 4)));
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->Item("k")->Long(), 7);
    // A directory in place of the file is not a file that exists.
    EXPECT_EQ(UtilAppData::LoadJsonData(dir.string()), nullptr);
    std::filesystem::remove_all(dir);
}

// ---- table reshaping -----------------------------------------------------

struct Rec {
    explicit Rec(const AppDataPtr& row) : id(row->GetInt("id", -1)), name(row->GetString("name").value_or("<none>")) {}
    int32_t id;
    std::string name;
};

const char* const kTable = R"({
  "cols": ["id", "grp", "name"],
  "pks": ["grp", "id"],
  "rows": [
    [1, "a", "one"],
    [2, "a", "two"],
    [5, "c"],
    "not a row",
    [3, "b", "three"],
    [1, "b", "one-b"],
    [2, "a", "two-again"]
  ]
})";

TEST(SimpleReShapeTest, RowMapsSkipMalformedRows) {
    const AppDataPtr doc = Json(kTable);
    std::vector<std::string> seen;
    TreeDataPtr list =
        UtilAppData::Simple::ReShape(UtilAppData::Simple::GetRows(doc), UtilAppData::Simple::GetColumn(doc),
                                     [&](const TreeDataPtr& row) { seen.push_back(*row->Item("name")->String()); });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three", "one-b", "two-again"}));
    // Cells of a read-only document are copied as texts.
    EXPECT_EQ(Text(list->Item(0)), R"({"id":"1","grp":"a","name":"one"})");

    // Rows that are not a list give no result.
    EXPECT_EQ(UtilAppData::Simple::ReShape(Json(R"({"rows":{}})")->Item("rows"), std::vector<std::string>{"a"},
                                           UtilAppData::Simple::RowAction()),
              nullptr);
    // A repeated column name keeps the later value in the first place.
    TreeDataPtr dup = UtilAppData::Simple::ReShape(Json("[[1,2,3]]"), std::vector<std::string>{"x", "y", "x"},
                                                   UtilAppData::Simple::RowAction());
    EXPECT_EQ(Text(dup), R"([{"x":"3","y":"2"}])");
}

TEST(SimpleReShapeTest, UntypedKeyedReshape) {
    const AppDataPtr doc = Json(kTable);
    // Two key columns: two levels of maps; the later (a, 2) row replaced the earlier.
    const AppDataPtr keyed = UtilAppData::Simple::ReShape(doc);
    EXPECT_EQ(Text(keyed),
              R"({"a":{"1":{"id":"1","grp":"a","name":"one"},"2":{"id":"2","grp":"a","name":"two-again"}},)"
              R"("b":{"3":{"id":"3","grp":"b","name":"three"},"1":{"id":"1","grp":"b","name":"one-b"}}})");
    // A key name that is not a column: no result.
    EXPECT_EQ(UtilAppData::Simple::ReShape(UtilAppData::Simple::GetRows(doc), UtilAppData::Simple::GetColumn(doc),
                                           std::vector<std::string>{"nope"}),
              nullptr);
    // Without key names: the plain list.
    const AppDataPtr plain = UtilAppData::Simple::ReShape(
        UtilAppData::Simple::GetRows(doc), UtilAppData::Simple::GetColumn(doc), std::vector<std::string>{});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Count(), 5);
    // No "pks": an empty key list, so the plain list.
    EXPECT_TRUE(UtilAppData::Simple::ReShape(Json(R"({"cols":["id"],"rows":[[1]]})"))->isArray());
    // Rows that are not a list, with key names: an empty map.
    EXPECT_EQ(Text(UtilAppData::Simple::ReShape(Json(R"({"cols":["id"],"pks":["id"],"rows":5})"))), "{}");
    // A row whose key is null is skipped.
    EXPECT_EQ(Text(UtilAppData::Simple::ReShape(Json(R"({"cols":["id"],"pks":["id"],"rows":[[null],[4]]})"))),
              R"({"4":{"id":"4"}})");
}

TEST(SimpleReShapeTest, TypedReshapes) {
    const AppDataPtr doc = Json(kTable);
    // One integer key (the first key name, "grp", is text: use the explicit form).
    const auto byId = UtilAppData::Simple::ReShapeList<int32_t, Rec>(
        UtilAppData::Simple::GetRows(doc), UtilAppData::Simple::GetColumn(doc), std::vector<std::string>{"id"});
    ASSERT_EQ(byId.size(), 3u);
    ASSERT_EQ(byId.at(1).size(), 2u);  // both rows with id 1, in row order
    EXPECT_EQ(byId.at(1)[0]->name, "one");
    EXPECT_EQ(byId.at(1)[1]->name, "one-b");

    EXPECT_THROW(
        (UtilAppData::Simple::ReShape<int32_t, Rec>(
            UtilAppData::Simple::GetRows(doc), UtilAppData::Simple::GetColumn(doc), std::vector<std::string>{"id"})),
        std::invalid_argument);

    // Two levels from "pks" (grp, id); (a, 2) appears twice.
    EXPECT_THROW((UtilAppData::Simple::ReShape<std::string, int32_t, Rec>(doc)), std::invalid_argument);
    const AppDataPtr unique = Json(R"({"cols":["id","grp","name"],"pks":["grp","id"],
        "rows":[[1,"a","x"],[2,"a","y"],[1,"b","z"]]})");
    const auto two = UtilAppData::Simple::ReShape<std::string, int32_t, Rec>(unique);
    EXPECT_EQ(two.at("a").at(2)->name, "y");
    EXPECT_EQ(two.at("b").at(1)->name, "z");
    const auto three = UtilAppData::Simple::ReShape<std::string, int64_t, std::string, Rec>(
        UtilAppData::Simple::GetRows(unique), UtilAppData::Simple::GetColumn(unique),
        std::vector<std::string>{"grp", "id", "name"});
    EXPECT_EQ(three.at("b").at(1).at("z")->id, 1);

    const auto list = UtilAppData::Simple::ReShapeList<Rec>(doc);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4]->name, "two-again");
}

TEST(SimpleReShapeTest, TypedKeyFailures) {
    // A key text that is no integer, a missing key column, a null key.
    const AppDataPtr bad = Json(R"({"cols":["id"],"pks":["id"],"rows":[[" 42"],["4x2"]]})");
    EXPECT_THROW((UtilAppData::Simple::ReShape<int32_t, Rec>(bad)), AppDataParseError);
    const AppDataPtr good = Json(R"({"cols":["id"],"pks":["id"],"rows":[[" 42"]]})");
    EXPECT_EQ((UtilAppData::Simple::ReShape<int32_t, Rec>(good)).count(42), 1u);
    const AppDataPtr noColumn = Json(R"({"cols":["id"],"pks":["other"],"rows":[[1]]})");
    EXPECT_THROW((UtilAppData::Simple::ReShape<int32_t, Rec>(noColumn)), AppDataKeyNotFound);
    const AppDataPtr nullKey = Json(R"({"cols":["id"],"pks":["id"],"rows":[[null]]})");
    EXPECT_THROW((UtilAppData::Simple::ReShape<std::string, Rec>(nullKey)), std::invalid_argument);
    // Too few key names for the levels.
    EXPECT_THROW((UtilAppData::Simple::ReShape<int32_t, int32_t, Rec>(good)), AppDataKeyNotFound);

    EXPECT_EQ(UtilAppData::Simple::CastKey<int64_t>("9000000000"), 9000000000);
    EXPECT_EQ(UtilAppData::Simple::CastKey<std::string>(" x "), " x ");
    EXPECT_THROW(UtilAppData::Simple::CastKey<int32_t>("9000000000"), AppDataParseError);
}

}  // namespace
