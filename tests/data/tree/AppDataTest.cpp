/*
 * Pins down how the data tree's nodes answer reads and writes. TreeData can be written and shares
 * the trees stored in it, while MiniJsonData holds parsed JSON and ignores writes. Both are used
 * through AppData, so several tests put the same question to both kinds and record where they
 * differ: for an absent key, Item gives nullptr on TreeData but throws on MiniJsonData. Typed
 * readers such as Int throw on a value that does not fit, whereas keyed readers such as GetInt
 * fall back to the caller's default. Misuse of a node's kind throws AppException, which also
 * queues a record.
 */
#include "data/tree/AppData.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/AppError.h"
#include "data/tree/AppJson.h"
#include "data/tree/ScalarText.h"

namespace {

// The queue of error records outlives a test, so it is emptied on both sides. Tests that count
// records rely on starting from zero.
class AppDataTest : public ::testing::Test {
protected:
    void SetUp() override { AppException::ResetAppErrorAll(); }
    void TearDown() override { AppException::ResetAppErrorAll(); }
};

// Runs `f`, expecting an AppException with `code`.
template <typename F>
void ExpectAppError(F&& f, const std::string& code) {
    // Only AppException is caught here; another exception type passes through and fails the whole
    // test. The checks are non-fatal, so the caller's later steps still run.
    try {
        f();
        ADD_FAILURE() << "no failure, expected " << code;
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, code);
        EXPECT_FALSE(e.innerMessage().empty());
    }
}

std::shared_ptr<MiniJsonData> Json(const char* text) { return MiniJsonData::Deserialize(std::string_view(text)); }

// Lists the keys in enumeration order, which is what lets tests check the order and not just the
// content.
std::vector<std::string> Keys(const AppData& node) {
    std::vector<std::string> keys;
    for (const AppDataItem& e : node) keys.push_back(e.key);
    return keys;
}

TEST_F(AppDataTest, FloatTextForms) {
    struct Case {
        AppValue value;
        const char* text;
    };
    // Floats keep 7 significant digits and doubles 15, with trailing zeros dropped. Exponent form
    // starts when the exponent is below -4 or reaches that digit count: 1234567 stays plain, but
    // 12345678 has exponent 7 and rounds to 1.234568E+07. The exponent has at least two digits.
    const Case cases[] = {
        {AppValue(1.0f), "1"},
        {AppValue(1.5e20f), "1.5E+20"},
        {AppValue(1e-6f), "1E-06"},
        {AppValue(0.1f), "0.1"},
        {AppValue(0.0001f), "0.0001"},
        {AppValue(0.00001f), "1E-05"},
        {AppValue(1234567.0f), "1234567"},
        {AppValue(12345678.0f), "1.234568E+07"},
        {AppValue(-2.5f), "-2.5"},
        {AppValue(3.14159274f), "3.141593"},
        {AppValue(1.0), "1"},
        {AppValue(0.1), "0.1"},
        {AppValue(1.0 / 3), "0.333333333333333"},
        {AppValue(123456789012345.0), "123456789012345"},
        {AppValue(1234567890123456.0), "1.23456789012346E+15"},
        {AppValue(1.5e-7), "1.5E-07"},
        {AppValue(-1e100), "-1E+100"},
        {AppValue(int32_t{-42}), "-42"},
        {AppValue(int64_t{4294967297}), "4294967297"},
        {AppValue(true), "True"},
        {AppValue(false), "False"},
        {AppValue(""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TreeData(c.value).String(), std::optional<std::string>(c.text));
    }
    // Nothing has no text at all, unlike the empty text in the last case, which gives "".
    EXPECT_EQ(TreeData().String(), std::nullopt);
    // A null pointer or an empty optional becomes nothing, so callers can pass one without
    // checking it first.
    EXPECT_TRUE(AppValue(static_cast<const char*>(nullptr)).isNothing());
    EXPECT_TRUE(AppValue(std::optional<std::string>()).isNothing());
    EXPECT_TRUE(AppValue(std::shared_ptr<AppMap>()).isNothing());
    // Only that a container has some text is fixed here, not its form; value_or turns a missing
    // text into a failure.
    EXPECT_FALSE(TreeData::Map()->String().value_or("").empty());
    EXPECT_FALSE(TreeData::Array()->String().value_or("").empty());
}

TEST_F(AppDataTest, NothingBecomesMapOrListOnFirstWrite) {
    auto asMap = TreeData::New();
    // The first successful write settles the kind: a key makes a map, index -1 makes a list. From
    // then on the other sort of write fails and leaves the content alone, so the count stays 1.
    asMap->SetItem("k", 1);
    EXPECT_TRUE(asMap->isMap());
    ExpectAppError([&] { asMap->SetItem(-1, 2); }, "FE11113");
    EXPECT_EQ(asMap->Count(), 1);

    auto asList = TreeData::New();
    asList->SetItem(-1, 1);
    EXPECT_TRUE(asList->isArray());
    ExpectAppError([&] { asList->SetItem("k", 2); }, "FE11111");
    EXPECT_EQ(asList->Count(), 1);

    auto scalar = TreeData::New(AppValue("x"));
    // A scalar counts as settled too: neither sort of write may replace it with a container.
    ExpectAppError([&] { scalar->SetItem("k", 1); }, "FE11111");
    ExpectAppError([&] { scalar->SetItem(0, 1); }, "FE11113");
    EXPECT_EQ(scalar->String(), "x");
    // Throwing the exception queued its record for the error dialog.
    EXPECT_EQ(AppException::GetAppErrorList().size(), 4u);
}

TEST_F(AppDataTest, IndexWritesAndReads) {
    auto list = TreeData::Array();
    // On a write, -1 appends and an existing index replaces. The list goes from a, b to c, b.
    list->SetItem(-1, "a");
    list->SetItem(-1, "b");
    list->SetItem(0, "c");
    EXPECT_EQ(list->Item(0)->String(), "c");
    EXPECT_EQ(list->Item(1)->String(), "b");
    // The index just past the end is refused rather than taken as an append: with two elements
    // only 0 and 1 can be replaced.
    ExpectAppError([&] { list->SetItem(2, "x"); }, "FE11114");
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Item(2), nullptr);
    // The append meaning of -1 belongs to writes; a read with it finds no node.
    EXPECT_EQ(list->Item(-1), nullptr);

    // A failed write on a node holding nothing leaves it holding nothing.
    auto empty = TreeData::New();
    // Index 0 is already out of range for a node without elements, so only -1 can start a list.
    ExpectAppError([&] { empty->SetItem(0, "x"); }, "FE11114");
    EXPECT_FALSE(empty->isArray());
    EXPECT_EQ(empty->Count(), std::nullopt);
}

