#include "model/user/UserRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/tree/AppJson.h"

namespace {

// Cells of every kind a reader treats apart.
const char* const kCells[] = {"7",
                              "-3",
                              "4294967297",
                              "2147483647",
                              "\"12\"",
                              "\" 5\"",
                              "\"x\"",
                              "\"\"",
                              "1.5",
                              "true",
                              "null",
                              "{}",
                              "[1]",
                              "\"2026-12-01 00:00:00\"",
                              "\"2026-02-30 00:00:00\""};
const char* const kKeys[] = {"a", "bb", "b", "c", "id", "ab"};

// A key column read the way the merge did before rows had a reader: the
// node's own Int or String of the cell, and no key a failure.
template <class Read>
std::string KeyOutcome(Read read) {
    try {
        return "is " + read();
    } catch (const AppDataKeyNotFound& e) {
        return std::string("no key: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("fails: ") + typeid(e).name();
    }
}

TEST(UserRowTest, EveryReadAnswersAsTheRowNodeDoes) {
    // Random rows (keys in any order, some absent) read in random orders,
    // keys repeated and absent ones asked for: the cell guess must never
    // give another answer than the node's own readers.
    std::mt19937 rng(84);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const DateTime fallback(2001, 2, 3);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> keys(std::begin(kKeys), std::end(kKeys));
        std::shuffle(keys.begin(), keys.end(), rng);
        keys.resize(pick(keys.size() + 1));
        std::string text = "{";
        for (size_t i = 0; i < keys.size(); ++i)
            text += (i ? ",\"" : "\"") + keys[i] + "\":" + kCells[pick(std::size(kCells))];
        // Now and then a row that is no map at all.
        if (round % 50 == 49) text = "[1,2";
        text += text[0] == '{' ? "}" : "]";
        const AppDataPtr parsed = MiniJsonData::Deserialize(text);
        const AppDataPtr tree = std::make_shared<TreeData>(parsed);
        // A parsed row is also read where it lies, with no node made for it.
        const std::pair<AppDataPtr, UserRow> readers[] = {
            {parsed, UserRow(*parsed)}, {parsed, UserRow::Parsed(*parsed->storedValue())}, {tree, UserRow(*tree)}};
        for (const auto& [node, reader] : readers) {
            const UserRow row = reader;
            // Mostly the row's own order, as a record reads; also the key
            // just read again, and any key, absent ones among them.
            size_t next = 0;
            std::string key = "a";
            for (int read = 0; read < 15; ++read) {
                const size_t way = pick(3);
                if (way == 1) key = next < keys.size() ? keys[next++] : "zz";
                if (way == 2) key = kKeys[pick(std::size(kKeys))];
                SCOPED_TRACE(text + " key " + key);
                const auto noKey = [&]() -> std::string {
                    throw AppDataKeyNotFound("user table row without its key column \"" + key + "\"");
                };
                switch (pick(8)) {
                    case 0: EXPECT_EQ(row.ContainsKey(key), node->ContainsKey(key)); break;
                    case 1: EXPECT_EQ(row.GetString(key, "d"), node->GetString(key, "d")); break;
                    case 2: EXPECT_EQ(row.GetInt(key, -9), node->GetInt(key, -9)); break;
                    case 3: EXPECT_EQ(row.GetDate(key, fallback), node->GetDate(key, fallback)); break;
                    case 4: EXPECT_EQ(row.IsInt(key), node->IsInt(key)); break;
                    case 5:
                        EXPECT_EQ(KeyOutcome([&] { return std::to_string(row.KeyInt(key)); }), KeyOutcome([&] {
                                      return node->ContainsKey(key) ? std::to_string(AppData::ToInt(node->Item(key)))
                                                                    : noKey();
                                  }));
                        break;
                    case 6:
                        EXPECT_EQ(KeyOutcome([&] { return row.KeyText(key); }), KeyOutcome([&] {
                                      return node->ContainsKey(key) ? node->GetString(key).value_or("") : noKey();
                                  }));
                        break;
                    case 7: {
                        std::string kept = "kept";
                        row.KeepText(key, kept);
                        EXPECT_EQ(kept, node->ContainsKey(key) ? node->GetString(key, "").value_or("") : "kept");
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace
