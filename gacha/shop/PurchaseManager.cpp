/*
 * Drives the paid shop as a chain of callbacks in which each step starts the next.
 * InitPurchaseInfo loads the server's list, registers it with the adapter, fills in open receipts
 * and ends in InitEnd. A choice from the list goes through SelectedPurchaseProduct,
 * StartPurchaseProduct and OnSuccessPurchase to the server's finish request, and only after its
 * answer is the store purchase consumed. Left-over receipts take the same path but skip the
 * server's check and the store. The caller's actions wait in member slots, and the callbacks given
 * to the server and the store refer to the manager weakly.
 */
#include "gacha/shop/PurchaseManager.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "base/DefineAppError.h"
#include "engine/platform/StoreBilling.h"
#include "frame/core/AppMgrs.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "gacha/GachaServices.h"
#include "gacha/shop/PurchaseUnityInApp.h"
#include "gacha/shop/ShopScreens.h"
#include "model/master/shop/MstShopData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"

namespace {

using DEFINE_APP::ACCESS::LOADER_TYPE;

// Holds the single owning reference. Callbacks lock a weak one while they run, so a Reset made
// inside a step does not destroy the manager under that step.
std::shared_ptr<PurchaseManager>& Current() {
    static std::shared_ptr<PurchaseManager> manager;
    return manager;
}

AccessMonoManager* Queue() { return AccessMonoManager::Current(); }

void ShowLoader(LOADER_TYPE type) {
    if (AccessMonoManager* q = Queue()) q->ShowLoader(type);
}
void HideLoader(LOADER_TYPE type) {
    if (AccessMonoManager* q = Queue()) q->HideLoader(type);
}

// Without a queue the request is only logged and dropped, so neither of its callbacks runs and the
// flow stops at this step.
void Send(const std::shared_ptr<ServerAccess>& access) {
    if (AccessMonoManager* q = Queue()) q->AccessSet(access, LOADER_TYPE::Normal, false);
    else AppDebug::LogError("shop: no request queue for " + access->command(), AppDebug::LogType::Develop);
}

}  // namespace

PurchaseManager& PurchaseManager::instance() {
    if (!Current()) Current() = std::make_shared<PurchaseManager>();
    return *Current();
}

void PurchaseManager::Reset() { Current().reset(); }

bool PurchaseManager::exists() { return Current() != nullptr; }

// Needs the manager to be owned by a shared_ptr, which instance() sees to. The slots are members
// of the manager, so an action that held it strongly would keep it alive through itself.
std::function<void()> PurchaseManager::Weak(std::function<void(PurchaseManager&)> step) {
    // A step that arrives after a reset finds no manager and does nothing:
    // the reset dropped the purchase it belonged to.
    return [self = weak_from_this(), step = std::move(step)] {
        if (auto m = self.lock()) step(*m);
    };
}

// The slot is emptied before the call because the action may fill it again. During a restore,
// closing the complete modal runs the success action, which starts the next left-over and stores a
// new success action; clearing afterwards would wipe that one. An empty slot does nothing.
void PurchaseManager::Run(Action& slot) {
    Action action = std::move(slot);
    slot = nullptr;
    if (action) action();
}

// Matches by name because the reason arrives as text: the name of UserCancelled gives FE71005.
// Text that equals no name in the table, which the adapter's own messages may be, falls through to
// FE71008.
const AppError& PurchaseManager::ErrorForReason(std::string_view reason) {
    using R = StorePurchaseFailure;
    namespace E = DEFINE_APP::ERROR;
    static const std::pair<R, const AppError*> kTable[] = {
        {R::PurchasingUnavailable, &E::FE71001}, {R::ExistingPurchasePending, &E::FE71002},
        {R::ProductUnavailable, &E::FE71003},    {R::SignatureInvalid, &E::FE71004},
        {R::UserCancelled, &E::FE71005},         {R::PaymentDeclined, &E::FE71006},
        {R::DuplicateTransaction, &E::FE71007},
    };
    for (const auto& [r, error] : kTable)
        if (StorePurchaseFailureName(r) == reason) return *error;
    return E::FE71008;
}

std::vector<ShopListInfo> PurchaseManager::shopListInfos() const {
    std::vector<ShopListInfo> entries;
    // at() throws on an unknown id, so the order list and the map must be cleared and filled
    // together, as InitPurchaseInfo and OnApiSuccessShopList do.
    for (const std::string& id : shopListOrder_) entries.push_back(shopListInfoDic_.at(id));
    return entries;
}

