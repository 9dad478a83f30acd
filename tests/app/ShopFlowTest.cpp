// The paid shop end to end, headless, against the stand-in server: the
// wired client's request queue, the local store and the drawn modals. A
// purchase is finished by the server only with a genuine receipt, left-overs
// of an earlier run are finished at the next start, and every failure ends
// with the player back at an up-to-date list.

#include <gtest/gtest.h>

#include "base/AppSecrets.h"
#include "base/DefineAppError.h"
#include "data/tree/AppJson.h"
#include "engine/platform/StoreBilling.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "gacha/shop/PurchaseManager.h"
#include "gacha/shop/PurchaseUnityInApp.h"
#include "gacha/shop/ShopScreens.h"
#include "shell/services/OutsideServices.h"
#include "tests/app/WiredClientFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

// Runs the shop with a local store in place of a real one. Tests can make that store fail, make
// the server refuse a command, and read what stayed open in the store, what was granted and what
// was reported.
class ShopFlowTest : public wired_test::WiredClientTest {
protected:
    void SetUp() override {
        WiredClientTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would run on a client that never started.
        if (HasFatalFailure()) return;
        // A player who registered a birthday before (the gate has its own tests).
        server_->world().WithUser(UserDataPack::instance().authKey,
                                  [](StandinUser& u) { u.param.map()->set("birthday", AppValue(20000101)); });
        // The client already holds its own copy of the parameters, so the birthday is set on both
        // sides.
        UserDataPack::instance().param().setBirthday(20000101);
        // The tests need the local store's extra controls, such as failing the next purchase, so
        // any other store type stops the test here.
        store_ = dynamic_cast<LocalStoreBilling*>(GachaServices::Get().store);
        ASSERT_NE(store_, nullptr);
        // The event list belongs to the shell's service and not to this fixture. Clearing it lets
        // each test count from zero.
        OutsideServices::attribution().Clear();
    }
    // The attribution events the shell's service was given.
    static const std::vector<AttributionService::Event>& Reports() { return OutsideServices::attribution().events(); }

    // The manager and the adapter go before the store and the scene.
    void TearDown() override {
        PurchaseManager::Reset();
        // The adapter may not exist, for instance when a test never opened the shop, hence the
        // null check.
        if (PurchaseUnityInApp* a = PurchaseUnityInApp::instance()) a->object()->Destroy();
        WiredClientTest::TearDown();
    }

