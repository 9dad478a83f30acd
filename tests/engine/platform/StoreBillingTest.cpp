#include "engine/platform/StoreBilling.h"

#include <gtest/gtest.h>

#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/TempDir.h"

namespace {

// A listener that keeps what the store told it.
struct Recorder : IStoreListener {
    IStoreController* controller = nullptr;
    std::vector<StoreInitFailure> initFailures;
    std::vector<StoreProduct> delivered;
    std::vector<std::pair<std::string, StorePurchaseFailure>> refused;
    StoreProcessResult answer = StoreProcessResult::Pending;

    void OnInitializeFailed(StoreInitFailure r) override { initFailures.push_back(r); }
    StoreProcessResult ProcessPurchase(const StoreProduct& p) override {
        delivered.push_back(p);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& p, StorePurchaseFailure r) override {
        refused.emplace_back(p.storeSpecificId, r);
    }
    void OnInitialized(IStoreController& c) override { controller = &c; }
};

constexpr const char* kKey = "test-key";

class StoreBillingTest : public ::testing::Test {
protected:
    Engine engine;
    TempDir dir;
    std::string file = dir / "store/open";

    static void Stock(LocalStoreBilling& store) {
        store.AddProduct({"gem.120", {12000, 2}, "星環石120個", true, false, {}});
        store.AddProduct({"gem.off", {50000, 2}, "販売終了", false, false, {}});
    }
    void Step(int frames = 1) { engine.StepFrames(frames, 0.1); }
};

TEST_F(StoreBillingTest, APurchaseStaysOpenAcrossRestartsUntilConfirmed) {
    std::string receipt;
    {
        LocalStoreBilling store(file, kKey);
        Stock(store);
        Recorder r;
        store.Initialize(r, {"gem.120", "gem.off"});
        EXPECT_EQ(r.controller, nullptr) << "answers never come inside the call";
        Step();
        ASSERT_NE(r.controller, nullptr);
        EXPECT_EQ(r.controller->products().size(), 2u);
        r.controller->InitiatePurchase("gem.120");
        Step();
        ASSERT_EQ(r.delivered.size(), 1u);
        receipt = r.delivered[0].receipt;
        EXPECT_TRUE(r.delivered[0].hasReceipt);
        // Bought again before it is confirmed: refused, as a consumable is.
        r.controller->InitiatePurchase("gem.120");
        Step();
        ASSERT_EQ(r.refused.size(), 1u);
        EXPECT_EQ(r.refused[0].second, StorePurchaseFailure::ExistingPurchasePending);
    }
    LocalStoreBilling again(file, kKey);
    Stock(again);
    EXPECT_EQ(again.openPurchaseIds(), std::vector<std::string>{"gem.120"});
    Recorder r;
    again.Initialize(r, {"gem.120"});
    Step();
    ASSERT_NE(r.controller, nullptr);
    auto held = r.controller->WithId("gem.120");
    ASSERT_TRUE(held && held->hasReceipt);
    EXPECT_EQ(held->receipt, receipt);
    r.controller->ConfirmPendingPurchase("gem.120");
    EXPECT_TRUE(again.openPurchaseIds().empty());
    EXPECT_TRUE(LocalStoreBilling(file, kKey).openPurchaseIds().empty()) << "the confirmation is kept too";
}

TEST_F(StoreBillingTest, ReceiptsCarrySignedDataAServerCanCheck) {
    LocalStoreBilling store({}, kKey);
    Stock(store);
    Recorder r;
    store.Initialize(r, {"gem.120"});
    Step();
    r.controller->InitiatePurchase("gem.120");
    Step();
    ASSERT_EQ(r.delivered.size(), 1u);
    auto receipt = StoreReceipt::Parse(r.delivered[0].receipt);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->productId, "gem.120");
    EXPECT_FALSE(receipt->orderId.empty());
    EXPECT_NE(receipt->signedData.find(receipt->orderId), std::string::npos);
    EXPECT_EQ(receipt->signature, LocalStoreBilling::Sign(kKey, receipt->signedData));
    EXPECT_NE(receipt->signature, LocalStoreBilling::Sign("other", receipt->signedData));

    for (const char* bad : {"", "{", "[]", R"({"productId":"a","orderId":"b","signedData":"c"})",
                            R"({"productId":"a","orderId":"","signedData":"c","signature":"d"})"})
        EXPECT_FALSE(StoreReceipt::Parse(bad)) << bad;
}

TEST_F(StoreBillingTest, FailsEachWayItIsToldTo) {
    LocalStoreBilling store({}, kKey);
    Stock(store);
    Recorder none;
    store.Initialize(none, {"unknown"});
    Step();
    EXPECT_EQ(none.initFailures, std::vector<StoreInitFailure>{StoreInitFailure::NoProductsAvailable});

    store.FailInitializeWith(StoreInitFailure::AppNotKnown);
    Recorder app;
    store.Initialize(app, {"gem.120"});
    Step();
    EXPECT_EQ(app.initFailures, std::vector<StoreInitFailure>{StoreInitFailure::AppNotKnown});
    store.FailInitializeWith(std::nullopt);

    Recorder late;
    store.SetInitializeDelay(5.5);
    store.Initialize(late, {"gem.120"});
    Step(50);
    EXPECT_EQ(late.controller, nullptr);
    Step(10);
    ASSERT_NE(late.controller, nullptr);

    late.controller->InitiatePurchase("gem.off");
    store.FailNextPurchaseWith(StorePurchaseFailure::PaymentDeclined);
    late.controller->InitiatePurchase("gem.120");
    Step();
    ASSERT_EQ(late.refused.size(), 2u);
    EXPECT_EQ(late.refused[0].second, StorePurchaseFailure::ProductUnavailable);
    EXPECT_EQ(late.refused[1].second, StorePurchaseFailure::PaymentDeclined);
    EXPECT_TRUE(store.openPurchaseIds().empty());

    store.SetUnavailable(true);
    Recorder off;
    store.Initialize(off, {"gem.120"});
    Step(60);
    EXPECT_EQ(off.initFailures, std::vector<StoreInitFailure>{StoreInitFailure::PurchasingUnavailable});
    EXPECT_EQ(store.calls().size(), 6u);
}

TEST_F(StoreBillingTest, AnUnreadablePurchaseFileIsKeptAsideAndTheGoodLinesLoad) {
    {
        LocalStoreBilling store(file, kKey);
        Stock(store);
        Recorder r;
        store.Initialize(r, {"gem.120"});
        Step();
        r.controller->InitiatePurchase("gem.120");
        Step();
    }
    AppFile::AppendAllText(file, "zz\tnot-hex\n");
    LocalStoreBilling store(file, kKey);
    EXPECT_EQ(store.openPurchaseIds(), std::vector<std::string>{"gem.120"});
    EXPECT_TRUE(AppFile::FileExists(file + ".corrupt"));
}

TEST(StoreDecimal, TruncatesTowardsZero) {
    EXPECT_EQ((StoreDecimal{12000, 2}.Truncated()), 120);
    EXPECT_EQ((StoreDecimal{12099, 2}.Truncated()), 120);
    EXPECT_EQ((StoreDecimal{-12099, 2}.Truncated()), -120);
    EXPECT_EQ((StoreDecimal{610, 0}.Truncated()), 610);
}

}  // namespace
