// The drawn templates of the furniture shop, the item information and the
// category tabs, at the 1200 x 750 base.

#include "cards/ModalViews.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/image/GameImageView.h"
#include "room/life/RoomCategoryTab.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomShopConfirmItemDataView.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViewKit.h"
#include "room/life/RoomShopViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

using namespace RoomShopViewKit;

namespace RoomShopViews {

// Shared by the shop row, the confirm row and the item card. The texts' centres are written as 110
// plus half their width, so they start 110 from the left edge whatever w is; a changed width needs
// its centre changed too. The square icon frame scales with h: at 112 it is 98 wide and covers 7
// to 105 from that edge, and from a height of about 122 it would run into the texts.
void ItemParts(RoomItemDataView* v, SceneObject* root, float w, float h, bool withDescription) {
    const float left = -w / 2;
    Panel("IconFrame", root, left + 56, 0, h - 14, h - 14, Color{0.85f, 0.82f, 0.74f, 1});
    v->itemIcon = Picture("ItemIcon", root, left + 56, 0, h - 22, h - 22);
    v->txtName = Label("TxtName", root, left + 110 + 170, h / 2 - 20, 340, 32, "", 22, kInk, TextAnchor::MiddleLeft);
    // Without a description the view's txtDescription handle is left as it was, because the lower
    // cards have no line for it.
    if (withDescription)
        v->txtDescription =
            Label("TxtDescription", root, left + 110 + 220, 0, 440, 28, "", 17, kMuted, TextAnchor::MiddleLeft);
    v->txtContentType =
        Label("TxtContentType", root, left + 110 + 30, -h / 2 + 20, 60, 26, "", 17, kInk, TextAnchor::MiddleLeft);
    // Starts 170 from the left edge, exactly where the 60-unit content type label ends.
    v->txtSize = Label("TxtSize", root, left + 110 + 190, -h / 2 + 20, 260, 26, "", 17, kInk, TextAnchor::MiddleLeft);
}

void RowControls(RoomItemListRow* row, SceneObject* root, float w, float h, const char* blockName) {
    // This button follows the row's height while the block below it sits at a fixed y. At h 112
    // the button covers y 10 to 50 and the steppers -34 to 6; at 104 the two would touch, so a
    // lower row needs new offsets.
    row->btnItemInfo = FlatButton("BtnItemInfo", root, w / 2 - 50, h / 2 - 26, 80, 40, "詳細", kPlain, 18);
    SceneObject* block = Box(blockName, root, w / 2 - 96, -14, 160, 60);  // its "+" inside the row's right edge
    row->objSelect = block;
    row->toggleSelect = CheckBox("CheckBox", block, -56, 0, "");
    SceneObject* count = Box("Count", block, 28, 0, 130, 50);
    // The count is a box of its own inside the select block: hiding objCount leaves the check box
    // visible, while hiding objSelect takes both away.
    row->objCount = count;
    row->btnSub = FlatButton("BtnMinus", count, -44, 0, 40, 40, "-", kPlain, 24);
    row->txtCount = Label("TxtCount", count, 0, 0, 44, 40, "0", 22, kInk);
    row->btnAdd = FlatButton("BtnPlus", count, 44, 0, 40, 40, "+", kGo, 24);
}

// Fills the handles of the base list controller, so a list dialog needs to add only what is its
// own. The window is returned for that purpose; BuildShopList puts its close button there, in the
// space right of the footer.
SceneObject* ListWindow(RoomItemListModalController* ctrl, SceneObject* root, const char* title,
                        const char* modeCaption, const char* actionCaption) {
    SceneObject* w = ModalFrame(ctrl, root, 1160, 720, title);
    SceneObject* info = Box("Info", w, 100, 268, 900, 44);
    Label("EntryCaption", info, -390, 0, 120, 40, "配置数", 19, kMuted, TextAnchor::MiddleRight);
    ctrl->txtEntryCount = Label("TxtEntryCount", info, -280, 0, 90, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    Label("StorageCaption", info, -180, 0, 100, 40, "倉庫", 19, kMuted, TextAnchor::MiddleRight);
    ctrl->txtStorageCount = Label("TxtStorageCount", info, -50, 0, 150, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    ctrl->btnExpandStorage = FlatButton("BtnExpandStorage", info, 80, 0, 90, 40, "拡張", kTab, 18);
    Label("MoneyCaption", info, 200, 0, 120, 40, "所持コイン", 19, kMuted, TextAnchor::MiddleRight);
    ctrl->txtMoney = Label("TxtMoney", info, 340, 0, 160, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    ctrl->btnCategoryUp = FlatButton("BtnCategoryUp", w, -470, 262, 190, 40, "▲", kPlain, 20);
    // Rows 64 high with a gap of 6 give a pitch of 70, so six whole tabs fit into the 470 and the
    // seventh, starting at 424, is cut off after 46 units. Further categories are reached by
    // scrolling, for which the controller receives the scroll handle.
    ctrl->categoryListComponent = RowList(w, -470, 0, 200, 470, {190, 64}, &ctrl->categoryRectComponent);
    ctrl->btnCategoryDown = FlatButton("BtnCategoryDown", w, -470, -262, 190, 40, "▼", kPlain, 20);
    // The cell size must match the size the row template is drawn at, since the offsets inside a
    // row are computed from its own width and height. Four rows fit whole: 4 + 4 x 112 + 3 x 6 =
    // 470 of the 480 units.
    ctrl->itemListComponent = RowList(w, 100, 10, 900, 480, {860, 112}, &ctrl->scrollRectComponent);
    ctrl->toggleMode = CheckBox("ModeSwitch", w, -230, -290, modeCaption);
    SceneObject* footer = Panel("Footer", w, 150, -290, 460, 64, Color{0.9f, 0.88f, 0.84f, 1})->object();
    // The selection count, the sum and the action button are all children of the footer, so
    // switching this one object shows or hides them together.
    ctrl->objSelectContents = footer;
    Label("SelectCaption", footer, -190, 0, 70, 40, "選択", 18, kMuted);
    ctrl->txtSelectCount = Label("TxtSelectCount", footer, -115, 0, 90, 40, "", 21, kInk);
    Label("SumCaption", footer, -40, 0, 70, 40, "合計", 18, kMuted);
    ctrl->txtPriceSum = Label("TxtPriceSum", footer, 45, 0, 110, 40, "", 21, kGo);
    ctrl->btnAction = FlatButton("BtnAction", footer, 170, 0, 100, 50, actionCaption, kGo, 21);
    return w;
}

}  // namespace RoomShopViews

namespace {

using RoomShopViews::ItemParts;

// ---- the item information ----

SceneObject* BuildItemInfo(SceneObject* parent) {
    // Lays out its own card instead of calling ItemParts, because the larger icon, the taller
    // description and the captioned lines do not fit the row pattern.
    SceneObject* root = ModalRoot("RoomItemInfoModal", parent);
    auto* ctrl = root->AddComponent<RoomItemInfoModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 820, 520, "家具情報");
    SceneObject* card = Panel("Item", w, 0, 70, 760, 240, kRowColor)->object();
    auto* view = card->AddComponent<RoomItemDataView>();
    Panel("IconFrame", card, -270, 0, 196, 196, Color{0.85f, 0.82f, 0.74f, 1});
    view->itemIcon = Picture("ItemIcon", card, -270, 0, 186, 186);
    view->txtName = Label("TxtName", card, 110, 90, 500, 36, "", 26, kInk, TextAnchor::MiddleLeft);
    view->txtDescription = Label("TxtDescription", card, 110, 40, 500, 56, "", 19, kMuted, TextAnchor::UpperLeft);
    Label("PlaceCaption", card, -60, -20, 160, 30, "設置場所", 18, kMuted, TextAnchor::MiddleLeft);
    view->txtContentType = Label("TxtContentType", card, 110, -20, 200, 30, "", 19, kInk, TextAnchor::MiddleLeft);
    Label("SizeCaption", card, -60, -55, 160, 30, "サイズ", 18, kMuted, TextAnchor::MiddleLeft);
    // The centre moves with the width so that the values line up: 200 wide at 110 and 300 wide at
    // 160 both start at x 10.
    view->txtSize = Label("TxtSize", card, 160, -55, 300, 30, "", 19, kInk, TextAnchor::MiddleLeft);
    Label("PriceCaption", card, -60, -90, 160, 30, "価格", 18, kMuted, TextAnchor::MiddleLeft);
    view->txtSalePrice = Label("TxtSalePrice", card, 160, -90, 200, 30, "", 19, kInk, TextAnchor::MiddleLeft);
    ctrl->dataView = view;
    SceneObject* cost = Box("Cost", w, -220, -110, 300, 80);
    ctrl->consumeItemInfoView = ItemIcon(cost, -100, 0, 64);
    Label("CostCaption", cost, 40, 0, 180, 40, "消費アイテム", 18, kMuted, TextAnchor::MiddleLeft);
    SceneObject* count = Box("ItemCount", w, 200, -110, 320, 60);
    Label("CountCaption", count, -60, 0, 160, 40, "所持数", 20, kMuted, TextAnchor::MiddleLeft);
    // This label belongs to the item view although it lies outside the view's card. Its box is
    // also kept as itemCount, so the caption and the figure can be switched as one.
    view->txtMaxCount = Label("TxtMaxCount", count, 80, 0, 160, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    ctrl->itemCount = count;
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -210, 240, 60, "閉じる", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

// ---- the category tab ----

SceneObject* BuildTab(SceneObject* parent) {
    // The root is the button's own plate, which makes the whole tab pressable. The normal and
    // special faces share one place and, like the selection marker, are left active here, so
    // whoever fills the tab has to choose what shows.
    ButtonComponent* plate = FlatButton("RoomCategoryTabDataView", parent, 0, 0, 190, 64, "", kTab);
    SceneObject* root = plate->object();
    auto* tab = root->AddComponent<RoomCategoryTabDataView>();
    tab->btnSelect = plate;
    SceneObject* normal = Box("Normal", root, 0, 0, 190, 64);
    // The names take the plate's width right of the selection marker: an
    // eight-character name such as "テーブル・ソファ" keeps to one line.
    tab->txtNormalCategoryName = Label("TxtName", normal, 6, 0, 170, 60, "", 19, Color::white());
    tab->objNormal = normal;
    SceneObject* special = Panel("Special", root, 0, 0, 190, 64, kSpecialTab)->object();
    // Eight full-width characters at size 21 take about 168 of the 170 units, so this face has no
    // room for a longer name or a bigger size.
    tab->txtSpecialCategoryName = Label("TxtName", special, 6, 0, 170, 60, "", 21, Color::white());
    tab->objSpecial = special;
    // Covers x -95 to -83, flush with the tab's left edge and 4 units short of where the names
    // start.
    SceneObject* marker = Panel("SelectMarker", root, -89, 0, 12, 64, Color{1, 0.85f, 0.3f, 1})->object();
    tab->objSelectMarker = marker;
    return root;
}

// ---- the list ----

SceneObject* BuildShopRow(SceneObject* parent) {
    // These must equal the cell size that ListWindow gives the item list. The root is the select
    // button itself, so a press anywhere on the row outside its smaller controls chooses the item.
    const float w = 860, h = 112;
    ButtonComponent* select = FlatButton("RoomShopItemDataView", parent, 0, 0, w, h, "", kRowColor);
    SceneObject* root = select->object();
    auto* row = root->AddComponent<RoomShopItemDataView>();
    row->btnItemSelect = select;
    ItemParts(row, root, w, h, true);
    // Right-aligned against x 260, where the coin caption begins, so a longer price grows to the
    // left and stays next to its unit.
    row->txtPrice = Label("TxtPrice", root, 180, h / 2 - 20, 160, 30, "", 22, kGo, TextAnchor::MiddleRight);
    Label("CoinCaption", root, 290, h / 2 - 20, 60, 30, "コイン", 16, kMuted, TextAnchor::MiddleLeft);
    Label("PossessCaption", root, 120, -h / 2 + 20, 60, 26, "所持", 16, kMuted, TextAnchor::MiddleLeft);
    row->txtPossessItemCount =
        Label("TxtPossess", root, 170, -h / 2 + 20, 60, 26, "", 18, kInk, TextAnchor::MiddleLeft);
    row->txtEndDate =
        Label("TxtEndDate", root, 280, 0, 240, 26, "", 16, Color{0.75f, 0.25f, 0.25f, 1}, TextAnchor::MiddleRight);
    // The badge reaches 4 units past the row's left edge; the list's 20-unit side padding keeps
    // that part inside the mask.
    row->objNewIcon = Badge("NewIcon", root, -w / 2 + 22, h / 2 - 14, 52, 24, "NEW", kGo, 15);
    RoomShopViews::RowControls(row, root, w, h, "BuySelect");
    // The four covers are made last so that they lie over the row's texts and controls. Each
    // starts hidden and spans the full row with a centred caption, so only one should be shown at
    // a time: two captions would be drawn over each other.
    row->objUnBuyable = Marker("UnBuyable", root, w, h, "所持数の上限です");
    row->objIsMaxItemBuy = Marker("IsMaxItemBuy", root, w, h, "一度に選べる上限です");
    row->objIsOverStorage = Marker("IsOverStorage", root, w, h, "倉庫に空きがありません");
    row->objIsShortageMoney = Marker("IsShortageMoney", root, w, h, "コインが足りません");
    return root;
}

SceneObject* BuildShopList(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomShopItemModal", parent);
    auto* ctrl = root->AddComponent<RoomShopItemModalController>();
    SceneObject* w = RoomShopViews::ListWindow(ctrl, root, "家具ショップ", "まとめて購入", "購入");
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 470, -290, 170, 56, "閉じる", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

// ---- the confirm and success dialogs ----

// The money line: now and after, with a caption each.
void MoneyLine(SceneObject* w, float y, const char* before, const char* after, Handle<Text>& left,
               Handle<Text>& right) {
    // The two handles are passed by reference because the dialogs bind them differently: a confirm
    // dialog puts the current money on the left and the result on the right, a success dialog the
    // former money on the left and the current money on the right.
    SceneObject* line = Panel("Money", w, 0, y, 620, 52, Color{0.93f, 0.91f, 0.87f, 1})->object();
    Label("BeforeCaption", line, -240, 0, 120, 40, before, 18, kMuted);
    left = Label("TxtBefore", line, -110, 0, 140, 40, "", 22, kInk);
    Label("Arrow", line, 0, 0, 40, 40, "→", 22, kMuted);
    Label("AfterCaption", line, 100, 0, 110, 40, after, 18, kMuted);
    right = Label("TxtAfter", line, 230, 0, 140, 40, "", 22, kGo);
}

RoomItemDataView* ItemCard(SceneObject* w, float y) {
    SceneObject* card = Panel("Item", w, 0, y, 620, 104, kRowColor)->object();
    auto* view = card->AddComponent<RoomItemDataView>();
    // No price here: a kind alone shows its sale price, and the dialog's money
    // line says what the purchase costs.
    ItemParts(view, card, 620, 104, false);
    return view;
}

TextModalLabel* Message(SceneObject* w, float y) {
    // The component sits on the window and points to the label, so what the controllers receive as
    // txtMessage is this wrapper and not the Text itself.
    auto* label = w->AddComponent<TextModalLabel>();
    label->text = Label("TxtMessage", w, 0, y, 640, 70, "", 21, kInk);
    return label;
}

SceneObject* BuildConfirmBuy(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomShopConfirmBuyModal", parent);
    auto* ctrl = root->AddComponent<RoomShopConfirmBuyModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 720, 520, "購入確認");
    ctrl->itemDataView = ItemCard(w, 130);
    ctrl->txtMessage = Message(w, 20);
    MoneyLine(w, -60, "所持コイン", "購入後", ctrl->txtCurrentMoney, ctrl->txtAfterMoney);
    PressModalButton* cancel = PressModalButton::Build("BtnCancel", w, -230, -190, 200, 60, "キャンセル", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    // Drawn in every case; whether it is bound is decided when the dialog opens. It and the buy
    // button stay out of BtnCompTable and reach the controller through their own handles, because
    // they start a purchase and do not just close the dialog.
    ctrl->btnContinueBuy = FlatButton("BtnContinueBuy", w, 0, -190, 220, 60, "続けて購入", kTab, 21);
    ctrl->btnBuy = FlatButton("BtnBuy", w, 230, -190, 200, 60, "購入", kGo, 22);
    return root;
}

SceneObject* BuildConfirmRow(SceneObject* parent) {
    // The size has to match the {620, 96} cells of both buy-together lists, which share this row.
    SceneObject* root = Panel("RoomShopConfirmItemDataView", parent, 0, 0, 620, 96, kRowColor)->object();
    auto* row = root->AddComponent<RoomShopConfirmItemDataView>();
    ItemParts(row, root, 620, 96, false);
    row->txtPrice = Label("TxtPrice", root, 170, 24, 120, 30, "", 20, kGo, TextAnchor::MiddleRight);
    Label("Times", root, 235, -20, 30, 30, "×", 20, kMuted);
    row->txtBuyCount = Label("TxtBuyCount", root, 270, -20, 50, 30, "", 22, kInk);
    return root;
}

SceneObject* BuildConfirmTogether(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomShopConfirmBuyTogetherModal", parent);
    auto* ctrl = root->AddComponent<RoomShopConfirmBuyTogetherModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 720, 640, "まとめて購入");
    Label("Message", w, 0, 240, 640, 40, "以下の家具を倉庫に購入します。よろしいですか？", 20, kInk);
    // Three rows fit whole, 4 + 3 x 96 + 2 x 6 = 304 of the 320 units, and the top of a fourth
    // shows below them. No scroll handle is asked for, as this controller has no field for one.
    ctrl->itemListComponent = RowList(w, 0, 50, 660, 320, {620, 96}, nullptr);
    MoneyLine(w, -150, "所持コイン", "購入後", ctrl->txtCurrentMoney, ctrl->txtAfterMoney);
    PressModalButton* cancel = PressModalButton::Build("BtnCancel", w, -140, -250, 220, 60, "キャンセル", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->btnBuy = FlatButton("BtnBuy", w, 140, -250, 220, 60, "購入", kGo, 22);
    return root;
}

SceneObject* BuildSuccess(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomShopSuccessBuyModal", parent);
    auto* ctrl = root->AddComponent<RoomShopSuccessBuyModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 720, 520, "購入完了");
    ctrl->itemDataView = ItemCard(w, 130);
    ctrl->txtMessage = Message(w, 20);
    MoneyLine(w, -60, "購入前", "所持コイン", ctrl->txtBeforeMoney, ctrl->txtCurrentMoney);
    // Both button groups take the same place and are left active here, so the controller must show
    // just one of them: a lone close button, or close beside the way back to the shop.
    SceneObject* one = Box("OneButton", w, 0, -190, 660, 70);
    ctrl->btnCloseArray.emplace_back(FlatButton("BtnClose", one, 0, 0, 240, 60, "閉じる", kPlain, 22));
    ctrl->objOneButton = one;
    SceneObject* two = Box("TwoButton", w, 0, -190, 660, 70);
    // Each group has its own close button, and both go into btnCloseArray, so an action bound to
    // the whole array works whichever group is visible.
    ctrl->btnCloseArray.emplace_back(FlatButton("BtnClose", two, -150, 0, 240, 60, "閉じる", kPlain, 22));
    ctrl->btnReopen = FlatButton("BtnReopen", two, 150, 0, 240, 60, "ショップへ", kGo, 22);
    ctrl->objTwoButton = two;
    return root;
}

SceneObject* BuildSuccessTogether(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomShopSuccessBuyTogetherModal", parent);
    auto* ctrl = root->AddComponent<RoomShopSuccessBuyTogetherModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 720, 640, "購入完了");
    Label("Message", w, 0, 240, 640, 40, "以下の家具を購入しました。", 20, kInk);
    ctrl->itemListComponent = RowList(w, 0, 50, 660, 320, {620, 96}, nullptr);
    // Here txtCurrentMoney is the right-hand figure, unlike in the confirm dialog, where the same
    // name is on the left.
    MoneyLine(w, -150, "購入前", "所持コイン", ctrl->txtBeforeMoney, ctrl->txtCurrentMoney);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -250, 240, 60, "閉じる", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

}  // namespace

namespace RoomShopViews {

void RegisterShop(TemplateRegistry& templates) {
    // Each template is registered under the constant that its display option or row class
    // declares, so the path asked for and the path registered cannot drift apart. The row and tab
    // templates are needed as much as the dialogs, whose lists are built without any rows of their
    // own.
    RegisterOnce(templates, RoomItemInfoDisplayOption::kPrefabPath, BuildItemInfo);
    RegisterOnce(templates, RoomCategoryTabDataView::kPrefabPath, BuildTab);
    RegisterOnce(templates, RoomShopItemModalDisplayOption::kPrefabPath, BuildShopList);
    RegisterOnce(templates, RoomShopItemDataView::kPrefabPath, BuildShopRow);
    RegisterOnce(templates, RoomShopConfirmBuyModalDisplayOption::kPrefabPath, BuildConfirmBuy);
    RegisterOnce(templates, RoomShopConfirmItemDataView::kPrefabPath, BuildConfirmRow);
    RegisterOnce(templates, RoomShopConfirmBuyTogetherModalDisplayOption::kPrefabPath, BuildConfirmTogether);
    RegisterOnce(templates, RoomShopSuccessBuyModalDisplayOption::kPrefabPath, BuildSuccess);
    RegisterOnce(templates, RoomShopSuccessBuyTogetherModalDisplayOption::kPrefabPath, BuildSuccessTogether);
}

}  // namespace RoomShopViews
