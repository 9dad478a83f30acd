#pragma once
// The store adapter over the device's store billing. One lives per process,
// on an object that survives scene loads; its product records and open
// purchases last as long as the process.
//
// Every product is a consumable that stays open in the store until
// ConsumeItem confirms it, so a purchase that never reached the server is
// offered again at the next start and can be finished then.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StoreBilling.h"
#include "gacha/shop/PurchaseBase.h"

class PurchaseUnityInApp final : public PurchaseBase, public IStoreListener {
public:
    // The process's adapter, created on first use on a surviving object.
    static PurchaseUnityInApp* instance();

    // Seconds of real time a store initialisation may take before it counts as failed.
    static constexpr double kInitializeTimeout = 5.0;
    // Pause between the store's readiness and the answer.
    static constexpr double kReadyAnswerDelay = 0.5;
    // The failure text of a purchase asked while the store is not ready.
    static constexpr const char* kNotInitializedText = "初期化に失敗しました。";

    void InitPurchase(AppProductList allProducts, InitAnswer initSuccessed) override;
    void CheckItemConsumed(AppProductList allProducts, ListAnswer successed,
                           std::function<void(std::string)> failed) override;
    void PurchaseItem(AppProductRef product, ProductAnswer successed, FailureAnswer failed) override;
    void ConsumeItem(AppProductRef product, std::function<void()> successed, std::function<void()> failed) override;

    // Store listener.
    void OnInitializeFailed(StoreInitFailure reason) override;
    StoreProcessResult ProcessPurchase(const StoreProduct& purchased) override;
    void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) override;
    void OnInitialized(IStoreController& controller) override;

    bool isReady() const { return storeController_ != nullptr; }
    bool isDoingInitialize() const { return isDoingInitialize_; }
    // Every product ever registered, in registration order.
    AppProductList registeredProducts() const;

protected:
    void OnDestroyed() override;

private:
    Routine WaitInitialize();
    Routine AnswerReady(AppProductList snapshot);
    AppProductRef Registered(const std::string& id) const;
    void AnswerInit(bool success, AppProductList products);

    IStoreBilling* store_ = nullptr;  // the store the last initialisation went to
    IStoreController* storeController_ = nullptr;
    ProductAnswer purchaseSuccessedCallBack_;
    FailureAnswer purchaseFailedCallBack_;
    std::vector<std::string> registrationOrder_;
    std::map<std::string, AppProductRef> productInfoDict_;
    std::map<std::string, StoreProduct> successedShopProductInfo_;
    InitAnswer successedInit_;
    bool isDoingInitialize_ = false;
};
