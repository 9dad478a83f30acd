/*
 * Writes small table files into a scratch directory and reads them back as lists, keyed maps,
 * nested maps and records, with encrypted, damaged, duplicate and missing input among them. Each
 * shape lands in a slot held by the test, so a second call with the same slot shows what the first
 * one left there. The fixtures build on each other: MasterTest adds cipher keys and an encryption
 * switch to the scratch stores, and ConfigTest adds a clock that the test moves. The switch, the
 * secrets, the clock and MasterDataPack are shared by the whole process, so they have to be reset
 * around the tests.
 */
#include "data/master/DataPack.h"

#include <gtest/gtest.h>

#include "base/AppSecrets.h"
#include "data/define/DefineAppServerType.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/DataClock.h"
#include "data/master/MasterDataPack.h"
#include "data/master/MstConfig.h"
#include "data/security/AppFileCipher.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "data/master/TableRows.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "tests/data/master/RandomTables.h"

namespace {

// A record keyed by its "id" (and "sub") columns as the row gives them.
struct Row : IShapeMasterData {
    // A column the row lacks leaves a default value instead of failing, so the same record serves
    // tables with and without "sub".
    explicit Row(const AppDataPtr& row) {
        id = row->ContainsKey("id") ? TreeData::readAppData(*row->Item("id")) : AppValue();
        sub = row->ContainsKey("sub") ? TreeData::readAppData(*row->Item("sub")) : AppValue();
        name = MasterRow::Text(row, "name", "");
    }
    // The order is part of the contract: two-level shapes take id as the outer key and sub as the
    // inner one. One-level shapes get by with id.
    std::vector<AppValue> primaryKeys() const override { return {id, sub}; }
    AppValue id, sub;
    std::string name;
};

// Returns a public field from the virtual, so a test can change the table form of a pack it
// already has.
class Pack : public DataPack {
public:
    JsonParseType type = JsonParseType::ROW_LIST;
    JsonParseType jsonParseType() const override { return type; }
};

class MasterTest : public kvs_test::StoreTest {
protected:
    // The base comes first because it sets up the data directory. The secrets are set before the
    // cipher is reset, so that the cipher is next made from these keys.
    void SetUp() override {
        StoreTest::SetUp();
        AppSecrets s;
        s.dbKey = "abcdefghijklmnopqrstuvwxyz012345";
        s.fileKey = "0123456789abcdef";
        s.signatureSalt = "salt";
        AppSecrets::Set(s);
        AppFileCipher::Reset();
        Encrypted(false);
        // The member pack was built with the fixture, before SetUp configured the paths, so its
        // format is taken again from a pack built now.
        pack.dummyDataPathFormat = Pack().dummyDataPathFormat;  // under this test's data directory
    }
    void TearDown() override {
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        // ConfigTest installs a clock that captures the fixture; left in place, it would point to
        // a destroyed object.
        DataClock::Set(nullptr);
        AppSecrets::Reset();
        AppFileCipher::Reset();
        StoreTest::TearDown();
    }
    // Sets how files are read from now on and leaves those already on disk as they are. The flag
    // is captured by value, so each call installs a source of its own.
    void Encrypted(bool on) {
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([on] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = on;
            return s;
        });
    }
    // Writes a table file as the file store keeps it (encrypted when the
    // setting says so, filler bytes up to the block boundary).
    void WriteTable(const std::string& table, std::string json, bool encrypt = false, char filler = '\0') {
        std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        // Decides only the bytes on disk, apart from the reading switch, so a test can let the two
        // disagree. Filler goes up to the next multiple of 16: a text of 55 bytes gets nine, one
        // of 64 gets none.
        if (encrypt) {
            while (json.size() % 16) json += filler;
            Bytes cipher =
                UtilSecurity::EncryptionBytes(Bytes(json.begin(), json.end()), AppFileCipher::RIJINDAEL_MANAGED());
            AppFile::WriteAllBytes(path, cipher);
        } else {
            AppFile::WriteAllText(path, json);
        }
    }
    Pack pack;
};

// Joins the names in row order, so a single comparison checks the count, the order and the
// content.
std::string Names(const DataPack::Rows<Row>& rows) {
    std::string s;
    for (const auto& r : rows) s += r->name + ";";
    return s;
}

}  // namespace

