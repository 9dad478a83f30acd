#include "app/ShopWalk.h"
#include "app/WindowEvents.h"

#include "app/StartupWalk.h"
#include "app/TouchWalk.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/FrameOutput.h"
#include "engine/ui/TextControls.h"
#include "engine/web/WebRequest.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "gacha/shop/PurchaseManager.h"
#include "gacha/shop/ShopScreens.h"
#include "net/access/AccessMonoManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

enum Action { kOpenShop, kTypeBirthday, kDone, kClose, kBuy, kInfo, kLegal, kRefuseThenBuy, kRestart, kEnd };

ModalController* TopModal() {
    ModalMonoManager* modals = AppMgrs::modal();
    return modals ? modals->topModal() : nullptr;
}

// A request's error dialog holds its request until it is answered, so the
// queue is idle only for the other screens.
bool Settled(bool queueHeld) {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    if (!queueHeld && queue && queue->isProcess()) return false;
    ModalController* top = TopModal();
    return top == nullptr || (top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation());
}

ShopItemDataView* Row(int32_t shopId) {
    auto* list = dynamic_cast<ShopItemListModalController*>(TopModal());
    DataViewListComponent* rows = list ? list->listComponent.Get() : nullptr;
    if (rows == nullptr || rows->parentList == nullptr) return nullptr;
    for (SceneObject* o : rows->parentList->children())
        if (auto* row = o->GetComponent<ShopItemDataView>(); row && row->targetShopId == shopId) return row;
    return nullptr;
}

SceneObject* ModalButtonObject(BTN_TYPE type) {
    ModalController* top = TopModal();
    if (top == nullptr) return nullptr;
    auto it = top->BtnCompTable.find(type);
    if (it == top->BtnCompTable.end() || it->second.empty() || !it->second[0].Get()) return nullptr;
    return it->second[0]->object();
}

}  // namespace

ShopWalk::ShopWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), output_(output), options_(std::move(options)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
    moves_ = {
        {"", "", kOpenShop, 0},
        {"shop-birthday", "shop-birthday", kTypeBirthday, 199013},  // month 13: refused
        {"shop-birthday-error", "shop-birthday-error", kClose, 0},
        {"shop-birthday", "", kTypeBirthday, 199003},
        {"shop-birthday-confirm", "shop-birthday-confirm", kDone, 0},
        {"shop-list", "shop-list", kInfo, 104},
        {"shop-detail", "shop-detail", kClose, 0},
        {"shop-list", "", kLegal, 0},
        {"shop-legal", "shop-legal", kClose, 0},
        {"shop-list", "", kBuy, 102},
        {"shop-complete", "shop-complete", kClose, 0},
        // Two purchases the server does not finish stay open in the store.
        {"shop-list", "", kRefuseThenBuy, 101},
        {"shop-error", "shop-finish-refused", kClose, 0},
        {"shop-list", "", kBuy, 105},
        {"shop-error", "", kClose, 0},
        {"shop-list", "shop-list-after", kClose, 0},
        // The next start: a fresh manager finishes them from home.
        {"", "", kRestart, 0},
        {"shop-restore", "shop-restore", kClose, 0},
        {"shop-complete", "shop-restored-1", kClose, 0},
        {"shop-complete", "shop-restored-2", kClose, 0},
        {"", "", kEnd, 0},
    };
}

ShopWalk::~ShopWalk() = default;

std::string ShopWalk::CurrentScreen() {
    ModalController* top = TopModal();
    if (top == nullptr) return "";
    if (dynamic_cast<ShopItemListModalController*>(top)) return "shop-list";
    if (dynamic_cast<ShopItemDetailModalController*>(top)) return "shop-detail";
    if (dynamic_cast<PurchaseCompleteModalController*>(top)) return "shop-complete";
    if (dynamic_cast<ShopProtocolModalController*>(top)) return "shop-legal";
    if (dynamic_cast<ShopBirthdayModalController*>(top)) return "shop-birthday";
    if (dynamic_cast<ShopBirthdayConfirmModalController*>(top)) return "shop-birthday-confirm";
    const std::string title = top->txtTitle.Get() ? top->txtTitle->text() : std::string();
    const std::string message = top->txtMessage.Get() ? top->txtMessage->text() : std::string();
    if (message == PurchaseManager::kRestoreMessage) return "shop-restore";
    if (message == "正しい生年月を入力してください。") return "shop-birthday-error";
    return "shop-error";
}

