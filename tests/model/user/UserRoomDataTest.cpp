#include "model/user/UserDataPack.h"

#include <gtest/gtest.h>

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
    UserDataPack::Room& room() { return UserDataPack::instance().room(); }
    void Merge(const std::string& table, const std::string& rows, bool whole) {
        UserDataPack::instance().GetUpdateTableDelgate(table)(Json(rows), whole);
    }
    // The invariant after every furniture merge and sale.
    void ExpectIndexesMatch() {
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
                ASSERT_TRUE(rec->id());
                EXPECT_EQ(room().item().at(*rec->id()), rec);
                EXPECT_TRUE(rec->isStorage());
            }
        }
        EXPECT_EQ(listed, stored);
    }
};

const char* kFurniture = R"([{"id":"a","room_item_id":"chair","room_id":1,"x":1,"y":0,"z":2},
    {"id":"b","room_item_id":"chair","room_id":0},{"id":"c","room_item_id":"chair","room_id":-1},
    {"id":"d","room_item_id":"desk","room_id":-1},{"id":"e","room_item_id":"ghost","room_id":-1}])";

}  // namespace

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
    EXPECT_EQ(room().item().at("a")->x(), 1);
    EXPECT_EQ(room().itemCount().at("chair"), 3);
    EXPECT_EQ(room().storageItem().at("chair").size(), 3u);
    ExpectIndexesMatch();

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
    piece->Entry();
    EXPECT_EQ(piece->room_id(), 1);
    EXPECT_EQ(room().storageItem().at("chair").size(), 2u);
    room().UpdateStorageItemData();
    EXPECT_EQ(room().storageItem().at("chair").size(), 1u);
    piece->setSubItemId("left");
    EXPECT_TRUE(piece->isGrouped());
    Merge("user_room_item", R"([{"id":"b"}])", false);
    EXPECT_FALSE(room().item().at("b")->isGrouped());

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
    Merge("user_room_deck", R"([{"room_id":1,"slot_no3":"","slot_no2":20}])", false);
    EXPECT_EQ(room().userRoomDeckData().at(1), places);
    EXPECT_EQ(*places, (std::array<int32_t, 5>{10, 20, 0, 0, 0}));

    Merge("user_room_status", R"([{"main_room_id":1,"box_count":2},{"main_room_id":9}])", false);
    ASSERT_TRUE(room().userRoomStatusData());
    EXPECT_EQ(room().userRoomStatusData()->main_room_id(), 1);
    EXPECT_EQ(room().userRoomStatusData()->GetStorageMax(), 200);
    Merge("user_room_status", "[]", false);
    EXPECT_FALSE(room().userRoomStatusData());

    const char* fav =
        R"([{"favorite_id":3,"layout_data":"x","layout_count":1,"name":"n","width":1,"height":2,"depth":3}])";
    Merge("user_room_favorite", fav, true);
    auto before = room().favoriteData().at(3);
    Merge("user_room_favorite", fav, false);
    EXPECT_NE(room().favoriteData().at(3), before);
    EXPECT_THROW(Merge("user_room_favorite", R"([{"favorite_id":4,"name":"n"}])", false), AppDataKeyNotFound);

    Merge("user_room", R"([{"room_id":1,"room_size_id":1},{"room_id":2,"room_size_id":5}])", true);
    EXPECT_EQ(room().userRoomData().at(1)->roomSize()->size(), (RoomSize{8, 4, 6}));
    EXPECT_EQ(room().userRoomData().at(2)->roomSize(), nullptr);
}

TEST_F(UserRoomTest, HoldingLimitsAndCounts) {
    Merge("user_room_item", kFurniture, true);
    EXPECT_TRUE(UserHoldings::IsRoomItemMaxCount("chair"));
    EXPECT_TRUE(UserHoldings::IsRoomItemMaxCount("desk"));
    EXPECT_FALSE(UserHoldings::IsRoomItemMaxCount("set"));

    UserDataPack::instance().param().setPaidCrystal(1);
    UserDataPack::instance().param().setFreePaidCrystal(2);
    UserDataPack::instance().param().setBonusPaidCrystal(4);
    UserDataPack::instance().param().setGrowthPt(9);
    using T = DEFINE_APP::ITEM_TYPE;
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::CRYSTAL, 0), 7);
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::GROW_PT, 0), 0);
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::CARD, 1), 0);
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::ITEM, 5), 0);
    EXPECT_EQ(UserHoldings::GetGachaPriceCount(2, 0), 7);
    UserDataPack::instance().GetUpdateTableDelgate("user_item")(Json(R"([{"item_id":5,"item_qty":3}])"), true);
    EXPECT_EQ(UserHoldings::GetUserItemCount(T::ITEM, 5), 3);
    EXPECT_EQ(UserHoldings::GetGachaPriceCount(6, 5), 3);
}
