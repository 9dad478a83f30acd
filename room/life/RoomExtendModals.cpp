/*
 * Shows the dialogs for a room's storage: extending it, reporting the new size, and warning that
 * it is full. Each dialog pairs an option object, built by Make and handed to the scene, with a
 * controller that reads the option back just before it appears and fills in texts and buttons. The
 * extension dialog works out limit, price and balance once on appearing, and its right button then
 * either sends the request or goes by way of the paid shop. A successful request hides the dialog,
 * runs the caller's callback and opens the report.
 */
#include "room/life/RoomExtendModals.h"

#include <string>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/master/MstConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViewKit.h"
#include "room/space/RoomApiAccess.h"
#include "ui/basic/ButtonComponent.h"

using namespace RoomShopViewKit;

namespace {

// Calling an empty std::function throws, so the optional callbacks go through this check.
void Call(const std::function<void()>& f) {
    if (f) f();
}

// With no scene manager the option is simply dropped: no dialog appears and the caller is not
// told.
void ShowModal(std::shared_ptr<ModalDisplayOption> option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
}

// A missing room status counts as 0 boxes, so the dialogs then behave as if nothing had been
// extended yet.
int32_t BoxCount() {
    const auto& status = UserDataPack::instance().room().userRoomStatusData();
    return status ? status->box_count() : 0;
}

void BindCaption(ButtonComponent* b, const std::string& caption) {
    if (Text* t = ButtonLabel(b)) t->SetText(caption);
}

}  // namespace

// ---- extension ----

std::shared_ptr<RoomStorageExtendModalDisplayOption> RoomStorageExtendModalDisplayOption::Make() {
    // With no context the request later goes out as a plain ApiAccess, and the empty callback is
    // skipped on success.
    return Make(nullptr, nullptr);
}

std::shared_ptr<RoomStorageExtendModalDisplayOption> RoomStorageExtendModalDisplayOption::Make(
    RoomContext* context, std::function<void()> successCallback) {
    // The constructor is private, so std::make_shared could not reach it; Make has to call new
    // itself.
    std::shared_ptr<RoomStorageExtendModalDisplayOption> o(new RoomStorageExtendModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->roomContext = context;
    o->successCallback = std::move(successCallback);
    return o;
}

void RoomStorageExtendModalController::ViewActionWillAppear() {
    // The values are copied into the controller because Extend and its success handler read them
    // from there.
    if (auto option = GetOption<RoomStorageExtendModalDisplayOption>()) {
        roomContext = option->roomContext;
        successCallback = option->successCallback;
    }
    const int32_t boxes = BoxCount();
    // A count above the maximum is treated as the limit too. The two groups for extending and the
    // two for the limit are switched as opposites, so one pair is shown at a time.
    isExtendLimit = boxes >= MST_CONFIG::ROOM_STORAGE_EXTENSION_MAX_COUNT();
    SetActive(objExtend, !isExtendLimit);
    SetActive(objTwoButton, !isExtendLimit);
    SetActive(objExtendLimit, isExtendLimit);
    SetActive(objOneButton, isExtendLimit);
    const int32_t price = MST_CONFIG::PAID_COIN_AMOUNT_EXTENSION_ROOM_STORAGE();
    const int32_t amount = MST_CONFIG::ROOM_STORAGE_EXTENSION_AMOUNT();
    SetText(txtConfirm, Format("星環石{0}個を消費して倉庫枠を\n{1}拡張しますか？", price, amount));
    beforeStorageMax = RoomShopRequests::StorageMax();
    // The new size is rebuilt from the initial count, not added to the current one. With an
    // initial count of 100, an amount of 10 and 2 boxes held, it gives 100 + 10 * (2 + 1) = 130.
    afterStorageMax = MST_CONFIG::ROOM_STORAGE_INIT_COUNT() + amount * (boxes + 1);
    SetText(txtBeforeStorageValue, std::to_string(beforeStorageMax));
    SetText(txtAfterStorageValue, std::to_string(afterStorageMax));
    const int64_t crystal = UserDataPack::instance().param().crystal();
    SetText(txtBeforeCrystalValue, std::to_string(crystal));
    SetText(txtAfterCrystalValue, std::to_string(crystal - price));
    // A balance equal to the price is enough: with a price of 50, a balance of 50 extends and
    // leaves 0, while 49 leads to the shop.
    isPurchase = crystal < price;
    // The button closures hold a handle, not this, so a press that comes after the controller is
    // gone finds null and does nothing.
    Handle<RoomStorageExtendModalController> self(this);
    auto close = [self] {
        if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) c->HideModal();
    };
    if (ButtonComponent* b = btnCenter.Get()) {
        BindCaption(b, "閉じる");
        b->BtnInit(close);
    }
    if (ButtonComponent* b = btnLeft.Get()) {
        BindCaption(b, "キャンセル");
        b->BtnInit(close);
    }
    if (ButtonComponent* b = btnRight.Get()) {
        BindCaption(b, isPurchase ? "購入" : "拡張");
        // The caption and the branch taken in OnRight rest on the same isPurchase, set when the
        // dialog appeared; the balance is not read again at the press.
        b->BtnInit([self] {
            if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) c->OnRight();
        });
    }
    ModalController::ViewActionWillAppear();
}