    // The top modal once it has opened and no request is on its way (a
    // request's own error dialog counts as settled); none when the wait ran
    // out, which fails the test.
    template <class T = ModalController>
    T* Top(std::source_location where = std::source_location::current()) {
        // The result is set anew at every poll, so a dialog that closed during the wait is not
        // returned. The default argument is evaluated where Top is called, which makes a failed
        // wait point at the test's line and not at this helper.
        T* found = nullptr;
        const bool settled = WaitUntil(
            [&] {
                ModalMonoManager* modals = AppMgrs::modal();
                ModalController* top = modals ? modals->topModal() : nullptr;
                found = dynamic_cast<T*>(top);
                return found != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation() &&
                       RequestsAnswered();
            },
            3000, where);
        // A dialog of the right type that did not settle in time is dropped as well, because its
        // buttons would not react yet.
        return settled ? found : nullptr;
    }
    // Waits like Top does. It gives an empty text when no dialog settles or the dialog has no
    // message, so it can be used in failure messages without a check.
    std::string TopMessage() {
        ModalController* top = Top();
        return top && top->txtMessage.Get() ? top->txtMessage->text() : std::string();
    }
    // Taps the first button of the given type and waits for the dialog to go. The assertions leave
    // only this function, so a test carries on after a failed press with the failure recorded.
    void Press(ModalController* modal, BTN_TYPE type, std::source_location where = std::source_location::current()) {
        ASSERT_NE(modal, nullptr);
        ASSERT_FALSE(modal->BtnCompTable[type].empty());
        // The dialog may be destroyed while the wait runs, so it is followed through a handle and
        // not through the raw pointer.
        Handle<ModalController> pressed(modal);
        modal->BtnCompTable[type][0]->Tap();
        // Gone from the stack, not just covered by the next one.
        WaitUntil(
            [&] {
                for (const auto& m : AppMgrs::modal()->currentModalCtrl())
                    if (m.Get() == pressed.Get() && pressed.IsAlive()) return false;
                return true;
            },
            3000, where);
    }
    // Looks through the drawn rows by shop id and gives null when the list has none for it.
    ShopItemDataView* Row(ShopItemListModalController* list, int32_t shopId) {
        for (SceneObject* o : list->listComponent->parentList->children())
            if (auto* row = o->GetComponent<ShopItemDataView>(); row && row->targetShopId == shopId) return row;
        return nullptr;
    }
    // Opens the shop and buys the product of `shopId` from its row.
    void Buy(int32_t shopId, PurchaseManager::Action onSuccess = nullptr) {
        // Returns right after the click, while the purchase is still running; the caller waits for
        // the outcome with Top. Closing the list without buying counts in cancelled_.
        FrameServices::Get().purchase->ShowPurchaseItemListModal(onSuccess, [this] { ++cancelled_; });
        auto* list = Top<ShopItemListModalController>();
        ASSERT_NE(list, nullptr) << TopMessage();
        ShopItemDataView* row = Row(list, shopId);
        ASSERT_NE(row, nullptr) << "no row for shop " << shopId;
        row->OnClickBuy();
    }
    int32_t Crystal() const { return UserDataPack::instance().param().crystal(); }
    const UserParamData& Param() const { return UserDataPack::instance().param(); }

    // Borrowed from the services and not owned here.
    LocalStoreBilling* store_ = nullptr;
    int cancelled_ = 0;
};

TEST_F(ShopFlowTest, APurchaseIsFinishedByTheServerThenConsumedAndReported) {
    // Paid and bonus currency are held apart: product 102 grants 300 and 20, which the dialog sums
    // up as 320.
    const int32_t paid = Param().paidCrystal();
    const int32_t bonus = Param().bonusPaidCrystal();
    const int32_t before = Crystal();
    int succeeded = 0;
    Buy(102, [&] { ++succeeded; });
    auto* complete = Top<PurchaseCompleteModalController>();
    ASSERT_NE(complete, nullptr) << TopMessage();
    EXPECT_EQ(Param().paidCrystal(), paid + 300);
    EXPECT_EQ(Param().bonusPaidCrystal(), bonus + 20);
    EXPECT_NE(complete->itemText->text().find("星環石 320個"), std::string::npos);
    EXPECT_NE(complete->beforeText->text().find(std::to_string(before)), std::string::npos)
        << complete->beforeText->text();
    // The store keeps a purchase open until it is consumed, so an empty list shows that the last
    // step was reached.
    EXPECT_TRUE(store_->openPurchaseIds().empty()) << "consumed after the server's answer";
    EXPECT_FALSE(PurchaseManager::instance().nowPurchasing());
    const auto& events = Reports();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].token, "evt300");
    EXPECT_EQ(events[0].revenue, 600);
    EXPECT_EQ(events[0].currency, "JPY");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(events[0].transactionId.rfind("LOCAL.", 0), 0u) << "the order id, never the receipt";
    Press(complete, BTN_TYPE::CANCEL);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(cancelled_, 0);
}