// True when initialisation succeeded and at least one product carries a receipt, that is, a
// purchase the store delivered but nobody has confirmed.
bool PurchaseManager::IsRestore() const {
    return canPurchase_ && std::any_of(allProductList_.begin(), allProductList_.end(),
                                       [](const AppProductRef& p) { return p && !p->receipt.empty(); });
}

// ---- opening the shop ----

void PurchaseManager::ShowPurchaseItemListModal(Action onSuccess, Action onCancel) {
    successPurchaseAction_ = onSuccess;
    cancelPurchaseAction_ = onCancel;
    if (UserDataPack::instance().param().birthday() == 0) {
        // Goes through instance() and its own copies of the actions, not the slots, so the shop
        // can open again even if the slots were emptied or the manager was replaced meanwhile.
        auto again = [onSuccess, onCancel] {
            PurchaseManager::instance().ShowPurchaseItemListModal(onSuccess, onCancel);
        };
        // The gate's close keeps the caller's cancel in its slot: the gate may
        // be left and the shop opened again with the same actions.
        auto cancel = Weak([](PurchaseManager& m) {
            if (m.cancelPurchaseAction_) m.cancelPurchaseAction_();
        });
        ShopScreens::Show(ShopBirthdayModalDisplayOption::Create(again, cancel));
        return;
    }
    InitPurchaseInfo(Weak([onSuccess, onCancel](PurchaseManager& m) {
        if (!m.IsRestore()) {
            m.CallPurchaseItemListModal();
            return;
        }
        // Each left-over's purchase takes the success slot over; the
        // caller's actions are put back before the list opens, so a purchase
        // made from it still ends with them.
        m.RestoreAuto(m.Weak([onSuccess, onCancel](PurchaseManager& again) {
            again.successPurchaseAction_ = onSuccess;
            again.cancelPurchaseAction_ = onCancel;
            again.CallPurchaseItemListModal();
        }));
    }));
}

// The callback also runs when initialisation fails: IsRestore is then false and nothing is
// restored.
void PurchaseManager::CheckRestore(Action cb) {
    InitPurchaseInfo(Weak([cb](PurchaseManager& m) {
        if (m.IsRestore()) m.RestoreAuto(cb);
        else if (cb) cb();
    }));
}

// ---- initialisation ----

void PurchaseManager::InitPurchaseInfo(Action endAction) {
    ShowLoader(LOADER_TYPE::Normal);
    initAction_ = std::move(endAction);
    shopListInfoDic_.clear();
    shopListOrder_.clear();
    auto self = weak_from_this();
    Send(ApiAccess::Create("shop/transaction/list", AppValue(),
                           [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                               if (auto m = self.lock()) m->OnApiSuccessShopList(answer);
                           }));
}

void PurchaseManager::OnApiSuccessShopList(const AppDataPtr& answer) {
    // An answer without a product list counts as an empty one. The adapter is still asked, so the
    // chain reaches InitEnd and the loader is hidden.
    AppDataPtr action = answer ? answer->Item("action") : nullptr;
    AppDataPtr list = action ? action->Item("product_list") : nullptr;
    if (list && list->isArray())
        for (const AppDataItem& item : *list) {
            std::optional<ShopListInfo> info = ShopListInfo::FromAnswer(item.value);
            // Entries that cannot be read or have no master row are left out, so they are neither
            // registered with the store nor listed.
            if (!info) continue;
            std::shared_ptr<MstShopData> row = info->mstShopData();
            if (!row) continue;
            // The server names each product once; a repeat replaces the entry in
            // its first place.
            if (!shopListInfoDic_.count(row->product_id)) shopListOrder_.push_back(row->product_id);
            shopListInfoDic_[row->product_id] = *info;
        }
    AppProductList products;
    for (const std::string& id : shopListOrder_) products.push_back(std::make_shared<AppProductInfo>(id, ""));
    allProductList_ = products;
    PurchaseUnityInApp::instance()->InitPurchase(products, [self = weak_from_this()](bool ok, AppProductList got) {
        if (auto m = self.lock()) m->InitPurchaseEnd(ok, std::move(got));
    });
}

