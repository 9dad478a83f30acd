/*
 * Prepares and draws the modal that asks before a gacha draw. The option carries the shop row and
 * the draw callback; when the modal is prepared, the row and the current holdings become a plan,
 * which decides the texts, the caution and what the done button does. The drawn template supplies
 * the labels and icon that this step fills, so it must be built before the controller is prepared.
 */
#include "gacha/draw/GachaConfirmModal.h"

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/options/QuestOptions.h"
#include "model/itemlookup/ItemLookup.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;

std::shared_ptr<GachaConfirmModalDisplayOption> GachaConfirmModalDisplayOption::Make(
    std::shared_ptr<MstGachaShopData> shop, std::function<void()> onDone) {
    auto o = std::shared_ptr<GachaConfirmModalDisplayOption>(new GachaConfirmModalDisplayOption());
    // Only the cancel button is known here; the done button depends on the holdings and is added
    // by ViewActionPrep.
    auto buttons = std::make_shared<ModalBtnMap>();
    (*buttons)[BTN_TYPE::CANCEL] =
        std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    o->Setup(nullptr, buttons);
    o->SetValue(ModalController::kTitleKey, std::string("確認"));
    o->GachaShopData = std::move(shop);
    o->OnDoneAction = std::move(onDone);
    return o;
}

// Without an option or a shop row only the base preparation runs. Otherwise the message and both
// buttons are put into the option first, and the base preparation comes last.
void GachaConfirmModalController::ViewActionPrep() {
    auto option = GetOption<GachaConfirmModalDisplayOption>();
    if (!option || !option->GachaShopData) {
        ModalController::ViewActionPrep();
        return;
    }
    const MstGachaShopData& shop = *option->GachaShopData;
    const auto type = shop.consume_item_type;
    const std::string name = ITEM::GetItemName(type, shop.consume_item_id).value_or("");
    // The holdings are read at this moment, and the plan is kept in the member for later use. An
    // item without a name gives an empty name in the message.
    plan = GachaDraw::PlanConfirm(shop, GachaDraw::ConfirmHeld(shop), name);
    const auto qty = DEFINE_APP::ITEM_DISPLAY_TYPE::QTY;
    SetText(txtBeforeNum, ITEM::GetDisplayCount(type, shop.consume_item_id, plan.held, qty));
    SetText(txtAfterNum, ITEM::GetDisplayCount(type, shop.consume_item_id, plan.after, qty));
    SetActive(caution, plan.caution);
    option->SetValue(kMessageKey, plan.message);
    SetText(txtBtnDoneTitle, plan.button);
    // The shop action can outlive this controller, so it holds a handle and does nothing once the
    // controller has gone.
    Handle<GachaConfirmModalController> self(this);
    // The callback is copied so that the draw action need not hold the option.
    std::function<void()> done = option->OnDoneAction;
    ModalBtnOption::ModalAction act;
    bool autoHide = true;
    switch (plan.route) {
        case GachaDraw::ConfirmPlan::Route::Draw:
            act = [done](const std::shared_ptr<ModalDisplayOption>&) {
                if (done) done();
            };
            break;
        case GachaDraw::ConfirmPlan::Route::Shop:
            autoHide = false;  // ShowShop hides the modal first
            act = [self](const std::shared_ptr<ModalDisplayOption>&) {
                if (auto* c = self.Get()) c->ShowShop();
            };
            break;
        case GachaDraw::ConfirmPlan::Route::Quest:
            // The quest route captures nothing and looks up the scene manager when pressed;
            // without one, the press moves nowhere.
            act = [](const std::shared_ptr<ModalDisplayOption>&) {
                auto page = std::make_shared<QuestPageDisplayOption>(
                    std::make_shared<QuestAreaSelectPanelDisplayOption>(-1, -1, false));
                if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(page, true);
            };
            break;
    }
    (*option->action)[BTN_TYPE::DONE] =
        std::make_shared<ModalBtnOption>(plan.button, DEFINE_APP::SE_ID::DONE, std::move(act), autoHide);
    (*option->action)[BTN_TYPE::DONE]->SetModalDisplayOption(option);
    (*option->action)[BTN_TYPE::CANCEL]->SetModalDisplayOption(option);
    ShowItemIcon(useItemInfoView, static_cast<int32_t>(type), shop.consume_item_id, 0, false);
    ModalController::ViewActionPrep();
}

void GachaConfirmModalController::ShowShop() {
    // The purchase list opens from the hide callback, so the two modals do not overlap. When no
    // purchase service is set, the modal just closes.
    HideModal([] {
        if (IAppPurchase* shop = FrameServices::Get().purchase) shop->ShowPurchaseItemListModal({}, {});
    });
}

namespace {

// Builds the modal in code and stores the parts that change in the controller's handles. The two
// number labels start empty and get their text in ViewActionPrep.
SceneObject* BuildConfirm(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("GachaConfirmModal", parent);
    auto* ctrl = root->AddComponent<GachaConfirmModalController>();
    SceneObject* panel = DrawnModal::Fill(*ctrl, root, true);
    // The cost and the holdings before and after, under the message.
    SceneObject* box = Box("Holdings", panel, 0, -40, 560, 90);
    Panel("HoldingsBack", box, 0, 0, 560, 90, Color{0.9f, 0.88f, 0.84f, 1});
    ctrl->useItemInfoView = ItemIcon(box, -220, 0, 64);
    Label("BeforeCaption", box, -90, 20, 120, 30, "所持数", 18, kInk);
    ctrl->txtBeforeNum = Label("TxtBeforeNum", box, -90, -14, 140, 34, "", 26, kInk);
    Label("Arrow", box, 30, -14, 40, 34, "→", 26, kInk);
    Label("AfterCaption", box, 150, 20, 120, 30, "使用後", 18, kInk);
    ctrl->txtAfterNum = Label("TxtAfterNum", box, 150, -14, 140, 34, "", 26, kInk);
    // The handle is to the label's object, not its Text, since the whole line is switched on or
    // off by the plan.
    ctrl->caution =
        Label("Caution", panel, 0, -100, 560, 30, "星環石が不足しています", 20, Color{0.85f, 0.15f, 0.2f, 1})->object();
    return root;
}

}  // namespace

// The path is the same constant the option passes to its base class, which ties the option to this
// builder.
void GachaConfirmModalController::RegisterTemplate(TemplateRegistry& templates) {
    RegisterOnce(templates, GachaConfirmModalDisplayOption::kPrefabPath, BuildConfirm);
}
