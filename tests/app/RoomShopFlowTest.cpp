// The furniture shop and storage end to end: the running client against the
// stand-in on loopback, over a room built as the room's own tests build it
// (grids, the player's furniture, menus that are pressed in code), driven by
// injected touches on the drawn dialogs: one piece bought into the room,
// several bought together, a sale, an extension, and an offer that ran out
// while its confirmation was open.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/master/MstConfig.h"

#include "data/master/MstConfig.h"

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/ui/Controls.h"
#include "frame/clock/AppDateTime.h"
#include "frame/nav/AppDisplayOptions.h"
#include "model/user/UserDataPack.h"
#include "room/life/RoomCategoryTab.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomSaleModals.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopSubsystem.h"
#include "room/life/RoomStorageItemModal.h"
#include "room/life/RoomStorageSequencer.h"
#include "room/space/RoomApiAccess.h"
#include "tests/app/RewardsScreenFixture.h"
#include "tests/room/FurnitureFixture.h"
#include "tools/standin/StandinRows.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

// The room's dialogs as the room page shows them; menus stay fakes that the
// test presses.
struct ShownViews : furniture_test::FakeViews {
    // The dialogs opened below take the context from here. SetUp fills it in before a test presses
    // a menu, and it stays null until then.
    RoomContext* context = nullptr;
    // Records the call and then opens the real dialog, so a test can both count the calls and
    // press the drawn buttons. The three callbacks are moved on, and the caller's choice of what
    // extending, tidying up and cancelling do reaches the dialog unchanged.
    void ShowFullStorageModal(int count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                              std::function<void()> onCancel) override {
        ++fullStorage;
        fullStorageCount = count;
        RoomExtend::ShowFullStorageModal(count, std::move(onExtend), std::move(onTidyUp), std::move(onCancel));
    }
    // Opens the real extension dialog over the stored context, with an empty callback because
    // nothing here waits for its end.
    void ShowStorageExtendModal() override {
        ++storageExtends;
        RoomExtend::ShowStorageExtendModal(context, {});
    }
};

