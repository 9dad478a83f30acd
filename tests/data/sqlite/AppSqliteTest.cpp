/*
 * Runs the SQLite handle against a copy of a preset database and checks the stored documents, the
 * key-nested table readers, batched inserts and the failure codes. A call opens the file when
 * needed and closes it again, unless the caller has opened the connection first; many tests
 * therefore end by checking that no connection is left open. Errors are also collected in global
 * state, which the fixture clears before and after each test. Several tests read the statement
 * log, because the number and grouping of statements is part of what they fix.
 */
#include "data/sqlite/AppSqlite.h"

#include <gtest/gtest.h>

#include "base/AppError.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "tests/data/sqlite/SqliteTestSupport.h"

namespace fs = std::filesystem;
using sqlite_test::LogCapture;

namespace {

class AppSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppException::ResetAppErrorAll();
        dir_ = sqlite_test::ScratchDir("sqlite");
        // The preset has to be in place before the handle is used, since opening a missing file
        // does not create it.
        sqlite_test::CopyPreset("local.db", dir_ / "db/local.db");
        handle_ = std::make_unique<AppSqlite>(dir_.string(), "db/local.db", "");
    }
    void TearDown() override {
        // The handle goes before the directory, so no connection still holds the file while it is
        // being removed.
        handle_.reset();
        fs::remove_all(dir_);
        AppException::ResetAppErrorAll();
    }
    // Creates a table through the handle (the client itself never does).
    void Exec(const std::string& sql) { handle_->Query(sql); }
    int CountKvsRows() { return handle_->GetCountTableRows("l_kvs"); }

    fs::path dir_;
    std::unique_ptr<AppSqlite> handle_;
};

// Sets the cells in the order they are listed; the batch insert test uses this to build rows whose
// keys come in different orders.
AppDataPtr Row(std::initializer_list<std::pair<const char*, AppValue>> cells) {
    TreeDataPtr row = TreeData::Map();
    for (auto& [k, v] : cells) row->SetItem(k, v);
    return row;
}

}  // namespace

TEST_F(AppSqliteTest, KvsReadWithoutRowAnswersNoneAndLeavesTheFileClosed) {
    // A missing document reads as null, unlike GetDataBySQL, which answers an empty map when there
    // is no row.
    EXPECT_EQ(handle_->GetKVS("option", ""), nullptr);
    EXPECT_FALSE(handle_->isOpenDB());
}

TEST_F(AppSqliteTest, KvsWriteReadReplaceWithQuotesInKeysAndTags) {
    const std::pair<std::string, std::string> names[] = {{"option", ""}, {"it's", "1"}, {"a\"b", "x' OR '1'='1"}};
    for (const auto& [key, tag] : names) {
        TreeDataPtr doc = TreeData::Map();
        doc->SetItem("A", AppValue("1"));
        ASSERT_TRUE(handle_->SetKVS(key, doc, tag));
        doc->SetItem("A", AppValue("2"));
        doc->SetItem("B", AppValue("it's"));
        // The second write has the same key and tag, so it must replace the first document instead
        // of adding a row; six writes leave three rows.
        ASSERT_TRUE(handle_->SetKVS(key, doc, tag));
        AppDataPtr back = handle_->GetKVS(key, tag);
        ASSERT_NE(back, nullptr) << key;
        EXPECT_EQ(back->Item("A")->String(), "2");
        EXPECT_EQ(back->Item("B")->String(), "it's");
    }
    EXPECT_EQ(CountKvsRows(), 3);  // one row per key and tag
    // Pasted into the SQL text, this tag would turn the condition true for every row and return
    // some document. As a bound value it matches nothing, because no row has the key "x".
    EXPECT_EQ(handle_->GetKVS("x", "x' OR '1'='1"), nullptr);
    EXPECT_FALSE(handle_->isOpenDB());
}