void PurchaseManager::InitPurchaseEnd(bool success, AppProductList products) {
    if (!success) {
        InitEnd(false);
        return;
    }
    // The adapter answers with the objects it registered first, which carry the store's prices, so
    // they replace the blank ones made for this request.
    allProductList_ = std::move(products);
    auto bonuses = ShopMasterTables::instance().shopBonus();
    for (const AppProductRef& p : allProductList_) {
        auto entry = shopListInfoDic_.find(p->productId);
        // The adapter also returns products registered by an earlier initialisation. One that the
        // server no longer lists has no entry here and keeps its old texts.
        if (entry == shopListInfoDic_.end()) continue;
        std::shared_ptr<MstShopData> row = entry->second.mstShopData();
        if (!row) continue;
        p->itemName = row->name;
        p->itemDescription = row->description;
        p->priority = row->priority;
        p->imageUrl = row->image_url;
        // The product objects live on between initialisations, so without this clear opening the
        // shop twice would list the same bonus id twice.
        p->bonusIdList.clear();
        const auto* bonus = bonuses ? bonuses->Find(row->product_id) : nullptr;
        if (bonus && *bonus && (*bonus)->isOpen()) p->bonusIdList.push_back((*bonus)->shop_bonus_id);
    }
    auto self = weak_from_this();
    PurchaseUnityInApp::instance()->CheckItemConsumed(
        allProductList_,
        [self](AppProductList answered) {
            if (auto m = self.lock()) {
                m->allProductList_ = std::move(answered);
                m->InitEnd(true);
            }
        },
        [self](std::string) {
            if (auto m = self.lock()) m->InitEnd(false);
        });
}

void PurchaseManager::InitEnd(bool can) {
    HideLoader(LOADER_TYPE::Normal);
    // Must be set before the end action runs, because IsRestore and CallPurchaseItemListModal both
    // read it.
    canPurchase_ = can;
    Run(initAction_);
}

// ---- the list ----

void PurchaseManager::CallPurchaseItemListModal() {
    if (!canPurchase_) {
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal("確認", kCannotPurchaseMessage,
                                   Weak([](PurchaseManager& m) { Run(m.cancelPurchaseAction_); }));
        return;
    }
    // The list stays closed during a purchase, so the failure paths must call EndPurchase before
    // they run an action that opens it again.
    if (nowPurchasing_) return;
    auto option = ShopItemListModalDisplayOption::Create(shopListInfos(), allProductList_,
                                                         [self = weak_from_this()](const ShopListInfo& e) {
                                                             if (auto m = self.lock()) m->OnSelect(e);
                                                         });
    auto close = ShopScreens::CloseButton("閉じる", DEFINE_APP::SE_ID::CANCEL,
                                          Weak([](PurchaseManager& m) { Run(m.cancelPurchaseAction_); }));
    close->SetModalDisplayOption(option);
    (*option->action)[BTN_TYPE::CANCEL] = close;
    ShopScreens::Show(option);
}

void PurchaseManager::OnSelect(const ShopListInfo& entry) {
    std::shared_ptr<MstShopData> row = entry.mstShopData();
    AppProductRef product;
    for (const AppProductRef& p : allProductList_)
        if (row && p && p->productId == row->product_id) product = p;
    // After a failure the whole list is loaded again before it reopens, so prices, bonuses and
    // open receipts are current. The nested Weak covers a reset during that load.
    Action failure = Weak([](PurchaseManager& m) {
        m.InitPurchaseInfo(m.Weak([](PurchaseManager& again) { again.CallPurchaseItemListModal(); }));
    });
    if (!product) {
        // The store did not return this product: it cannot be sold now.
        if (AppErrorMonoManager* errors = AppMgrs::error()) errors->ErrorHandler(DEFINE_APP::ERROR::FE71003);
        failure();
        return;
    }
    // The success action is passed by value, so the callee can store it back into the same slot it
    // was copied from.
    SelectedPurchaseProduct(product, successPurchaseAction_, failure);
}

// ---- one purchase ----