TEST_F(ShopFlowTest, LeftOversAreFinishedWithOneNoticeAndAModalEach) {
    // Two purchases the server refuses to finish stay open in the store.
    StandinFault refuse;
    refuse.status = 500;  // a warning with a code: handled by the flow
    refuse.code = "9999";
    refuse.message = "一時的に処理できません。";
    // Without a limit on its uses the refusal stays in force until it is cleared below, so both
    // purchases run into it.
    server_->faults().Set("shop/transaction/finish", refuse);
    const int32_t paid = Param().paidCrystal();
    Buy(101);
    // Each turn closes one refusal and then buys the next product; 0 ends the loop. Product 101 is
    // refused before the first turn and 102 during it, and the second turn closes the list,
    // leaving two purchases open.
    for (int32_t next : {102, 0}) {
        ModalController* dialog = Top();
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(TopMessage().find("一時的に処理できません。"), std::string::npos) << TopMessage();
        Press(dialog, BTN_TYPE::CANCEL);
        // The failure re-initialises and opens the list again.
        auto* list = Top<ShopItemListModalController>();
        ASSERT_NE(list, nullptr) << TopMessage();
        if (next == 0) {
            Press(list, BTN_TYPE::CANCEL);
            break;
        }
        ShopItemDataView* row = Row(list, next);
        ASSERT_NE(row, nullptr);
        row->OnClickBuy();
    }
    // The refusals did not count as cancelling; only closing the list at the end did.
    EXPECT_EQ(cancelled_, 1);
    EXPECT_EQ(store_->openPurchaseIds().size(), 2u);
    EXPECT_EQ(Param().paidCrystal(), paid);
    // Has to be cleared before the restore, which sends the same command again.
    server_->faults().Clear("shop/transaction/finish");

    // The next start (a reset drops the manager) finishes both from home.
    PurchaseManager::Reset();
    int done = 0;
    FrameServices::Get().purchase->CheckRestore([&] { ++done; });
    ModalController* notice = Top();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TopMessage(), PurchaseManager::kRestoreMessage);
    Press(notice, BTN_TYPE::CANCEL);
    for (int i = 0; i < 2; ++i) {
        auto* complete = Top<PurchaseCompleteModalController>();
        ASSERT_NE(complete, nullptr) << "left-over " << i << ": " << TopMessage();
        // The caller's callback has to wait until the last of the two dialogs is closed.
        EXPECT_EQ(done, 0);
        Press(complete, BTN_TYPE::CANCEL);
    }
    EXPECT_TRUE(RunUntil([&] { return done == 1; }));
    // Product 101 brings 60 and product 102 brings 300, each granted once.
    EXPECT_EQ(Param().paidCrystal(), paid + 60 + 300);
    EXPECT_TRUE(store_->openPurchaseIds().empty());
    EXPECT_EQ(dynamic_cast<PurchaseCompleteModalController*>(AppMgrs::modal()->topModal()), nullptr)
        << "nothing opens after a restore from home";
}

// A receipt as the store writes it, signed with `key`.
std::string Receipt(const std::string& productId, const std::string& orderId, const std::string& signedProduct,
                    const std::string& key) {
    // Serializing the text adds the quotes and escapes what is inside. That matters for the signed
    // part, which is JSON itself and is stored as a string within the receipt.
    auto q = [](const std::string& t) { return AppJson::Serialize(AppValue(t)); };
    // The signature covers this inner text only. The product named outside can therefore differ
    // from the signed one, which one of the cases below relies on.
    const std::string data = "{\"orderId\":" + q(orderId) + ",\"productId\":" + q(signedProduct) + "}";
    return "{\"productId\":" + q(productId) + ",\"orderId\":" + q(orderId) + ",\"signedData\":" + q(data) +
           ",\"signature\":" + q(LocalStoreBilling::Sign(key, data)) + "}";
}