TEST_F(MasterTest, EncryptedFileWithFillerLoadsLikeThePlainOne) {
    // The second name holds a closing brace, so cutting the text at the wrong brace would show. In
    // UTF-8 this is 55 bytes, which leaves nine bytes of filler in the encrypted files.
    const std::string json = R"({"list":[{"id":1,"name":"剣"},{"id":2,"name":"盾}"}]})";
    DataPack::Slot<DataPack::KV<int32_t, Row>> plainSlot, zeroSlot, ctrlSlot;
    WriteTable("m_plain", json);
    auto plain = pack.ShapeKV<int32_t, Row>("m_plain", plainSlot);
    // Either form is loaded with the room the JSON reader reads it in, in place.
    auto loadedWithRoom = [](const char* table) {
        const std::optional<std::string> text = DataPack::LoadJsonText(DataPack::TablePath(table));
        return text && text->capacity() - text->size() >= AppJson::kReadingRoom;
    };
    EXPECT_TRUE(loadedWithRoom("m_plain"));
    Encrypted(true);
    WriteTable("m_zero", json, true, '\0');
    WriteTable("m_ctrl", json, true, '\x05');
    for (auto* slot : {&zeroSlot, &ctrlSlot}) {
        auto got = pack.ShapeKV<int32_t, Row>(slot == &zeroSlot ? "m_zero" : "m_ctrl", *slot);
        ASSERT_EQ(got->size(), plain->size());
        EXPECT_EQ(got->at(2)->name, "盾}");
    }
    EXPECT_TRUE(loadedWithRoom("m_ctrl"));
    // Printable characters after the closing brace are not filler: the text
    // is not JSON, so the stored table counts as damaged.
    WriteTable("m_tail", json, true, 'x');
    DataPack::Slot<DataPack::Rows<Row>> tail;
    // A list shape answers an unreadable table with null, where a keyed shape throws.
    EXPECT_EQ(pack.ShapeList<Row>("m_tail", tail), nullptr);
    EXPECT_FALSE(pack.Exists("m_tail"));
    // A file that does not decrypt (not whole blocks) reads as missing.
    AppFile::WriteAllText(DataPack::TablePath("m_short"), "abc");
    EXPECT_EQ(pack.GetJsonText("m_short"), std::nullopt);
}

TEST_F(MasterTest, EmptyOrMissingListGivesEmptyShapes) {
    for (const char* json : {R"({"list":[]})", R"({"other":1})"}) {
        WriteTable("m_e", json);
        // The slots live inside the loop; kept outside, the second text would be answered with the
        // shape of the first.
        DataPack::Slot<DataPack::Rows<Row>> list;
        DataPack::Slot<DataPack::KV<int32_t, Row>> kv;
        // A readable table without rows is not a missing one: the shape is an empty object, not
        // null, which the arrow relies on.
        EXPECT_TRUE(pack.ShapeList<Row>("m_e", list)->empty()) << json;
        EXPECT_TRUE((pack.ShapeKV<int32_t, Row>("m_e", kv)->empty())) << json;
    }
}

TEST_F(MasterTest, KeyedShapeFailuresKeepTheRowsBefore) {
    // " 42" passes as 42 because a leading blank is accepted, while "4x2" is refused. The row with
    // id 5 is never reached.
    WriteTable("m_k", R"({"list":[{"id":" 42","name":"a"},{"id":"4x2","name":"b"},{"id":5,"name":"c"}]})");
    DataPack::Slot<DataPack::KV<int32_t, Row>> kv;
    EXPECT_THROW((pack.ShapeKV<int32_t, Row>("m_k", kv)), std::invalid_argument);
    // The slot was filled before the failure, so this second call does not throw again and returns
    // the one row read until then.
    auto cached = pack.ShapeKV<int32_t, Row>("m_k", kv);
    EXPECT_EQ(cached->size(), 1u);
    EXPECT_EQ(cached->at(42)->name, "a");

    const std::string dupRows = R"({"list":[{"id":7,"name":"x"},{"id":7,"name":"y"},{"id":8,"name":"z"}]})";
    WriteTable("m_dup", dupRows);
    DataPack::Slot<DataPack::KV<int32_t, Row>> dup;
    EXPECT_THROW((pack.ShapeKV<int32_t, Row>("m_dup", dup)), std::invalid_argument);
    // The first row with key 7 stays, the second one throws, and key 8 is not reached: one row.
    EXPECT_EQ((pack.ShapeKV<int32_t, Row>("m_dup", dup)->size()), 1u);
    // The refused file is gone; the same rows gather in a list shape.
    EXPECT_FALSE(pack.Exists("m_dup"));
    WriteTable("m_dup", dupRows);
    DataPack::Slot<DataPack::KVList<int32_t, Row>> list;
    auto gathered = pack.ShapeKVList<int32_t, Row>("m_dup", list);
    EXPECT_EQ(Names(gathered->at(7)), "x;y;");
    // Text keys take the value's text: an integer becomes its decimal text.
    DataPack::Slot<DataPack::KVList<std::string, Row>> byText;
    EXPECT_TRUE((pack.ShapeKVList<std::string, Row>("m_dup", byText)->ContainsKey("7")));
}

