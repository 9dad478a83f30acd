#pragma once
// The one place that sells the paid currency: asks the server what is on
// sale, has the store adapter register it, finishes purchases the store
// delivered but the server never recorded, opens the shop screens, runs one
// purchase at a time from the tap to the complete modal, and hands the
// outcome back to whoever opened the shop.
//
// Holdings change only by the server's answers: a delivered purchase is sent
// with its receipt to "shop/transaction/finish", and only after that answer
// is the store purchase confirmed. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/core/FrameServices.h"
#include "gacha/shop/PurchaseBase.h"
#include "gacha/shop/ShopListInfo.h"

class AppError;
class ServerAccess;

class PurchaseManager : public std::enable_shared_from_this<PurchaseManager> {
public:
    using Action = std::function<void()>;

    // The manager, created on first use; Reset drops it.
    static PurchaseManager& instance();
    static void Reset();
    // Whether an instance exists now (tests).
    static bool exists();

    // Opens the shop (the birthday gate first when none is registered).
    void ShowPurchaseItemListModal(Action onSuccess, Action onCancel);
    // Initialises silently and finishes left-over purchases, then runs `cb`.
    void CheckRestore(Action cb);

    // The error a store failure text maps to.
    static const AppError& ErrorForReason(std::string_view reason);

    static constexpr const char* kCannotPurchaseMessage =
        "設定により課金を行う事ができません。\n端末設定で課金設定がOFFになっていないかご確認下さい。";
    static constexpr const char* kRestoreMessage = "前回の購入処理が正常に終了しませんでした。復元処理を行います。";
    static constexpr int32_t kCodeCheckRefused = 2412;
    static constexpr int32_t kCodeAlreadyFinished = 2410;

    // State, readable for tests and the walk.
    const AppProductList& allProductList() const { return allProductList_; }
    bool canPurchase() const { return canPurchase_; }
    bool nowPurchasing() const { return nowPurchasing_; }
    int32_t currentCrystal() const { return currentCrystal_; }
    int32_t shopId() const { return shopId_; }
    // The kept list entries in the server's order.
    std::vector<ShopListInfo> shopListInfos() const;
    bool IsRestore() const;

    // The steps, public so that a screen or test can drive one directly.
    void InitPurchaseInfo(Action endAction);
    void CallPurchaseItemListModal();
    void SelectedPurchaseProduct(AppProductRef product, Action success, Action failure);

private:
    void OnApiSuccessShopList(const AppDataPtr& answer);
    void InitPurchaseEnd(bool success, AppProductList products);
    void InitEnd(bool can);
    void OnSelect(const ShopListInfo& entry);
    void StartPurchaseProduct(AppProductRef product);
    void OnSuccessPurchase(AppProductRef product);
    void OnFailedPurchase(AppProductRef product, const std::string& reason);
    void OnApiSuccessPurchase();
    void OnApiErrorPurchase(const std::shared_ptr<ServerAccess>& access);
    void ReportPurchase(bool updateShopId);
    void SuccessConsume();
    void EndPurchase();
    void RestoreAuto(Action cb);
    void RestoreAutoSend(Action cb);
    // Takes the action out of the slot, then runs it.
    static void Run(Action& slot);
    std::function<void()> Weak(std::function<void(PurchaseManager&)> step);

    AppProductList allProductList_;
    AppProductRef requestProduct_;
    std::map<std::string, ShopListInfo> shopListInfoDic_;
    std::vector<std::string> shopListOrder_;
    bool nowPurchasing_ = false;
    int32_t currentCrystal_ = -1;
    bool canPurchase_ = false;
    Action successPurchaseAction_;
    Action cancelPurchaseAction_;
    Action failedPurchaseAction_;
    Action initAction_;
    int32_t shopId_ = 0;
};

// The frame's purchase slot: a long-lived face of whichever manager is
// current, so the slot never goes stale when a reset drops the manager.
class PurchaseService final : public IAppPurchase {
public:
    static PurchaseService& instance();
    void ShowPurchaseItemListModal(std::function<void()> onSuccess, std::function<void()> onCancel) override;
    void CheckRestore(std::function<void()> cb) override;
    void Reset() override;
};
