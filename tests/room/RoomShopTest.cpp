// The furniture shop and storage without a screen: the selection records,
// the purchase and sale forms, the rows' limits, the flows' states, and the
// rows' labels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/master/room/RoomMasterTables.h"
#include "room/life/RoomCategoryTab.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomShopModalInfo.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomStorageItemModal.h"
#include "room/life/RoomStorageSequencer.h"
#include "tests/room/FurnitureFixture.h"

namespace {

using furniture_test::FixtureText;
using State = RoomShopSequencer::State;

// The sequencers with their dialogs recorded instead of shown.
class RecordingShop : public RoomShopSequencer {
public:
    // The dialogs in the order they were asked for, the latest at the back. Holding them keeps
    // their callbacks alive, so a test can press a button by calling one.
    std::vector<std::shared_ptr<ModalDisplayOption>> shown;
    // Counts only the shop's list dialogs. The cast gives null for other kinds, such as a
    // confirmation, and those add 0.
    int lists() const {
        int n = 0;
        for (const auto& o : shown) n += dynamic_cast<RoomShopItemModalDisplayOption*>(o.get()) != nullptr;
        return n;
    }

protected:
    void ShowModal(std::shared_ptr<ModalDisplayOption> option) override { shown.push_back(std::move(option)); }
};

// Records the storage flow's dialogs without sorting them by kind; the tests compare how many
// there are before and after a step.
class RecordingStorage : public RoomStorageSequencer {
public:
    std::vector<std::shared_ptr<ModalDisplayOption>> shown;

protected:
    void ShowModal(std::shared_ptr<ModalDisplayOption> option) override { shown.push_back(std::move(option)); }
};

// Adds the shop's tables, the storage settings and a purse of 12000 to the furniture fixture.
// Individual tests then put pieces into storage with Stored() and fetch offers with Offer().
class RoomShopTest : public furniture_test::FurnitureTest {
protected:
    void SetUp() override {
        // The base goes first, since the tables and the user's data written below rely on what it
        // prepares.
        FurnitureTest::SetUp();
        WriteTable("m_room_item", FixtureText("master/m_room_item.json"));
        WriteTable("m_room_shop_item", FixtureText("master/m_room_shop_item.json"));
        WriteTable("m_room_item_category", FixtureText("master/m_room_item_category.json"));
        // The starting capacity of 50 is the figure the overflow tests work against, and the new
        // item count is kept small so that a short list already exceeds it.
        WriteTable("m_config", R"({"list":[
            {"config_key":"ROOM_STORAGE_INIT_COUNT","config_value":"50","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"ROOM_STORAGE_EXTENSION_AMOUNT","config_value":"10","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"ROOM_STORAGE_EXTENSION_MAX_COUNT","config_value":"3","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"ROOM_STORAGE_NEW_ITEM_COUNT","config_value":"2","custom_value":"","open_at":"","closed_at":""}]})");
        pack().param().setMoney(12000);
    }

    // Stored pieces: (id, kind, created_at).
    void Stored(const std::vector<std::tuple<std::string, std::string, std::string>>& pieces) {
        // The array is built as text. It starts with the bracket, so a size above 1 means a row is
        // already there and a comma is due.
        std::string rows = "[";
        for (const auto& [id, kind, at] : pieces) {
            if (rows.size() > 1) rows += ",";
            // The room id -1 marks a piece as lying in storage. The values are pasted in without
            // escaping, so they must not contain quotes or backslashes.
            rows += R"({"id":")" + id + R"(","room_id":-1,"room_item_id":")" + kind +
                    R"(","x":0,"y":0,"z":0,"item_direction":0,"created_at":")" + at + R"("})";
        }
        Records(rows + "]");
        // The storage's own view of the pieces is refreshed after the records are in place; the
        // tests read the stored pieces through it.
        pack().room().UpdateStorageItemData();
    }

    // Takes the id of an offer, such as "1", not the id of a furniture kind, such as "2001".
    // Several offers can sell the same kind.
    static std::shared_ptr<MstRoomShopItemData> Offer(const std::string& id) {
        return RoomMasterTables::instance().roomShopItem()->at(id);
    }
};