TEST_F(ShopFlowTest, AForgedReceiptIsRefusedAndAFinishedOrderCountsAsSettled) {
    const int32_t paid = Param().paidCrystal();
    Buy(101);
    ASSERT_NE(Top<PurchaseCompleteModalController>(), nullptr) << TopMessage();
    Press(Top(), BTN_TYPE::CANCEL);
    ASSERT_NE(Top<ShopItemListModalController>(), nullptr) << "without an onSuccess the shop opens again";
    Press(Top(), BTN_TYPE::CANCEL);
    ASSERT_EQ(Param().paidCrystal(), paid + 60);
    // The attribution event carries the order id of the real purchase, which lets the first case
    // present an order the server has already finished.
    const std::string order = Reports().at(0).transactionId;
    const std::string key = AppSecrets::Get().storeReceiptTestKey;

    struct Case {
        const char* what;
        std::string receipt;
        bool settled;  // 2410: the success action runs
    };
    // The first receipt is valid but used, so the server answers 2410 and the flow treats it as
    // settled. The other three each break one thing, the key, the signed product or the whole
    // form, and get 2411.
    const Case cases[] = {
        {"the finished order again", Receipt("shop.crystal.60", order, "shop.crystal.60", key), true},
        {"signed with another key", Receipt("shop.crystal.60", "LOCAL.99.x", "shop.crystal.60", key + "x"), false},
        {"signed for another product", Receipt("shop.crystal.60", "LOCAL.98.x", "shop.crystal.6500", key), false},
        {"not a receipt", "{\"productId\":\"shop.crystal.60\"}", false},
    };
    PurchaseManager& m = PurchaseManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppProductRef product;
        for (const AppProductRef& p : m.allProductList())
            if (p->productId == "shop.crystal.60") product = p;
        ASSERT_TRUE(product);
        // The receipt is placed on the product by hand before it is chosen, so the server judges
        // this text and not one from a new purchase.
        product->receipt = c.receipt;
        const size_t reports = Reports().size();
        int success = 0, failure = 0;
        m.SelectedPurchaseProduct(
            product, [&] { ++success; }, [&] { ++failure; });
        ModalController* dialog = Top();
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(TopMessage().find(c.settled ? "2410" : "2411"), std::string::npos) << TopMessage();
        Press(dialog, BTN_TYPE::CANCEL);
        // Waiting for the sum shows that one of the two callbacks has run; the next lines tell
        // which.
        EXPECT_TRUE(RunUntil([&] { return success + failure == 1; }));
        EXPECT_EQ(success, c.settled ? 1 : 0);
        EXPECT_EQ(failure, c.settled ? 0 : 1);
        EXPECT_EQ(Param().paidCrystal(), paid + 60) << "nothing is granted twice or for a forgery";
        // A settled order is reported although it grants nothing, while a refused one leaves no
        // event.
        EXPECT_EQ(Reports().size(), reports + (c.settled ? 1 : 0));
        EXPECT_FALSE(m.nowPurchasing());
        // The product belongs to the manager's list, so the receipt is removed before the next
        // case.
        product->receipt.clear();
    }
}