void ShopWalk::Tap(SceneObject* target) {
    if (StartupWalk::FingerDownOn(target, fingerX_, fingerY_))
        fingerUpFrame_ = engine_.time().frameCount() + StartupWalk::kTapHoldFrames;
}

void ShopWalk::RefuseFinishes(int times) {
    // The stand-in's fault board: the next finishes answer a warning the
    // flow reports, as a server that cannot record the purchase would.
    const std::string body =
        "{\"key\": \"shop/transaction/finish\", \"status\": 500, \"code\": \"9999\", "
        "\"message\": \"ただいま購入を記録できません。\", \"times\": " +
        std::to_string(times) + "}";
    control_ = WebRequest::Post(options_.serverUrl + "/_standin/fault", std::vector<uint8_t>(body.begin(), body.end()));
    control_->SetRequestHeader("Content-Type", "application/json");
    control_->Send();
}

void ShopWalk::Act(const Move& move) {
    IAppPurchase* purchase = FrameServices::Get().purchase;
    switch (move.action) {
        case kOpenShop: purchase->ShowPurchaseItemListModal(nullptr, [] { std::printf("walk: shop closed\n"); }); break;
        case kTypeBirthday:
            if (auto* entry = dynamic_cast<ShopBirthdayModalController*>(TopModal())) {
                entry->inputYear->SetText(std::to_string(move.arg / 100));
                entry->inputMonth->SetText(std::to_string(move.arg % 100));
                Tap(ModalButtonObject(BTN_TYPE::DONE));
            }
            break;
        case kDone: Tap(ModalButtonObject(BTN_TYPE::DONE)); break;
        case kClose: Tap(ModalButtonObject(BTN_TYPE::CANCEL)); break;
        case kBuy:
            if (ShopItemDataView* row = Row(move.arg)) Tap(row->btnBuy->object());
            break;
        case kInfo:
            if (ShopItemDataView* row = Row(move.arg)) Tap(row->btnInfo->object());
            break;
        case kLegal:
            if (auto* list = dynamic_cast<ShopItemListModalController*>(TopModal())) Tap(list->btnCommercial->object());
            break;
        case kRefuseThenBuy:
            RefuseFinishes(2);
            if (ShopItemDataView* row = Row(move.arg)) Tap(row->btnBuy->object());
            break;
        case kRestart:
            purchase->Reset();
            purchase->CheckRestore([this] { restoreDone_ = true; });
            break;
        case kEnd: Finish(restoreDone_, restoreDone_ ? "" : "the restore did not end"); break;
    }
    lastTapFrame_ = engine_.time().frameCount();
}

void ShopWalk::Finish(bool ok, std::string failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: shop bought and restored\n");
    else std::printf("walk: shop walk failed: %s\n", failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void ShopWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (control_ && control_->isDone()) control_.reset();
    if (fingerUpFrame_ >= 0 && frame >= fingerUpFrame_) {
        WindowEvents::MouseUp({fingerX_, fingerY_});
        fingerUpFrame_ = -1;
    }
    if (next_ >= moves_.size() || shotPending_ || fingerUpFrame_ >= 0 || frame - lastTapFrame_ < 20) return;
    if (waitingSince_ < 0) waitingSince_ = now;
    const Move& move = moves_[next_];
    const std::string screen = CurrentScreen();
    const bool onIt = move.screen.empty() ? (move.action != kEnd || screen.empty()) : screen == move.screen;
    settledFrames_ =
        onIt && Settled(screen == "shop-error") && TouchWalk::LoadsInFlight() == 0 ? settledFrames_ + 1 : 0;
    if (now - waitingSince_ > options_.stallSeconds) {
        Finish(false, "waited " + std::to_string(static_cast<int>(options_.stallSeconds)) + " s for '" + move.screen +
                          "' (on '" + screen + "')" + TouchWalk::LoadsInFlightNote());
        return;
    }
    if (settledFrames_ < 20) return;
    if (!move.shot.empty() && !options_.screenshotDir.empty() && shotName_ != move.shot) {
        char name[80];
        std::snprintf(name, sizeof name, "shop-%02d-%s.png", ++shotIndex_, move.shot.c_str());
        shotName_ = move.shot;
        shotPending_ = true;
        pendingFile_ = name;
        output_.RequestFrame();
        return;
    }
    std::printf("walk: on %s\n", screen.empty() ? "home" : screen.c_str());
    std::fflush(stdout);
    ++next_;
    waitingSince_ = -1;
    settledFrames_ = 0;
    Act(move);
}

void ShopWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / pendingFile_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
