/*
 * Drives the PurchaseUnityInApp adapter against a LocalStoreBilling that keeps its data in a
 * temporary directory, from the start of the store through buying and consuming to a restart with
 * a purchase still open. Time moves only when a test steps frames, so counting answers before and
 * after a step shows when a callback came. Besides the callbacks, the tests read the store's own
 * call record and its open purchases. A store has to be in the services before the adapter is
 * used, and a purchase needs a finished start.
 */
#include "gacha/shop/PurchaseUnityInApp.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/platform/TempDir.h"
#include "gacha/GachaServices.h"

namespace {

// Makes new product objects that hold an id and an empty second argument, so a price, name or
// receipt seen on them later was filled in by the adapter.
AppProductList Products(std::initializer_list<const char*> ids) {
    AppProductList list;
    for (const char* id : ids) list.push_back(std::make_shared<AppProductInfo>(id, ""));
    return list;
}

// The lists hold shared pointers, whose comparison is by address; ids let a test compare the
// content instead.
std::vector<std::string> Ids(const AppProductList& list) {
    std::vector<std::string> ids;
    for (const auto& p : list) ids.push_back(p->productId);
    return ids;
}

// Appends each answer instead of keeping the last, so a test can tell no answer from one or two.
// The callback holds this object's address, so the object must stay in place while an answer can
// still arrive.
struct InitAnswers {
    std::vector<std::pair<bool, std::vector<std::string>>> got;
    PurchaseBase::InitAnswer action() {
        return [this](bool ok, AppProductList list) { got.emplace_back(ok, Ids(list)); };
    }
};

class StoreAdapterTest : public ::testing::Test {
protected:
    Engine engine;
    // Lives as long as the fixture, so a second OpenStore works on the same files and finds
    // purchases left open.
    TempDir dir;
    ScopedServices<GachaServices> services;
    std::unique_ptr<LocalStoreBilling> store;
    PurchaseUnityInApp* adapter = nullptr;