TEST_F(AppSqliteTest, KvsDocumentsHoldScalarsAsTextAndEmptyAsNull) {
    AppValue doc = AppValue::NewMap();
    doc.map()->set("i", AppValue(int32_t(5)));
    doc.map()->set("l", AppValue(int64_t(-9000000000)));
    // The float must print as "0.1", not as the longer digits it takes on when widened to double.
    doc.map()->set("f", AppValue(0.1f));
    // An empty text is stored as null, exactly like the missing value below, so the two cannot be
    // told apart after reading back.
    doc.map()->set("e", AppValue(""));
    doc.map()->set("n", AppValue());
    AppValue list = AppValue::NewList();
    list.list()->push_back(AppValue(int32_t(1)));
    doc.map()->set("list", list);
    ASSERT_TRUE(handle_->SetKVS("doc", doc, ""));
    // Reads the raw column, because GetKVS would parse the text and hide the stored form.
    AppDataPtr row = handle_->GetDataBySQL("SELECT value FROM l_kvs WHERE \"key\" = ?", {}, {"doc"});
    EXPECT_EQ(row->Item("value")->String(), R"({"i":"5","l":"-9000000000","f":"0.1","e":null,"n":null,"list":["1"]})");
}

TEST_F(AppSqliteTest, CorruptDocumentIsKeptAsideAndReadsAsNone) {
    Exec("INSERT INTO l_kvs (\"key\", tag, value) VALUES ('local', '', '{\"broken\":')");
    EXPECT_EQ(handle_->GetKVS("local", ""), nullptr);
    // Broken JSON is no application error: the reader gets null, and the original text moves on
    // under the key with ".corrupt" appended, where it can still be examined.
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
    AppDataPtr kept = handle_->GetDataBySQL("SELECT value FROM l_kvs WHERE \"key\" = ?", {}, {"local.corrupt"});
    EXPECT_EQ(kept->Item("value")->String(), "{\"broken\":");
}

TEST_F(AppSqliteTest, AHeldConnectionPreparesItsDocumentStatementsOnce) {
    // Walks SQLite's own list of statements on this connection; a statement stays in it from being
    // prepared until it is finalised, so a leak or a second preparation raises the count.
    auto liveStatements = [&] {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle_->db, nullptr); s; s = sqlite3_next_stmt(handle_->db, s)) ++n;
        return n;
    };
    for (int connection = 0; connection < 2; ++connection) {
        SCOPED_TRACE(connection);
        // Opening explicitly keeps the connection across the calls below. Otherwise each call
        // would close it, and there would be nothing to reuse.
        handle_->OpenDB();
        for (int i = 0; i < 3; ++i) {
            TreeDataPtr doc = TreeData::Map();
            // The values are 0 to 2 on the first connection and 10 to 12 on the second, so a
            // binding left over from an earlier run of the reused statement would be noticed.
            doc->SetItem("N", AppValue(std::to_string(connection * 10 + i)));
            ASSERT_TRUE(handle_->SetKVS("local", doc, ""));
            AppDataPtr back = handle_->GetKVS("local", "");
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->Item("N")->String(), std::to_string(connection * 10 + i));
        }
        EXPECT_EQ(liveStatements(), 2);  // one read, one write, reused
        // A stored text that is not JSON is kept aside through the same write.
        Exec("UPDATE l_kvs SET value = '{' WHERE \"key\" = 'local'");
        EXPECT_EQ(handle_->GetKVS("local", ""), nullptr);
        EXPECT_EQ(liveStatements(), 2);
        // Closing finalises them; the next connection prepares its own.
        handle_->CloseDB(true);
        EXPECT_FALSE(handle_->isOpenDB());
    }
    AppDataPtr kept = handle_->GetDataBySQL("SELECT value FROM l_kvs WHERE \"key\" = ?", {}, {"local.corrupt"});
    EXPECT_EQ(kept->Item("value")->String(), "{");
}

TEST_F(AppSqliteTest, DataBySqlWithoutRowIsAnEmptyMap) {
    AppDataPtr row = handle_->GetDataBySQL("SELECT * FROM l_kvs WHERE \"key\" = ?", {"key"}, {"none"});
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isMap());
    EXPECT_EQ(row->Count(), 0);
}

