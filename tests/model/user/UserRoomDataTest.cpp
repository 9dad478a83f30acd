/*
 * Merges rows into the room tables of UserDataPack and checks what the room and UserHoldings
 * report afterwards. Furniture lives in a map of records with two indexes derived from it, the
 * count per kind and the stored pieces per kind, and merges and sales must keep all three in step.
 * The flag passed with the rows tells a whole table from a partial update. UserDataPack is one
 * shared instance, so the randomized test resets it before filling it each way.
 */
#include "model/user/UserDataPack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "model/user/UserHoldings.h"
#include "tests/model/user/UserTestSupport.h"

using user_test::Json;

namespace {

class UserRoomTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        WriteTable("m_room_item",
                   R"({"list":[{"room_item_id":"chair","max_count":2},{"room_item_id":"desk","max_count":0},
            {"room_item_id":"set","max_count":1}]})");
        WriteTable("m_room_sub_item", R"({"list":[{"parent_item_id":"set","room_sub_item_id":"left"}]})");
        WriteTable("m_room_size", R"({"list":[{"room_size_id":1,"size_x":8,"size_y":4,"size_z":6}]})");
    }
    // Asks for the instance on each call, so no reference is kept across a Reset.
    UserDataPack::Room& room() { return UserDataPack::instance().room(); }
    void Merge(const std::string& table, const std::string& rows, bool whole) {
        UserDataPack::instance().GetUpdateTableDelgate(table)(Json(rows), whole);
    }
    // The invariant after every furniture merge and sale.
    void ExpectIndexesMatch() {
        // Both indexes are recomputed from the furniture map and compared as whole maps. A kind
        // with no pieces left must therefore be gone from the index; an entry with 0 or an empty
        // list would fail.
        std::map<std::string, int32_t> counts;
        std::map<std::string, size_t> stored;
        for (const auto& [id, rec] : room().item()) {
            ++counts[rec->room_item_id()];
            if (rec->isStorage()) ++stored[rec->room_item_id()];
        }
        EXPECT_EQ(room().itemCount(), counts);
        std::map<std::string, size_t> listed;
        for (const auto& [kind, list] : room().storageItem()) {
            listed[kind] = list.size();
            for (const auto& rec : list) {
                // Stops here on a missing id, because the next line dereferences it.
                ASSERT_TRUE(rec->id());
                // Compares pointers, not contents: after a merge has replaced a record, the list
                // must hold the new object and not the old one.
                EXPECT_EQ(room().item().at(*rec->id()), rec);
                EXPECT_TRUE(rec->isStorage());
            }
        }
        EXPECT_EQ(listed, stored);
    }
};

// Room ids 0 and -1 both count as storage, so of the three chairs only a is placed; e is dropped
// because its kind has no master row.
const char* kFurniture = R"([{"id":"a","room_item_id":"chair","room_id":1,"x":1,"y":0,"z":2},
    {"id":"b","room_item_id":"chair","room_id":0},{"id":"c","room_item_id":"chair","room_id":-1},
    {"id":"d","room_item_id":"desk","room_id":-1},{"id":"e","room_item_id":"ghost","room_id":-1}])";

// The furniture tables written out: every piece, the counts, and the stored
// lists (each entry marked whether it is the table's own record).
std::string RoomText(const UserDataPack::Room& room) {
    std::ostringstream o;
    // The quotes and the word none keep an empty id apart from a missing one, and the creation
    // time tells which of two rows with the same id was kept.
    for (const auto& [id, r] : room.item())
        o << "'" << id << "' " << (r->id() ? "'" + *r->id() + "'" : "none") << " " << r->room_id() << " '"
          << r->room_item_id() << "' " << r->x() << " " << r->y() << " " << r->created_at().Ticks() << "\n";
    for (const auto& [kind, n] : room.itemCount()) o << "count '" << kind << "' " << n << "\n";
    for (const auto& [kind, list] : room.storageItem()) {
        o << "stored '" << kind << "'";
        for (const auto& r : list) {
            // A record without an id cannot be looked up, so it is written as other.
            const auto it = r->id() ? room.item().find(*r->id()) : room.item().end();
            o << " " << (it != room.item().end() && it->second == r ? "own" : "other");
        }
        o << "\n";
    }
    return o.str();
}

}  // namespace