class RoomShopFlowTest : public wired_test::RewardsScreenTest {
protected:
    // The order matters: the player record is reset before the client starts, the master tables
    // come before the rooms that use them, and the context is wired before the manager creates its
    // items.
    void SetUp() override {
        // A fresh player record: the tables an earlier test fetched would
        // otherwise count as held and not be asked for again.
        UserDataPack::Reset();
        RewardsScreenTest::SetUp();
        ASSERT_TRUE(FetchMasters(
            {"m_room_item", "m_room_shop_item", "m_room_item_category", "m_room_sub_item", "m_room_size", "m_config"}));
        // Over a quiet page: the start page would take the dialogs' touches.
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt),
                              false);
        ASSERT_TRUE(RunUntil([] {
            return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP &&
                   !AppMgrs::page()->isNavigating() && !AppMgrs::access()->isAccessProcess();
        }));
        // The stand-in gives a new player the sample room at the first room
        // request; the tables are fetched after it.
        ASSERT_TRUE(Send("room/status", {}));
        // The second request names the user tables, so the rows the first one made on the server
        // reach the client before the manager builds items from them.
        ASSERT_TRUE(Send("room/status", {"user_room", "user_room_status", "user_room_item", "user_room_deck"}));
        views.context = &room.context;
        room.context.ownerUserId = UserDataPack::instance().param().userId();
        room.context.furniture = &manager;
        room.context.furnitureManager = &manager;
        room.context.views = &views;
        manager.Prepare(&room.context);
        manager.resourcesCache = &cache;
        // Replaces real asset loading. The content info is built from the item's master row alone,
        // and done() runs at the next Load(). The item is captured by reference, so it has to stay
        // alive until then.
        manager.assetLoader = [this](RoomFurnitureBase& item, std::function<void(const ContentInfo*)> done) {
            pending.push_back([&item, done] {
                ContentInfo info;
                const MstRoomItemData& k = item.kind();
                info.contentType = k.content_type;
                info.size = k.size();
                info.offset = RoomUtility::CalculateRoomItemOffset(info.size, k.content_type);
                info.rotationType = DEFINE_APP::ROOM::ROTATION_TYPE::INVERT;
                done(&info);
            });
        };
        // The loads asked for while items are created end up in pending. Load() answers them
        // before the context counts the player's pieces.
        manager.CreateItems();
        Load();
        room.context.UpdateUserRoomItemInfo();
        // The tests below work with this number: the extension from 100 to 110 and the full
        // storage shown as 101/100.
        ASSERT_EQ(RoomShopRequests::StorageMax(), 100);
    }
    // Fixture members are destroyed after TearDown has returned, so without these resets the
    // sequencers would outlive the client that the base class takes down.
    void TearDown() override {
        shop.reset();
        storage.reset();
        RewardsScreenTest::TearDown();
    }

    // A tap once the requests (icon downloads among them) are done: the
    // dialogs ignore taps while the request queue is busy.
    void Tap(Component* target) {
        WaitUntil([] { return !AppMgrs::access()->isAccessProcess(); });
        Touch(target);
    }
    // Sends a command without parameters, asking for the given user tables; an empty list asks for
    // none. It returns true once the answer has arrived and the queue is idle, so the next step
    // starts with no request on its way.
    bool Send(const std::string& command, const std::vector<std::string>& tables) {
        bool succeeded = false;
        auto access =
            RoomApiAccess::Create(&room.context, command, AppValue(),
                                  [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { succeeded = true; });
        for (const auto& t : tables) access->SetUserTableData(t);
        AppMgrs::access()->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        return RunUntil([&] { return succeeded && !AppMgrs::access()->isAccessProcess(); });
    }
    // The queue is moved out before it is run. A callback that starts another load then appends to
    // the emptied queue and not to the vector being walked, and that load waits for the next
    // Load().
    void Load() {
        auto work = std::move(pending);
        pending.clear();
        for (auto& w : work) w();
    }
    // The player's rows at the stand-in: id -> (room id, kind).
    std::map<std::string, std::pair<int64_t, std::string>> ServerItems() {
        // Reads the server's rows, not the client's copy. In the tests room id 1 is the room and
        // -1 is the storage; a row without a room id counts as 0.
        std::map<std::string, std::pair<int64_t, std::string>> out;
        server_->world().WithUser(UserDataPack::instance().authKey, [&](StandinUser& u) {
            for (const AppValue& row : *u.tables.map()->find("user_room_item")->list())
                out[StandinRows::TextOf(row, "id")] = {StandinRows::NumberField(row, "room_id").value_or(0),
                                                       StandinRows::TextOf(row, "room_item_id")};
        });
        return out;
    }
    int64_t ServerParam(const char* key) {
        int64_t v = 0;
        server_->world().WithUser(UserDataPack::instance().authKey,
                                  [&](StandinUser& u) { v = StandinRows::IntAt(*u.param.map(), key); });
        return v;
    }
    // Takes the first status row, so a room request must have gone out before; SetUp sends two.
    int64_t BoxCount() {
        int64_t v = 0;
        server_->world().WithUser(UserDataPack::instance().authKey, [&](StandinUser& u) {
            v = StandinRows::IntAt(*u.tables.map()->find("user_room_status")->list()->front().map(), "box_count");
        });
        return v;
    }
    // The shown row of a list whose data is `pred`.
    template <class Row, class Data>
    Row* RowOf(DataViewListComponent* list, const std::function<bool(const Data&)>& pred) {
        // Polls until a row with matching data has been drawn. An entry without a component is
        // skipped, and the pointer form of any_cast gives null for data of another type instead of
        // throwing. When the wait runs out the result is null, so callers assert on it.
        Row* found = nullptr;
        WaitUntil([&] {
            for (auto& info : list->contentsInfoList) {
                const auto* d = std::any_cast<Data>(&info.data);
                if (d && pred(*d) && info.prefabComponent) found = dynamic_cast<Row*>(info.prefabComponent);
            }
            return found != nullptr;
        });
        return found;
    }
    // The data type has to be the exact shared_ptr type the list stores, because any_cast does not
    // convert between pointer types.
    RoomShopItemDataView* OfferRow(RoomShopItemModalController* list, const std::string& id) {
        return RowOf<RoomShopItemDataView, std::shared_ptr<MstRoomShopItemData>>(
            list->itemListComponent.Get(),
            [&](const std::shared_ptr<MstRoomShopItemData>& o) { return o->room_shop_item_id == id; });
    }
    // Opens the shop as the main menu does and waits for its list.
    RoomShopItemModalController* OpenShopList() {
        // The sequencer is kept in the fixture so tests can read its state while dialogs open and
        // close. Opening again replaces the earlier one.
        shop = RoomShop::OpenShop(room.context);
        auto* list = Top<RoomShopItemModalController>();
        // A fatal assertion cannot be used in a function that returns a value, so a missing list
        // is only noted here and each caller asserts on the returned pointer.
        EXPECT_NE(list, nullptr);
        Frames(5);
        return list;
    }

    // Declared first and so destroyed last: the manager, the views and the sequencers were all
    // given its context.
    roomtest::Room room{8, 8, 6};
    RoomFurnitureManager manager;
    RoomResourcesCache cache;
    ShownViews views;
    // Loads that wait for Load(), in the order in which they were asked for.
    std::vector<std::function<void()>> pending;
    std::shared_ptr<RoomShopSequencer> shop;
    std::shared_ptr<RoomStorageSequencer> storage;
};

