/*
 * Drives the paid shop by a table of moves, each naming the screen it expects and the button or
 * "@" command to carry out there. CurrentScreen turns the top dialog into such a screen name, Find
 * looks up plain dialog buttons, and Shop::Act carries out the "@" commands. Make hands all of
 * these to a TouchWalk as callbacks. One Shop object is shared by the callbacks and carries what
 * must last between moves: the pending fault request and whether the restore has ended.
 */
#include "app/ShopWalk.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextControls.h"
#include "engine/web/WebRequest.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "gacha/shop/PurchaseManager.h"
#include "gacha/shop/ShopScreens.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

// The moves whose target starts with "@" are the shop walk's own (see Act);
// the others tap the top dialog's button of that type.
// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
    {"home", "@open"},
    {"shop-birthday", "@birthday:199013", false, "shop-birthday"},  // month 13: refused
    {"shop-birthday-error", "CANCEL", false, "shop-birthday-error"},
    {"shop-birthday", "@birthday:199003"},
    {"shop-birthday-confirm", "DONE", false, "shop-birthday-confirm"},
    {"shop-list", "@info:104", false, "shop-list"},
    {"shop-detail", "CANCEL", false, "shop-detail"},
    {"shop-list", "@legal"},
    {"shop-legal", "CANCEL", false, "shop-legal"},
    {"shop-list", "@buy:102"},
    {"shop-complete", "CANCEL", false, "shop-complete"},
    // Two purchases the server does not finish stay open in the store.
    {"shop-list", "@refuse-then-buy:101"},
    {"shop-error", "CANCEL", false, "shop-finish-refused"},
    {"shop-list", "@buy:105"},
    {"shop-error", "CANCEL"},
    {"shop-list", "CANCEL", false, "shop-list-after"},
    // The next start: a fresh manager finishes them from home.
    {"home", "@restart"},
    {"shop-restore", "CANCEL", false, "shop-restore"},
    {"shop-complete", "CANCEL", false, "shop-restored-1"},
    {"shop-complete", "CANCEL", false, "shop-restored-2"},
    {"home", "@end"},
};
// clang-format on

ModalController* TopModal() {
    // Null means either no modal manager or no open dialog; CurrentScreen reads both as "home".
    ModalMonoManager* modals = AppMgrs::modal();
    return modals ? modals->topModal() : nullptr;
}

// Searches only when the product list itself is the top dialog, so a row beneath a detail or error
// dialog gives null, as does an id the list does not show.
ShopItemDataView* Row(int32_t shopId) {
    auto* list = dynamic_cast<ShopItemListModalController*>(TopModal());
    DataViewListComponent* rows = list ? list->listComponent.Get() : nullptr;
    if (rows == nullptr || rows->parentList == nullptr) return nullptr;
    for (SceneObject* o : rows->parentList->children())
        if (auto* row = o->GetComponent<ShopItemDataView>(); row && row->targetShopId == shopId) return row;
    return nullptr;
}

// Takes the first button registered for the type on the top dialog. Null covers no dialog, no
// button of that type and an emptied handle.
SceneObject* ModalButtonObject(BTN_TYPE type) {
    ModalController* top = TopModal();
    if (top == nullptr) return nullptr;
    auto it = top->BtnCompTable.find(type);
    if (it == top->BtnCompTable.end() || it->second.empty() || !it->second[0].Get()) return nullptr;
    return it->second[0]->object();
}

// The top dialog's button by its type's name.
SceneObject* Find(std::string_view name) {
    // Every name other than "DONE" becomes CANCEL, a misspelt one included, so a move that needs
    // another button type needs its own case here.
    return ModalButtonObject(name == "DONE" ? BTN_TYPE::DONE : BTN_TYPE::CANCEL);
}

// Carries out the "@" moves and keeps their state. The restore callback captures a bare this, so
// the object has to outlive the restore.
class Shop {
public:
    explicit Shop(std::string serverUrl) : serverUrl_(std::move(serverUrl)) {}