TEST_F(ShopFlowTest, RefusalsShowTheirDialogAndLeadBackToAnUpToDateList) {
    const int32_t paid = Param().paidCrystal();
    // The handle tells later whether the scene survived, since a reboot would destroy it.
    Handle<SceneMonoManager> scene(AppMgrs::scene());
    // The store refuses: its reason's code at once, then the list again.
    store_->FailNextPurchaseWith(StorePurchaseFailure::UserCancelled);
    Buy(101);
    // The failure action runs right after the error is put up: the list is
    // opened again beside it.
    auto* list = Top<ShopItemListModalController>();
    ASSERT_NE(list, nullptr) << TopMessage();
    // The list may lie on top of the error, so the whole stack is searched and not just its top.
    ModalController* error = nullptr;
    for (const auto& m : AppMgrs::modal()->currentModalCtrl())
        if (m.Get() && m->txtMessage.Get() && m->txtMessage->text().find("FE71005") != std::string::npos)
            error = m.Get();
    ASSERT_NE(error, nullptr) << "the cancelled purchase's error dialog";
    EXPECT_FALSE(PurchaseManager::instance().nowPurchasing());
    // A dialog still opening ignores its buttons.
    WaitUntil([&] { return error->baseStatus == BASE_STATUS::DID_APPEAR && !error->isDoingAnimation(); });
    Press(error, BTN_TYPE::CANCEL);
    ModalController* dialog = nullptr;

    // The check refuses with 2412: the server's message, no reboot, the list again.
    StandinFault refuse;
    refuse.status = 500;
    refuse.code = "2412";
    refuse.message = "この商品は現在購入できません。";
    // Applies to one request only, so the purchase made after the refusal passes the check.
    refuse.remaining = 1;
    server_->faults().Set("shop/transaction/check", refuse);
    list = Top<ShopItemListModalController>();
    ASSERT_NE(list, nullptr);
    Row(list, 101)->OnClickBuy();
    dialog = Top();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(TopMessage().find("この商品は現在購入できません。"), std::string::npos) << TopMessage();
    Press(dialog, BTN_TYPE::CANCEL);
    list = Top<ShopItemListModalController>();
    ASSERT_NE(list, nullptr) << TopMessage();
    EXPECT_TRUE(scene.IsAlive()) << "a 2412 does not reboot";

    // One purchase at a time: a second choice while the first runs is ignored.
    Row(list, 101)->OnClickBuy();
    // The second choice counts as a test only while the first purchase is really running, so this
    // waits for its request.
    ASSERT_TRUE(RunUntil([] { return AppMgrs::access()->isProcess(); })) << "the check is under way";
    PurchaseManager& m = PurchaseManager::instance();
    // Chosen directly at the manager, as no row could be reached in the meantime. It is given no
    // callbacks because none is expected to run.
    m.SelectedPurchaseProduct(m.allProductList().at(1), nullptr, nullptr);
    auto* complete = Top<PurchaseCompleteModalController>();
    ASSERT_NE(complete, nullptr) << TopMessage();
    // Just the 60 of product 101 arrived, so the second choice bought nothing.
    EXPECT_EQ(Param().paidCrystal(), paid + 60);
    EXPECT_TRUE(store_->openPurchaseIds().empty());
    EXPECT_EQ(cancelled_, 0);
}

TEST_F(ShopFlowTest, ListedIdsWithoutTheirRowAreDroppedAndAnUnavailableStoreSaysSo) {
    // Replaces the server's answer with two ids, of which only 101 has a row in the master table.
    server_->SetCommandHandler("shop/transaction/list", [](StandinCommand&) {
        StandinAnswer a;
        AppValue list = AppValue::NewList();
        for (int id : {999, 101}) {
            AppValue e = AppValue::NewMap();
            e.map()->set("shop_id", AppValue(id));
            list.list()->push_back(std::move(e));
        }
        a.action.map()->set("product_list", std::move(list));
        return a;
    });
    // Set before the shop is opened, because opening is when the flow finds out whether it can
    // sell.
    store_->SetUnavailable(true);
    FrameServices::Get().purchase->ShowPurchaseItemListModal(nullptr, [this] { ++cancelled_; });
    ModalController* notice = Top();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TopMessage(), PurchaseManager::kCannotPurchaseMessage);
    // The list was still built before the notice came up, so the dropped id can be checked even
    // though no list is shown.
    EXPECT_EQ(PurchaseManager::instance().shopListInfos().size(), 1u) << "999 has no m_shop row";
    EXPECT_EQ(PurchaseManager::instance().shopListInfos().at(0).shop_id, 101);
    Press(notice, BTN_TYPE::CANCEL);
    EXPECT_TRUE(RunUntil([&] { return cancelled_ == 1; }));
}