TEST_F(AppDataTest, ChildViewsWriteIntoTheParent) {
    auto root = TreeData::Map();
    root->SetItem("child", TreeData::Map());
    // The node returned by Item is a temporary. The next line fetches the child again, so it finds
    // 5 only if the write reached the tree held by root.
    root->Item("child")->SetItem("k", 5);
    EXPECT_EQ(root->Item("child")->Item("k")->Int(), 5);

    root->SetItem("list", TreeData::Array());
    root->Item("list")->SetItem(-1, "x");
    EXPECT_EQ(root->Item("list")->Count(), 1);

    // Enumerated children are views too.
    for (const AppDataItem& e : *root)
        if (e.key == "child") e.value->SetItem("k2", true);
    EXPECT_TRUE(root->Item("child")->Item("k2")->Bool());
}

TEST_F(AppDataTest, AssigningSharesTreesAndCopiesReadOnlyNodes) {
    auto a = TreeData::Map();
    auto b = TreeData::Map();
    b->SetItem("a", a);
    // Written after a was stored in b, so seeing it through b proves that the two share one tree.
    a->SetItem("late", 1);
    EXPECT_EQ(b->Item("a")->Item("late")->Int(), 1);

    auto ro = Json(R"({"n":5,"t":true,"e":"","z":null})");
    b->SetItem("ro", ro);
    // The copy turned its scalars into texts; an empty text became nothing.
    const AppDataPtr copy = b->Item("ro");
    // The stored value is compared because Int would answer 5 for the number and for the text
    // alike.
    EXPECT_EQ(*copy->Item("n")->storedValue(), AppValue("5"));
    EXPECT_EQ(*copy->Item("t")->storedValue(), AppValue("True"));
    EXPECT_TRUE(copy->Item("e")->storedValue()->isNothing());
    EXPECT_EQ(copy->Item("n")->Int(), 5);
    EXPECT_TRUE(copy->Item("t")->Bool());
    // Nothing can change the read-only original, and the copy is independent.
    ro->SetItem("n", 6);
    copy->SetItem("n", 7);
    EXPECT_EQ(ro->Item("n")->Long(), 5);

    // A tree cannot be stored inside itself.
    auto inner = TreeData::Map();
    a->SetItem("inner", inner);
    // a already holds inner, so storing a in inner would close a ring that a walk down the tree
    // could never leave. The test is made before the write, which is why no "loop" key is left
    // behind.
    EXPECT_THROW(inner->SetItem("loop", a), std::invalid_argument);
    EXPECT_THROW(a->SetItem("self", a), std::invalid_argument);
    EXPECT_FALSE(inner->ContainsKey("loop"));
}