// Follows the coins through two purchases: 12,000 less 1,200 for the table leaves 10,800, and 700
// for three small pieces leaves 10,100. Each step is checked in the dialog and at the server.
TEST_F(RoomShopFlowTest, BuyOneIntoTheRoomThenSeveralIntoStorage) {
    // Both values are taken before the shop opens; the later checks compare differences and do not
    // depend on what the sample world holds.
    const int64_t coin = ServerParam("game_coin");
    const auto before = ServerItems();
    RoomShopItemModalController* list = OpenShopList();
    ASSERT_NE(list, nullptr);
    // Compared as a vector, so the order of the offers counts as well as their ids.
    std::vector<std::string> shown;
    for (const auto& o : list->shownItems) shown.push_back(o->room_shop_item_id);
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "5", "6"})) << "the new offers on sale";
    ASSERT_FALSE(list->categoryTabDataViewList.empty());
    EXPECT_EQ(list->prevSelectDataView.Get(), list->categoryTabDataViewList.front().Get());
    EXPECT_EQ(Label(list->txtMoney), "12,000");
    Picture("room-shop-list.png");

    // The first category, then the table.
    Tap(list->btnCategoryDown.Get());
    shown.clear();
    for (const auto& o : list->shownItems) shown.push_back(o->room_shop_item_id);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "5"}));
    // The first tap goes back from the second tab to the first and the next one has nowhere to go,
    // which shows that the tabs do not wrap round to the last.
    Tap(list->btnCategoryUp.Get());
    Tap(list->btnCategoryUp.Get());  // already at the first tab: nothing
    EXPECT_EQ(list->prevSelectDataView.Get(), list->categoryTabDataViewList.front().Get());
    Tap(list->btnCategoryDown.Get());
    RoomShopItemDataView* table = OfferRow(list, "1");
    ASSERT_NE(table, nullptr);
    Tap(table->btnItemSelect.Get());
    // In single mode choosing an offer does not buy it. The list closes and the piece goes into
    // placement, where its menu decides what happens.
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; })) << "the list closes";
    EXPECT_EQ(shop->state, RoomShopSequencer::State::ENTRY_ITEM);
    // Answers the loads queued by the placement before the menu of the new piece is looked up.
    Load();
    furniture_test::FakeMenu* menu = views.last();
    ASSERT_NE(menu, nullptr);
    // The order of the entries is checked too, since the vectors are compared element by element.
    EXPECT_EQ(menu->types(), (std::vector<MENU>{MENU::CANCEL, MENU::STORAGE, MENU::ROTATION, MENU::CONFIRM}));
    ASSERT_TRUE(menu->Press(MENU::CONFIRM));

    auto* confirm = Top<RoomShopConfirmBuyModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(TopMessage(), "木のテーブル\nこの家具を購入します。よろしいですか？");
    EXPECT_EQ(Label(confirm->txtCurrentMoney), "12,000");
    EXPECT_EQ(Label(confirm->txtAfterMoney), "10,800");
    EXPECT_TRUE(confirm->isContinueBuyEnabled());
    Picture("room-shop-confirm.png");
    Tap(confirm->btnBuy.Get());
    auto* success = Top<RoomShopSuccessBuyModalController>();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(TopMessage(), "木のテーブル\n上記の家具を購入しました。");
    EXPECT_EQ(Label(success->txtBeforeMoney), "12,000");
    EXPECT_EQ(Label(success->txtCurrentMoney), "10,800");
    EXPECT_TRUE(Shown(success->objTwoButton));
    // The labels could be worked out by the client alone; this shows that the server took the
    // 1,200 as well.
    EXPECT_EQ(ServerParam("game_coin"), coin - 1200);
    auto after = ServerItems();
    ASSERT_EQ(after.size(), before.size() + 1);
    std::string bought;
    // The new id is the one that was not there before. The size check above makes it a single one
    // as long as no row disappeared.
    for (const auto& [id, row] : after)
        if (!before.count(id)) bought = id;
    EXPECT_EQ(after[bought], (std::pair<int64_t, std::string>{1, "2001"})) << "made in the room";
    bool placed = false;
    // The or-assignment keeps a hit from an earlier item; a plain assignment would leave just the
    // last item's result.
    for (auto* i : manager.itemList()) placed |= i->userItemId() == bought;
    EXPECT_TRUE(placed) << "the placed piece carries the new id";
    // The sequencer has finished although its success dialog is still open, so closing that dialog
    // is not what ends the purchase.
    EXPECT_EQ(shop->state, RoomShopSequencer::State::NONE);
    Tap(success->btnCloseArray.back().Get());
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));

    // Several at once: a vase twice and the plush once, into storage.
    list = OpenShopList();
    ASSERT_NE(list, nullptr);
    Tap(list->toggleMode.Get());
    EXPECT_TRUE(shop->modalInfo->isMultipleSelect);
    EXPECT_TRUE(Shown(list->objSelectContents));
    // A newly opened list starts at its first tab again, so two steps down reach the third.
    Tap(list->btnCategoryDown.Get());
    Tap(list->btnCategoryDown.Get());  // 小物
    RoomShopItemDataView* vase = OfferRow(list, "2");
    ASSERT_NE(vase, nullptr);
    // Ticking a row already counts one piece and the plus adds another: the vase gives 2, the
    // plush 1, together 3 of the 30 allowed.
    Tap(vase->btnItemSelect.Get());
    Tap(vase->btnAdd.Get());
    RoomShopItemDataView* plush = OfferRow(list, "7");
    ASSERT_NE(plush, nullptr);
    Tap(plush->btnItemSelect.Get());
    EXPECT_EQ(Label(list->txtSelectCount), "3/30");
    EXPECT_EQ(Label(list->txtPriceSum), "700");
    Tap(list->btnAction.Get());
    auto* together = Top<RoomShopConfirmBuyTogetherModalController>();
    ASSERT_NE(together, nullptr);
    EXPECT_EQ(Label(together->txtAfterMoney), "10,100");
    Picture("room-shop-confirm-together.png");
    Tap(together->btnBuy.Get());
    auto* done = Top<RoomShopSuccessBuyTogetherModalController>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(Label(done->txtBeforeMoney), "10,800");
    EXPECT_EQ(Label(done->txtCurrentMoney), "10,100");
    // Nothing can be waited for when the point is that nothing happens. Thirty frames give the
    // list the chance to come back before its absence is checked.
    Frames(30);
    EXPECT_EQ(dynamic_cast<RoomShopItemModalController*>(AppMgrs::modal()->topModal()), nullptr);
    const auto stored = ServerItems();
    std::multiset<std::string> kinds;
    // Here the rows after the first purchase are the baseline, so the table bought into the room
    // is not counted again.
    for (const auto& [id, row] : stored)
        if (!after.count(id)) {
            EXPECT_EQ(row.first, -1) << id;
            kinds.insert(row.second);
        }
    // Offer ids and furniture kinds are different numbers: offer 2 is kind 2002 and offer 7 is
    // kind 2102. A multiset keeps both vases, where a set would merge them.
    EXPECT_EQ(kinds, (std::multiset<std::string>{"2002", "2002", "2102"}));
    // 1,200 for the table and 700 for the three pieces make 1,900.
    EXPECT_EQ(ServerParam("game_coin"), coin - 1900);
    Answer(BTN_TYPE::CANCEL);
}