TEST_F(ShopFlowTest, TheBirthdayGateComesFirstAndOpensTheShopOnceRegistered) {
    const std::string key = UserDataPack::instance().authKey;
    // A birthday of 0 means none is registered. Both the server and the client are set, as in
    // SetUp.
    server_->world().WithUser(key, [](StandinUser& u) { u.param.map()->set("birthday", AppValue(0)); });
    UserDataPack::instance().param().setBirthday(0);
    FrameServices::Get().purchase->ShowPurchaseItemListModal(nullptr, [this] { ++cancelled_; });
    // Waits for the entry dialog, fills it in and confirms. As each call looks the dialog up
    // again, it also proves that the entry came back after a refusal or a step back.
    auto enter = [&](const char* year, const char* month) {
        auto* entry = Top<ShopBirthdayModalController>();
        ASSERT_NE(entry, nullptr) << TopMessage();
        entry->inputYear->SetText(year);
        entry->inputMonth->SetText(month);
        EXPECT_EQ(entry->txtYear->text(), year);
        Press(entry, BTN_TYPE::DONE);
    };
    // Month 13 is refused with a message, and closing that leads back to the entry.
    enter("1990", "13");
    EXPECT_EQ(TopMessage(), "正しい生年月を入力してください。");
    Press(Top(), BTN_TYPE::CANCEL);
    enter("1990", "3");
    auto* confirm = Top<ShopBirthdayConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    // The month is padded to two digits for display, although it was typed as a single 3.
    EXPECT_EQ(confirm->message->text(), "「1990年03月」で登録します。\nよろしいでしょうか？");
    Press(confirm, BTN_TYPE::CANCEL);  // back to the entry
    enter("1990", "3");
    Press(Top<ShopBirthdayConfirmModalController>(), BTN_TYPE::DONE);
    auto* list = Top<ShopItemListModalController>();
    ASSERT_NE(list, nullptr) << TopMessage();
    // Year, month and a fixed first day form one number: 1990 and 3 give 19900301.
    EXPECT_EQ(Param().birthday(), 19900301);
    int64_t stored = 0;
    server_->world().WithUser(key, [&](StandinUser& u) { stored = *u.param.map()->find("birthday")->int32(); });
    EXPECT_EQ(stored, 19900301);
    Press(list, BTN_TYPE::CANCEL);
    EXPECT_TRUE(RunUntil([&] { return cancelled_ == 1; })) << "the first onCancel is kept";
}

TEST_F(ShopFlowTest, ClosingTheBirthdayGateRunsTheCallersCancel) {
    // Clearing the client's value is enough to bring up the gate, so the server's record keeps its
    // birthday here.
    UserDataPack::instance().param().setBirthday(0);
    FrameServices::Get().purchase->ShowPurchaseItemListModal(nullptr, [this] { ++cancelled_; });
    auto* entry = Top<ShopBirthdayModalController>();
    ASSERT_NE(entry, nullptr);
    Press(entry, BTN_TYPE::CANCEL);
    EXPECT_TRUE(RunUntil([&] { return cancelled_ == 1; }));
}

// A left-over of a product the list no longer names is still finished; it
// has no token to report and no row to name, and its modal shows the amounts.
TEST_F(ShopFlowTest, ALeftOverOfAnUnlistedProductIsFinishedWithoutItsToken) {
    StandinFault refuse;
    refuse.status = 500;
    refuse.code = "9999";
    // Refuses the first finish only; the restore later sends the same command and gets through.
    refuse.remaining = 1;
    server_->faults().Set("shop/transaction/finish", refuse);
    Buy(101);
    Press(Top(), BTN_TYPE::CANCEL);
    Press(Top<ShopItemListModalController>(), BTN_TYPE::CANCEL);
    // Proves the starting point: the refused purchase is still open in the store under its product
    // id.
    ASSERT_EQ(store_->openPurchaseIds(), (std::vector<std::string>{"shop.crystal.60"}));
    // From here on the list names 102 alone, so the manager that starts next knows no product for
    // the open purchase.
    server_->SetCommandHandler("shop/transaction/list", [](StandinCommand&) {
        StandinAnswer a;
        AppValue list = AppValue::NewList();
        AppValue e = AppValue::NewMap();
        e.map()->set("shop_id", AppValue(102));
        list.list()->push_back(std::move(e));
        a.action.map()->set("product_list", std::move(list));
        return a;
    });
    const int32_t paid = Param().paidCrystal();
    PurchaseManager::Reset();
    bool done = false;
    FrameServices::Get().purchase->CheckRestore([&] { done = true; });
    Press(Top(), BTN_TYPE::CANCEL);  // the restore notice
    auto* complete = Top<PurchaseCompleteModalController>();
    ASSERT_NE(complete, nullptr) << TopMessage();
    // With no row to take a name from, the dialog falls back to a general text instead of naming
    // an amount.
    EXPECT_EQ(complete->itemText->text(), "購入が完了しました。");
    EXPECT_EQ(Param().paidCrystal(), paid + 60);
    EXPECT_TRUE(Reports().empty()) << "a restored purchase reports no attribution event";
    Press(complete, BTN_TYPE::CANCEL);
    EXPECT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(store_->openPurchaseIds().empty());
}