TEST_F(AppDataTest, ReplacedKeyKeepsItsPlace) {
    auto m = TreeData::Map();
    m->SetItem("a", 1);
    m->SetItem("b", 2);
    m->SetItem("c", 3);
    m->SetItem("a", "again");
    EXPECT_EQ(Keys(*m), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m->Item("a")->String(), "again");
    // The result tells whether the key was there, so removing it a second time gives false.
    EXPECT_TRUE(m->RemoveKey("b"));
    EXPECT_FALSE(m->RemoveKey("b"));
    m->SetItem("d", 4);
    EXPECT_EQ(Keys(*m), (std::vector<std::string>{"a", "c", "d"}));

    // The same holds for maps large enough to be indexed.
    auto big = TreeData::Map();
    for (int i = 0; i < 100; ++i) big->SetItem("k" + std::to_string(i), i);
    big->SetItem("k0", -1);
    // Every entry after k50 moves up one place: k51 goes from 51 to 50 and k99 from 99 to 98. The
    // lookups below fail if the index still points at the old places.
    EXPECT_TRUE(big->RemoveKey("k50"));
    big->SetItem("k99", -99);
    const std::vector<std::string> keys = Keys(*big);
    // 100 keys less the removed one. Had the write to k99 appended instead of replacing, there
    // would be 100.
    ASSERT_EQ(keys.size(), 99u);
    EXPECT_EQ(keys.front(), "k0");
    EXPECT_EQ(keys.back(), "k99");
    EXPECT_EQ(big->Item("k0")->Int(), -1);
    EXPECT_EQ(big->Item("k99")->Int(), -99);
    EXPECT_EQ(big->Item("k51")->Int(), 51);
    EXPECT_FALSE(big->ContainsKey("k50"));
}

// A builder appends keys it knows are new without a lookup; the map must
// find them before and after indexing, small or large, and setting a key
// afterwards still replaces it in place.
TEST_F(AppDataTest, AppendedKeysAreFoundBeforeAndAfterIndexing) {
    for (const int before : {0, 3, 40}) {
        AppMap map;
        map.reserve(60);  // indexed from the start
        for (int i = 0; i < before; ++i) map.set("k" + std::to_string(i), AppValue(i));
        // append does not check for a duplicate, so the caller must know the key is new. Here the
        // numbering goes on where set stopped.
        for (int i = before; i < before + 20; ++i) map.append("k" + std::to_string(i), i);
        const int total = before + 20;
        // The first pass looks the keys up before indexAppended has run, the second after it.
        for (const bool indexed : {false, true}) {
            if (indexed) map.indexAppended();
            for (int i = 0; i < total; ++i) {
                const AppValue* v = map.find("k" + std::to_string(i));
                ASSERT_TRUE(v && v->int32()) << before << " " << indexed << " k" << i;
                EXPECT_EQ(*v->int32(), i);
            }
            EXPECT_FALSE(map.contains("k" + std::to_string(total)));
        }
        // k1 exists in all three runs, put there by append when before is 0 and by set otherwise,
        // so it must be replaced at place 1. The key numbered total is new and goes last; with
        // before at 40 it is the 61st entry, beyond the 60 reserved.
        map.set("k1", AppValue(-1));
        map.set("k" + std::to_string(total), AppValue(total));
        ASSERT_EQ(map.size(), static_cast<size_t>(total + 1)) << before;
        EXPECT_EQ(map.at(1).first, "k1");
        EXPECT_EQ(*map.at(1).second.int32(), -1);
        EXPECT_EQ(map.indexOf("k" + std::to_string(total)), total);
    }
}

TEST_F(AppDataTest, NullKeysAndAbsentKeys) {
    auto tree = TreeData::Map();
    tree->SetItem("n", nullptr);
    tree->SetItem("e", "");
    // A key holding null gives a node that is null; an absent key gives no node. Callers have to
    // tell the pointer from its content.
    ASSERT_NE(tree->Item("n"), nullptr);
    EXPECT_TRUE(tree->Item("n")->isNull());
    EXPECT_TRUE(tree->ContainsKey("n"));
    EXPECT_EQ(tree->Item("absent"), nullptr);
    EXPECT_TRUE(tree->Item("e")->isNull());
    EXPECT_TRUE(tree->IsNullOrEmpty("e"));
    EXPECT_TRUE(tree->IsNullOrEmpty("absent"));
    EXPECT_FALSE(TreeData::Map()->isNull());  // empty containers are not null
    EXPECT_FALSE(TreeData::Array()->isNull());

    auto ro = Json(R"({"n":null,"s":"x"})");
    ASSERT_NE(ro->Item("n"), nullptr);
    EXPECT_TRUE(ro->Item("n")->isNull());
    // Unlike TreeData, a read-only map throws for an absent key, so ContainsKey or a keyed reader
    // has to come first.
    EXPECT_THROW(ro->Item("absent"), AppDataKeyNotFound);
    EXPECT_EQ(ro->GetString("absent", "def"), "def");
    // The default stands in for an absent key only. A key that is present with null answers with
    // no text.
    EXPECT_EQ(ro->GetString("n", "def"), std::nullopt);
    EXPECT_FALSE(ro->IsNullOrEmpty("s"));
    ExpectAppError([&] { ro->Item("s")->Item("k"); }, "FE11120");
    ExpectAppError([&] { ro->Item(0); }, "FE11121");
    ExpectAppError([&] { Json("null")->Item("k"); }, "FE11120");
    // A bad index on a real list is not an error: it gives no node, whereas an index on a map
    // fails as above.
    EXPECT_EQ(Json("[1]")->Item(1), nullptr);
    EXPECT_EQ(Json("[1]")->Item(-1), nullptr);

    // Non-map reads of TreeData give no node rather than failing.
    EXPECT_EQ(TreeData::New(AppValue(1))->Item("k"), nullptr);
    EXPECT_EQ(TreeData::Map()->Item(0), nullptr);
}