TEST_F(RoomShopFlowTest, SellFromStorageAndExtendIt) {
    // Two stored vases and a stored candlestick first.
    for (const char* offer : {"2", "2", "6"}) {
        // These purchases are sent as plain requests without the shop's dialogs. Each is answered
        // before the next goes out, since the flag lives only for one turn of the loop.
        AppValue params = RoomShopRules::BuyInStorageParams(offer);
        bool ok = false;
        RoomShopRequests::SendBuy(&room.context, params, [&](const AppDataPtr&) { ok = true; });
        ASSERT_TRUE(RunUntil([&] { return ok && !AppMgrs::access()->isAccessProcess(); }));
    }
    // Read after the three purchases, so that the difference later on is the sale alone.
    const int64_t coin = ServerParam("game_coin");
    storage = RoomShop::OpenStorage(room.context);
    auto* list = Top<RoomStorageItemModalController>();
    ASSERT_NE(list, nullptr);
    Frames(5);
    EXPECT_FALSE(list->shownPieces.empty());
    EXPECT_FALSE(Shown(list->objAlert));
    Picture("room-storage.png");

    Tap(list->toggleMode.Get());  // sale mode
    EXPECT_TRUE(Shown(list->objSelectContents));
    // A row stands for a kind and not for a single piece, so one row covers all stored vases and
    // shows how many there are.
    auto pieceOf = [&](const char* kind) {
        return RowOf<RoomStorageItemDataView, std::shared_ptr<UserRoomItemData>>(
            list->itemListComponent.Get(),
            [&](const std::shared_ptr<UserRoomItemData>& p) { return p->room_item_id() == kind; });
    };
    RoomStorageItemDataView* vases = pieceOf("2002");
    ASSERT_NE(vases, nullptr);
    // The sample room may have vases in storage already, so the number is read from the client and
    // only has to be at least the two just bought.
    const size_t storedVases = UserDataPack::instance().room().storageItem().at("2002").size();
    ASSERT_GE(storedVases, 2u);
    EXPECT_EQ(Label(vases->txtItemCount), std::to_string(storedVases));
    Tap(vases->btnItemSelect.Get());
    // Starts at 1 because ticking the row has counted the first piece. With two stored vases there
    // is one tap on the plus.
    for (size_t i = 1; i < storedVases; ++i) Tap(vases->btnAdd.Get());
    EXPECT_EQ(Label(vases->txtCount), std::to_string(storedVases));
    EXPECT_FALSE(vases->btnAdd.Get()->GetEnabled()) << "no more than are stored";
    {
        // The sale block keeps right of the price and inside the row.
        Vector3 price[4], block[4], plus[4], row[4];
        vases->txtSalePrice.Get()->object()->rect()->GetWorldCorners(price);
        vases->objSelect.Get()->rect()->GetWorldCorners(block);
        vases->btnAdd.Get()->object()->rect()->GetWorldCorners(plus);
        vases->object()->rect()->GetWorldCorners(row);
        // Corner 0 lies on a rectangle's left edge and corner 2 on its right edge, so these
        // compare the right end of one part with the left or right end of another.
        EXPECT_LE(price[2].x, block[0].x);
        EXPECT_LE(plus[2].x, row[2].x);
    }
    RoomStorageItemDataView* candle = pieceOf("2101");
    ASSERT_NE(candle, nullptr);
    // Its minus down to none unticks the row and hides its count block, so
    // no piece can be counted on a row that shows as unticked.
    Tap(candle->btnItemSelect.Get());
    ASSERT_TRUE(candle->isChosen());
    Tap(candle->btnSub.Get());
    EXPECT_FALSE(candle->isChosen());
    EXPECT_FALSE(Shown(candle->objCount));
    // The count the sale would be built from is checked next to the drawn row, because the two are
    // kept apart and have to agree.
    EXPECT_EQ(list->modalInfo->GetFurnitureSaleCount("2101"), 0);
    EXPECT_EQ(Label(list->txtSelectCount), std::to_string(storedVases) + "/30");
    Tap(candle->btnItemSelect.Get());
    // Ticking the row again starts it at one piece, so the total is the vases plus one.
    EXPECT_EQ(Label(list->txtSelectCount), std::to_string(storedVases + 1) + "/30");
    Tap(list->btnAction.Get());
    auto* confirm = Top<RoomStorageSaleFurnitureConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(Shown(confirm->objNotes)) << "a rare piece is among them";
    EXPECT_FALSE(Shown(confirm->objConfirm));
    // Each vase sells for 100 and the candlestick for 3,000; with two vases that is 3,200.
    const int64_t earned = 100 * static_cast<int64_t>(storedVases) + 3000;
    // This label is expected without thousands separators, unlike the money labels of the shop.
    EXPECT_EQ(Label(confirm->txtMoneyAfterValue), std::to_string(coin + earned));
    Picture("room-sale-confirm.png");
    Tap(confirm->btnSale.Get());
    auto* sold = Top<RoomStorageSaleFurnitureSuccessModalController>();
    ASSERT_NE(sold, nullptr);
    EXPECT_EQ(Label(sold->txtMoneyBeforeValue), std::to_string(coin));
    EXPECT_EQ(ServerParam("game_coin"), coin + earned);
    // Vases standing in the room have another room id and may stay; just the stored ones must be
    // gone.
    for (const auto& [id, row] : ServerItems()) EXPECT_FALSE(row.first == -1 && row.second == "2002") << id;
    // The kind itself is gone from the map, not left behind with an empty list.
    EXPECT_EQ(UserDataPack::instance().room().storageItem().count("2002"), 0u);
    Answer(BTN_TYPE::CANCEL);
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));

    // One more block of places for 50 of the paid currency.
    const int64_t crystal = UserDataPack::instance().param().crystal();
    RoomExtend::ShowStorageExtendModal(&room.context, {});
    auto* extend = Top<RoomStorageExtendModalController>();
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(Label(extend->txtBeforeStorageValue), "100");
    EXPECT_EQ(Label(extend->txtAfterStorageValue), "110");
    EXPECT_EQ(Label(extend->txtAfterCrystalValue), std::to_string(crystal - 50));
    EXPECT_EQ(Label(extend->txtConfirm), "星環石50個を消費して倉庫枠を\n10拡張しますか？");
    EXPECT_TRUE(Shown(extend->objTwoButton));
    Picture("room-storage-extend.png");
    Tap(extend->btnRight.Get());
    auto* extended = Top<RoomStorageExtendSuccessModalController>();
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(Label(extended->txtAfterStorageValue), "110");
    // The server stores the number of blocks and not the capacity: one block of 10 on top of 100
    // gives the 110 that the client works out below.
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_EQ(UserDataPack::instance().room().userRoomStatusData()->GetStorageMax(), 110);
}