TEST_F(UserRoomTest, AWholeTableTakenAtOnceEqualsItsRowsTakenOneByOne) {
    // A whole furniture table that starts empty is filled at once. The same
    // rows taken one by one, into a table holding another piece that is sold
    // afterwards, must leave the same tables: ids given twice, rows without
    // an id, unknown kinds, and ids in every text order among them.
    std::mt19937 rng(84);
    // Gives 0 to n - 1, so n must be at least 1. With the fixed seed a failing round comes back on
    // the next run.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // The last two agree in their first eight bytes.
    const std::vector<std::string> odd = {"\"p1\"",
                                          "\"p10\"",
                                          "\"p100\"",
                                          "\"\"",
                                          "null",
                                          "12",
                                          "\"\\u00e9\"",
                                          "\"p1\\u0000\"",
                                          "\"furniture-0000000012\"",
                                          "\"furniture-0000000013\""};
    // Only the first two kinds have a row in m_room_item.
    const char* kinds[] = {"\"chair\"", "\"desk\"", "\"ghost\"", "7"};
    // Numbers, a number in quotes, text that is no number, null, and 2^32 + 1, which does not fit
    // 32 bits. No result is laid down for them; both ways just have to read them alike.
    const char* cells[] = {"1", "-1", "0", "\"2\"", "\"x\"", "null", "4294967297"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> ids = odd;
        for (int i = 0; i < 40; ++i) ids.push_back("\"p" + std::to_string(i) + "\"");
        std::shuffle(ids.begin(), ids.end(), rng);
        std::string rows = "[";
        // At most 29 rows against 50 ids, so the index i stays in range.
        for (size_t i = 0, n = pick(30); i < n; ++i) {
            // About one row in 200 is a bare number in place of an object.
            std::string row = pick(200) ? "{\"room_item_id\":" + std::string(kinds[pick(4)]) : "5";
            if (row != "5") {
                // Mostly an id of its own; now and then one given before, or none.
                if (pick(40)) row += ",\"id\":" + ids[pick(12) ? i : pick(i + 1)];
                // Creation dates vary from row to row, which makes rows with the same id
                // distinguishable in the written tables.
                row += std::string(",\"room_id\":") + cells[pick(7)] + ",\"x\":" + cells[pick(7)] +
                       ",\"created_at\":\"2026-12-0" + std::to_string(1 + pick(9)) + " 00:00:00\"}";
            }
            rows += (i ? "," : "") + row;
        }
        rows += "]";
        // A failure is part of the outcome: its message is kept and compared, and so are the
        // tables it leaves behind.
        auto take = [&](bool whole) {
            std::string out = "taken\n";
            try {
                Merge("user_room_item", rows, whole);
            } catch (const AppDataKeyNotFound& e) {
                out = std::string(e.what()) + "\n";
            }
            return out;
        };
        UserDataPack::Reset();
        std::string atOnce = take(true);
        atOnce += RoomText(room());
        UserDataPack::Reset();
        // This piece makes the table non-empty, which forces the row-by-row way. Neither its id
        // nor its kind occurs in the random rows, so selling it afterwards takes nothing of theirs
        // along.
        Merge("user_room_item", R"([{"id":"~other","room_item_id":"set","room_id":-1}])", true);
        std::string oneByOne = take(false);
        room().SellItem({"~other"});
        oneByOne += RoomText(room());
        EXPECT_EQ(atOnce, oneByOne) << rows;
    }
}

TEST_F(UserRoomTest, FurnitureCountsAndStorageFollowMergesAndSales) {
    Merge("user_room_item", kFurniture, true);
    EXPECT_EQ(room().item().count("e"), 0u);  // kind unknown to the master data
    EXPECT_EQ(room().itemCount().at("chair"), 3);
    ExpectIndexesMatch();

    // Moving a piece into storage: counts unchanged, storage gains it, the
    // old record object stays as it was.
    auto held = room().item().at("a");
    Merge("user_room_item", R"([{"id":"a","room_id":-1}])", false);
    EXPECT_EQ(held->room_id(), 1);
    // The row names no x, so the new record must have taken it over from the old one.
    EXPECT_EQ(room().item().at("a")->x(), 1);
    EXPECT_EQ(room().itemCount().at("chair"), 3);
    // Piece a joins b and c, which were stored from the start.
    EXPECT_EQ(room().storageItem().at("chair").size(), 3u);
    ExpectIndexesMatch();

    // The repeated id is sold once and the unknown one is passed over. The only desk is then gone,
    // so its kind must leave both indexes.
    room().SellItem({"d", "d", "zzz"});
    EXPECT_EQ(room().itemCount().count("desk"), 0u);
    EXPECT_EQ(room().storageItem().count("desk"), 0u);
    room().SellItem({"a", "b"});
    EXPECT_EQ(room().itemCount().at("chair"), 1);
    ExpectIndexesMatch();
    room().SellItem({"c"});
    EXPECT_TRUE(room().itemCount().empty());
    EXPECT_TRUE(room().storageItem().empty());
}