TEST_F(AppDataTest, TypedReadersOfTreeData) {
    // Exact types: a 64-bit value read with Int is a mismatch.
    EXPECT_THROW(TreeData(AppValue(int64_t{5})).Int(), AppDataTypeMismatch);
    EXPECT_THROW(TreeData(AppValue(int32_t{5})).Long(), AppDataTypeMismatch);
    EXPECT_THROW(TreeData(AppValue(1.0)).Float(), AppDataTypeMismatch);
    EXPECT_THROW(TreeData(AppValue(1.0f)).Double(), AppDataTypeMismatch);
    // AppValue(1) holds a 32-bit integer, and numbers are not taken as truth values.
    EXPECT_THROW(TreeData(AppValue(1)).Bool(), AppDataTypeMismatch);
    EXPECT_THROW(TreeData::Map()->Int(), AppDataTypeMismatch);
    EXPECT_EQ(TreeData(AppValue(int64_t{5})).Long(), 5);
    EXPECT_EQ(TreeData(AppValue(2.5f)).Float(), 2.5f);
    // Nothing gives the defaults.
    EXPECT_EQ(TreeData().Int(), -1);
    EXPECT_EQ(TreeData().Long(), -1);
    EXPECT_EQ(TreeData().Float(), -1.0f);
    EXPECT_EQ(TreeData().Double(), -1.0);
    EXPECT_FALSE(TreeData().Bool());

    // An empty optional means that the reader must throw AppDataParseError for this text.
    struct TextCase {
        const char* text;
        std::optional<int32_t> asInt;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    };
    // Int takes surrounding blanks and a sign but no fraction, exponent, thousands separator or
    // value beyond 32 bits: 2147483648 is one too large. Double takes all of these. Bool ignores
    // case and surrounding blanks and knows only true and false.
    const TextCase cases[] = {
        {" 42 ", 42, 42.0, std::nullopt},
        {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648.0, std::nullopt},
        {"2147483648", std::nullopt, 2147483648.0, std::nullopt},
        {"+7", 7, 7.0, std::nullopt},
        {"1,234.5", std::nullopt, 1234.5, std::nullopt},
        {"1e3", std::nullopt, 1000.0, std::nullopt},
        {"-.5", std::nullopt, -0.5, std::nullopt},
        {"4 2", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {" TRUE ", std::nullopt, std::nullopt, true},
        {"False", std::nullopt, std::nullopt, false},
        {"yes", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        TreeData node{AppValue(c.text)};
        if (c.asInt) {
            EXPECT_EQ(node.Int(), *c.asInt);
        } else {
            EXPECT_THROW(node.Int(), AppDataParseError);
        }
        if (c.asDouble) {
            EXPECT_DOUBLE_EQ(node.Double(), *c.asDouble);
            EXPECT_FLOAT_EQ(node.Float(), static_cast<float>(*c.asDouble));
        } else {
            EXPECT_THROW(node.Double(), AppDataParseError);
        }
        if (c.asBool) {
            EXPECT_EQ(node.Bool(), *c.asBool);
        } else {
            EXPECT_THROW(node.Bool(), AppDataParseError);
        }
    }
}

TEST_F(AppDataTest, TypedReadersOfReadOnlyNodes) {
    auto doc = Json(R"({"one":1.0,"half":1.5,"big":4294967297,"t":"True","tl":"true","word":"abc",
                        "n":null,"num":"2.5","b":true})");
    // 1.0 is a float: Int is a mismatch, Float reads it, GetInt reads its text "1".
    EXPECT_THROW(doc->Item("one")->Int(), AppDataTypeMismatch);
    EXPECT_EQ(doc->Item("one")->Float(), 1.0f);
    EXPECT_EQ(doc->GetInt("one", -9), 1);
    // The text "1.5" is no integer, so the default comes back instead of a rounded value.
    EXPECT_EQ(doc->GetInt("half", -9), -9);
    EXPECT_EQ(doc->GetFloat("half", -9), 1.5f);
    // Int keeps the low 32 bits of a 64-bit integer.
    EXPECT_EQ(doc->Item("big")->Int(), 1);
    EXPECT_EQ(doc->Item("big")->Long(), 4294967297);
    // Bool of text is exactly "true".
    EXPECT_FALSE(doc->Item("t")->Bool());
    EXPECT_TRUE(doc->Item("tl")->Bool());
    // The same text is true for a TreeData node, whose text parser ignores case.
    EXPECT_TRUE(TreeData(AppValue("True")).Bool());
    EXPECT_TRUE(doc->Item("b")->Bool());
    EXPECT_THROW(doc->Item("one")->Bool(), AppDataTypeMismatch);
    // Floats through the text form; text that is no number gives 0, nothing -1.
    EXPECT_EQ(doc->Item("word")->Float(), 0.0f);
    EXPECT_EQ(doc->Item("n")->Float(), -1.0f);
    EXPECT_EQ(doc->Item("num")->Double(), 2.5);
    EXPECT_EQ(doc->Item("big")->Double(), 4294967297.0);
    EXPECT_EQ(doc->Item("b")->Double(), 0.0);  // "True" is no number
    // Text that does not parse is a parse error; the number 1.0 above was a type mismatch. Callers
    // that catch only one of them miss the other.
    EXPECT_THROW(doc->Item("num")->Int(), AppDataParseError);
}

TEST_F(AppDataTest, ConvenienceReadersNeverThrow) {
    auto doc = Json(R"({"i":"12","f":"1.25","w":"x","e":"","n":null,"m":{}})");
    EXPECT_TRUE(doc->IsInt("i"));
    EXPECT_FALSE(doc->IsInt("f"));
    EXPECT_TRUE(doc->IsFloat("f"));
    EXPECT_FALSE(doc->IsFloat("w"));
    EXPECT_FALSE(doc->IsInt("e"));
    EXPECT_FALSE(doc->IsInt("absent"));
    EXPECT_FALSE(doc->IsInt("m"));
    EXPECT_EQ(doc->GetInt("w", 3), 3);
    // Null falls back to the default here, although GetString answers a null cell with no text.
    EXPECT_EQ(doc->GetInt("n", 3), 3);
    EXPECT_EQ(doc->GetInt("absent", 3), 3);
    EXPECT_EQ(doc->GetFloat("f", 0), 1.25f);

    auto dates = Json(R"({"d":"2020/01/02 03:04:05","w":"not a date"})");
    const DateTime fallback(2000, 1, 1);
    EXPECT_TRUE(dates->IsDate("d"));
    EXPECT_FALSE(dates->IsDate("w"));
    EXPECT_EQ(dates->GetDate("d", fallback), DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(dates->GetDate("w", fallback), fallback);
    // ToDate takes no fallback, so MinValue stands for both an unreadable date and an absent node.
    EXPECT_EQ(AppData::ToDate(dates->Item("w")), DateTime::MinValue);
    EXPECT_EQ(AppData::ToDate(nullptr), DateTime::MinValue);
    // A scalar document answers the readers without failing.
    auto scalar = Json("5");
    // Item would throw on this scalar; the keyed readers treat it as a map without the key.
    EXPECT_TRUE(scalar->IsNullOrEmpty("k"));
    EXPECT_EQ(scalar->GetInt("k", 8), 8);
    EXPECT_EQ(scalar->GetString("k"), std::nullopt);
}

TEST_F(AppDataTest, KeyedReadersAnswerAsTheChildNodeDoes) {
    // The keyed readers read a cell where it lies; their answers must be the
    // child node's text as Item gives it, parsed, for every kind of cell, in
    // both node kinds that keep their objects.
    const char* doc = R"({"i":12,"neg":-7,"big":4294967297,"edge":2147483647,"under":-2147483649,
        "t":"34"," sp":" 5","w":"abc","e":"","f":3.0,"h":1.5,"b":true,"n":null,"m":{"k":1},"l":[1],
        "d":"2020/01/02 03:04:05","dw":"2020-13-40"})";
    const char* keys[] = {"i", "neg", "big", "edge", "under", "t", " sp", "w",  "e",
                          "f", "h",   "b",   "n",    "m",     "l", "d",   "dw", "absent"};
    const DateTime fallback(2001, 2, 3);
    const AppDataPtr read = Json(doc);
    for (const AppDataPtr& node : {read, AppDataPtr(std::make_shared<TreeData>(read))}) {
        for (const char* key : keys) {
            std::optional<std::string> text;
            // The guard is needed because Item throws for an absent key on the read-only node.
            if (node->ContainsKey(key)) text = node->Item(key)->String();
            EXPECT_EQ(node->GetString(key, "dflt"), node->ContainsKey(key) ? text : std::optional<std::string>("dflt"))
                << key;
            // Null and empty text both lead to the fallback. No cell holds -77, so a fallback
            // cannot pass for a value that was read.
            const bool usable = text && !text->empty();
            EXPECT_EQ(node->GetInt(key, -77), usable ? ScalarText::ParseInt32(*text).value_or(-77) : -77) << key;
            EXPECT_EQ(node->GetDate(key, fallback), usable ? DateTime::TryParse(*text).value_or(fallback) : fallback)
                << key;
        }
    }
    // A node that is no map has no keys.
    const AppDataPtr list = Json("[1,2]");
    // The key "0" is not taken as an index, so the default comes back even though the list has an
    // element 0.
    EXPECT_EQ(list->GetInt("0", 9), 9);
    EXPECT_EQ(list->GetString("0", "d"), "d");
}