TEST_F(MasterTest, TwoAndThreeLevelShapes) {
    WriteTable(
        "m_two",
        R"({"list":[{"id":1,"sub":"a","name":"1a"},{"id":1,"sub":"b","name":"1b"},{"id":2,"sub":"a","name":"2a"}]})");
    // Three rows become two outer keys: 1 holds "a" and "b", 2 holds "a". Repeating the outer key
    // is allowed as long as the inner one differs.
    DataPack::Slot<DataPack::KKV<int32_t, std::string, Row>> kkv;
    auto two = pack.ShapeKKV<int32_t, std::string, Row>("m_two", kkv);
    EXPECT_EQ(two->at(1).at("b")->name, "1b");
    EXPECT_EQ(two->at(2).size(), 1u);
    std::vector<int32_t> order;
    for (const auto& [k, v] : *two) order.push_back(k);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2}));  // table order
    const std::string dupRows = R"({"list":[{"id":1,"sub":"a","name":"x"},{"id":1,"sub":"a","name":"y"}]})";
    WriteTable("m_twodup", dupRows);
    DataPack::Slot<DataPack::KKV<int32_t, std::string, Row>> dup;
    // Here both keys repeat, which a two-level map refuses; the list form below keeps both rows
    // under the same pair of keys.
    EXPECT_THROW((pack.ShapeKKV<int32_t, std::string>("m_twodup", dup)), std::invalid_argument);
    WriteTable("m_twodup", dupRows);  // the refused file is gone
    DataPack::Slot<DataPack::KKVList<int32_t, std::string, Row>> dupList;
    EXPECT_EQ(Names(pack.ShapeKKVList<int32_t, std::string, Row>("m_twodup", dupList)->at(1).at("a")), "x;y;");
}

TEST_F(MasterTest, ShapedTableIsReadOnce) {
    WriteTable("m_once", R"({"list":[{"id":1,"name":"first"}]})");
    DataPack::Slot<DataPack::KV<int32_t, Row>> kv;
    auto first = pack.ShapeKV<int32_t, Row>("m_once", kv);
    // The file now holds another name, so reading it again could not go unnoticed.
    WriteTable("m_once", R"({"list":[{"id":1,"name":"second"}]})");
    auto second = pack.ShapeKV<int32_t, Row>("m_once", kv);
    // Equal pointers show that the slot handed back the same object and not an equal copy.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->at(1)->name, "first");
}

TEST_F(MasterTest, MissingFileAndMalformedText) {
    DataPack::Slot<DataPack::Rows<Row>> list;
    // Null is not kept as a result: the same slot is used again below and then finds the file.
    EXPECT_EQ(pack.ShapeList<Row>("m_none", list), nullptr);
    WriteTable("m_none", R"({"list":[{"id":1,"name":"late"}]})");
    EXPECT_EQ(pack.ShapeList<Row>("m_none", list)->size(), 1u);  // retried once the file exists
    DataPack::Slot<DataPack::KV<int32_t, Row>> kv;
    // A keyed shape behaves differently from the list above: it throws once and leaves an empty
    // map in the slot, which the next call returns without throwing.
    EXPECT_THROW((pack.ShapeKV<int32_t, Row>("m_missing", kv)), std::runtime_error);
    EXPECT_TRUE((pack.ShapeKV<int32_t, Row>("m_missing", kv)->empty()));
}

