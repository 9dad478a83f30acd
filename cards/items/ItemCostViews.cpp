/*
 * Builds two item rows in code and fills them from an ItemInfo. The builders create the widgets
 * and store handles to them in the row component; texts stay blank and the use button has no
 * action until Init runs. SpendItemDataView looks up the held count itself, whereas
 * RecoveryItemDataView takes it from the item passed in and reports the player's choice through
 * callbacks.
 */
#include "cards/items/ItemCostViews.h"

#include "cards/CardViewKit.h"
#include "data/define/DefineAppSound.h"
#include "data/master/MstConfig.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;

namespace {

constexpr Color kRowPlate{1, 1, 1, 1};
constexpr Color kUse{0.91f, 0.45f, 0.33f, 1};
constexpr Color kNote{0.42f, 0.42f, 0.48f, 1};

SceneObject* BuildSpendRow(SceneObject* parent) {
    SceneObject* root = Panel("SpendItemDataView", parent, 0, 0, 300, 120, kPlate)->object();
    auto* row = root->AddComponent<SpendItemDataView>();
    // Positions are offsets from the plate's centre: on this 300-wide plate the 90-wide icon
    // covers x from -135 to -45, leaving the right side to the counts.
    row->itemInfoView = ItemIcon(root, -90, 0, 90);
    // The needed count over the held one, each with its caption.
    Label("LblNeed", root, 20, 22, 80, 36, "必要", 18, Color::white(), TextAnchor::MiddleLeft);
    row->txtNeedValue = Label("TxtNeedValue", root, 80, 22, 120, 36, "", 24, Color::white(), TextAnchor::MiddleRight);
    Label("LblNow", root, 20, -22, 80, 36, "所持", 18, Color::white(), TextAnchor::MiddleLeft);
    row->txtNowValue = Label("TxtNowValue", root, 80, -22, 120, 36, "", 24, Color::white(), TextAnchor::MiddleRight);
    return root;
}

SceneObject* BuildRecoveryRow(SceneObject* parent) {
    SceneObject* root = Panel("RecoveryItemDataView", parent, 0, 0, 760, 120, kRowPlate)->object();
    auto* row = root->AddComponent<RecoveryItemDataView>();
    row->itemInfoView = ItemIcon(root, -320, 0, 90);
    row->txtItemName = Label("TxtItemName", root, -40, 24, 420, 40, "", 24, kInk, TextAnchor::MiddleLeft);
    row->txtItemDescription =
        Label("TxtItemDescription", root, -40, -20, 420, 36, "", 19, kNote, TextAnchor::MiddleLeft);
    row->btnUseItem = FlatButton("BtnUseItem", root, 280, 0, 160, 60, "使用する", kUse);
    return root;
}

}  // namespace

void SpendItemDataView::Init(const ItemInfo& item) {
    ShowItemIcon(itemInfoView, static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, false);
    const int32_t needed = item.item_qty;
    const int32_t held = UserHoldings::GetUserItemCount(item.item_type, item.item_id);
    SetText(txtNeedValue, std::to_string(needed));
    SetText(txtNowValue, std::to_string(held));
    // Holding exactly the needed count is enough: 5 of 5 is no shortage, 4 of 5 is one.
    isShortage = held < needed;
    // The colour is set in both cases, so a row filled again loses the shortage colour of its
    // previous item.
    if (Text* t = txtNowValue.Get())
        t->SetColor(isShortage ? ColorOf(DEFINE_APP::COLOR::decreaseColor) : Color::white());
}

void RecoveryItemDataView::Init(const ItemInfo& item, DEFINE_APP::ITEM_CONSUME_CATEGORY category,
                                SuccessAction onSuccess, std::function<void()> onError) {
    using CATEGORY = DEFINE_APP::ITEM_CONSUME_CATEGORY;
    // The item and callbacks are kept in the row because the press comes after Init has returned.
    itemInfo = item;
    recoveryCategory = category;
    successCallBack = std::move(onSuccess);
    errorCallBack = std::move(onError);
    UserParamData& param = UserDataPack::instance().param();
    const bool notFull = param.stamina() < param.staminaMax();
    Handle<RecoveryItemDataView> self(this);
    ButtonComponent* button = btnUseItem.Get();
    switch (item.item_type) {
        case DEFINE_APP::ITEM_TYPE::ITEM: {
            strItemName = item.item_name().value_or("");
            strItemDescription = item.item_description();
            if (button != nullptr) {
                button->BtnInit([self] {
                    if (RecoveryItemDataView* v = self.Get()) v->OnPushUseBtn();
                });
                // An item can be used only while enough are held and stamina is below its maximum;
                // otherwise the button is disabled, so a shortage needs no error action here.
                EnableButton(button, item.item_qty >= MST_CONFIG::PAID_DRINK_AMOUNT_RECOVERY_STAMINA() && notFull);
            }
            break;
        }
        case DEFINE_APP::ITEM_TYPE::CRYSTAL: {
            strItemName = kCrystalName;
            if (category == CATEGORY::BP) strItemDescription = kBpDescription;
            else if (category == CATEGORY::STAMINA) strItemDescription = kStaminaDescription;
            if (button != nullptr) {
                const bool enough = item.item_qty >= MST_CONFIG::PAID_COIN_AMOUNT_RECOVERY_STAMINA();
                // Whether the currency suffices is decided now and captured by value. If the price
                // were 10 and 4 were held, a press would run errorCallBack; a later change in
                // holdings counts only after another Init.
                button->BtnInit([self, enough] {
                    RecoveryItemDataView* v = self.Get();
                    if (v == nullptr) return;
                    if (enough) v->OnPushUseBtn();
                    else if (v->errorCallBack) v->errorCallBack();
                });
                // Shortage does not disable this button, unlike the item case, since the press
                // must still reach errorCallBack.
                EnableButton(button, notFull);
            }
            break;
        }
        default: break;
    }
    SetText(txtItemName, strItemName);
    SetText(txtItemDescription, strItemDescription);
    ShowItemIcon(itemInfoView, static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, false);
}

void RecoveryItemDataView::OnPushUseBtn() {
    // Passes on the same name and description that Init put on the row, so a follow-up screen can
    // repeat them.
    if (successCallBack) successCallBack(itemInfo, strItemName, strItemDescription);
}

// Ties each row's prefab path to its builder; the path constants and these registrations must stay
// in step.
void ItemCostTemplates::Register(TemplateRegistry& templates) {
    RegisterOnce(templates, SpendItemDataView::kPrefabPath, BuildSpendRow);
    RegisterOnce(templates, RecoveryItemDataView::kPrefabPath, BuildRecoveryRow);
}