// The legal texts: the last matching text with its title; a refusal goes
// back to the title panel after its dialog.
TEST_F(ShopFlowTest, TheLegalTextsShowTheirTextAndARefusalGoesToTheTitle) {
    FrameServices::Get().purchase->ShowPurchaseItemListModal(nullptr, nullptr);
    auto* list = Top<ShopItemListModalController>();
    ASSERT_NE(list, nullptr);
    list->btnPayment->Done();
    auto* legal = Top<ShopProtocolModalController>();
    ASSERT_NE(legal, nullptr);
    // The dialog opens before its text has come from the server, so an empty text means it is
    // still on its way.
    ASSERT_TRUE(RunUntil([&] { return !legal->text.empty(); }));
    EXPECT_NE(legal->text.find("資金決済法"), std::string::npos) << legal->text;
    // The first character of the title is set larger and in red, so the heading begins with markup
    // and not with the plain word.
    EXPECT_EQ(legal->txtHeading->text().rfind("<size=38><color=red>資</color></size>", 0), 0u)
        << legal->txtHeading->text();
    Press(legal, BTN_TYPE::CANCEL);

    StandinFault refuse;
    refuse.status = 500;
    refuse.code = "1";
    refuse.message = "表示できません。";
    server_->faults().Set("util/policy/get", refuse);
    // The shop list was only covered by the legal text and is still open, so its pointer can be
    // used again.
    list->btnCommercial->Done();
    ModalController* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        return dialog && dialog->txtMessage.Get() && dialog->txtMessage->text().find("表示できません。") == 0;
    }));
    Press(dialog, BTN_TYPE::CANCEL);
    // The page manager may be absent for a while on the way to the title, so it is checked at
    // every poll.
    EXPECT_TRUE(RunUntil([] {
        return AppMgrs::page() && AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::TITLE_TOP;
    })) << "the title panel, not "
        << static_cast<int>(AppMgrs::page()->currentPanelId()) << " "
        << (AppMgrs::modal()->topModal() ? AppMgrs::modal()->topModal()->object()->name() : "no modal");
}

TEST(ShopErrorTable, EveryStoreReasonHasItsCode) {
    using R = StorePurchaseFailure;
    // Pairs each store reason with the code players see; FE71005 is also the one the cancelled
    // purchase above shows in its dialog.
    const std::pair<R, const char*> table[] = {
        {R::PurchasingUnavailable, "FE71001"}, {R::ExistingPurchasePending, "FE71002"},
        {R::ProductUnavailable, "FE71003"},    {R::SignatureInvalid, "FE71004"},
        {R::UserCancelled, "FE71005"},         {R::PaymentDeclined, "FE71006"},
        {R::DuplicateTransaction, "FE71007"},  {R::Unknown, "FE71008"},
    };
    // The reason is passed as its name and not as the enum value, so this covers the naming
    // function together with the lookup.
    for (const auto& [reason, code] : table)
        EXPECT_EQ(PurchaseManager::ErrorForReason(StorePurchaseFailureName(reason)).code, code)
            << StorePurchaseFailureName(reason);
    // A text that is no reason's name ends up with the same code as an unknown reason.
    EXPECT_EQ(PurchaseManager::ErrorForReason(PurchaseUnityInApp::kNotInitializedText).code, "FE71008");
}

}  // namespace
