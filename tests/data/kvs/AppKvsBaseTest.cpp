/*
 * Checks the key-value store that keeps one JSON document per row: what the getters return, what
 * the setters write and when they write nothing. A value goes through the store's copy in memory
 * to the row, so the tests read the row directly or open a second store to see what was really
 * saved. The statement counter of the database shows that a repeated write was skipped. The last
 * tests cover a document of the wrong kind, an unreadable row and a missing database.
 */
#include "data/kvs/AppKvsBase.h"

#include <gtest/gtest.h>

#include "tests/data/kvs/KvsTestSupport.h"

using kvs_test::StoreTest;

namespace {

// A store with two defaults. DeferLoad holds back the loading in the base constructor, where a
// virtual call would not reach this class's GetDefaultData; Init() is therefore called here, when
// the override is in force.
class DefaultsStore : public AppKvsBase {
public:
    DefaultsStore() : AppKvsBase(LocalSqlite::instance(), "test", "", DeferLoad{}) { Init(); }
    TreeDataPtr GetDefaultData() override {
        TreeDataPtr d = TreeData::Map();
        d->SetItem("VOL", AppValue(0.5f));
        d->SetItem("FLAG", AppValue(int32_t(1)));
        return d;
    }
};

class KvsBaseTest : public StoreTest {
protected:
    AppSqlite& db() { return LocalSqlite::instance(); }
};

}  // namespace

TEST_F(KvsBaseTest, WritesNothingUntilAValueChanges) {
    {
        DefaultsStore store;
        EXPECT_FLOAT_EQ(store.GetFloat("VOL", AppKvsBase::ABSENT_FLOAT), 0.5f);
        EXPECT_TRUE(store.GetBool("FLAG", false));
        EXPECT_EQ(store.GetInt("NONE", AppKvsBase::ABSENT_INT), AppKvsBase::ABSENT_INT);
        // Values equal to the default or to the absent value write nothing.
        EXPECT_TRUE(store.SetFloat("VOL", 0.5f));
        EXPECT_TRUE(store.SetBool("FLAG", true));
        EXPECT_TRUE(store.SetBool("NEVER", false));
        EXPECT_TRUE(store.SetInt("NEVER_INT", AppKvsBase::ABSENT_INT));
        EXPECT_TRUE(store.SetString("NEVER_TEXT", std::nullopt));
        // Reading defaults and setting equal values leaves no row at all, not even an empty one.
        EXPECT_EQ(RowOf(db(), "test"), std::nullopt);
        EXPECT_EQ(Rows(db()), 0);
        // The first change writes a row holding only that key.
        EXPECT_TRUE(store.SetInt("N", 3));
        auto doc = RowOf(db(), "test");
        ASSERT_TRUE(doc && doc->map());
        // The defaults VOL and FLAG are not copied into the row, so a default changed later still
        // applies to users who never set the value.
        EXPECT_EQ(doc->map()->size(), 1u);
        EXPECT_EQ(Member(doc, "N"), "3");
        // Writing the same value again issues no statement.
        uint64_t before = db().statementCount();
        EXPECT_TRUE(store.SetInt("N", 3));
        EXPECT_EQ(db().statementCount(), before);
    }
}

TEST_F(KvsBaseTest, TextFormsAndBooleansAfterReload) {
    {
        AppKvsBase store(db(), "forms", "");
        store.SetFloat("F", 0.5f);
        store.SetFloat("F2", 0.1f);
        store.SetBool("B1", true);
        store.SetBool("B0", false);  // false equals the absent value's default: not written
        store.SetInt("I", -1);
        store.SetLong("L", 9000000000LL);
        // The apostrophe would end an SQL literal and the double quotes a JSON string, so this
        // text survives only if both layers treat it properly.
        store.SetString("S", "it's \"quoted\"");
        // E gets a text first, so that clearing it is a real change. The empty string is stored as
        // null and reads back as nullopt, not as the caller's default.
        store.SetString("E", "x");
        store.SetString("E", "");
    }
    auto doc = RowOf(db(), "forms");
    EXPECT_EQ(Member(doc, "F"), "0.5");
    EXPECT_EQ(Member(doc, "F2"), "0.1");
    EXPECT_EQ(Member(doc, "B1"), "1");
    EXPECT_EQ(Member(doc, "B0"), std::nullopt);
    EXPECT_EQ(Member(doc, "I"), "-1");
    EXPECT_EQ(Member(doc, "L"), "9000000000");
    EXPECT_EQ(Member(doc, "E"), "<null>");

    AppKvsBase again(db(), "forms", "");
    EXPECT_EQ(again.GetFloat("F", 0), 0.5f);
    EXPECT_EQ(again.GetFloat("F2", 0), 0.1f);  // the text reads back to the same float
    EXPECT_TRUE(again.GetBool("B1", false));
    EXPECT_EQ(again.GetInt("I", 0), -1);
    EXPECT_EQ(again.GetLong("L", 0), 9000000000LL);
    EXPECT_EQ(again.GetString("S", std::nullopt), "it's \"quoted\"");
    EXPECT_EQ(again.GetString("E", "default"), std::nullopt);
    // Equal values after the reload write nothing.
    uint64_t before = db().statementCount();
    again.SetFloat("F2", 0.1f);
    again.SetString("E", "");
    again.SetBool("B1", true);
    EXPECT_EQ(db().statementCount(), before);
}