TEST_F(RoomShopFlowTest, AFullStorageAsksAndAnOfferOutOfItsPeriodEndsThePurchase) {
    // The storage at its capacity: placing an offer into it asks first.
    RoomShopItemModalController* list = OpenShopList();
    ASSERT_NE(list, nullptr);
    // Four steps down from the first tab, where a new list starts.
    Tap(list->btnCategoryDown.Get());
    Tap(list->btnCategoryDown.Get());
    Tap(list->btnCategoryDown.Get());
    Tap(list->btnCategoryDown.Get());  // 棚: the limited shelf
    RoomShopItemDataView* shelf = OfferRow(list, "4");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(Label(shelf->txtEndDate), "2027/06/30 23:59まで");
    Tap(shelf->btnItemSelect.Get());
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    Load();
    // Set by hand instead of storing a hundred pieces. The piece being placed is counted as well,
    // hence 101 of 100 in the dialog.
    room.context.storageCount = 100;
    ASSERT_TRUE(views.last()->Press(MENU::STORAGE));
    auto* full = Top<RoomFullStorageModalController>();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(Label(full->txtFullStorage), "倉庫がいっぱいです。\n<color=red>101</color>/100");
    Picture("room-storage-full.png");
    // Its close button keeps its cross and keeps the piece in placement.
    auto* close = dynamic_cast<PressModalButton*>(full->BtnCompTable[BTN_TYPE::CANCEL].front().Get());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(Label(close->caption), "×");
    Tap(close->button.Get());
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    // Closing the question leaves the sequencer in placement, so the same menu can be pressed
    // again below.
    EXPECT_EQ(shop->state, RoomShopSequencer::State::ENTRY_ITEM);

    // Confirmed while on sale, bought after its end: no request, every dialog closes.
    room.context.storageCount = 0;
    ASSERT_TRUE(views.last()->Press(MENU::CONFIRM));
    auto* confirm = Top<RoomShopConfirmBuyModalController>();
    ASSERT_NE(confirm, nullptr);
    const auto before = ServerItems();
    // The server's clock as the next answer would bring it, past the offer's end.
    AppDateTime::ResetAppDateTime("2027-07-01 00:00:00");
    Tap(confirm->btnBuy.Get());
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "販売期間外です。"; }));
    // The purchase is over and its shared data released while the notice is still on screen.
    EXPECT_EQ(shop->state, RoomShopSequencer::State::NONE);
    EXPECT_EQ(shop->modalInfo, nullptr);
    Answer(BTN_TYPE::CANCEL);
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    EXPECT_EQ(ServerItems(), before) << "nothing was sent";
    // An offer that ended must not leave an unpaid piece waiting in the room.
    EXPECT_EQ(room.context.currentItemEntryHandler, nullptr) << "the placement was discarded";
}