    // False leaves a plain button name to others. True says only that the move began with "@": it
    // is also returned when the expected dialog or row is absent and nothing was pressed.
    bool Act(TouchWalk& walk, std::string_view move) {
        if (move.empty() || move[0] != '@') return false;
        const size_t colon = move.find(':');
        // "@buy:102" has its colon at index 4, so three characters from index 1 give "buy" and the
        // rest gives 102. Without a colon the whole tail is the command and the argument is 0.
        const std::string_view what = move.substr(1, colon == std::string_view::npos ? move.npos : colon - 1);
        const int32_t arg = colon == std::string_view::npos ? 0 : std::stoi(std::string(move.substr(colon + 1)));
        IAppPurchase* purchase = FrameServices::Get().purchase;
        if (what == "open") {
            purchase->ShowPurchaseItemListModal(nullptr, [] { std::printf("walk: shop closed\n"); });
        } else if (what == "birthday") {
            if (auto* entry = dynamic_cast<ShopBirthdayModalController*>(TopModal())) {
                // Year and month are packed as year * 100 + month: 199013 enters 1990 and 13,
                // while 199003 enters 1990 and 3, with no leading zero. Judging the month is left
                // to the dialog.
                entry->inputYear->SetText(std::to_string(arg / 100));
                entry->inputMonth->SetText(std::to_string(arg % 100));
                walk.Press(ModalButtonObject(BTN_TYPE::DONE));
            }
        } else if (what == "buy" || what == "info" || what == "refuse-then-buy") {
            // Requested ahead of the press so that the refusals are asked for before the purchase
            // starts. Two covers this purchase and the following "@buy:105"; a higher count could
            // also refuse the finishes made by the restore.
            if (what == "refuse-then-buy") RefuseFinishes(2);
            if (ShopItemDataView* row = Row(arg)) walk.Press((what == "info" ? row->btnInfo : row->btnBuy)->object());
        } else if (what == "legal") {
            if (auto* list = dynamic_cast<ShopItemListModalController*>(TopModal()))
                walk.Press(list->btnCommercial->object());
        } else if (what == "restart") {
            purchase->Reset();
            purchase->CheckRestore([this] { restoreDone_ = true; });
        } else if (what == "end") {
            // Closing both complete dialogs is not enough: the walk succeeds only if the callback
            // given to CheckRestore has run by now.
            walk.Finish(restoreDone_, restoreDone_ ? "" : "the restore did not end");
        }
        return true;
    }
    // The fault board's request, dropped once answered.
    void Watch() {
        if (control_ && control_->isDone()) control_.reset();
    }

private:
    void RefuseFinishes(int times) {
        // The stand-in's fault board: the next finishes answer a warning the
        // flow reports, as a server that cannot record the purchase would.
        const std::string body =
            "{\"key\": \"shop/transaction/finish\", \"status\": 500, \"code\": \"9999\", "
            "\"message\": \"ただいま購入を記録できません。\", \"times\": " +
            std::to_string(times) + "}";
        control_ = WebRequest::Post(serverUrl_ + "/_standin/fault", std::vector<uint8_t>(body.begin(), body.end()));
        control_->SetRequestHeader("Content-Type", "application/json");
        control_->Send();
    }

    std::string serverUrl_;
    bool restoreDone_ = false;
    // Held as a member because the answer comes after RefuseFinishes has returned; Watch polls it.
    std::unique_ptr<WebRequest> control_;
};

}  // namespace

namespace ShopWalk {

std::string CurrentScreen() {
    ModalController* top = TopModal();
    if (top == nullptr) return "home";
    if (dynamic_cast<ShopItemListModalController*>(top)) return "shop-list";
    if (dynamic_cast<ShopItemDetailModalController*>(top)) return "shop-detail";
    if (dynamic_cast<PurchaseCompleteModalController*>(top)) return "shop-complete";
    if (dynamic_cast<ShopProtocolModalController*>(top)) return "shop-legal";
    if (dynamic_cast<ShopBirthdayModalController*>(top)) return "shop-birthday";
    if (dynamic_cast<ShopBirthdayConfirmModalController*>(top)) return "shop-birthday-confirm";
    // Plain message dialogs are told apart by their text alone. A reworded birthday message would
    // fall through to "shop-error", the name given to every dialog not recognised here, and the
    // move waiting for "shop-birthday-error" would no longer match.
    const std::string message = top->txtMessage.Get() ? top->txtMessage->text() : std::string();
    if (message == PurchaseManager::kRestoreMessage) return "shop-restore";
    if (message == "正しい生年月を入力してください。") return "shop-birthday-error";
    return "shop-error";
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                const std::string& serverUrl) {
    // Shared because the screen and act callbacks both capture it; the Shop lives as long as
    // either of them.
    auto shop = std::make_shared<Shop>(serverUrl);
    TouchWalk::Script script{"shop", "shop bought and restored", "shop walk", kMoves, [shop] {
                                 shop->Watch();
                                 return CurrentScreen();
                             }};
    // A request's error dialog holds its request until it is answered.
    script.holdsRequest = [] { return CurrentScreen() == "shop-error"; };
    script.find = Find;
    script.act = [shop](TouchWalk& walk, std::string_view move) { return shop->Act(walk, move); };
    script.stepOnAct = true;
    script.actPauseFrames = 20;
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60, std::move(script));
}

}  // namespace ShopWalk