TEST_F(AppDataTest, ConversionsOfAbsentNodes) {
    const AppDataPtr none;
    EXPECT_EQ(AppData::ToString(none), std::nullopt);
    // The static conversions accept a null pointer and give the same defaults as a node holding
    // nothing, so the result of a failed lookup can be passed straight in.
    EXPECT_EQ(AppData::ToInt(none), -1);
    EXPECT_EQ(AppData::ToLong(none), -1);
    EXPECT_EQ(AppData::ToFloat(none), -1.0f);
    EXPECT_EQ(AppData::ToDouble(none), -1.0);
    EXPECT_FALSE(AppData::ToBool(none));
    EXPECT_EQ(AppData::ToInt(TreeData::New(AppValue("3"))), 3);
}

TEST_F(AppDataTest, CountAndEnumeration) {
    // No count means not a container, which is distinct from the 0 of an empty one.
    EXPECT_EQ(TreeData(AppValue(1)).Count(), std::nullopt);
    EXPECT_EQ(TreeData().Count(), std::nullopt);
    EXPECT_EQ(TreeData::Map()->Count(), 0);
    EXPECT_EQ(Json("[1,2,3]")->Count(), 3);

    // Scalars and nothing enumerate nothing.
    for (const AppDataPtr& node : {AppDataPtr(TreeData::New(AppValue(1))), AppDataPtr(TreeData::New()),
                                   AppDataPtr(Json("\"s\"")), AppDataPtr(Json(""))}) {
        auto e = node->GetEnumerator();
        EXPECT_FALSE(e.MoveNext());
        // Without a successful MoveNext there is no current item, and its value is a null pointer.
        EXPECT_EQ(e.Current().value, nullptr);
        EXPECT_EQ(node->begin(), node->end());
    }

    auto doc = Json(R"({"b":[10,20],"a":"x"})");
    auto e = doc->GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().key, "b");
    EXPECT_NE(dynamic_cast<MiniJsonData*>(e.Current().value.get()), nullptr);  // children keep the kind
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().key, "a");
    EXPECT_FALSE(e.MoveNext());
    // Reset goes back to before the first item, so MoveNext is needed again before Current.
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().key, "b");

    std::vector<int64_t> values;
    // The loop is given the pointer itself and keeps it until the end. Before C++23, dereferencing
    // the temporary here would let it go before the first pass.
    for (const AppDataItem& item : doc->Item("b")) values.push_back(item.value->Long());  // a temporary node
    int none = 0;
    // A null pointer enumerates as empty, so the result of a failed lookup can be looped over
    // without a check.
    for (const AppDataItem& item : AppDataPtr()) none += item.value ? 1 : 0;
    EXPECT_EQ(none, 0);
    EXPECT_EQ(values, (std::vector<int64_t>{10, 20}));

    // Changing a list while enumerating it is safe: the enumeration ends.
    auto list = TreeData::Array();
    list->SetItem(-1, 1);
    list->SetItem(-1, 2);
    auto le = list->GetEnumerator();
    ASSERT_TRUE(le.MoveNext());
    // Empties the list behind the enumerator's back after one of two elements. MoveNext has to
    // look at the present size, not the one it started with.
    list->mNode.list()->clear();
    EXPECT_FALSE(le.MoveNext());
}