void PurchaseManager::SelectedPurchaseProduct(AppProductRef product, Action success, Action failure) {
    successPurchaseAction_ = std::move(success);
    failedPurchaseAction_ = std::move(failure);
    AccessMonoManager* queue = Queue();
    // nowPurchasing_ turns true only in StartPurchaseProduct, after the server's check has
    // answered, so the queue is asked as well to keep a second tap out while a request runs.
    if (nowPurchasing_ || (queue && queue->isProcess())) {
        AppDebug::Log("shop: a purchase or request is under way; the choice is ignored", AppDebug::LogType::Develop);
        return;
    }
    // A receipt means the store has already delivered this product, so the server's check and a
    // new store purchase are both skipped.
    if (!product->receipt.empty()) {
        StartPurchaseProduct(product);
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("product_id", AppValue(product->productId));
    auto self = weak_from_this();
    Send(ApiAccess::CreateWithStatusError(
        "shop/transaction/check", std::move(params),
        [self, product](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (auto m = self.lock()) m->StartPurchaseProduct(product);
        },
        [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
            // Only this refusal leads to the failure action, which for a choice from the list
            // reloads and reopens it. Other status errors go to the default handling, and the
            // failure action is not run from here.
            if (access->serverResult && access->serverResult->code == kCodeCheckRefused) {
                Access::ErrorModalTypeCancel(
                    access,
                    [self](const std::shared_ptr<Access>&) {
                        if (auto m = self.lock()) Run(m->failedPurchaseAction_);
                    },
                    false);
                return;
            }
            ServerAccess::DoneStatusErrorDefault(access);
        }));
}

void PurchaseManager::StartPurchaseProduct(AppProductRef product) {
    requestProduct_ = product;
    // Taken before the finish request so that the complete modal receives the holdings from before
    // the purchase.
    currentCrystal_ = UserDataPack::instance().param().crystal();
    // The flag and the loader are set before the adapter is called because it may refuse at once,
    // inside PurchaseItem. EndPurchase would then run first, and setting the flag afterwards would
    // leave it true with no purchase under way.
    nowPurchasing_ = true;
    ShowLoader(LOADER_TYPE::LOADING_GLAY);
    if (!product->receipt.empty()) {
        OnSuccessPurchase(product);
        return;
    }
    auto self = weak_from_this();
    PurchaseUnityInApp::instance()->PurchaseItem(
        product,
        [self](AppProductRef delivered) {
            if (auto m = self.lock()) m->OnSuccessPurchase(std::move(delivered));
        },
        [self](AppProductRef p, std::string reason) {
            if (auto m = self.lock()) m->OnFailedPurchase(std::move(p), reason);
        });
}

void PurchaseManager::OnSuccessPurchase(AppProductRef product) {
    // The adapter delivers a new record, not the object the player chose, and only that record has
    // the receipt. The report and the consume step read it from here.
    requestProduct_ = product;
    // The server checks the store's signature on the receipt before it
    // grants anything; the receipt itself is never logged.
    AppValue params = AppValue::NewMap();
    params.map()->set("product_id", AppValue(product->productId));
    // A receipt that cannot be parsed still sends the request, with these three fields empty, so
    // the server's answer decides how the purchase ends.
    const std::optional<StoreReceipt> receipt = StoreReceipt::Parse(product->receipt);
    params.map()->set("order_id", AppValue(receipt ? receipt->orderId : std::string()));
    params.map()->set("signed_data", AppValue(receipt ? receipt->signedData : std::string()));
    params.map()->set("signature", AppValue(receipt ? receipt->signature : std::string()));
    auto self = weak_from_this();
    auto access = ApiAccess::CreateWithStatusError(
        "shop/transaction/finish", std::move(params),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (auto m = self.lock()) m->OnApiSuccessPurchase();
        },
        [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
            if (auto m = self.lock()) m->OnApiErrorPurchase(access);
        });
    access->SetUserTableData("user_passport,user_purchase");
    Send(access);
}

void PurchaseManager::OnFailedPurchase(AppProductRef, const std::string& reason) {
    const AppError& error = ErrorForReason(reason);
    AppDebug::Log("shop: the store refused the purchase: " + reason, AppDebug::LogType::Develop);
    if (AppErrorMonoManager* errors = AppMgrs::error()) errors->ErrorHandler(error);
    // The purchase is ended before the failure action runs, since that action may reopen the list,
    // which is refused while nowPurchasing_ is true.
    EndPurchase();
    Run(failedPurchaseAction_);
}

// Must run before ConsumeItem, which clears the receipt the order id is parsed from. With
// updateShopId false, shopId_ keeps its earlier value.
void PurchaseManager::ReportPurchase(bool updateShopId) {
    if (!requestProduct_) return;
    int32_t price = requestProduct_->price;
    std::string token;
    auto entry = shopListInfoDic_.find(requestProduct_->productId);
    if (entry != shopListInfoDic_.end()) {
        if (std::shared_ptr<MstShopData> row = entry->second.mstShopData()) {
            // The master price wins over the product's own, which is 0 on a record freshly
            // delivered by the adapter.
            price = row->price;
            token = row->event_token;
            if (updateShopId) shopId_ = row->shop_id;
        }
    }
    // The attribution's transaction is the store's order id: the receipt is
    // proof of payment and stays between the store and the server.
    const std::optional<StoreReceipt> receipt = StoreReceipt::Parse(requestProduct_->receipt);
    IPurchaseReport* report = GachaServices::Get().purchaseReport;
    report->PurchaseEventToken(token, receipt ? receipt->orderId : std::string(), price);
    report->TrackPurchase(requestProduct_->productId, price);
}