TEST_F(UserRoomTest, RoomEditorChangesShowAfterARebuild) {
    Merge("user_room_item", kFurniture, true);
    auto piece = room().item().at("b");
    // Entry changes the record in place and does not touch the storage list. Until
    // UpdateStorageItemData rebuilds it, the list still holds b and c although b is now in room 1.
    piece->Entry();
    EXPECT_EQ(piece->room_id(), 1);
    EXPECT_EQ(room().storageItem().at("chair").size(), 2u);
    room().UpdateStorageItemData();
    EXPECT_EQ(room().storageItem().at("chair").size(), 1u);
    piece->setSubItemId("left");
    EXPECT_TRUE(piece->isGrouped());
    // A row with nothing but the id still replaces the record, and the sub item set by hand is not
    // carried over.
    Merge("user_room_item", R"([{"id":"b"}])", false);
    EXPECT_FALSE(room().item().at("b")->isGrouped());

    // A piece made from its kind has no id and counts as stored. Its sub item is found only when
    // parent and sub id match the same row, here set with left.
    UserRoomItemData local("set", "left");
    EXPECT_FALSE(local.id());
    EXPECT_TRUE(local.isStorage());
    EXPECT_NE(local.mstSubItem(), nullptr);
    local.setSubItemId("right");
    EXPECT_EQ(local.mstSubItem(), nullptr);
    EXPECT_EQ(UserRoomItemData("chair", "left").mstSubItem(), nullptr);
}

TEST_F(UserRoomTest, RoomDecksStatusAndFavourites) {
    Merge("user_room_deck", R"([{"room_id":1,"slot_no1":10,"slot_no3":30}])", true);
    auto places = room().userRoomDeckData().at(1);
    // Room decks are changed in place, so the array held since before the merge shows the new
    // slots. Slot 1 is absent and keeps 10, the empty text clears slot 3, and slot 2 becomes 20.
    Merge("user_room_deck", R"([{"room_id":1,"slot_no3":"","slot_no2":20}])", false);
    EXPECT_EQ(room().userRoomDeckData().at(1), places);
    EXPECT_EQ(*places, (std::array<int32_t, 5>{10, 20, 0, 0, 0}));

    // Only one status is kept, and it comes from the first row.
    Merge("user_room_status", R"([{"main_room_id":1,"box_count":2},{"main_room_id":9}])", false);
    ASSERT_TRUE(room().userRoomStatusData());
    EXPECT_EQ(room().userRoomStatusData()->main_room_id(), 1);
    EXPECT_EQ(room().userRoomStatusData()->GetStorageMax(), 200);
    // An empty list clears the status even when it arrives as a partial update.
    Merge("user_room_status", "[]", false);
    EXPECT_FALSE(room().userRoomStatusData());

    const char* fav =
        R"([{"favorite_id":3,"layout_data":"x","layout_count":1,"name":"n","width":1,"height":2,"depth":3}])";
    Merge("user_room_favorite", fav, true);
    auto before = room().favoriteData().at(3);
    Merge("user_room_favorite", fav, false);
    // Favourites are replaced by a new object even when the row is the same, unlike the decks
    // above.
    EXPECT_NE(room().favoriteData().at(3), before);
    EXPECT_THROW(Merge("user_room_favorite", R"([{"favorite_id":4,"name":"n"}])", false), AppDataKeyNotFound);

    Merge("user_room", R"([{"room_id":1,"room_size_id":1},{"room_id":2,"room_size_id":5}])", true);
    EXPECT_EQ(room().userRoomData().at(1)->roomSize()->size(), (RoomSize{8, 4, 6}));
    // Size 5 has no master row, so the room is kept and its size is null.
    EXPECT_EQ(room().userRoomData().at(2)->roomSize(), nullptr);
}

TEST_F(UserRoomTest, HoldingLimitsAndCounts) {
    Merge("user_room_item", kFurniture, true);
    // Three chairs exceed the limit of 2, one desk exceeds 0, and no set is held against a limit
    // of 1.
    EXPECT_TRUE(UserHoldings::IsRoomItemMaxCount("chair"));
    EXPECT_TRUE(UserHoldings::IsRoomItemMaxCount("desk"));
    EXPECT_FALSE(UserHoldings::IsRoomItemMaxCount("set"));

    UserDataPack::instance().param().setPaidCrystal(1);
    UserDataPack::instance().param().setFreePaidCrystal(2);
    UserDataPack::instance().param().setBonusPaidCrystal(4);
    UserDataPack::instance().param().setGrowthPt(9);
    using T = DEFINE_APP::ITEM_TYPE;
    // 1 + 2 + 4; any part left out would give a different sum.
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::CRYSTAL, 0), 7);
    // Growth points are not counted by this call, which answers 0 despite the 9 just set.
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::GROW_PT, 0), 0);
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::CARD, 1), 0);
    // No item row has been merged yet, and an absent row counts as 0; after the merge below it is
    // 3.
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::ITEM, 5), 0);
    // Price type 2 is paid from the crystal total, and type 6 further down from the item with the
    // given id.
    EXPECT_EQ(UserHoldings::GetGachaPriceCount(2, 0), 7);
    UserDataPack::instance().GetUpdateTableDelgate("user_item")(Json(R"([{"item_id":5,"item_qty":3}])"), true);
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::ITEM, 5), 3);
    EXPECT_EQ(UserHoldings::GetGachaPriceCount(6, 5), 3);
}