// A table is read whole into text with the JSON reader's room after it, also
// when the file's stated size is not what it holds (a file that grows while
// it is read; /proc states none).
TEST_F(MasterTest, TheWholeFileIsReadWithRoomAfterIt) {
    for (const char* path : {"/proc/self/cmdline", "/proc/version"}) {
        std::optional<std::string> text = DataPack::LoadJsonText(path);
        ASSERT_TRUE(text) << path;
        // Compared with an independent read of the same path, so text cut short at the stated size
        // would show.
        EXPECT_EQ(*text, AppFile::ReadAllText(path)) << path;
        EXPECT_FALSE(text->empty()) << path;
        EXPECT_GE(text->capacity() - text->size(), AppJson::kReadingRoom) << path;
    }
    // A file that is there but cannot be read (every read fails) is no text.
    EXPECT_FALSE(DataPack::LoadJsonText("/proc/self/mem"));
}

// A stored table that cannot be read is treated as missing, and one whose
// rows are refused fails its reader: both are removed with their MD5 entry
// and stored revision, so the next table update fetches them again instead of
// trusting them at every start.
TEST_F(MasterTest, DamagedOrRefusedTablesLoseTheirStoredRevision) {
    const std::string good = R"({"list":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})";
    std::string flipped = good;
    // Index 8 is the opening bracket of the list: '[' is 0x5b, and 0x5b ^ 0x5a gives 0x01, which
    // JSON does not allow there.
    for (size_t i = 8; i < 24; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    // The text is written as it stands; encrypted only tells the reader to decrypt it. With
    // refused set, the text is good JSON and fails at its rows, which calls for a different
    // exception.
    struct Case {
        const char* name;
        std::string text;
        bool encrypted;
        bool refused;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), false, false},
        {"16 bytes flipped", flipped, false, false},
        {"not whole cipher blocks", "abc", true, false},
        {"empty", "", false, false},
        {"empty, encrypted", "", true, false},
        {"white space only", " \n\t ", false, false},
        {"a number, not a table", "42", false, false},
        {"null", "null", false, false},
        {"duplicate key", R"({"list":[{"id":1,"name":"a"},{"id":1,"name":"b"}]})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Encrypted(c.encrypted);
        AppFile::CreateDirectories(std::filesystem::path(DataPack::TablePath("m_hurt")).parent_path().string());
        // Written directly and not through WriteTable, which would pad and encrypt the text and so
        // turn the broken cipher cases into whole ones.
        AppFile::WriteAllText(DataPack::TablePath("m_hurt"), c.text);
        // The revision is saved before the read, so there is a stored value that the failure has
        // to take back.
        AppKvsLocal::instance().SetTableVersion("m_hurt", 7);
        AppKvsLocal::instance().SaveTableVersion();
        AppKvsLocal::instance().SetMd5("json/m_hurt.json", "0123456789abcdef0123456789abcdef");
        // A new slot for each case; a used one would answer without touching the file.
        DataPack::Slot<DataPack::KV<int32_t, Row>> kv;
        if (c.refused) {
            EXPECT_THROW((pack.ShapeKV<int32_t, Row>("m_hurt", kv)), std::invalid_argument);
        } else {
            EXPECT_THROW((pack.ShapeKV<int32_t, Row>("m_hurt", kv)), std::runtime_error);  // as for a missing file
        }
        EXPECT_FALSE(pack.Exists("m_hurt"));
        // The entry named the bytes that are gone.
        EXPECT_FALSE(AppKvsLocal::instance().GetMd5Value("json/m_hurt.json").has_value());
        // Dropping the instance forces a read from the database, so -1 shows that the removal was
        // stored and not just made in memory.
        AppKvsLocal::ResetInstance();  // what the next start reads
        EXPECT_EQ(AppKvsLocal::instance().GetTableVersion("m_hurt"), -1);
    }
}