void PurchaseManager::OnApiSuccessPurchase() {
    ReportPurchase(true);
    // The same step serves success and failure of the confirmation: the server has already granted
    // the purchase, so the player sees the complete modal either way.
    auto next = Weak([](PurchaseManager& m) { m.SuccessConsume(); });
    PurchaseUnityInApp::instance()->ConsumeItem(requestProduct_, next, next);
}

void PurchaseManager::SuccessConsume() {
    // Reads currentCrystal_ while it still holds the earlier amount; EndPurchase resets it to -1,
    // so it has to come after this.
    auto option = PurchaseCompleteModalDisplayOption::Create(currentCrystal_, shopId_);
    auto close = ShopScreens::CloseButton("閉じる", DEFINE_APP::SE_ID::CANCEL, Weak([](PurchaseManager& m) {
                                              // The slot is looked at when the button is pressed.
                                              // With no success action, closing the modal opens
                                              // the shop again without any actions.
                                              if (m.successPurchaseAction_) Run(m.successPurchaseAction_);
                                              else m.ShowPurchaseItemListModal(nullptr, nullptr);
                                          }));
    close->SetModalDisplayOption(option);
    (*option->action)[BTN_TYPE::CANCEL] = close;
    ShopScreens::Show(option);
    EndPurchase();
}

void PurchaseManager::OnApiErrorPurchase(const std::shared_ptr<ServerAccess>& access) {
    const bool settled = access->serverResult && access->serverResult->code == kCodeAlreadyFinished;
    if (settled) {
        // The server finished this order before: the store purchase is settled.
        ReportPurchase(false);
        // No callbacks are needed because the modal's callback below carries the flow on. For
        // other errors the purchase stays unconfirmed and the adapter keeps its receipt, so the
        // next initialisation offers it for restore.
        PurchaseUnityInApp::instance()->ConsumeItem(requestProduct_, nullptr, nullptr);
    }
    auto self = weak_from_this();
    Access::ErrorModalTypeCancel(
        access,
        [self, settled](const std::shared_ptr<Access>&) {
            auto m = self.lock();
            if (!m) return;
            m->EndPurchase();
            // Both choices are the member slots themselves, so Run empties the one it picks. A
            // settled order counts as a success, though no complete modal is shown.
            Run(settled ? m->successPurchaseAction_ : m->failedPurchaseAction_);
        },
        false);
}

void PurchaseManager::EndPurchase() {
    requestProduct_ = nullptr;
    currentCrystal_ = -1;
    // The loader is hidden only if StartPurchaseProduct showed it, as a late delivery from the
    // store can get here without passing through that step.
    if (nowPurchasing_) HideLoader(LOADER_TYPE::LOADING_GLAY);
    nowPurchasing_ = false;
}

// ---- left-over purchases ----

void PurchaseManager::RestoreAuto(Action cb) {
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    modal->ShowOneBtnModal("購入完了", kRestoreMessage, Weak([cb](PurchaseManager& m) { m.RestoreAutoSend(cb); }),
                           ModalDisplayOption::MODAL_TYPE::SYSTEM);
}

// Handles one left-over per call and is its own success action. With receipts on A and C of A, B
// and C, the first call sends A, the second sends C because consuming A cleared its receipt, and
// the third finds none and runs the callback. A failure runs the callback at once and leaves the
// rest for a later restore.
void PurchaseManager::RestoreAutoSend(Action cb) {
    for (const AppProductRef& p : allProductList_) {
        if (!p || p->receipt.empty()) continue;
        SelectedPurchaseProduct(p, Weak([cb](PurchaseManager& m) { m.RestoreAutoSend(cb); }), [cb] {
            if (cb) cb();
        });
        return;
    }
    if (cb) cb();
}

// ---- the frame's slot ----

PurchaseService& PurchaseService::instance() {
    static PurchaseService service;
    return service;
}

// Looks the manager up on each call and creates it if needed, so no pointer outlives a reset.
void PurchaseService::ShowPurchaseItemListModal(std::function<void()> onSuccess, std::function<void()> onCancel) {
    PurchaseManager::instance().ShowPurchaseItemListModal(std::move(onSuccess), std::move(onCancel));
}

void PurchaseService::CheckRestore(std::function<void()> cb) {
    PurchaseManager::instance().CheckRestore(std::move(cb));
}

// Calls the static Reset, which does not create a manager merely to drop it.
void PurchaseService::Reset() { PurchaseManager::Reset(); }