TEST_F(RoomShopTest, PurchaseFormsAreTheServersExactly) {
    UserRoomItemData placed("2001");
    placed.Move(3, 0, 4, 1);
    auto inRoom = RoomShopConfirmBuyModalDisplayOption::MakeInRoom(&room.context, Offer("1"), placed, {}, {}, {});
    // The whole text is compared, so the order of the keys and the types count too: ids are
    // strings here, while the position and the direction are numbers.
    EXPECT_EQ(AppJson::Serialize(inRoom->BuyParams()),
              R"({"room_id":"1","room_shop_item_ids":["1"],)"
              R"("establish_data":[{"room_item_id":"2001","x":3,"y":0,"z":4,"item_direction":1}]})");
    auto stored = RoomShopConfirmBuyModalDisplayOption::MakeInStorage(&room.context, Offer("3"), {}, {}, {});
    // A purchase into storage names the room "-1" as a string and still sends establish_data, as
    // null, instead of leaving the key out.
    EXPECT_EQ(AppJson::Serialize(stored->BuyParams()),
              R"({"room_id":"-1","room_shop_item_ids":["3"],"establish_data":null})");

    // Two of B first, then A, then a second B: ids by first selection.
    RoomShopModalInfo info(&room.context);
    info.AddBuyFurniture("3", 1);
    info.AddBuyFurniture("1", 1);
    info.AddBuyFurniture("3", 1);
    // The second "3" joins the entry made first, so both its ids come before "1" although "1" was
    // chosen in between.
    EXPECT_EQ(AppJson::Serialize(RoomShopRules::BuyTogetherParams(info)),
              R"({"room_id":"-1","room_shop_item_ids":["3","3","1"],"establish_data":null})");
    // The confirm rows are ordered by id as text, not as number.
    info.AddBuyFurniture("10", 1);
    std::vector<std::string> rows;
    for (const auto& [offer, count] : RoomShopConfirmBuyTogetherModalController::Rows(info))
        rows.push_back(offer->room_shop_item_id + "x" + std::to_string(count));
    EXPECT_EQ(rows, (std::vector<std::string>{"1x1", "10x1", "3x2"})) << "10 before 3";
}

TEST_F(RoomShopTest, TheLastBoughtIdIsTheOnePlaced) {
    // The ids come in a list and the last one wins. An empty list, a missing key and a null answer
    // each give an empty id instead of failing.
    EXPECT_EQ(RoomShopRequests::LastBoughtId(user_test::Json(R"({"buy_room_item_ids":["91","92","93"]})")), "93");
    EXPECT_EQ(RoomShopRequests::LastBoughtId(user_test::Json(R"({"buy_room_item_ids":[]})")), "");
    EXPECT_EQ(RoomShopRequests::LastBoughtId(user_test::Json(R"({})")), "");
    EXPECT_EQ(RoomShopRequests::LastBoughtId(nullptr), "");
}