// Runs both dialogs, the extension and the full storage, through the same three situations,
// because both have to switch to a single button at the limit.
TEST_F(RoomShopFlowTest, TheExtensionAsksForThePaidShopBelowItsPriceAndOffersNothingAtItsLimit) {
    // Price and limit come from the config table fetched in SetUp, so the cases follow the table
    // when its values change.
    const int32_t price = MST_CONFIG::PAID_COIN_AMOUNT_EXTENSION_ROOM_STORAGE();
    const int32_t limit = MST_CONFIG::ROOM_STORAGE_EXTENSION_MAX_COUNT();
    struct Case {
        int32_t crystal;
        int32_t boxes;
        const char* right;  // the action button's caption
        bool atLimit;
    };
    // The first two cases sit on either side of the price: with a price of 50, holding 50 offers
    // the extension and holding 49 offers the paid shop. The third has enough currency but no
    // blocks left to add.
    const Case cases[] = {{price, 0, "拡張", false}, {price - 1, 0, "購入", false}, {price, limit, "拡張", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.crystal) + " held, " + std::to_string(c.boxes) + " blocks");
        server_->world().WithUser(UserDataPack::instance().authKey, [&](StandinUser& u) {
            // The other two kinds of currency are set to zero, so the client's total equals the
            // paid amount alone; the check after the request confirms it.
            u.param.map()->set("paid_coin", AppValue(c.crystal));
            u.param.map()->set("free_paid_coin", AppValue(0));
            u.param.map()->set("bonus_paid_coin", AppValue(0));
        });
        ASSERT_TRUE(Send("room/status", {}));
        ASSERT_EQ(UserDataPack::instance().param().crystal(), c.crystal);
        // The player's blocks as an earlier extension would have left them.
        UserDataPack::instance().room().userRoomStatusData()->set_box_count(c.boxes);

        RoomExtend::ShowStorageExtendModal(&room.context, {});
        auto* extend = Top<RoomStorageExtendModalController>();
        ASSERT_NE(extend, nullptr);
        // At the limit the caption still reads as for an extension, but its pair of buttons is
        // hidden and the centre one is shown.
        EXPECT_EQ(Label(Handle<Text>(CardViewKit::ButtonLabel(extend->btnRight.Get()))), c.right);
        EXPECT_EQ(Shown(extend->objOneButton), c.atLimit);
        EXPECT_EQ(Shown(extend->objTwoButton), !c.atLimit);
        EXPECT_EQ(Shown(extend->objExtendLimit), c.atLimit);
        // Taps a button that closes without extending: the single one at the limit, otherwise the
        // left of the two.
        Tap((c.atLimit ? extend->btnCenter : extend->btnLeft).Get());
        ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));

        // The callbacks are empty because only the choice of buttons is looked at, and the dialog
        // is cancelled afterwards.
        RoomExtend::ShowFullStorageModal(101, {}, {}, {});
        auto* full = Top<RoomFullStorageModalController>();
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(Shown(full->objOneBtn), c.atLimit);
        EXPECT_EQ(Shown(full->objTwoBtn), !c.atLimit);
        Answer(BTN_TYPE::CANCEL);
        ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    }
}

}  // namespace
