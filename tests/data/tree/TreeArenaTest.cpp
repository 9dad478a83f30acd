// A parsed document's containers share one arena. These cases hold parts of a
// document past the document itself, move and copy them out, change them
// after the reading, and fail a reading half-way; under the address
// sanitizer any early free or leak among them fails the run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"

namespace {

// A table of `rows` rows, each a list with a nested list, texts long enough
// to leave the string's own buffer, and an empty list and map at the end.
std::string Table(int rows) {
    std::string s = R"({"cols":["id","name","at","skills"],"rows":[)";
    for (int i = 0; i < rows; ++i) {
        if (i) s += ',';
        s += "[" + std::to_string(i) + ",\"row name number " + std::to_string(i) + "\",\"2024-04-01 15:00:00\",[" +
             std::to_string(i % 7) + "," + std::to_string(i % 5) + "]]";
    }
    return s + R"(],"empty_list":[],"empty_map":{}})";
}

TreeArena* ArenaOf(const AppList& l) { return l.get_allocator().arena(); }

TEST(TreeArena, PartsOutliveTheDocumentAndStayUsable) {
    AppValue row;
    AppValue skills;
    AppValue emptyList;
    AppValue emptyMap;
    AppList movedOut;
    {
        AppValue doc = AppJson::Parse(Table(2000));
        AppMap* root = doc.map();
        ASSERT_NE(root, nullptr);
        AppList* rows = root->find("rows")->list();
        ASSERT_EQ(rows->size(), 2000u);
        ASSERT_NE(ArenaOf(*rows), nullptr);

        row = (*rows)[1234];
        skills = (*row.list())[3];
        emptyList = *root->find("empty_list");
        emptyMap = *root->find("empty_map");
        // Moving a buffer out takes the arena along with it.
        movedOut = std::move(*(*rows)[7].list());
        EXPECT_EQ(ArenaOf(movedOut), ArenaOf(*rows));
    }
    // The document is gone; what was kept still reads...
    ASSERT_TRUE(row.isList());
    EXPECT_EQ(*(*row.list())[0].int64(), 1234);
    EXPECT_EQ(*(*row.list())[1].text(), "row name number 1234");
    EXPECT_EQ(*(*skills.list())[0].int64(), 1234 % 7);
    ASSERT_EQ(movedOut.size(), 4u);
    EXPECT_EQ(*movedOut[2].text(), "2024-04-01 15:00:00");

    // ...and changes, the additions coming from the heap, not the sealed arena.
    TreeArena* arena = ArenaOf(*row.list());
    const size_t held = arena->capacity();
    for (int i = 0; i < 100; ++i) {
        row.list()->push_back(AppValue("an added text that is long enough " + std::to_string(i)));
        skills.list()->push_back(AppValue(int64_t{i}));
        emptyList.list()->push_back(AppValue(i));
        emptyMap.map()->set("key number " + std::to_string(i), AppValue(i));
        movedOut.push_back(AppValue(i));
    }
    EXPECT_EQ(arena->capacity(), held);
    EXPECT_EQ(*emptyMap.map()->find("key number 99")->int32(), 99);
    EXPECT_EQ(emptyList.list()->size(), 100u);
    row.list()->erase(row.list()->begin(), row.list()->begin() + 50);
    EXPECT_EQ(row.list()->size(), 54u);
}

TEST(TreeArena, CopiesAreNotPartOfTheDocument) {
    const std::string text = Table(50);
    AppValue doc = AppJson::Parse(text);
    const AppList& rows = *doc.map()->find("rows")->list();

    AppList copied = rows;
    AppMap mapCopy = *doc.map();
    EXPECT_EQ(ArenaOf(copied), nullptr);
    // Assigning into a heap list keeps it on the heap.
    AppList assigned;
    assigned = rows;
    EXPECT_EQ(ArenaOf(assigned), nullptr);
    // A deep copy, a tree node's copy and a write of the document agree with it.
    const AppDataPtr node = MiniJsonData::Deserialize(std::string_view(text));
    const TreeDataPtr duplicate = TreeData(node).Duplicate();
    EXPECT_EQ(duplicate->Item("rows")->Item(49)->Item(0)->String(), "49");
    EXPECT_EQ(AppJson::Serialize(doc), AppJson::Serialize(AppJson::Parse(AppJson::Serialize(doc))));
    doc = AppValue();
    EXPECT_EQ(copied.size(), 50u);
    EXPECT_EQ(*(*copied[49].list())[1].text(), "row name number 49");
    EXPECT_EQ(mapCopy.find("rows")->list()->size(), 50u);
}

TEST(TreeArena, AReadingThatFailsHalfWayFreesWhatItBuilt) {
    // Rows first, then nesting past the reader's limit: the failure comes
    // while containers of the arena are already built.
    std::string text = R"({"rows":[)" + Table(200) + "],\"deep\":";
    text += std::string(600, '[') + std::string(600, ']') + "}";
    EXPECT_THROW(AppJson::Parse(text), JsonParseError);
    // The reader is fine afterwards.
    AppValue doc = AppJson::Parse(Table(3));
    EXPECT_EQ(doc.map()->find("rows")->list()->size(), 3u);
}

// Long texts of a document live in its arena; a text is the same text
// however it is reached, moved or copied, and whoever holds it last.
TEST(TreeArena, TextsOfTheArena) {
    AppValue moved;
    AppValue copied;
    AppValue sorted;
    const std::string* first = nullptr;
    {
        AppValue doc = AppJson::Parse(Table(300));
        AppList& rows = *doc.map()->find("rows")->list();
        AppValue& name = (*rows[5].list())[1];
        ASSERT_EQ(name.kind(), AppValue::Kind::Text);
        EXPECT_EQ(*name.textView(), "row name number 5");
        // One string for every reader, on every thread.
        first = name.text();
        std::vector<const std::string*> seen(4);
        std::vector<std::thread> readers;
        const AppValue& other = (*rows[6].list())[1];
        for (auto& s : seen) readers.emplace_back([&s, &other] { s = other.text(); });
        for (auto& t : readers) t.join();
        for (const std::string* s : seen) EXPECT_EQ(s, seen[0]);
        EXPECT_EQ(*seen[0], "row name number 6");
        EXPECT_EQ(name.text(), first);

        moved = std::move((*rows[7].list())[2]);
        copied = (*rows[8].list())[1];
        // Moving elements about inside a list, and a list growing after the
        // reading, keep every text.
        AppList& row = *rows[9].list();
        std::swap(row[1], row[2]);
        for (int i = 0; i < 40; ++i) row.push_back(AppValue(i));
        sorted = rows[9];
        EXPECT_TRUE(name == AppValue(std::string("row name number 5")));
        EXPECT_FALSE(name == AppValue(std::string("row name number 4")));
    }
    EXPECT_EQ(*moved.text(), "2024-04-01 15:00:00");
    EXPECT_EQ(*copied.text(), "row name number 8");
    EXPECT_EQ(*(*sorted.list())[2].text(), "row name number 9");
    EXPECT_EQ(*(*sorted.list())[1].textView(), "2024-04-01 15:00:00");
    EXPECT_EQ(AppJson::Serialize(moved), "\"2024-04-01 15:00:00\"");
}

TEST(TreeArena, ADocumentDroppedOnAnotherThread) {
    AppValue doc = AppJson::Parse(Table(500));
    AppValue kept = (*doc.map()->find("rows")->list())[10];
    std::thread([d = std::move(doc)]() mutable { d = AppValue(); }).join();
    EXPECT_EQ(*(*kept.list())[1].text(), "row name number 10");
}

// Every text of a document is in its arena, the short and empty ones too;
// the string text() makes stays with the document however the text moves.
TEST(TreeArena, ShortTextsOfTheArena) {
    AppValue moved;
    AppValue copied;
    const std::string* made = nullptr;
    {
        AppValue doc = AppJson::Parse(R"({"t":["","x","short","\u3042"],"n":[1]})");
        AppList& texts = *doc.map()->find("t")->list();
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(*texts[0].text(), "");
        EXPECT_EQ(*texts[3].textView(), "\xE3\x81\x82");
        made = texts[2].text();
        EXPECT_EQ(texts[2].text(), made);
        EXPECT_TRUE(texts[1] == AppValue("x"));
        moved = std::move(texts[2]);
        EXPECT_TRUE(texts[2].isNothing());
        copied = texts[1];
        texts[1] = AppValue(int32_t{7});  // the document changed after its reading
    }
    // The moved text keeps its arena, and the string made before the move.
    EXPECT_EQ(moved.text(), made);
    EXPECT_EQ(*moved.text(), "short");
    EXPECT_EQ(*copied.text(), "x");
    EXPECT_EQ(AppJson::Serialize(moved), "\"short\"");
}

// A container handed over as a shared pointer is stored by its content:
// taken when nothing else holds it, copied when the pointer is still held.
TEST(TreeArena, ContainersFromSharedPointers) {
    auto list = std::make_shared<AppList>();
    list->push_back(AppValue("a"));
    const AppValue copy(list);
    list->push_back(AppValue("b"));
    ASSERT_EQ(copy.list()->size(), 1u);
    EXPECT_EQ(*(*copy.list())[0].text(), "a");

    auto map = std::make_shared<AppMap>();
    map->set("k", copy);
    const AppValue taken(std::move(map));
    EXPECT_EQ(taken.map()->size(), 1u);
    // The list inside is the one stored above, shared, not copied.
    EXPECT_EQ(taken.map()->find("k")->list(), copy.list());
    EXPECT_EQ(copy.list()->useCount(), 2u);
}

// Freeing a document settles its arena's references once per batch; parts
// dropped on several threads at once, and a document whose free runs into
// another document's parts, must still free each arena exactly once (under
// the sanitizers a lost count leaks, an extra one frees early).
TEST(TreeArena, PartsDroppedTogetherOnSeveralThreads) {
    AppValue doc = AppJson::Parse(Table(2000));
    AppValue other = AppJson::Parse(Table(50));
    // A part of the other document inside this one, and the reverse.
    AppList* rows = doc.map()->find("rows")->list();
    doc.map()->set("foreign", *other.map()->find("rows"));
    other.map()->set("foreign", (*rows)[5]);

    std::vector<std::vector<AppValue>> parts(4);
    for (size_t i = 0; i < rows->size(); ++i) parts[i % parts.size()].push_back((*rows)[i]);
    AppValue survivor = (*rows)[1999];
    std::vector<std::thread> threads;
    for (auto& p : parts) {
        threads.emplace_back([mine = std::move(p)]() mutable {
            // A buffer moved out while its row's free is under way elsewhere.
            AppList moved = std::move(*mine.front().list());
            mine.clear();
            EXPECT_EQ(moved.size(), 4u);
        });
    }
    doc = AppValue();
    for (auto& t : threads) t.join();
    EXPECT_EQ(*(*survivor.list())[1].text(), "row name number 1999");
    EXPECT_EQ(*(*other.map()->find("foreign")->list())[1].text(), "row name number 5");
    other = AppValue();
    EXPECT_EQ(AppJson::Serialize(survivor), R"([1999,"row name number 1999","2024-04-01 15:00:00",[4,4]])");
}

}  // namespace