TEST_F(MasterTest, ColumnsAndRowsTablesGroupByKey) {
    // In this form the column names stand once in "cols" and the rows give values by position.
    // Grouping by group_id puts the first and third row under 1, hence "a;c;".
    WriteTable("m_front_loading_tips",
               R"({"cols":["group_id","id","name"],"rows":[["1","1","a"],["2","2","b"],["1","3","c"]]})");
    DataPack::Slot<DataPack::KVList<int32_t, Row>> grouped;
    auto g = pack.LoadDataList<int32_t, Row>("m_front_loading_tips", grouped, {"group_id"});
    EXPECT_EQ(Names(g->at(1)), "a;c;");
    WriteTable("m_keyed", R"({"cols":["id","name"],"rows":[["5","a"],["6","b"]],"pks":["id"]})");
    DataPack::Slot<DataPack::KV<int32_t, Row>> keyed;
    EXPECT_EQ((pack.LoadData<int32_t, Row>("m_keyed", keyed)->at(6)->name), "b");  // keys named by the document
    // This table names no keys of its own, so the caller passes them.
    WriteTable("m_keyed_dup", R"({"cols":["id","name"],"rows":[["5","a"],["5","b"]]})");
    DataPack::Slot<DataPack::KV<int32_t, Row>> dupKeyed;
    EXPECT_THROW((pack.LoadData<int32_t, Row>("m_keyed_dup", dupKeyed, std::vector<std::string>{"id"})),
                 std::invalid_argument);
    // Unlike the ShapeKV slots above, this one holds no partial map after a failure.
    EXPECT_EQ(dupKeyed, nullptr);  // stored only once built
    DataPack::Slot<DataPack::KVList<int32_t, Row>> missing;
    EXPECT_THROW((pack.LoadDataList<int32_t, Row>("m_absent", missing, {"group_id"})), std::runtime_error);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(MasterTest, CsvConversionEscapesAndKeepsValuesOnOneLine) {
    std::string csv = DEFINE_APP::FILE::TEMP_PATH() + "csv/m_c.csv";
    AppFile::CreateDirectories(std::filesystem::path(csv).parent_path().string());
    // A header of two lines, names and then types, with no data rows: the conversions below must
    // still give a complete document.
    AppFile::WriteAllText(csv, "id,name\nint,string\n");
    struct Case {
        DataPack::JsonParseType type;
        const char* json;
    };
    // Each parse type has its own empty form, and the last one keeps its column names even without
    // rows.
    for (Case c : {Case{DataPack::JsonParseType::ROW_LIST, R"({"list":[]})"},
                   Case{DataPack::JsonParseType::TABLE_KEYED, R"({"m_c":[]})"},
                   Case{DataPack::JsonParseType::COLUMNS_ROWS, R"({"cols":["id","name"],"rows":[]})"}}) {
        pack.type = c.type;
        EXPECT_EQ(pack.JsonTextFromCsv("m_c"), c.json);
    }
    // A quoted field with doubled quotes, a line break and a backslash, the three things that need
    // escaping on the way to JSON.
    AppFile::WriteAllText(csv, "id,name\nint,string\n1,\"say \"\"hi\"\"\nthen \\ go\"\n");
    pack.type = DataPack::JsonParseType::ROW_LIST;
    std::optional<std::string> json = pack.JsonTextFromCsv("m_c");
    ASSERT_TRUE(json);
    // The line break has to appear as an escape sequence, not as a raw character; parsing below
    // turns it back.
    EXPECT_EQ(json->find('\n'), std::string::npos);
    AppValue doc = AppJson::Parse(*json);
    EXPECT_EQ(*(*doc.map()->find("list")->list())[0].map()->find("name")->text(), "say \"hi\"\nthen \\ go");
    EXPECT_EQ(pack.JsonTextFromCsv("m_nofile"), std::nullopt);
}

TEST_F(MasterTest, AdminTableManagementRows) {
    // The rows differ on purpose: a revision as number, as text and absent, a flag as number and
    // as boolean, and size columns in just one row.
    WriteTable("admin_table_management", R"({"list":[
        {"table_name":"m_card","revision":3,"front_need_flg":1,"cache_create_date":"2026-01-01","file_size":10,"file_size_encrypt":16},
        {"table_name":"m_item","revision":"4","front_need_flg":true,"cache_create_date":""},
        {"table_name":"m_old","front_need_flg":0,"cache_create_date":"x"}]})");
    auto t = MasterDataPack::instance().tableManagement();
    ASSERT_EQ(t->size(), 3u);
    EXPECT_EQ(t->begin()->first, "m_card");
    const auto& card = *t->at("m_card");
    // m_card has both the flag and a cache date. Of the two rows checked below, m_item has an
    // empty date and m_old a flag of 0, and neither counts as needed.
    EXPECT_TRUE(card.isFrontNeed());
    EXPECT_EQ(card.revision, 3);
    // The size is chosen when asked for, not when the row is read: the same record gives 10 now
    // and 16 once the switch is on.
    EXPECT_EQ(card.fileSize(), 10);
    Encrypted(true);
    EXPECT_EQ(card.fileSize(), 16);
    EXPECT_FALSE(t->at("m_item")->isFrontNeed());  // no cache file yet
    EXPECT_EQ(t->at("m_item")->revision, 4);
    EXPECT_FALSE(t->at("m_old")->isFrontNeed());
}