TEST_F(AppDataTest, DeepCopyTurnsScalarsIntoText) {
    auto src = TreeData::Map();
    src->SetItem("i", 5);
    src->SetItem("b", true);
    src->SetItem("f", 0.5f);
    src->SetItem("e", "");
    src->SetItem("n", nullptr);
    auto inner = TreeData::Array();
    inner->SetItem(-1, int64_t{7});
    src->SetItem("l", inner);

    auto dup = src->Duplicate();
    // Numbers and truth values become their text forms, empty text and null both become null, and
    // the nested list is copied by the same rule.
    EXPECT_EQ(AppJson::Serialize(*dup), R"({"i":"5","b":"True","f":"0.5","e":null,"n":null,"l":["7"]})");
    // Independent of the source.
    dup->Item("l")->SetItem(-1, 8);
    // inner is the very list that src holds, so its unchanged count shows that the append to the
    // copy did not reach the source.
    EXPECT_EQ(inner->Count(), 1);
    // Copies read back through the text parsers.
    EXPECT_EQ(dup->Item("i")->Int(), 5);
    EXPECT_TRUE(dup->Item("b")->Bool());
    EXPECT_EQ(dup->Item("l")->Item(0)->Long(), 7);
}

TEST_F(AppDataTest, DeserializeVariants) {
    // Absent and empty input give a node holding nothing; only malformed text throws.
    EXPECT_TRUE(MiniJsonData::Deserialize(std::nullopt)->pair_dict.isNothing());
    EXPECT_TRUE(MiniJsonData::Deserialize(std::string_view(""))->isNull());
    EXPECT_THROW(MiniJsonData::Deserialize(std::string_view("{")), JsonParseError);
    // The bytes are a one-element array holding 5; the length is given explicitly because they are
    // binary data.
    auto msg = MiniMsgPackData::Deserialize(std::string_view("\x91\x05", 2));
    const AppData& decoded = *msg;
    // typeid on the reference compares the exact dynamic type, where a dynamic_cast would also
    // accept a derived class. Message pack input thus follows the read-only rules tested above.
    EXPECT_EQ(typeid(decoded), typeid(MiniJsonData));
    EXPECT_EQ(msg->Item(0)->Long(), 5);
}

}  // namespace
