/*
 * Adapts the store's controller and its events to the operations the purchase flow uses.
 * InitPurchase registers new products, and OnInitialized, OnInitializeFailed or the timeout in
 * WaitInitialize settles the answer. Delivered purchases are kept by product id from the moment
 * the store reports them until ConsumeItem confirms them, and CheckItemConsumed copies their
 * receipts onto the flow's products.
 */
#include "gacha/shop/PurchaseUnityInApp.h"

#include "base/AppDebug.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "gacha/GachaServices.h"

// The handle is checked on each call, so a destroyed adapter is replaced by a new one that has
// nothing registered yet.
PurchaseUnityInApp* PurchaseUnityInApp::instance() {
    static Handle<PurchaseUnityInApp> held;
    if (PurchaseUnityInApp* p = held.Get(); p != nullptr && !p->isDestroyed()) return p;
    SceneObject* o = SceneObject::Create("StoreAdapter");
    o->SetKeepAcrossScenes(true);
    PurchaseUnityInApp* adapter = o->AddComponent<PurchaseUnityInApp>();
    held = Handle<PurchaseUnityInApp>(adapter);
    return adapter;
}

void PurchaseUnityInApp::OnDestroyed() {
    // The store was given a reference to this component, so it has to forget it before the
    // component goes away.
    if (store_ != nullptr) store_->Forget(*this);
    store_ = nullptr;
    storeController_ = nullptr;
}

AppProductRef PurchaseUnityInApp::Registered(const std::string& id) const {
    auto it = productInfoDict_.find(id);
    return it == productInfoDict_.end() ? nullptr : it->second;
}

AppProductList PurchaseUnityInApp::registeredProducts() const {
    AppProductList all;
    for (const std::string& id : registrationOrder_) all.push_back(productInfoDict_.at(id));
    return all;
}

// Answers at most once per request. The slot is emptied before the call, so the answer may start
// another initialisation, and a late store event finds nothing to answer.
void PurchaseUnityInApp::AnswerInit(bool success, AppProductList products) {
    if (!successedInit_) return;
    InitAnswer answer = std::move(successedInit_);
    successedInit_ = nullptr;
    answer(success, std::move(products));
}

void PurchaseUnityInApp::InitPurchase(AppProductList allProducts, InitAnswer initSuccessed) {
    successedInit_ = std::move(initSuccessed);
    std::vector<std::string> added;
    for (const AppProductRef& p : allProducts) {
        // Known ids keep their first object. With A registered and A and B passed in, only B goes
        // to the store, yet the answer carries both.
        if (!p || productInfoDict_.count(p->productId) != 0) continue;
        productInfoDict_[p->productId] = p;
        registrationOrder_.push_back(p->productId);
        added.push_back(p->productId);
    }
    if (!added.empty()) {
        // Set before the routine starts, since WaitInitialize ends as soon as the flag is false.
        isDoingInitialize_ = true;
        StartRoutine(WaitInitialize());
        store_ = GachaServices::Get().store;
        store_->Initialize(*this, std::move(added));
        return;
    }
    if (!successedInit_) return;
    if (isReady()) {
        AnswerInit(true, registeredProducts());
        return;
    }
    // Nothing new to register and no store: failure now, while the answer
    // stays held for an initialisation that may still finish.
    InitAnswer answer = successedInit_;
    answer(false, std::move(allProducts));
}

Routine PurchaseUnityInApp::WaitInitialize() {
    const double start = Engine::currentTime().realtimeSinceStartup();
    while (isDoingInitialize_) {
        if (Engine::currentTime().realtimeSinceStartup() - start > kInitializeTimeout) {
            AppDebug::LogError("[PurchaseUnityInApp] the store did not answer within 5 seconds", "Develop");
            // Empties the answer slot, so if the store does start later, OnInitialized keeps its
            // controller and products but sends no second answer.
            AnswerInit(false, {});
            isDoingInitialize_ = false;
        }
        co_await NextFrame{};
    }
}

void PurchaseUnityInApp::OnInitialized(IStoreController& controller) {
    isDoingInitialize_ = false;
    storeController_ = &controller;
    for (const StoreProduct& p : controller.products()) {
        if (AppProductRef r = Registered(p.storeSpecificId)) {
            // The fraction is cut off, not rounded: 480.75 becomes 480.
            r->price = static_cast<int32_t>(p.localizedPrice.Truncated());
            r->itemName = p.localizedTitle;
        }
        // Purchases left open from before are kept even when their product is not registered.
        if (p.hasReceipt) successedShopProductInfo_[p.storeSpecificId] = p;
    }
    if (successedInit_) StartRoutine(AnswerReady(registeredProducts()));
}