void RoomStorageExtendModalController::OnRight() {
    if (isExtendLimit) return;
    if (!isPurchase) {
        Extend();
        return;
    }
    // The paid shop, then this dialog anew with the balance it left.
    auto option = GetOption<RoomStorageExtendModalDisplayOption>();
    // Holding the option by shared pointer keeps its context pointer and callback at hand after
    // this dialog has closed. The new dialog gets a new option, so limit, price and balance are
    // all worked out afresh.
    auto again = [option] {
        if (option) ShowModal(RoomStorageExtendModalDisplayOption::Make(option->roomContext, option->successCallback));
    };
    HideModal();
    // The same function fills both callback parameters, so either one brings the player back to
    // the extension dialog.
    FrameServices::Get().purchase->ShowPurchaseItemListModal(again, again);
}

void RoomStorageExtendModalController::Extend() {
    Handle<RoomStorageExtendModalController> self(this);
    // The sizes are copied by value so that the report can still show them if the controller is
    // gone when the answer arrives.
    const int32_t before = beforeStorageMax;
    const int32_t after = afterStorageMax;
    auto success = [self, before, after](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
        auto* c = self.Get();
        // The callback is a member of the controller, so it is copied out before hiding starts. If
        // the controller is already gone there is nothing to copy, and only the report is shown.
        std::function<void()> callback = c ? c->successCallback : nullptr;
        auto report = [before, after] { ShowModal(RoomStorageExtendSuccessModalDisplayOption::Make(before, after)); };
        if (c == nullptr) {
            report();
            return;
        }
        // The rest waits for the hide to finish, and the callback runs before the report, so the
        // caller has updated its own state by the time the report is asked for.
        c->HideModal([callback, report] {
            Call(callback);
            report();
        });
    };
    // Both kinds of request are held as ApiAccess, since the two branches of the conditional need
    // one common type.
    std::shared_ptr<ApiAccess> access =
        roomContext ? std::static_pointer_cast<ApiAccess>(RoomApiAccess::Create(
                          roomContext, "room/status/extend_capacity", RoomExtend::ExtendParams(), success))
                    : ApiAccess::Create("room/status/extend_capacity", RoomExtend::ExtendParams(), success);
    if (AccessMonoManager* queue = AppMgrs::access())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else
        AppDebug::LogWarning("room/status/extend_capacity: no request queue; nothing is sent",
                             AppDebug::LogType::Develop);
}