TEST_F(KvsBaseTest, StoredTextsReadAsBooleans) {
    db().SetKVS("bools", AppJson::Parse(R"({"one":"1","zero":"0","two":"2","num":1,"bad":"yes"})"), "");
    AppKvsBase store(db(), "bools", "");
    struct Case {
        const char* key;
        bool value;
    };
    // The default passed is true, so "zero" and "two" can come out false only by being parsed.
    // Only 1 counts as true, as text or as a number; "missing" shows the default itself.
    for (Case c :
         {Case{"one", true}, Case{"zero", false}, Case{"two", false}, Case{"num", true}, Case{"missing", true}})
        EXPECT_EQ(store.GetBool(c.key, true), c.value) << c.key;
    // A text that is no number throws instead of falling back to the default.
    EXPECT_THROW(store.GetBool("bad", false), AppDataParseError);
    // A setter repairs a value that no longer parses.
    EXPECT_TRUE(store.SetBool("bad", true));
    EXPECT_TRUE(store.GetBool("bad", false));
}

TEST_F(KvsBaseTest, RemoveKeyWithoutSaveComesBackAfterReload) {
    {
        // SetInt saves at once, but RemoveKey changes only the copy in memory, so the row still
        // holds 5 and the next store reads it. The second removal returns false because the key is
        // already gone.
        AppKvsBase store(db(), "rm", "");
        store.SetInt("K", 5);
        EXPECT_TRUE(store.RemoveKey("K"));
        EXPECT_FALSE(store.RemoveKey("K"));
        EXPECT_EQ(store.GetInt("K", -7), -7);
    }
    AppKvsBase again(db(), "rm", "");
    EXPECT_EQ(again.GetInt("K", -7), 5);
}

TEST_F(KvsBaseTest, DocumentThatIsNotAMapShowsDefaultsAndRefusesSetters) {
    // Getters treat a list as having no keys and return the caller's default. A setter has no map
    // to put the key into and throws, so the stored list is not replaced.
    db().SetKVS("list", AppJson::Parse("[1,2]"), "");
    AppKvsBase store(db(), "list", "");
    EXPECT_EQ(store.GetInt("x", 4), 4);
    try {
        store.SetInt("x", 1);
        FAIL();
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, AppError::FE11111.code);
    }
}

TEST_F(KvsBaseTest, UnreadableRowStartsFromDefaultsAndKeepsTheText) {
    // The row is inserted with plain SQL because SetKVS takes a parsed document, and this text
    // cannot be parsed.
    db().Query("INSERT INTO l_kvs (\"key\", tag, value) VALUES ('test', '', 'not json')");
    DefaultsStore store;
    EXPECT_FLOAT_EQ(store.GetFloat("VOL", 0), 0.5f);
    store.SetInt("N", 1);
    // The unreadable text is kept under the key with ".corrupt" added, so saving N does not
    // destroy it.
    AppDataPtr kept = db().GetDataBySQL("SELECT value FROM l_kvs WHERE \"key\" = 'test.corrupt'", {});
    EXPECT_EQ(kept->Item("value")->String(), "not json");
}

TEST_F(KvsBaseTest, MissingDatabaseFailsLoadAndSave) {
    std::filesystem::remove(std::filesystem::path(root_) / "db/local.db");
    try {
        // The constructor already loads the row, so the missing database is reported here, before
        // any getter or setter is called.
        AppKvsBase store(db(), "x", "");
        FAIL();
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, AppError::FE11205.code);
    }
}