TEST_F(AppSqliteTest, TableReadersNestByPrimaryKey) {
    Exec("CREATE TABLE t2 (a TEXT, b INTEGER, v TEXT, PRIMARY KEY (a, b))");
    Exec("INSERT INTO t2 VALUES ('x', 1, 'x1'), ('x', 2, 'x2'), ('y', 1, NULL)");
    AppDataPtr all = handle_->GetListAll("t2");
    ASSERT_NE(all, nullptr);
    // The outer level holds the distinct values of the first key column, x and y, and the level
    // below holds b. The three rows therefore count as 2 here.
    EXPECT_EQ(all->Count(), 2);
    EXPECT_EQ(all->Item("x")->Item("2")->Item("v")->String(), "x2");
    EXPECT_EQ(all->Item("x")->Item("1")->Item("b")->String(), "1");  // numbers come back as text
    EXPECT_TRUE(all->Item("y")->Item("1")->Item("v")->isNull());
    EXPECT_EQ(handle_->GetListByKey("t2", "a", "y")->Count(), 1);
    // No row has the key "z", and it adds no empty entry to the result.
    EXPECT_EQ(handle_->GetListByKeys("t2", "a", {"x", "y", "z"})->Count(), 2);
    EXPECT_EQ(handle_->GetDataByPK("t2", {"x", "2"})->Item("v")->String(), "x2");
    EXPECT_EQ(handle_->GetDataByKey("t2", "v", "x1")->Item("a")->String(), "x");
    // Each inner list is one complete key. The row ('x', 2) is not asked for, so x holds one row
    // here and not two.
    AppDataPtr tuples = handle_->GetListByPKs("t2", std::vector<std::vector<std::string>>{{"x", "1"}, {"y", "1"}});
    EXPECT_EQ(tuples->Item("x")->Count(), 1);
    EXPECT_EQ(tuples->Item("y")->Count(), 1);
    EXPECT_EQ(handle_->GetCountTableRows("t2", "a = ?", {"x"}), 2);
    EXPECT_EQ(handle_->GetMax("t2", "b"), 2);
    EXPECT_FALSE(handle_->isOpenDB());
}

TEST_F(AppSqliteTest, EqualKeysInAListReadLaterRowWins) {
    // Both rows have the id 'k' and so land on the same entry; the read does not fail on the
    // duplicate.
    AppDataPtr rows = handle_->GetListBySQL("SELECT 'k' AS id, 'first' AS v UNION ALL SELECT 'k', 'second'", {"id"});
    EXPECT_EQ(rows->Count(), 1);
    EXPECT_EQ(rows->Item("k")->Item("v")->String(), "second");
}

TEST_F(AppSqliteTest, TableWithoutPrimaryKeyFailsEveryReader) {
    Exec("CREATE TABLE nopk (a TEXT)");
    LogCapture log;
    // Without a primary key there is nothing to nest the rows by, so the readers log the failure
    // and answer null, or 0 for the maximum, without throwing.
    EXPECT_EQ(handle_->GetListAll("nopk"), nullptr);
    EXPECT_EQ(handle_->GetDataByKey("nopk", "a", "1"), nullptr);
    EXPECT_EQ(handle_->GetMax("nopk"), 0);
    EXPECT_GE(log.Count("Fatal Error! Table Data Read Failed Name is [nopk]"), 3u);
}

TEST_F(AppSqliteTest, MaxOfAMissingColumnRunsNoStatement) {
    Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, n TEXT)");
    handle_->GetMax("t");  // warms the schema cache
    // Taken after the first call has loaded the table's columns; otherwise the schema queries
    // would be counted too. The unknown column is then rejected from the cache alone.
    uint64_t before = handle_->statementCount();
    EXPECT_EQ(handle_->GetMax("t", "missing"), 0);
    EXPECT_EQ(handle_->statementCount(), before);
    EXPECT_EQ(handle_->GetMax("t"), 0);  // no rows
}

TEST_F(AppSqliteTest, NamesThatAreNotIdentifiersAreRefused) {
    // Table names cannot be bound as parameters and have to go into the SQL text, so anything but
    // a plain identifier is refused up front. The exception is invalid_argument, not the
    // AppException of a failed statement.
    for (const char* bad : {"l_kvs; DROP TABLE l_kvs", "a b", "", "1abc", "x\"y"}) {
        EXPECT_THROW(handle_->GetListAll(bad), std::invalid_argument) << bad;
        EXPECT_THROW(handle_->BulkInsert(bad, TreeData::Map()), std::invalid_argument) << bad;
    }
    EXPECT_EQ(CountKvsRows(), 0);
}