namespace {

// A document that is only read, then dropped, goes with its arena in one
// step; anything that may still reach a part of it, or that a change put
// into it, makes it be freed container by container. Under the sanitizers
// a part freed too early or never freed fails the run either way.
struct DropCase {
    const char* what;
    bool whole;
    // Whether it goes whole once what was kept goes too (only when the
    // document itself was the part kept).
    bool wholeAfterKept;
    // Uses the document before it is dropped; what it returns is read after.
    AppValue (*use)(AppValue& doc);
};

const AppList& RowsOf(const AppValue& doc) { return *doc.map()->find("rows")->list(); }

const DropCase kDropCases[] = {
    {"only read", true, true,
     [](AppValue& doc) {
         const AppValue& read = doc;
         EXPECT_EQ(*RowsOf(read)[3].list()->at(1).textView(), "row name number 3");
         return AppValue();
     }},
    {"a row still held", false, false, [](AppValue& doc) { return RowsOf(doc)[42]; }},
    {"a row held and given back before", true, true,
     [](AppValue& doc) {
         { AppValue row = RowsOf(doc)[42]; }
         return AppValue();
     }},
    {"the root held twice", false, true, [](AppValue& doc) { return doc; }},
    {"a text copied out", true, true, [](AppValue& doc) { return RowsOf(doc)[9].list()->at(1); }},
    {"reached for a change, nothing changed", false, false,
     [](AppValue& doc) {
         (void)doc.map();
         return AppValue();
     }},
    {"a row moved out", false, false, [](AppValue& doc) { return std::move(doc.map()->find("rows")->list()->at(7)); }},
    {"a long text added", false, false,
     [](AppValue& doc) {
         doc.map()->set("added", AppValue(std::string(100, 'x')));
         return AppValue();
     }},
};

TEST(TreeArena, ADocumentOnlyReadIsDroppedWhole) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = TreeArena::DroppedWhole();
        AppValue doc = AppJson::Parse(Table(300));
        AppValue kept = c.use(doc);
        doc = AppValue();
        EXPECT_EQ(TreeArena::DroppedWhole() - before, c.whole ? 1u : 0u);
        // What was kept reads after the document went, and goes itself.
        if (const AppList* row = std::as_const(kept).list()) {
            EXPECT_EQ(row->size(), 4u);
        }
        if (kept.isMap()) {
            EXPECT_EQ(RowsOf(kept).size(), 300u);
        }
        if (kept.textView()) {
            EXPECT_EQ(*kept.textView(), "row name number 9");
        }
        kept = AppValue();
        EXPECT_EQ(TreeArena::DroppedWhole() - before, c.wholeAfterKept ? 1u : 0u);
    }
}