// The list is taken by value so that it lives in the coroutine across the wait. AnswerInit checks
// the slot again, as it may have been emptied meanwhile.
Routine PurchaseUnityInApp::AnswerReady(AppProductList snapshot) {
    co_await WaitSeconds{kReadyAnswerDelay};
    AnswerInit(true, std::move(snapshot));
}

void PurchaseUnityInApp::OnInitializeFailed(StoreInitFailure reason) {
    isDoingInitialize_ = false;
    AppDebug::LogError(
        "[PurchaseUnityInApp] the store could not start (reason " + std::to_string(static_cast<int>(reason)) + ")",
        "Develop");
    AnswerInit(false, {});
}

void PurchaseUnityInApp::CheckItemConsumed(AppProductList allProducts, ListAnswer successed,
                                           std::function<void(std::string)> /*failed*/) {
    // Only products with an open purchase are touched, and the answer comes before this call
    // returns.
    for (const auto& [id, purchase] : successedShopProductInfo_)
        for (const AppProductRef& p : allProducts)
            if (p && p->productId == id) p->receipt = purchase.receipt;
    if (successed) successed(std::move(allProducts));
}

void PurchaseUnityInApp::PurchaseItem(AppProductRef product, ProductAnswer successed, FailureAnswer failed) {
    if (!isReady()) {
        if (failed) failed(product, kNotInitializedText);
        return;
    }
    // Stored before the store is asked, because its events find the callbacks only through these
    // slots.
    purchaseSuccessedCallBack_ = std::move(successed);
    purchaseFailedCallBack_ = std::move(failed);
    std::optional<StoreProduct> inStore = product ? storeController_->WithId(product->productId) : std::nullopt;
    if (!inStore || !inStore->availableToPurchase) {
        // The store would never answer: say so, or the flow waits for ever.
        if (purchaseFailedCallBack_)
            purchaseFailedCallBack_(product,
                                    std::string(StorePurchaseFailureName(StorePurchaseFailure::ProductUnavailable)));
        return;
    }
    storeController_->InitiatePurchase(inStore->storeSpecificId);
}

StoreProcessResult PurchaseUnityInApp::ProcessPurchase(const StoreProduct& purchased) {
    const std::string& id = purchased.storeSpecificId;
    successedShopProductInfo_[id] = purchased;
    // A separate record carries the receipt, so the registered product stays without one until
    // CheckItemConsumed runs.
    auto record = std::make_shared<AppProductInfo>(id, "");
    if (AppProductRef r = Registered(id)) record->transactionId = r->transactionId;
    record->receipt = purchased.receipt;
    if (purchaseSuccessedCallBack_) {
        ProductAnswer answer = purchaseSuccessedCallBack_;  // kept for a later delivery
        answer(record);
    }
    // Pending leaves the confirmation to ConsumeItem, which the flow calls only after the server
    // has answered.
    return StoreProcessResult::Pending;
}

void PurchaseUnityInApp::OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) {
    if (!purchaseFailedCallBack_) return;
    AppProductRef record = Registered(product.storeSpecificId);
    if (!record) record = std::make_shared<AppProductInfo>(product.storeSpecificId, "");
    // Called through a copy, since the callback may start another purchase and so replace the slot
    // while it is running.
    FailureAnswer answer = purchaseFailedCallBack_;
    answer(record, std::string(StorePurchaseFailureName(reason)));
}

void PurchaseUnityInApp::ConsumeItem(AppProductRef product, std::function<void()> successed,
                                     std::function<void()> failed) {
    if (!isReady() || !product) {
        if (failed) failed();
        return;
    }
    // The delivered record and the registered product can be different objects, so both receipts
    // are cleared; one left behind would make IsRestore report a finished purchase as open.
    if (AppProductRef r = Registered(product->productId)) r->receipt.clear();
    product->receipt.clear();
    auto it = successedShopProductInfo_.find(product->productId);
    // Without an open purchase under this id there is nothing to confirm, and the caller gets the
    // failure callback if it gave one.
    if (it == successedShopProductInfo_.end()) {
        if (failed) failed();
        return;
    }
    // The entry is erased only after its id has been read for the confirmation; once gone, later
    // checks no longer hand out its receipt.
    storeController_->ConfirmPendingPurchase(it->second.storeSpecificId);
    successedShopProductInfo_.erase(it);
    if (successed) successed();
}