TEST_F(AppSqliteTest, BulkInsertBatchesRowsSkipsDeletedAndKeepsColumnsAligned) {
    Exec("CREATE TABLE m (id TEXT PRIMARY KEY, a TEXT, b TEXT, del_flg TEXT)");
    Exec("INSERT INTO m VALUES ('gone', 'old', 'old', '0')");
    TreeDataPtr rows = TreeData::Map();
    for (int i = 0; i < 250; ++i) {
        std::string id = std::to_string(i);
        // Every other row lists its keys in another order.
        AppDataPtr row = i % 2 ? Row({{"b", "b" + id}, {"id", id}, {"a", "a'" + id}, {"del_flg", "0"}})
                               : Row({{"id", id}, {"a", "a'" + id}, {"b", "b" + id}, {"del_flg", "0"}});
        rows->SetItem(id, row);
    }
    // This row has no stored counterpart, while the next one does. Both are marked deleted:
    // neither may be inserted, and the stored "gone" row must disappear as well.
    rows->SetItem("skipped", Row({{"id", "skipped"}, {"a", "x"}, {"b", "x"}, {"del_flg", "1"}}));
    rows->SetItem("gone", Row({{"id", "gone"}, {"a", "x"}, {"b", "x"}, {"del_flg", "1"}}));
    LogCapture log;
    // No column list is passed, so the columns come from the rows themselves; the last argument
    // names the key column used to find the rows to delete.
    ASSERT_TRUE(handle_->BulkInsert("m", std::nullopt, rows, true, std::vector<std::string>{"id"}));
    // 250 rows in batches of at most 100 make three statements, all inside the single transaction
    // checked below.
    EXPECT_EQ(log.Count("INSERT OR REPLACE INTO \"m\""), 3u);
    EXPECT_EQ(log.Count("BEGIN TRANSACTION"), 1u);
    EXPECT_EQ(log.Count("COMMIT TRANSACTION"), 1u);
    EXPECT_EQ(handle_->GetCountTableRows("m"), 250);
    // Row 7 is odd and lists b before id. Binding its cells by position instead of by name would
    // put "b7" into the id column.
    AppDataPtr odd = handle_->GetDataByPK("m", {"7"});
    EXPECT_EQ(odd->Item("a")->String(), "a'7");
    EXPECT_EQ(odd->Item("b")->String(), "b7");
    EXPECT_EQ(handle_->GetDataByPK("m", {"skipped"})->Count(), 0);
    EXPECT_EQ(handle_->GetDataByPK("m", {"gone"})->Count(), 0);  // deleted by its del_flg
    EXPECT_FALSE(handle_->isOpenDB());
}

TEST_F(AppSqliteTest, BulkInsertCountsStatementsAsHundredHundredFifty) {
    Exec("CREATE TABLE m (id TEXT PRIMARY KEY, v TEXT)");
    TreeDataPtr rows = TreeData::Array();
    // Index -1 appends to the array.
    for (int i = 0; i < 250; ++i) rows->SetItem(-1, Row({{"id", std::to_string(i)}, {"v", "v"}}));
    LogCapture log;
    ASSERT_TRUE(handle_->BulkInsert("m", std::vector<std::string>{"id", "v"}, rows));
    std::vector<size_t> groups;
    for (const auto& l : log.lines) {
        // rfind with position 0 can match only at the start, so this keeps just the lines that
        // begin with the insert.
        if (l.message.rfind("INSERT OR REPLACE", 0) != 0) continue;
        size_t n = 0;
        // With two columns, each row contributes one "(?,?)" to the statement, so counting these
        // groups gives the rows per batch.
        for (size_t p = l.message.find("(?,?)"); p != std::string::npos; p = l.message.find("(?,?)", p + 1)) ++n;
        groups.push_back(n);
    }
    EXPECT_EQ(groups, (std::vector<size_t>{100, 100, 50}));
}

TEST_F(AppSqliteTest, FailedBulkInsertRollsBackEverything) {
    Exec("CREATE TABLE m (id TEXT PRIMARY KEY, v TEXT NOT NULL)");
    TreeDataPtr rows = TreeData::Array();
    for (int i = 0; i < 150; ++i)
        rows->SetItem(-1, Row({{"id", std::to_string(i)}, {"v", i == 120 ? AppValue() : AppValue("v")}}));
    // Row 120 breaks NOT NULL; having no default to fall back on, OR REPLACE fails too. It sits in
    // the second batch, when the first 100 rows are already inserted, so a count of 0 proves that
    // one rollback covers all batches.
    EXPECT_THROW(handle_->BulkInsert("m", std::vector<std::string>{"id", "v"}, rows), AppException);
    EXPECT_EQ(handle_->GetCountTableRows("m"), 0);
    EXPECT_FALSE(handle_->isOpenDB());
    // The handle is usable afterwards.
    EXPECT_TRUE(handle_->SetKVS("k", TreeData::Map(), ""));
}