// What each row becomes, read once from the parser's document (as the
// loader reads tables) and once from the value tree (as it reads the tables
// the document cannot hold), with the rows of the tree kept for comparing.
template <class Describe>
void ExpectBothReadingsAgree(const std::string& text, Describe&& describe) {
    // describe turns a row into one line of text, so comparing the two vectors checks the number
    // of rows, their order and the fields in one go.
    std::vector<std::string> fromDocument;
    ASSERT_TRUE(TableRow::ForEach(text, [&](const AppDataPtr& row) { fromDocument.push_back(describe(row)); })) << text;
    std::vector<std::string> fromTree;
    AppValue doc = AppJson::Parse(text);
    for (const AppValue& row : *doc.map()->find("list")->list()) {
        // Elements that are not objects are left out here, as ForEach is expected to pass over
        // them too.
        if (row.isMap()) fromTree.push_back(describe(std::make_shared<MiniJsonData>(row)));
    }
    EXPECT_EQ(fromDocument, fromTree) << text;
}

TEST(TableRowTest, RecordsReadFromTheDocumentAreThoseOfTheTreeOnRandomTables) {
    // The fixed seed repeats the same engine sequence on each run, and a failed comparison prints
    // its table text.
    std::mt19937 rng(84);
    for (int round = 0; round < 150; ++round) {
        const std::string admin = random_tables::Table(
            rng, {"table_name", "revision", "front_need_flg", "cache_create_date", "file_size", "file_size_encrypt"},
            12);
        ExpectBothReadingsAgree(admin, [](const AppDataPtr& row) {
            AdminTableManagement r(row);
            // The bars keep neighbouring fields apart; without them 1 and 23 would read the same
            // as 12 and 3.
            return r.table_name + "|" + std::to_string(r.revision) + "|" + std::to_string(r.front_need_flg) + "|" +
                   r.cache_create_date + "|" + std::to_string(r.file_size) + "|" + std::to_string(r.file_size_encrypt);
        });
        const std::string config =
            random_tables::Table(rng, {"config_key", "config_value", "custom_value", "open_at", "closed_at"}, 12);
        ExpectBothReadingsAgree(config, [](const AppDataPtr& row) {
            MstConfigData r(row);
            return r.config_key + "|" + r.config_value + "|" + r.custom_value + "|" + r.open_at.ToString() + "|" +
                   r.closed_at.ToString();
        });
    }
}

