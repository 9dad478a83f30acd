/*
 * Builds and runs three modals: the stamina shortage notice, the choice of what to recover with,
 * and the confirmation that posts the request. Control passes from one to the next through their
 * display options: the notice's button opens the choice, a chosen row opens the confirmation, and
 * a successful answer closes the confirmation and then the choice. User values are read from the
 * shared UserDataPack whenever a text is built, and the amounts come from QuestSelectRules.
 * Callbacks that may run late hold a Handle to their controller and do nothing once it is gone.
 * Register must have put the builders in the template registry before a modal is loaded by its
 * path.
 */
#include "quest/select/StaminaRecovery.h"

#include <cmath>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "cards/items/ItemCostViews.h"
#include "cards/ModalViews.h"
#include "data/master/MstConfig.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "quest/select/QuestSelectKit.h"
#include "quest/select/QuestSelectRules.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;

namespace {

// Only this result code closes the confirmation; statusError in OnPushDoneButton passes other
// codes to the default handling.
constexpr int32_t kCodeRecoveryRefused = 1125;

using QuestSelectKit::SetModalButton;
using QuestSelectKit::ShowModal;

// Returns a reference into the shared user data rather than a copy, so each call sees the values
// as they are at that moment, for instance after a recovery has changed them.
UserParamData& Param() { return UserDataPack::instance().param(); }

}  // namespace

// ---- options ----