TEST_F(AppSqliteTest, QueryFailuresRaiseTheirCodes) {
    // Returns the code of the raised AppException, or "none" if nothing was thrown, so a missing
    // failure shows as a plain mismatch. Other exception types pass through and fail the test.
    auto codeOf = [](auto&& fn) {
        try {
            fn();
        } catch (const AppException& e) {
            return e.appError().code;
        }
        return std::string("none");
    };
    EXPECT_EQ(codeOf([&] { handle_->Query("NOT SQL"); }), AppError::FE11202.code);
    Exec("CREATE TABLE u (id TEXT PRIMARY KEY)");
    Exec("INSERT INTO u VALUES ('a')");
    // A constraint violation has a code of its own, apart from that of a statement SQLite cannot
    // parse; failed reads have a third.
    EXPECT_EQ(codeOf([&] { handle_->Query("INSERT INTO u VALUES ('a')"); }), AppError::FE11201.code);
    EXPECT_EQ(codeOf([&] { handle_->GetListBySQL("SELECT * FROM missing_table", {"id"}); }), AppError::FE11203.code);
    EXPECT_FALSE(handle_->isOpenDB());
}

TEST_F(AppSqliteTest, ReadFailureKeepsTheCallersConnectionOpen) {
    handle_->OpenDB();
    ASSERT_TRUE(handle_->isOpenDB());
    // Here the caller opened the connection, so the failing read must not close it; a connection
    // that a read opens for itself is closed even on failure.
    EXPECT_THROW(handle_->GetListBySQL("SELECT * FROM missing_table", {"id"}), AppException);
    EXPECT_TRUE(handle_->isOpenDB());
    handle_->CloseDB();
    EXPECT_FALSE(handle_->isOpenDB());
}

TEST_F(AppSqliteTest, MissingOrDamagedFiles) {
    AppSqlite missing(dir_.string(), "db/none.db", "");
    EXPECT_FALSE(missing.isHaveDb());
    // Opening a missing file neither throws nor creates it; the handle just stays closed. The
    // document read further down does raise an error, so the absence is not mistaken for an empty
    // store.
    missing.OpenDB();
    EXPECT_FALSE(missing.isOpenDB());
    EXPECT_EQ(missing.GetQueryData("SELECT 1", {}, nullptr, false), nullptr);
    try {
        missing.GetKVS("option", "");
        FAIL();
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, AppError::FE11205.code);
    }
    // The file exists but lacks the SQLite header, and here opening itself throws. The handle must
    // end up closed and the file's content unchanged, not replaced by a new database.
    AppFile::WriteAllText((dir_ / "db/bad.db").string(), std::string(5000, 'x'));
    AppSqlite bad(dir_.string(), "db/bad.db", "");
    try {
        bad.OpenDB();
        FAIL();
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, AppError::FE11200.code);
    }
    EXPECT_FALSE(bad.isOpenDB());
    EXPECT_EQ(AppFile::ReadAllText((dir_ / "db/bad.db").string()), std::string(5000, 'x'));  // untouched
}

TEST_F(AppSqliteTest, NoSideFilesStayAfterWrites) {
    // Each write opens and closes the file by itself. A journal or write-ahead log left behind
    // would show up in the listing next to local.db.
    for (int i = 0; i < 5; ++i) handle_->SetKVS("k" + std::to_string(i), TreeData::Map(), "");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "db")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"local.db"});
}

TEST(DbDataUtilTest, HexTexts) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::vector<uint8_t>> bytes;
    };
    const Case cases[] = {
        {"abc", std::vector<uint8_t>{0x0A, 0xBC}},
        {"zz12", std::vector<uint8_t>{0x00, 0x12}},
        {"", std::vector<uint8_t>{}},
        {std::nullopt, std::nullopt},
    };
    // An odd number of digits is read as if a zero stood in front, so "abc" becomes 0A BC; a pair
    // that is not hex gives 00 instead of an error. Empty text gives empty bytes, while an absent
    // text stays absent.
    for (const Case& c : cases) EXPECT_EQ(DbDataUtil::HexStringToBytes(c.text), c.bytes);
    EXPECT_EQ(DbDataUtil::BytesToHexString({0x0A, 0xBC}), "0ABC");
}