TEST(TableRowTest, AKeptRowIsTheTreesRowAndATableMayBeReadInsideARow) {
    // The first row gives "a" twice, and the later value 2 must win. "list2" begins like the
    // wanted key and must not be taken for it.
    const std::string outer =
        R"({"list": [{"a": 1, "b": [1, {"c": "x"}], "a": 2}, {"n": null, "t": "y"}, {"a": 3}], "list2": 0})";
    const std::string inner = R"({"list": [{"z": 1}, {"z": 2}]})";
    std::vector<AppDataPtr> kept;
    std::vector<std::string> seen;
    ASSERT_TRUE(TableRow::ForEach(outer, [&](const AppDataPtr& row) {
        if (row->ContainsKey("t")) {
            // Another table read inside this row; this row reads on after it.
            ASSERT_TRUE(TableRow::ForEach(
                inner, [&](const AppDataPtr& z) { seen.push_back(std::to_string(MasterRow::Int(z, "z", 0))); }));
            seen.push_back(MasterRow::Text(row, "t", "-"));
        }
        // The node is held past the callback, and the comparisons below use it after ForEach has
        // returned.
        kept.push_back(row);
    }));
    // The inner rows come first because the inner table is read to its end before the outer row
    // goes on to its own column.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "y"}));
    // Kept nodes outlive the document with the rows the tree reads.
    AppValue tree = AppJson::Parse(outer);
    const AppList& rows = *tree.map()->find("list")->list();
    ASSERT_EQ(kept.size(), rows.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        // Each kept row is checked twice, as serialized text and as a stored value, so a
        // difference in either view shows.
        EXPECT_EQ(AppJson::Serialize(*kept[i]), AppJson::Serialize(rows[i]));
        EXPECT_TRUE(*kept[i]->storedValue() == rows[i]);
    }
    EXPECT_EQ(AppData::ToInt(kept[0]->Item("a")), 2);

    // What the document cannot hold as the tree would is left to the tree.
    for (const char* text : {R"({"list": [{"a": 1e5}]})", R"([{"a": 1}])", R"({"list": [{"a": 1}])", "", "7"}) {
        // The refusal has to come before any row is handed out, even for the text that breaks off
        // after a whole row. A caller can then turn to the tree without having seen part of the
        // table.
        EXPECT_FALSE(TableRow::ForEach(text, [](const AppDataPtr&) { ADD_FAILURE(); })) << text;
    }
    // No list, or a list that is no array: no rows.
    for (const char* text :
         {R"({"rows": [{"a": 1}]})", R"({"list": {"a": 1}})", R"({"list": [{"a": 1}], "list": 2})"}) {
        // True with no rows means the table was read and is empty. In the last text "list" occurs
        // twice, and the later number replaces the array.
        EXPECT_TRUE(TableRow::ForEach(text, [](const AppDataPtr&) { ADD_FAILURE(); })) << text;
    }
}

class ConfigTest : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        // The clock reads now_ at each call, so a test moves time by assigning to it.
        DataClock::Set([this] { return now_; });
    }
    void Config(const std::string& rows) {
        WriteTable("m_config", "{\"list\":[" + rows + "]}");
        // The loaded table is held by MasterDataPack; without the reset, a second Config in a test
        // would still be answered from the first rows.
        MasterDataPack::Reset();
    }
    DateTime now_ = DateTime::Parse("2026/05/10 12:00:00");
};

TEST_F(ConfigTest, BeforeTheTableExistsEverythingIsZero) {
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_STAMINA(), 0);
    EXPECT_EQ(MST_CONFIG::GetData("CURE_SECOND_STAMINA"), nullptr);
    // Not every default is zero: without a table the wave count is 1 and the story interval 0.2,
    // while the switch is off and the list empty.
    EXPECT_EQ(MST_CONFIG::REQUESTED_QUEST_WAVE_NUM(), 1);
    EXPECT_FALSE(MST_CONFIG::IS_ENABLE_LOW_SPEC_MODE());
    EXPECT_FLOAT_EQ(MST_CONFIG::STORY_AUTO_PLAY_INTERVAL(), 0.2f);
    EXPECT_TRUE(MST_CONFIG::ALERT_GACHA_ITEM_ID().empty());
}