std::shared_ptr<ShortageStaminaModalDisplayOption> ShortageStaminaModalDisplayOption::Make() {
    // The constructor is private, so std::make_shared cannot reach it; the object is created with
    // new inside this member and handed to the shared_ptr at once. The other two Make functions do
    // the same.
    auto o = std::shared_ptr<ShortageStaminaModalDisplayOption>(new ShortageStaminaModalDisplayOption());
    o->Setup(nullptr, nullptr);
    // The button's action captures nothing: the choice modal is made afresh at the press and does
    // not depend on this notice still existing.
    SetModalButton(
        o, BTN_TYPE::DONE, "回復", DEFINE_APP::SE_ID::DONE,
        [] { ShowModal(StaminaRecoverySelectModalDisplayOption::Make()); }, true);
    SetModalButton(o, BTN_TYPE::CANCEL, "キャンセル", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    return o;
}

std::shared_ptr<StaminaRecoverySelectModalDisplayOption> StaminaRecoverySelectModalDisplayOption::Make() {
    auto o = std::shared_ptr<StaminaRecoverySelectModalDisplayOption>(new StaminaRecoverySelectModalDisplayOption());
    o->Setup(nullptr, nullptr);
    // The button map is emptied before the close button goes in; in the other order the close
    // button would be lost too. This modal has no DONE entry, because the rows themselves start
    // the next step.
    o->action->clear();
    SetModalButton(o, BTN_TYPE::CANCEL, "閉じる", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    return o;
}

// The strings and the callback are taken by value and moved into the option, so the option owns
// them and does not depend on the row or the choice modal that supplied them.
std::shared_ptr<StaminaRecoveryConfirmationModalDisplayOption> StaminaRecoveryConfirmationModalDisplayOption::Make(
    ItemInfo item, std::string name, std::string description, std::function<void()> onSuccess) {
    auto o = std::shared_ptr<StaminaRecoveryConfirmationModalDisplayOption>(
        new StaminaRecoveryConfirmationModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->itemInfo = std::move(item);
    o->itemName = std::move(name);
    o->itemDescription = std::move(description);
    o->successCallback = std::move(onSuccess);
    // Only the cancel button is set here. The DONE button needs the controller, which does not
    // exist yet, so ViewActionWillAppear adds it later.
    o->action->clear();
    SetModalButton(o, BTN_TYPE::CANCEL, "キャンセル", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    return o;
}

// ---- shortage ----

void ShortageStaminaModalController::ViewActionWillAppear() {
    if (ModalLabel* t = txtTitle.Get()) t->SetText("スタミナ不足");
    if (ModalLabel* t = txtMessage.Get()) t->SetText("スタミナが足りません。\nスタミナを回復しますか？");
    ModalController::ViewActionWillAppear();
}

// ---- the choice ----

std::string StaminaRecoverySelectModalController::TotalTimeText(TimeSpan left) {
    // Whole seconds are kept and the fraction is cut off. A negative span, when the time of full
    // stamina has already passed, counts as 0 and gives "00:00:00". For example, 3725 seconds
    // gives 1 hour, 2 minutes and 5 seconds, so "01:02:05".
    const int64_t seconds = std::max<int64_t>(0, left.Ticks() / TimeSpan::TicksPerSecond);
    return Format("{0:00}:{1:00}:{2:00}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// Fills the list with one row for each recovery choice and starts the countdown. A row hands its
// item, name and description back to DisplayConfirmationModal; the crystal row also gets a way to
// the shop.
void StaminaRecoverySelectModalController::ViewActionWillAppear() {
    if (ModalLabel* t = txtTitle.Get()) t->SetText("スタミナ回復");
    restoreItemInfoList = QuestSelectRules::RecoveryChoices();
    // This call writes the remaining time at once and starts the one-second chain; without it the
    // label would stay empty.
    Tick();
    SceneObject* parent = listParent.Get();
    Handle<StaminaRecoverySelectModalController> self(this);
    // A missing list parent skips the rows altogether, while a row that fails to load is skipped
    // alone and leaves its place empty, since the position depends on the index.
    for (size_t i = 0; i < restoreItemInfoList.size() && parent != nullptr; ++i) {
        const ItemInfo& item = restoreItemInfoList[i];
        auto* row = PrefabBehaviour::Load<RecoveryItemDataView>(RecoveryItemDataView::kPrefabPath, parent);
        if (row == nullptr) continue;
        // Rows are 106 apart, starting 66 below the list's anchor: index 0 is at -66, index 1 at
        // -172 and index 3 at -384.
        row->object()->rect()->SetAnchoredPosition({0, -66 - static_cast<float>(i) * 106});
        const bool crystal = item.item_type == DEFINE_APP::ITEM_TYPE::CRYSTAL;
        // The last argument is the shop action. Rows other than crystal get an empty function, so
        // they carry no shop action.
        row->Init(
            item, DEFINE_APP::ITEM_CONSUME_CATEGORY::STAMINA,
            [self](const ItemInfo& chosen, const std::string& name, const std::string& description) {
                if (auto* c = self.Get()) c->DisplayConfirmationModal(chosen, name, description);
            },
            crystal ? std::function<void()>([self] {
                if (auto* c = self.Get()) c->TransitionToShop();
            })
                    : std::function<void()>());
    }
    SetText(txtUserStamina, std::to_string(Param().stamina()));
    ModalController::ViewActionWillAppear();
}

// Each run writes the label and then schedules the next run, so exactly one delayed call is
// pending at a time. The time is computed again from the user data on each run instead of being
// counted down, so a change of stamina shows within a second.
void StaminaRecoverySelectModalController::Tick() {
    SetText(txtTotalTime, TotalTimeText(Param().staminaLimit()));
    Handle<StaminaRecoverySelectModalController> self(this);
    timer_ = Tweens::DelayedCall(1.0f, [self] {
        if (auto* c = self.Get()) c->Tick();
    });
}

void StaminaRecoverySelectModalController::OnDestroyed() {
    // Stops the pending tick, which would otherwise remain scheduled after the modal is gone. The
    // handle in the callback covers the same case by doing nothing.
    if (timer_) timer_->Kill();
    ModalController::OnDestroyed();
}

void StaminaRecoverySelectModalController::DisplayConfirmationModal(const ItemInfo& item, const std::string& name,
                                                                    const std::string& description) {
    Handle<StaminaRecoverySelectModalController> self(this);
    // The callback runs after the confirmation has hidden itself on success, and then closes this
    // modal as well. When the confirmation is cancelled it does not run, so the choice stays open.
    ShowModal(StaminaRecoveryConfirmationModalDisplayOption::Make(item, name, description, [self] {
        if (auto* c = self.Get()) c->HideModal();
    }));
}

// Asks whether to buy the missing currency and closes this modal. Since the modal is gone by the
// time the shop is done, the choice is reopened as a new one.
void StaminaRecoverySelectModalController::TransitionToShop() {
    const int32_t missing = QuestSelectRules::MissingCrystal(Param().crystal());
    // Captures no controller on purpose: this modal is hidden below, so a handle to it could be
    // empty when the purchase ends.
    auto again = [] { ShowModal(StaminaRecoverySelectModalDisplayOption::Make()); };
    auto buy = std::make_shared<ModalBtnOption>(
        "購入", DEFINE_APP::SE_ID::DONE,
        [again](const std::shared_ptr<ModalDisplayOption>&) {
            // The same function is passed for both callbacks, so the choice comes back whichever
            // of them the purchase list calls.
            FrameServices::Get().purchase->ShowPurchaseItemListModal(again, again);
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowTwoBtnModal("確認", Format("星環石が{0}個不足しています。\n星環石を購入しますか？", missing), buy,
                               cancel);
    HideModal();
}

// ---- the confirmation ----

float StaminaRecoveryConfirmationModalController::RecoveryShare() const {
    // The paid currency counts as a full refill, a share of 1. An item's effect_value is a
    // percentage: 50 gives 0.5. An item with no master row gives 0, so the preview adds nothing.
    if (itemInfo.item_type == DEFINE_APP::ITEM_TYPE::CRYSTAL) return 1.0f;
    const auto* row = MasterTables::instance().item()->Find(itemInfo.item_id);
    return row && *row ? static_cast<float>((*row)->effect_value) / 100.0f : 0.0f;
}

int32_t StaminaRecoveryConfirmationModalController::AfterValue() const {
    // The preview follows consumeItemUseCount, which the checkbox changes for items. For the
    // currency the checkbox is hidden and the count keeps its initial 1.
    return QuestSelectRules::StaminaAfterRecovery(RecoveryShare(), Param().staminaMax(), consumeItemUseCount,
                                                  Param().stamina());
}

// Copies the option into the controller first, because the layout, the texts and the request all
// read those fields. Then it shows the item or the currency layout, wires the checkbox and adds
// the DONE button.
void StaminaRecoveryConfirmationModalController::ViewActionWillAppear() {
    if (auto option = GetOption<StaminaRecoveryConfirmationModalDisplayOption>()) {
        itemInfo = option->itemInfo;
        itemName = option->itemName;
        itemDescription = option->itemDescription;
        successCallback = option->successCallback;
    }
    if (ModalLabel* t = txtTitle.Get()) t->SetText("スタミナ回復");
    const bool isItem = itemInfo.item_type == DEFINE_APP::ITEM_TYPE::ITEM;
    SetActive(objCollectUse, isItem);
    SetActive(objOneUse, !isItem);
    if (ItemInfoView* v = (isItem ? itemView : crystalView).Get()) {
        // A picture that fails to load is only logged; the modal stays usable, as the name, the
        // counts and the buttons do not depend on it.
        try {
            v->Init(&itemInfo, false);
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the recovery item's icon is not shown", e, AppDebug::LogType::Develop);
        }
    }
    SetText(txtItemName, itemName);
    SetText(txtItemDescription, itemDescription);
    if (Toggle* t = checkBox.Get()) {
        // Only items can be used several at a time, so the checkbox is hidden for the currency.
        t->object()->SetActive(isItem);
        Handle<StaminaRecoveryConfirmationModalController> self(this);
        t->onValueChanged.AddListener([self](bool on) {
            if (auto* c = self.Get()) c->ChangeCollect(on);
        });
    }
    Refresh();
    Handle<StaminaRecoveryConfirmationModalController> self(this);
    if (auto option = modalDispOpt()) {
        // The button is made here because its action needs this controller. OnPushDoneButton hides
        // the modal itself, and only after the server has answered.
        auto restore = std::make_shared<ModalBtnOption>(
            "回復", DEFINE_APP::SE_ID::DONE,
            [self](const std::shared_ptr<ModalDisplayOption>&) {
                if (auto* c = self.Get()) c->OnPushDoneButton();
            },
            false);
        restore->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::DONE] = restore;
    }
    ModalController::ViewActionWillAppear();
}

void StaminaRecoveryConfirmationModalController::Refresh() {
    const bool isItem = itemInfo.item_type == DEFINE_APP::ITEM_TYPE::ITEM;
    // For an item this is the number to be used; for the currency it is the price from the master
    // configuration, while consumeItemUseCount plays no part in the text.
    const int32_t shown = isItem ? consumeItemUseCount : MST_CONFIG::PAID_COIN_AMOUNT_RECOVERY_STAMINA();
    SetText(txtUse, Format("このアイテムを<color=red>{0}個</color>使用して回復しますか？", shown));
    SetText(txtBefore, std::to_string(Param().stamina()));
    SetText(txtAfter, std::to_string(AfterValue()));
}

// Switched on, the count comes from the maximum, the current stamina, the effect of one item and
// the quantity owned; switched off, it returns to 1. Refresh must follow, so that the question and
// the after value match the count that will be sent.
void StaminaRecoveryConfirmationModalController::ChangeCollect(bool isOn) {
    const auto* row = MasterTables::instance().item()->Find(itemInfo.item_id);
    const int32_t effect = row && *row ? (*row)->effect_value : 0;
    consumeItemUseCount =
        isOn ? QuestSelectRules::AllNeededCount(Param().staminaMax(), Param().stamina(), effect, itemInfo.item_qty) : 1;
    Refresh();
}

// Sends the recovery. An item goes to its own endpoint with its id and the count shown on screen;
// the currency goes to the other endpoint with an empty map, so no price is sent from here.
void StaminaRecoveryConfirmationModalController::OnPushDoneButton() {
    const bool isItem = itemInfo.item_type == DEFINE_APP::ITEM_TYPE::ITEM;
    AppValue params = AppValue::NewMap();
    if (isItem) {
        params.map()->set("item_consume_id", AppValue(itemInfo.item_id));
        params.map()->set("count", AppValue(consumeItemUseCount));
    }
    Handle<StaminaRecoveryConfirmationModalController> self(this);
    auto success = [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
        auto* c = self.Get();
        if (c == nullptr) return;
        // The callback is copied out before hiding, because it runs when the hiding has finished
        // and the controller may no longer exist by then.
        std::function<void()> done = c->successCallback;
        c->HideModal([done] {
            if (done) done();
        });
    };
    auto statusError = [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
        if (access->serverResult && access->serverResult->code == kCodeRecoveryRefused) {
            // The server refuses this recovery: say why, give up, close.
            Access::ErrorModalTypeCancel(access, nullptr, false);
            if (auto* c = self.Get()) c->HideModal();
            return;
        }
        // Other status errors get the common handling, and this handler leaves the confirmation
        // open.
        ServerAccess::DoneStatusErrorDefault(access);
    };
    auto access =
        ApiAccess::Create(isItem ? "user/recover/stamina/item" : "user/recover/stamina",
                          isItem ? std::move(params) : AppValue::NewMap(), success, true, nullptr, statusError);
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for the stamina recovery", AppDebug::LogType::Develop);
}

// ---- the header's button ----

void StaminaRecoveryScreens::Show() { ShowModal(StaminaRecoverySelectModalDisplayOption::Make()); }

// The single instance is created on the first call and lives until the program ends, so the
// returned reference stays valid for callers that keep it.
StaminaRecoveryScreens& StaminaRecoveryScreens::instance() {
    static StaminaRecoveryScreens screens;
    return screens;
}

// ---- templates ----

namespace {

SceneObject* BuildShortage(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("ShortageStaminaModal", parent);
    auto* ctrl = root->AddComponent<ShortageStaminaModalController>();
    DrawnModal::Fill(*ctrl, root, true);
    return root;
}

SceneObject* BuildSelect(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("StaminaRecoverySelectModal", parent);
    auto* ctrl = root->AddComponent<StaminaRecoverySelectModalController>();
    SceneObject* panel = DrawnModal::Fill(*ctrl, root, false);
    // The common window, made tall enough for four choices.
    panel->rect()->SetSizeDelta({860, 690});
    // Shifts a named part of the common window to fit the new height. A width of 0 keeps the
    // part's size, and a part that is not found is skipped.
    auto move = [panel](const char* name, float y, float w) {
        if (SceneObject* o = panel->FindChild(name)) {
            o->rect()->SetAnchoredPosition({0, y});
            if (w > 0) o->rect()->SetSizeDelta({w, o->rect()->sizeDelta().y});
        }
    };
    move("ImgTitle", 305, 860);
    move("TxtTitle", 305, 0);
    move("BtnCancel", -290, 0);
    SceneObject* info = Box("Info", panel, 0, 235, 760, 40);
    Label("StaminaCaption", info, -250, 0, 180, 36, "現在のスタミナ", 20, kInk);
    ctrl->txtUserStamina = Label("TxtUserStamina", info, -120, 0, 80, 36, "", 26, kInk);
    Label("TimeCaption", info, 110, 0, 180, 36, "全回復まで", 20, kInk);
    ctrl->txtTotalTime = Label("TxtTotalTime", info, 260, 0, 140, 36, "", 26, kInk);
    // The box is only an anchor: rows are placed below it by their own offsets, so its height of
    // 10 does not limit them.
    SceneObject* list = Box("List", panel, 0, 225, 760, 10);
    ctrl->listParent = list;
    return root;
}

SceneObject* BuildConfirm(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("StaminaRecoveryConfirmationModal", parent);
    auto* ctrl = root->AddComponent<StaminaRecoveryConfirmationModalController>();
    SceneObject* panel = DrawnModal::Fill(*ctrl, root, true);
    // Both layouts are built at the same place, each with its own icon. They can overlap because
    // the controller activates exactly one of them.
    auto layout = [&](const char* name, Handle<ItemInfoView>& icon) {
        SceneObject* o = Box(name, panel, 0, 40, 640, 300);
        icon = ItemIcon(o, -230, 90, 96);
        return o;
    };
    ctrl->objCollectUse = layout("ObjCollectUse", ctrl->itemView);
    ctrl->objOneUse = layout("ObjOneUse", ctrl->crystalView);
    ctrl->txtItemName = Label("TxtItemName", panel, 60, 150, 420, 34, "", 24, kInk, TextAnchor::MiddleLeft);
    ctrl->txtItemDescription =
        Label("TxtItemDescription", panel, 60, 110, 420, 30, "", 18, kInk, TextAnchor::MiddleLeft);
    ctrl->txtUse = Label("TxtUse", panel, 0, 50, 600, 34, "", 20, kInk);
    Label("BeforeCaption", panel, -150, -10, 120, 30, "回復前", 18, kInk);
    ctrl->txtBefore = Label("TxtBefore", panel, -150, -45, 120, 36, "", 28, kInk);
    Label("Arrow", panel, 0, -45, 60, 36, "→", 28, kInk);
    Label("AfterCaption", panel, 150, -10, 120, 30, "回復後", 18, kInk);
    ctrl->txtAfter = Label("TxtAfter", panel, 150, -45, 120, 36, "", 28, Color{0.85f, 0.3f, 0.3f, 1});
    // The box is the surface that takes the press, and the inner mark is the graphic the toggle
    // shows or hides. The caption is a child of the box, so hiding the box for the currency hides
    // the caption too.
    Image* box = Panel("CheckBox", panel, -140, -95, 36, 36, Color{0.9f, 0.9f, 0.95f, 1}, true);
    auto* toggle = box->object()->AddComponent<Toggle>();
    toggle->SetGraphic(Panel("Check", box->object(), 0, 0, 24, 24, Color{0.93f, 0.42f, 0.3f, 1}));
    Label("CheckCaption", box->object(), 130, 0, 220, 32, "必要な数だけ使用する", 18, kInk, TextAnchor::MiddleLeft);
    ctrl->checkBox = toggle;
    return root;
}

}  // namespace

namespace StaminaRecoveryTemplates {

// Each builder is registered under the path its option passes to ModalDisplayOption. Both sides
// use the same constant, so path and builder cannot drift apart.
void Register(TemplateRegistry& templates) {
    RegisterOnce(templates, ShortageStaminaModalDisplayOption::kPrefabPath, BuildShortage);
    RegisterOnce(templates, StaminaRecoverySelectModalDisplayOption::kPrefabPath, BuildSelect);
    RegisterOnce(templates, StaminaRecoveryConfirmationModalDisplayOption::kPrefabPath, BuildConfirm);
}

}  // namespace StaminaRecoveryTemplates