std::shared_ptr<RoomStorageExtendSuccessModalDisplayOption> RoomStorageExtendSuccessModalDisplayOption::Make(
    int32_t before, int32_t after) {
    std::shared_ptr<RoomStorageExtendSuccessModalDisplayOption> o(new RoomStorageExtendSuccessModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->BeforeStorageValue = before;
    o->AfterStorageValue = after;
    return o;
}

void RoomStorageExtendSuccessModalController::ViewActionWillAppear() {
    if (auto option = GetOption<RoomStorageExtendSuccessModalDisplayOption>()) {
        SetText(txtBeforeStorageValue, std::to_string(option->BeforeStorageValue));
        SetText(txtAfterStorageValue, std::to_string(option->AfterStorageValue));
    }
    ModalController::ViewActionWillAppear();
}

// ---- storage full ----

std::shared_ptr<RoomFullStorageModalDisplayOption> RoomFullStorageModalDisplayOption::Make(
    int32_t totalStorageCount, std::function<void()> callbackAddStorageLimit,
    std::function<void()> callbackOrderStorage) {
    std::shared_ptr<RoomFullStorageModalDisplayOption> o(new RoomFullStorageModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->totalStorageCount = totalStorageCount;
    o->callbackAddStorageLimit = std::move(callbackAddStorageLimit);
    o->callbackOrderStorage = std::move(callbackOrderStorage);
    return o;
}

void RoomFullStorageModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomFullStorageModalDisplayOption>();
    // At the limit extending is no longer on offer, so the one-button group replaces the
    // two-button group.
    isExtendMax = BoxCount() >= MST_CONFIG::ROOM_STORAGE_EXTENSION_MAX_COUNT();
    SetActive(objOneBtn, isExtendMax);
    SetActive(objTwoBtn, !isExtendMax);
    SetText(txtFullStorage, Format("倉庫がいっぱいです。\n<color=red>{0}</color>/{1}",
                                   option ? option->totalStorageCount : 0, RoomShopRequests::StorageMax()));
    Handle<RoomFullStorageModalController> self(this);
    // The closures hold the option weakly and so do not prolong its life; if it has expired, a
    // press only hides the dialog.
    std::weak_ptr<RoomFullStorageModalDisplayOption> weak = option;
    auto bind = [&](const Handle<ButtonComponent>& button, const char* caption, bool extend) {
        ButtonComponent* b = button.Get();
        if (!b) return;
        BindCaption(b, caption);
        b->BtnInit([self, weak, extend] {
            auto* c = self.Get();
            if (!c || c->IsProcess(false, true, true)) return;
            // The chosen callback runs before the dialog is told to hide, unlike the extension
            // dialog, which hides first.
            if (auto o = weak.lock()) Call(extend ? o->callbackAddStorageLimit : o->callbackOrderStorage);
            c->HideModal();
        });
    };
    // All three buttons are bound whichever group is active. Right extends, while center and left
    // share the tidy-up action.
    bind(btnRight, "拡張", true);
    bind(btnCenter, "整理", false);
    bind(btnLeft, "整理", false);
    ModalController::ViewActionWillAppear();
}

namespace RoomExtend {

void ShowStorageExtendModal(RoomContext* context, std::function<void()> successCallback) {
    ShowModal(RoomStorageExtendModalDisplayOption::Make(context, std::move(successCallback)));
}

void ShowFullStorageModal(int32_t count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                          std::function<void()> onCancel) {
    auto option = RoomFullStorageModalDisplayOption::Make(count, std::move(onExtend), std::move(onTidyUp));
    // Named: a button given a nameless option loses its caption, and the
    // close button would show as a blank plate.
    auto cancel = std::make_shared<ModalBtnOption>(
        "×", DEFINE_APP::SE_ID::CANCEL, [onCancel](const std::shared_ptr<ModalDisplayOption>&) { Call(onCancel); },
        true);
    // One cancel option serves both the button and the curtain, so either way of leaving ends in
    // onCancel.
    cancel->SetModalDisplayOption(option);
    (*option->action)[BTN_TYPE::CANCEL] = cancel;
    (*option->action)[BTN_TYPE::CURTAIN] = cancel;
    ShowModal(option);
}

AppValue ExtendParams() {
    AppValue params = AppValue::NewMap();
    // The value of 1 matches the single step the dialog prices and previews with boxes + 1; the
    // two must change together.
    params.map()->set("target", AppValue("storage"));
    params.map()->set("value", AppValue(1));
    return params;
}

}  // namespace RoomExtend