TEST_F(ConfigTest, ValuesAndWindows) {
    // custom_value replaces config_value only from open_at up to, but not including, closed_at.
    // The clock starts at noon on 10 May, inside the window of CURE_SECOND_BP, so 99 applies
    // before 60 does.
    Config(R"({"config_key":"CURE_SECOND_STAMINA","config_value":"180","custom_value":""},
              {"config_key":"CURE_SECOND_BP","config_value":"60","custom_value":"99","open_at":"2026/05/09 12:00:00","closed_at":"2026/05/11 12:00:00"},
              {"config_key":"REQUESTED_QUEST_WAVE_NUM","config_value":"0"},
              {"config_key":"IS_ENABLE_LOW_SPEC_MODE","config_value":"2"},
              {"config_key":"ALERT_GACHA_ITEM_ID","config_value":"10,20,30"},
              {"config_key":"ROOM_STORAGE_INIT_COUNT","config_value":"abc"})");
    // The custom value is empty here, so the plain value 180 holds.
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_STAMINA(), 180);
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_BP(), 99);
    now_ = DateTime::Parse("2026/05/11 12:00:00");  // the end is outside the window
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_BP(), 60);
    now_ = DateTime::Parse("2026/05/09 11:59:59");
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_BP(), 60);
    now_ = DateTime::Parse("2026/05/09 12:00:00");  // the start is inside
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_BP(), 99);
    // A stored 0 still answers 1, whereas the 3 set further down comes through as it is.
    EXPECT_EQ(MST_CONFIG::REQUESTED_QUEST_WAVE_NUM(), 1);
    // "2" does not switch the mode on; "1" does in the second table.
    EXPECT_FALSE(MST_CONFIG::IS_ENABLE_LOW_SPEC_MODE());
    EXPECT_EQ(MST_CONFIG::ALERT_GACHA_ITEM_ID(), (std::vector<int32_t>{10, 20, 30}));
    // Text that is no number gives 0 here and does not throw.
    EXPECT_EQ(MST_CONFIG::ROOM_STORAGE_INIT_COUNT(), 0);

    Config(
        R"({"config_key":"REQUESTED_QUEST_WAVE_NUM","config_value":"3"},{"config_key":"IS_ENABLE_LOW_SPEC_MODE","config_value":"1"})");
    EXPECT_EQ(MST_CONFIG::REQUESTED_QUEST_WAVE_NUM(), 3);
    EXPECT_TRUE(MST_CONFIG::IS_ENABLE_LOW_SPEC_MODE());
}

TEST_F(ConfigTest, LowSpecOptionCountsOnlyWhileEnabled) {
    // The option is stored at once but reads as false until the table enables the mode. It need
    // not be set again after that.
    AppKvsOption::instance().setIsLowSpecMode(true);
    EXPECT_FALSE(AppKvsOption::instance().isLowSpecMode());
    Config(R"({"config_key":"IS_ENABLE_LOW_SPEC_MODE","config_value":"1"})");
    EXPECT_TRUE(AppKvsOption::instance().isLowSpecMode());
}

TEST_F(ConfigTest, UnreadableTableAnswersAsAMissingOne) {
    WriteTable("m_config", R"({"list":[{"config_key":"CURE_SECOND_BP","config_value":"5"}]})");
    Encrypted(true);  // the plain file no longer decrypts
    MasterDataPack::Reset();
    // Asked repeatedly because the calls meet different states: the unreadable file is removed,
    // and after that the table is simply missing. The answer has to stay 0 throughout.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MST_CONFIG::CURE_SECOND_BP(), 0);
    EXPECT_EQ(MST_CONFIG::GetData("CURE_SECOND_BP"), nullptr);
    EXPECT_FALSE(MasterDataPack::instance().Exists("m_config"));  // fetched again with the next update
    // Switched off before the table is written again, since Config writes plain text.
    Encrypted(false);
    Config(R"({"config_key":"CURE_SECOND_BP","config_value":"5"})");
    EXPECT_EQ(MST_CONFIG::CURE_SECOND_BP(), 5);
}

TEST_F(ConfigTest, NextResetDay) {
    // 18000 seconds are five hours, so the daily reset falls at 05:00.
    Config(
        R"({"config_key":"RESET_DATE_TIMESTAMP","config_value":"18000"},{"config_key":"RESET_DAY_OF_WEEK","config_value":"monday"})");
    // At noon today's reset has passed, so the next one is on the 11th. At 04:00, set below, it is
    // still ahead and stays on the 10th.
    EXPECT_EQ(MST_CONFIG::NEXT_RESET_DAY(), DateTime::Parse("2026/05/11 05:00:00"));
    now_ = DateTime::Parse("2026/05/10 04:00:00");
    EXPECT_EQ(MST_CONFIG::NEXT_RESET_DAY(), DateTime::Parse("2026/05/10 05:00:00"));
    EXPECT_EQ(MST_CONFIG::NEXT_RESET_DATE_OF_WEEK(),
              DateTime::Parse("2026/05/11 05:00:00"));  // 10 May 2026 is a Sunday
}