TEST(TreeArena, DocumentsThatOwnMemoryOutsideTheirArenaAreFreedPartByPart) {
    const uint64_t before = TreeArena::DroppedWhole();
    // A key too long to sit inside its string.
    AppValue doc = AppJson::Parse(R"({"a key longer than a short string holds":[1,2,3],"rows":[[1,"x"]]})");
    doc = AppValue();
    EXPECT_EQ(TreeArena::DroppedWhole(), before);
    // A deep copy is a document of its own, dropped whole when only read.
    const AppDataPtr node = MiniJsonData::Deserialize(std::string_view(Table(400)));
    const uint64_t copied = TreeArena::DroppedWhole();
    AppValue copy = TreeData::readAppData(*node);
    EXPECT_EQ(*RowsOf(copy)[399].list()->at(0).textView(), "399");
    copy = AppValue();
    EXPECT_EQ(TreeArena::DroppedWhole() - copied, 1u);
}

// One thread drops a row it held while another drops the document: whoever
// is last frees, and the document cannot go whole while the row is held.
TEST(TreeArena, ARowAndItsDocumentDroppedOnTwoThreads) {
    for (int round = 0; round < 50; ++round) {
        AppValue doc = AppJson::Parse(Table(200));
        AppValue row = RowsOf(doc)[round];
        std::thread other([r = std::move(row)]() mutable {
            EXPECT_EQ(std::as_const(r).list()->size(), 4u);
            r = AppValue();
        });
        doc = AppValue();
        other.join();
    }
}

}  // namespace