TEST_F(RoomShopTest, ContinueBuyNeedsMoneyForTwoAndRoomForTwoMoreOfTheKind) {
    struct Case {
        bool inRoom;
        int64_t money;
        int32_t maxCount, owned;
        bool enabled;
    };
    // With the price at 100, two pieces cost 200, so 199 is too little. The kind needs owned + 2
    // to stay within the maximum: 1 + 2 fits into 3, while 2 + 2 does not. A purchase into storage
    // never continues, however much money there is.
    const Case cases[] = {
        {true, 200, 99, 0, true}, {true, 199, 99, 0, false}, {true, 200, 3, 1, true},
        {true, 200, 3, 2, false}, {true, 200, 2, 0, true},   {false, 9999, 99, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomShopRules::CanContinueBuy(c.inRoom, c.money, 100, c.maxCount, c.owned), c.enabled)
            << c.inRoom << " " << c.money << " " << c.maxCount << " " << c.owned;
}

TEST_F(RoomShopTest, AnOfferIsOnSaleBetweenItsStartAndItsEnd) {
    // The clock stands at 2026-12-01.
    EXPECT_TRUE(RoomShopRules::IsOnSale(*Offer("1")));    // neither start nor end
    EXPECT_TRUE(RoomShopRules::IsOnSale(*Offer("4")));    // ends in 2027
    EXPECT_FALSE(RoomShopRules::IsOnSale(*Offer("9")));   // starts in 2030
    EXPECT_FALSE(RoomShopRules::IsOnSale(*Offer("10")));  // ended in January
    // Moves the clock to the very second at which offer 4 ends; the period includes no part of
    // that second.
    SetNow(DateTime(2027, 6, 30, 23, 59, 59));
    EXPECT_FALSE(RoomShopRules::IsOnSale(*Offer("4"))) << "the end itself is outside";
}

TEST_F(RoomShopTest, TheSelectionKeepsFirstSelectionOrderCountsKindsAndCapsAtThirty) {
    RoomShopModalInfo info(&room.context);
    info.AddBuyFurniture("2", 1);
    info.AddBuyFurniture("8", 1);  // another offer of the same vase
    info.AddBuyFurniture("2", 1);
    // Counted by kind across offers: two from offer 2 and one from offer 8.
    EXPECT_EQ(info.GetFurnitureCountByRoomItemId("2002"), 3);
    // Each offer keeps its own price even though both sell the same kind, which gives 950.
    EXPECT_EQ(info.priceSum(), 2 * 300 + 350);
    info.AddBuyFurniture("8", -1);
    info.AddBuyFurniture("8", -1);  // below 1: stays at 0, not removed
    ASSERT_EQ(info.buyFurnitureData().size(), 2u);
    // The emptied entry keeps its second place, so code that walks the selection has to expect
    // counts of 0.
    EXPECT_EQ(info.buyFurnitureData()[1], (std::pair<std::string, int32_t>{"8", 0}));
    EXPECT_EQ(info.GetFurnitureCountByRoomShopItemId("404"), 0);
    for (int i = 0; i < 27; ++i) info.AddBuyFurniture("3", 1);
    // Two of offer 2, none of offer 8 and 27 of offer 3 make 29; the next piece reaches the cap of
    // 30.
    EXPECT_EQ(info.furnitureCount(), 29);
    EXPECT_FALSE(info.isMaxItemBuy());
    info.AddBuyFurniture("3", 1);
    EXPECT_TRUE(info.isMaxItemBuy());
    info.ClearFurnitureBuyCount("3");
    EXPECT_FALSE(info.isMaxItemBuy());
    // Clearing one offer leaves the others alone, so the two pieces of offer 2 remain.
    EXPECT_EQ(info.furnitureCount(), 2);
    info.ClearBuyFurnitureData();
    EXPECT_TRUE(info.buyFurnitureData().empty());
}

TEST_F(RoomShopTest, TheStorageOverflowsWhenStoredPiecesAndTheSelectionReachTheCapacity) {
    RoomShopModalInfo info(&room.context);
    room.context.storageCount = 45;
    // The unsaleable pieces are counted on top of storageCount: 45 + 3 + 1 selected is 49, and the
    // second piece brings 50. Reaching the capacity already counts as over.
    room.context.storageUnSalesItemCount = 3;
    info.AddBuyFurniture("1", 1);
    EXPECT_FALSE(info.IsOverStorage());  // 49 of 50
    info.AddBuyFurniture("1", 1);
    EXPECT_TRUE(info.IsOverStorage());  // 50 of 50
}

TEST_F(RoomShopTest, RowLimits) {
    // One press on a row's plus or minus button: value is the step, and owned and selected are
    // added together against maxCount.
    struct Case {
        const char* what;
        int32_t value, maxCount, owned, selected;
        bool overStorage, shortage, limited;
    };
    // With a maximum of 5, 3 owned and 1 selected leave space for one more, while 3 and 2 fill it.
    // The first case sets every obstacle at once to show that a step down passes them all.
    const Case cases[] = {
        {"a step down is never limited", -1, 1, 5, 5, true, true, false},
        {"room under the maximum", 1, 5, 3, 1, false, false, false},
        {"the maximum over every offer of the kind", 1, 5, 3, 2, false, false, true},
        {"the storage would overflow", 1, 99, 0, 0, true, false, true},
        {"not enough coin", 1, 99, 0, 0, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomShopRules::IsLimit(c.value, c.maxCount, c.owned, c.selected, c.overStorage, c.shortage),
                  c.limited)
            << c.what;
    // The sum already selected and the price of one more are added: 700 + 300 needs 1000, so 999
    // is short and exactly 1000 is enough.
    EXPECT_TRUE(RoomShopRules::IsShortageMoney(999, 700, 300));
    EXPECT_FALSE(RoomShopRules::IsShortageMoney(1000, 700, 300));
    // Reaching the maximum is enough: 3 + 2 meets 5, while 3 + 1 stays below it.
    EXPECT_TRUE(RoomShopRules::IsMaxItem(3, 2, 5));
    EXPECT_FALSE(RoomShopRules::IsMaxItem(3, 1, 5));
}

TEST_F(RoomShopTest, TheShopListsNewOffersFirstAndNoOfferOutOfItsPeriod) {
    auto tabs = RoomShopItemModalController::CreateCategoryTabData();
    // Asserted, not merely expected, because the next lines index into the list.
    ASSERT_GE(tabs.size(), 5u);
    EXPECT_EQ(tabs[0].category_name, "おすすめ");
    EXPECT_EQ(tabs[1].room_item_category_id, 1);
    // Reduces a category's offers to their ids, in the order in which the list would show them.
    auto ids = [](int32_t category) {
        std::vector<std::string> out;
        for (const auto& o : RoomShopItemModalController::ItemsOfCategory(category))
            out.push_back(o->room_shop_item_id);
        return out;
    };
    // Category 0 is the recommended tab and cuts across the others: offer 5 appears here and again
    // in category 1.
    EXPECT_EQ(ids(0), (std::vector<std::string>{"2", "5", "6"}));
    EXPECT_EQ(ids(1), (std::vector<std::string>{"1", "5"})) << "the ended offer 10 is listed nowhere";
    EXPECT_EQ(ids(3), (std::vector<std::string>{"3"})) << "the future offer 9 is listed nowhere";
}

TEST_F(RoomShopTest, ReopenShowsTheListOnlyWhileAPieceFromItIsBeingPlaced) {
    const std::pair<State, bool> cases[] = {
        {State::NONE, false},        {State::SHOP_ITEM_SELECT, false}, {State::ENTRY_ITEM, true},
        {State::CONFIRM_BUY, false}, {State::CONTINUE_BUY, true},      {State::CONFIRM_BUY_TOGETHER, false},
    };
    for (const auto& [state, reopens] : cases) {
        // A new sequencer for each state, so that a list or a selection from one case cannot count
        // in the next.
        auto shop = std::make_shared<RecordingShop>();
        shop->Initialize(&room.context);
        // Initialize shows the list once by itself; a reopening therefore makes two.
        ASSERT_EQ(shop->lists(), 1);
        // The selection is filled on purpose, so that a reopening which kept it would be noticed.
        shop->modalInfo->isMultipleSelect = true;
        shop->modalInfo->AddBuyFurniture("1", 1);
        shop->state = state;
        shop->Reopen();
        EXPECT_EQ(shop->lists(), reopens ? 2 : 1) << static_cast<int>(state);
        if (reopens) {
            EXPECT_EQ(shop->state, State::SHOP_ITEM_SELECT);
            EXPECT_FALSE(shop->modalInfo->isMultipleSelect) << "a fresh selection";
            EXPECT_EQ(shop->modalInfo->furnitureCount(), 0);
        } else {
            // A refused reopening must leave the flow where it was, without so much as a change of
            // state.
            EXPECT_EQ(shop->state, state);
        }
    }
    auto storage = std::make_shared<RecordingStorage>();
    storage->Initialize(&room.context);
    // Set once before the loop and checked after it, so it has to last through two reopenings,
    // whereas the shop starts over with a new selection.
    storage->modalInfo()->isMultipleSelect = true;
    for (auto [state, reopens] : std::initializer_list<std::pair<RoomStorageSequencer::State, bool>>{
             {RoomStorageSequencer::State::STORAGE_ITEM_SELECT, false},
             {RoomStorageSequencer::State::ENTRY_ITEM, true},
             {RoomStorageSequencer::State::SALE_CONFIRM, true}}) {
        // One sequencer serves all three cases here, so each compares with the number of dialogs
        // just before it.
        const size_t before = storage->shown.size();
        storage->state = state;
        storage->Reopen();
        EXPECT_EQ(storage->shown.size(), before + (reopens ? 1 : 0)) << static_cast<int>(state);
    }
    EXPECT_TRUE(storage->modalInfo()->isMultipleSelect) << "sale mode survives a reopening";
}

TEST_F(RoomShopTest, SendingAPlacedOfferToAFullStorageAsksFirstUnlessItCannotBeSold) {
    auto shop = std::make_shared<RecordingShop>();
    shop->Initialize(&room.context);
    shop->modalInfo->SetBuyRoomShopItemId("3");
    // Puts the flow where it stands while a chosen piece is being placed, the point from which it
    // can be sent to storage.
    shop->state = State::ENTRY_ITEM;
    room.context.storageCount = 50;  // the capacity
    // One counter for each callback of EntryStorage, to tell which way out was taken.
    int stored = 0, cancelled = 0, failed = 0;
    auto send = [&](const char* kind) {
        shop->EntryStorage([&] { ++stored; }, [&] { ++cancelled; }, [&] { ++failed; }, UserRoomItemData(kind));
    };
    send("2003");
    EXPECT_EQ(views.fullStorage, 1);
    // The capacity of 50 is used up, and the piece being sent makes 51.
    EXPECT_EQ(views.fullStorageCount, 51);
    // The question alone does not move the flow on; it still stands at the placement.
    EXPECT_EQ(shop->state, State::ENTRY_ITEM);
    views.fullStorageCancel();
    EXPECT_EQ(cancelled, 1) << "its cancel keeps the placement";
    // The fake views keep the callbacks of the dialog, so a second way out can be tried after the
    // cancel without asking again.
    views.fullStorageTidyUp();
    EXPECT_EQ(failed, 1) << "tidying up discards it";
    const size_t shown = shop->shown.size();
    send("2102");  // unsaleable: always fits
    // Still the one question from before: the unsaleable piece went straight to the confirmation.
    EXPECT_EQ(views.fullStorage, 1);
    EXPECT_EQ(shop->state, State::CONFIRM_BUY);
    ASSERT_EQ(shop->shown.size(), shown + 1);
    auto* confirm = dynamic_cast<RoomShopConfirmBuyModalDisplayOption*>(shop->shown.back().get());
    ASSERT_NE(confirm, nullptr);
    // The confirmation has to be the one for storage, or the purchase would be sent with a place
    // in the room.
    EXPECT_FALSE(confirm->isBuyInRoom);
    confirm->cancelAction();
    EXPECT_EQ(shop->state, State::ENTRY_ITEM);
    // One cancel came from the storage question and one from the confirmation; both lead back to
    // the placement through the same callback.
    EXPECT_EQ(cancelled, 2);
}

TEST_F(RoomShopTest, ASalePeriodErrorEndsTheFlowAndDiscardsThePlacement) {
    auto shop = std::make_shared<RecordingShop>();
    shop->Initialize(&room.context);
    shop->state = State::CONFIRM_BUY;
    int discarded = 0;
    shop->ErrorOverEndDate([&] { ++discarded; });
    EXPECT_EQ(shop->state, State::NONE);
    // The selection is gone together with the flow, so modalInfo must not be used after this
    // without a check for null.
    EXPECT_EQ(shop->modalInfo, nullptr);
    EXPECT_EQ(discarded, 1) << "without a dialog manager the reset runs at once";
}

TEST_F(RoomShopTest, SaleIdsAreTheFirstPiecesOfEachKindAndTheRoomIdIsTheNumberMinusOne) {
    Stored({{"91", "2001", "2026-11-01 00:00:00"},
            {"92", "2003", "2026-11-02 00:00:00"},
            {"93", "2001", "2026-11-03 00:00:00"},
            {"94", "2001", "2026-11-04 00:00:00"}});
    RoomStorageModalInfo info;
    info.AddSaleFurniture("2001", 1);
    info.AddSaleFurniture("2003", 1);
    info.AddSaleFurniture("2001", 1);
    info.AddSaleFurniture("2003", 1);  // only one stored: refused
    // No more can be chosen than are stored: the second 2003 is turned away and adds nothing to
    // the price either.
    EXPECT_EQ(info.GetFurnitureSaleCount("2003"), 1);
    EXPECT_EQ(info.priceSum(), 300);
    const auto ids = RoomStorageSequencer::SaleIds(info);
    // The kinds follow the order of selection and their pieces the order of storage: 2001 gives 91
    // and 93 and leaves 94, then 2003 gives 92.
    EXPECT_EQ(ids, (std::vector<std::string>{"91", "93", "92"}));
    // The sale form sends the room id as a number, while the purchase form sends it as a string.
    EXPECT_EQ(AppJson::Serialize(RoomStorageSequencer::SellParams(ids)), R"({"room_id":-1,"ids":["91","93","92"]})");
    info.AddSaleFurniture("2003", -1);
    // The shop's selection keeps an entry at 0; this one drops it, which leaves only 2001.
    EXPECT_EQ(info.saleFurnitureData().size(), 1u) << "an entry below 1 is removed";
}

TEST_F(RoomShopTest, TheNewTabListsTheNewestKindsByTheirNewestPiece) {
    Stored({{"91", "2001", "2026-11-01 00:00:00"},
            {"92", "2003", "2026-11-05 00:00:00"},
            {"93", "2001", "2026-11-09 00:00:00"},
            {"94", "2002", "2026-11-07 00:00:00"},
            {"95", "2002", "2026-11-07 00:00:00"}});
    const auto reps = RoomStorageItemModalController::Representatives();
    // Five pieces of three kinds leave one representative for each kind.
    ASSERT_EQ(reps.size(), 3u);
    EXPECT_EQ(*reps[0].second->id(), "93") << "the newest piece stands for its kind";
    // Pieces 94 and 95 carry the same time, so a later piece replaces the representative only when
    // it is strictly newer.
    EXPECT_EQ(*reps[2].second->id(), "94") << "the first read among equals";
    std::vector<std::string> shown;
    for (const auto& p : RoomStorageItemModalController::NewestKinds(reps, 2)) shown.push_back(p->room_item_id());
    // The representatives date from the 9th for 2001, the 7th for 2002 and the 5th for 2003. With
    // a limit of 2, the kind 2003 falls out.
    EXPECT_EQ(shown, (std::vector<std::string>{"2001", "2002"}));
}

TEST_F(RoomShopTest, TheFurnitureRowReadsWidthDepthHeightAndTheTabIconFollowsItsCategory) {
    MstRoomItemData kind;
    kind.size_x = 2;
    kind.size_y = 3;
    kind.size_z = 1;
    // The label does not follow the order of the fields: size_y is the height and comes last, and
    // size_z is the depth. Three different numbers make a swap visible.
    EXPECT_EQ(RoomItemDataView::SizeText(kind), "幅2×奥行き1×高さ3");
    EXPECT_EQ(RoomCategoryTabDataView::SpriteNameOf(3), "icon_shop_sousyoku");
    EXPECT_EQ(RoomCategoryTabDataView::SpriteNameOf(7), "icon_shop_pic_up");
    // A negative id gets the same icon as category 7 instead of an empty name.
    EXPECT_EQ(RoomCategoryTabDataView::SpriteNameOf(-1), "icon_shop_pic_up");
}

}  // namespace