    void SetUp() override { OpenStore(); }
    // The adapter goes before the store it listens to.
    void TearDown() override {
        // Asks instance() instead of using the adapter field, which keeps its old address after a
        // test has destroyed the object.
        if (PurchaseUnityInApp* p = PurchaseUnityInApp::instance(); p != nullptr) p->object()->Destroy();
    }
    void OpenStore() {
        store = std::make_unique<LocalStoreBilling>(dir / "open", "k");
        // A price is a whole number with its count of decimals: {98050, 2} means 980.50, which the
        // adapter reports as 980.
        store->AddProduct({"gem.120", {12000, 2}, "星環石120個", true, false, {}});
        store->AddProduct({"gem.980", {98050, 2}, "星環石980個", true, false, {}});
        store->AddProduct({"gem.off", {100, 0}, "販売終了", false, false, {}});
        // This is a plain pointer into the fixture's store, so it must be set again whenever the
        // store is replaced.
        services->store = store.get();
        adapter = PurchaseUnityInApp::instance();
    }
    // One frame is 0.1 seconds: five frames make half a second, fifty make five.
    void Step(int frames = 1) { engine.StepFrames(frames, 0.1); }
    int InitializeCalls() const {
        int n = 0;
        for (const auto& c : store->calls()) n += c.kind == LocalStoreBilling::Call::Kind::Initialize;
        return n;
    }
    void Ready(std::initializer_list<const char*> ids) {
        InitAnswers a;
        adapter->InitPurchase(Products(ids), a.action());
        // One second covers the half-second wait, so the answer arrives while the local recorder
        // still exists.
        Step(10);
        ASSERT_EQ(a.got.size(), 1u);
        ASSERT_TRUE(a.got[0].first);
    }
};

TEST_F(StoreAdapterTest, ReadyAnswersHalfASecondLaterThenKnownIdsAnswerAtOnce) {
    EXPECT_EQ(PurchaseUnityInApp::instance(), adapter) << "one adapter per process";
    EXPECT_TRUE(adapter->object()->keepAcrossScenes());
    InitAnswers first;
    AppProductList list = Products({"gem.120", "gem.980"});
    adapter->InitPurchase(list, first.action());
    Step(2);
    EXPECT_TRUE(adapter->isReady());
    EXPECT_TRUE(first.got.empty()) << "the answer waits half a second after readiness";
    Step(5);
    ASSERT_EQ(first.got.size(), 1u);
    EXPECT_TRUE(first.got[0].first);
    // The adapter writes price and name into the caller's own objects, not just into the list it
    // answers with.
    EXPECT_EQ(list[0]->price, 120);
    EXPECT_EQ(list[1]->price, 980) << "the fraction is dropped";
    EXPECT_EQ(list[1]->itemName, "星環石980個");

    // A shorter list of known ids: no new store start, every registered product.
    InitAnswers second;
    adapter->InitPurchase(Products({"gem.980"}), second.action());
    // No frame has run since the call, so the answer came from inside InitPurchase.
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_EQ(second.got[0], (std::pair<bool, std::vector<std::string>>{true, {"gem.120", "gem.980"}}));
    EXPECT_EQ(InitializeCalls(), 1);
    Step(10);
    EXPECT_EQ(second.got.size(), 1u) << "answered once";

    // A new id starts the store again with only that id.
    InitAnswers third;
    adapter->InitPurchase(Products({"gem.980", "gem.off"}), third.action());
    EXPECT_EQ(store->calls().back().productIds, std::vector<std::string>{"gem.off"});
}

TEST_F(StoreAdapterTest, AStartThatFailsOrTimesOutStaysFailedForKnownIds) {
    // The time-out row brackets the limit: nothing after 49 frames (4.9 seconds), an answer by 52
    // (5.2 seconds). The refused row has no quiet frames, yet its answer still does not come
    // inside the call itself.
    struct Case {
        const char* name;
        std::function<void(LocalStoreBilling&)> arrange;
        int quietFrames;  // frames without an answer; it comes within three more
    } cases[] = {
        {"refused", [](LocalStoreBilling& s) { s.FailInitializeWith(StoreInitFailure::AppNotKnown); }, 0},
        {"timed out", [](LocalStoreBilling& s) { s.SetInitializeDelay(60); }, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old adapter goes first, with a frame in between, because OpenStore replaces the
        // store it listens to.
        adapter->object()->Destroy();
        Step();
        OpenStore();
        c.arrange(*store);
        InitAnswers a;
        adapter->InitPurchase(Products({"gem.120"}), a.action());
        Step(c.quietFrames);
        EXPECT_TRUE(a.got.empty());
        Step(3);
        ASSERT_EQ(a.got.size(), 1u);
        EXPECT_FALSE(a.got[0].first);
        EXPECT_FALSE(adapter->isDoingInitialize());

        InitAnswers again;
        adapter->InitPurchase(Products({"gem.120"}), again.action());
        // The failed result is remembered: the same id is answered false inside the call, without
        // a frame.
        ASSERT_EQ(again.got.size(), 1u);
        EXPECT_FALSE(again.got[0].first);
        EXPECT_EQ(InitializeCalls(), 1) << "known ids never start the store again";
    }
}

TEST_F(StoreAdapterTest, LateReadinessAfterTheTimeOutStillServesTheNextStart) {
    // Six seconds lies beyond the time-out but within the test: 52 frames reach 5.2 seconds and
    // see the failure, ten more reach 6.2 and see the store ready.
    store->SetInitializeDelay(6);
    InitAnswers a;
    adapter->InitPurchase(Products({"gem.120"}), a.action());
    Step(52);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(a.got[0].first);
    Step(10);
    EXPECT_TRUE(adapter->isReady());
    EXPECT_EQ(a.got.size(), 1u) << "the late readiness has nobody to answer";
    InitAnswers next;
    adapter->InitPurchase(Products({"gem.120"}), next.action());
    ASSERT_EQ(next.got.size(), 1u);
    // Readiness replaces the remembered failure, so the known id now succeeds at once.
    EXPECT_TRUE(next.got[0].first);
}

TEST_F(StoreAdapterTest, ACallDuringAStartFailsAtOnceAndGetsTheLaterSuccess) {
    InitAnswers first, during;
    adapter->InitPurchase(Products({"gem.120"}), first.action());
    // There is one place for the waiting callback. The second call is told false immediately, yet
    // its callback takes that place and receives the true that the first was waiting for.
    adapter->InitPurchase(Products({"gem.120"}), during.action());
    ASSERT_EQ(during.got.size(), 1u);
    EXPECT_FALSE(during.got[0].first);
    Step(10);
    EXPECT_TRUE(first.got.empty()) << "the second call took over the answer";
    ASSERT_EQ(during.got.size(), 2u);
    EXPECT_TRUE(during.got[1].first);
}

TEST_F(StoreAdapterTest, APurchaseStaysPendingUntilConsumed) {
    Ready({"gem.120", "gem.980"});
    AppProductList registered = adapter->registeredProducts();
    std::vector<AppProductRef> bought;
    std::vector<std::string> failures;
    adapter->PurchaseItem(
        registered[0], [&](AppProductRef p) { bought.push_back(p); },
        [&](AppProductRef, std::string why) { failures.push_back(why); });
    Step();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(bought[0]->productId, "gem.120");
    EXPECT_FALSE(bought[0]->receipt.empty());
    EXPECT_EQ(store->openPurchaseIds(), std::vector<std::string>{"gem.120"}) << "always answered pending";

    int consumed = 0, notConsumed = 0;
    adapter->ConsumeItem(
        bought[0], [&] { ++consumed; }, [&] { ++notConsumed; });
    // Consuming answers inside the call, clears the receipt on the passed product and closes the
    // purchase in the store.
    EXPECT_EQ(consumed, 1);
    EXPECT_TRUE(bought[0]->receipt.empty());
    EXPECT_TRUE(store->openPurchaseIds().empty());
    adapter->ConsumeItem(
        bought[0], [&] { ++consumed; }, [&] { ++notConsumed; });
    EXPECT_EQ(notConsumed, 1) << "nothing is open any more";

    // The same id delivered twice replaces the record instead of failing.
    StoreProduct delivered{"gem.980", {}, "", true, true, "first"};
    // Hands the product straight to the adapter, past the store, to repeat a delivery under one
    // id.
    adapter->ProcessPurchase(delivered);
    delivered.receipt = "second";
    EXPECT_EQ(adapter->ProcessPurchase(delivered), StoreProcessResult::Pending);
    // Copies the recorded receipts onto the listed products, which shows which of the two
    // deliveries was kept.
    adapter->CheckItemConsumed(
        registered, [](AppProductList) {}, nullptr);
    EXPECT_EQ(registered[1]->receipt, "second");
}

TEST_F(StoreAdapterTest, EveryRefusalAnswersFailureWithItsReason) {
    {
        std::string why;
        // No frame is stepped here, so this refusal must come inside the call. It also passes no
        // success callback.
        adapter->PurchaseItem(Products({"gem.120"})[0], nullptr, [&](AppProductRef, std::string w) { why = w; });
        EXPECT_EQ(why, "初期化に失敗しました。") << "before the store is ready";
    }
    Ready({"gem.120", "gem.off"});
    struct Case {
        const char* product;
        std::optional<StorePurchaseFailure> storeSays;
        const char* reason;
    } cases[] = {
        {"gem.120", StorePurchaseFailure::UserCancelled, "UserCancelled"},
        {"gem.120", StorePurchaseFailure::PaymentDeclined, "PaymentDeclined"},
        {"gem.120", StorePurchaseFailure::DuplicateTransaction, "DuplicateTransaction"},
        {"gem.120", StorePurchaseFailure::Unknown, "Unknown"},
        {"gem.off", std::nullopt, "ProductUnavailable"},   // the store cannot sell it
        {"gem.none", std::nullopt, "ProductUnavailable"},  // the store does not have it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product + std::string(" ") + c.reason);
        // The prepared failure applies to the next purchase, so it is set anew for each row. The
        // rows without one rely on what the store holds for that id.
        if (c.storeSays) store->FailNextPurchaseWith(*c.storeSays);
        std::vector<std::string> reasons;
        std::string failedId;
        adapter->PurchaseItem(
            Products({c.product})[0], [](AppProductRef) { ADD_FAILURE() << "no purchase"; },
            [&](AppProductRef p, std::string w) {
                reasons.push_back(w);
                failedId = p->productId;
            });
        Step();
        // Comparing the whole list also proves that failure was reported exactly once.
        EXPECT_EQ(reasons, std::vector<std::string>{c.reason});
        EXPECT_EQ(failedId, c.product);
    }
    EXPECT_TRUE(store->openPurchaseIds().empty());
}

TEST_F(StoreAdapterTest, APurchaseLeftFromAnEarlierRunIsReportedAndConsumed) {
    Ready({"gem.120"});
    // Without callbacks the purchase still goes through and stays open, which leaves something for
    // the next run to find.
    adapter->PurchaseItem(adapter->registeredProducts()[0], nullptr, nullptr);
    Step();
    // The process ends before the server granted it.
    adapter->object()->Destroy();
    Step();
    OpenStore();
    ASSERT_EQ(store->openPurchaseIds(), std::vector<std::string>{"gem.120"});

    Ready({"gem.120", "gem.980"});
    AppProductList list = Products({"gem.980", "gem.120"});
    AppProductList answered;
    adapter->CheckItemConsumed(
        list, [&](AppProductList l) { answered = l; }, nullptr);
    // This compares addresses: the answer holds the caller's own objects in the caller's order,
    // here the reverse of the order given to Ready. Receipts are therefore matched by id, not by
    // position.
    ASSERT_EQ(answered, list);
    EXPECT_TRUE(list[0]->receipt.empty());
    ASSERT_FALSE(list[1]->receipt.empty());
    EXPECT_TRUE(StoreReceipt::Parse(list[1]->receipt));

    int consumed = 0;
    adapter->ConsumeItem(
        list[1], [&] { ++consumed; }, nullptr);
    EXPECT_EQ(consumed, 1);
    EXPECT_TRUE(list[1]->receipt.empty());
    // Another store opened on the same directory sees no open purchase, so consuming reached the
    // files and not just the memory of the running store.
    EXPECT_TRUE(LocalStoreBilling(dir / "open", "k").openPurchaseIds().empty());
}

}  // namespace
