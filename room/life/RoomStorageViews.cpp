// The drawn templates of the storage, the sale and the storage extension,
// at the 1200 x 750 base.

#include "cards/ModalViews.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomSaleModals.h"
#include "room/life/RoomShopViewKit.h"
#include "room/life/RoomShopViews.h"
#include "room/life/RoomStorageItemModal.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

using namespace RoomShopViewKit;
using RoomShopViews::ItemParts;

namespace {

// The root is itself the select button, which makes the whole 860 x 112 row the press area. The
// captions stand in two lines, at h/2 - 20 = 36 above and -h/2 + 20 = -36 below the middle.
SceneObject* BuildStorageRow(SceneObject* parent) {
    const float w = 860, h = 112;
    ButtonComponent* select = FlatButton("RoomStorageItemDataView", parent, 0, 0, w, h, "", kRowColor);
    SceneObject* root = select->object();
    auto* row = root->AddComponent<RoomStorageItemDataView>();
    row->btnItemSelect = select;
    ItemParts(row, root, w, h, true);
    // The counts and the price keep left of the sale block, which takes the
    // row's right end in sale mode.
    Label("StoredCaption", root, 20, -h / 2 + 20, 60, 26, "倉庫", 16, kMuted, TextAnchor::MiddleLeft);
    // Stays empty until RoomStorageItemDataView::Init() writes the number of stored pieces into
    // it.
    row->txtItemCount = Label("TxtItemCount", root, 70, -h / 2 + 20, 60, 26, "", 18, kInk, TextAnchor::MiddleLeft);
    Label("OwnedCaption", root, 130, h / 2 - 20, 60, 26, "所持", 16, kMuted, TextAnchor::MiddleLeft);
    row->txtMaxCount = Label("TxtMaxCount", root, 200, h / 2 - 20, 100, 26, "", 18, kInk, TextAnchor::MiddleLeft);
    Label("SaleCaption", root, 130, -h / 2 + 20, 60, 26, "売値", 16, kMuted, TextAnchor::MiddleLeft);
    row->txtSalePrice = Label("TxtSalePrice", root, 200, -h / 2 + 20, 100, 26, "", 18, kGo, TextAnchor::MiddleLeft);
    RoomShopViews::RowControls(row, root, w, h, "SaleSelect");
    // This marker says the piece cannot be sold, the next one that the selection is at its limit.
    // The row shows the second on saleable kinds alone, so the two are not up together.
    row->objUnSaleable = Marker("UnSaleable", root, w, h, "売却できません");
    row->objIsMaxItemSell = Marker("IsMaxItemSell", root, w, h, "一度に選べる上限です");
    return root;
}

SceneObject* BuildStorageList(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomStorageItemModal", parent);
    auto* ctrl = root->AddComponent<RoomStorageItemModalController>();
    // ListWindow() wires the parts shared with the shop; this builder adds the notice for an empty
    // list and the close button.
    SceneObject* w = RoomShopViews::ListWindow(ctrl, root, "倉庫", "まとめて売却", "売却");
    SceneObject* alert = Label("Alert", w, 100, 10, 700, 60, "該当する家具がありません", 24, kMuted)->object();
    ctrl->objAlert = alert;
    // Not entered in BtnCompTable: the controller gives this button its own handler, which also
    // switches sale mode off.
    ctrl->btnBack = FlatButton("BtnBack", w, 470, -290, 170, 56, "閉じる", kPlain, 22);
    return root;
}

SceneObject* BuildSaleRow(SceneObject* parent) {
    Image* frame = Panel("RoomStorageSaleFurnitureDataView", parent, 0, 0, 620, 96, kRowColor);
    SceneObject* root = frame->object();
    auto* row = root->AddComponent<RoomStorageSaleFurnitureDataView>();
    // The inner panel is 12 smaller each way, which leaves 6 units of the frame around it. Both
    // start in the same colour, so the border cannot be seen until imgFlame is given another one.
    Panel("Inner", root, 0, 0, 608, 84, kRowColor);
    row->imgFlame = frame;
    ItemParts(row, root, 620, 96, false);
    row->txtSalePrice = Label("TxtSalePrice", root, 170, 24, 120, 30, "", 20, kGo, TextAnchor::MiddleRight);
    Label("Times", root, 235, -20, 30, 30, "×", 20, kMuted);
    row->txtSaleCount = Label("TxtSaleCount", root, 270, -20, 50, 30, "", 22, kInk);
    return root;
}

// Creates both value texts and hands them out through the reference parameters, so the confirm and
// success dialogs get the same line, each with its own handles. The values are empty until they
// are filled through those handles.
void MoneyLine(SceneObject* w, float y, Handle<Text>& before, Handle<Text>& after) {
    SceneObject* line = Panel("Money", w, 0, y, 620, 52, Color{0.93f, 0.91f, 0.87f, 1})->object();
    Label("BeforeCaption", line, -240, 0, 120, 40, "所持コイン", 18, kMuted);
    before = Label("TxtMoneyBeforeValue", line, -110, 0, 140, 40, "", 22, kInk);
    Label("Arrow", line, 0, 0, 40, 40, "→", 22, kMuted);
    Label("AfterCaption", line, 100, 0, 110, 40, "売却後", 18, kMuted);
    after = Label("TxtMoneyAfterValue", line, 230, 0, 140, 40, "", 22, kGo);
}

SceneObject* BuildSaleConfirm(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomStorageSaleFurnitureConfirmModal", parent);
    auto* ctrl = root->AddComponent<RoomStorageSaleFurnitureConfirmModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 720, 640, "売却確認");
    // This question and the warning about rare furniture below stand in the same spot and would
    // overprint if both were active. Each has its own handle so that one can be shown without the
    // other.
    ctrl->objConfirm =
        Label("Confirm", w, 0, 240, 640, 40, "以下の家具を売却します。よろしいですか？", 20, kInk)->object();
    ctrl->objNotes = Label("Notes", w, 0, 240, 640, 40, "レア家具が含まれています。売却してよろしいですか？", 20,
                           Color{0.85f, 0.2f, 0.2f, 1})
                         ->object();
    // The cell size has to match the 620 x 96 that BuildSaleRow() draws. A height of 320 has room
    // for three full rows (288). The list ends at 50 - 160 = -110 and the money line begins at
    // -150 + 26 = -124, so 14 units lie between them; a taller list soon runs into it.
    ctrl->listComponent = RowList(w, 0, 50, 660, 320, {620, 96}, nullptr);
    MoneyLine(w, -150, ctrl->txtMoneyBeforeValue, ctrl->txtMoneyAfterValue);
    PressModalButton* cancel = PressModalButton::Build("BtnCancel", w, -140, -250, 220, 60, "キャンセル", kPlain);
    // The button is reachable in two ways, through the CANCEL slot of the table and through
    // btnCancel; replacing it means setting both.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->btnCancel = cancel->button;
    ctrl->btnSale = FlatButton("BtnSale", w, 140, -250, 220, 60, "売却", kGo, 22);
    return root;
}

SceneObject* BuildSaleSuccess(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomStorageSaleFurnitureSuccessModal", parent);
    auto* ctrl = root->AddComponent<RoomStorageSaleFurnitureSuccessModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 720, 640, "売却完了");
    Label("Message", w, 0, 240, 640, 40, "以下の家具を売却しました。", 20, kInk);
    // Place, size and cell are those of the confirm dialog, so the rows of BuildSaleRow() fit here
    // too.
    ctrl->listComponent = RowList(w, 0, 50, 660, 320, {620, 96}, nullptr);
    MoneyLine(w, -150, ctrl->txtMoneyBeforeValue, ctrl->txtMoneyAfterValue);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -250, 240, 60, "閉じる", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    ctrl->btnCancel = close->button;
    return root;
}

// Before and after, side by side.
void ValueLine(SceneObject* w, const char* name, float y, const char* caption, Handle<Text>& before,
               Handle<Text>& after) {
    // The name tells two lines of one dialog apart. The children have the same names in each line,
    // so the values are better reached through the handles than by name.
    SceneObject* line = Panel(name, w, 0, y, 560, 50, Color{0.93f, 0.91f, 0.87f, 1})->object();
    Label("Caption", line, -200, 0, 140, 40, caption, 19, kMuted);
    before = Label("TxtBefore", line, -40, 0, 120, 40, "", 22, kInk);
    Label("Arrow", line, 60, 0, 40, 40, "→", 22, kMuted);
    after = Label("TxtAfter", line, 170, 0, 120, 40, "", 22, kGo);
}

SceneObject* BuildExtend(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomStorageExtendModal", parent);
    auto* ctrl = root->AddComponent<RoomStorageExtendModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 680, 480, "倉庫拡張");
    // Holds what an offer to extend needs, in one object. The notice that no further extension is
    // possible has the same centre (0, 60), so this box has to be hidden when that notice is
    // shown.
    SceneObject* extend = Box("Extend", w, 0, 60, 640, 260);
    ctrl->txtConfirm = Label("TxtConfirm", extend, 0, 80, 600, 80, "", 22, kInk);
    ValueLine(extend, "Storage", 0, "倉庫枠", ctrl->txtBeforeStorageValue, ctrl->txtAfterStorageValue);
    // Lies 64 below the storage line, which leaves a gap of 14 between lines that are 50 high.
    ValueLine(extend, "Crystal", -64, "星環石", ctrl->txtBeforeCrystalValue, ctrl->txtAfterCrystalValue);
    ctrl->objExtend = extend;
    ctrl->objExtendLimit =
        Label("ExtendLimit", w, 0, 60, 600, 120, "倉庫枠はこれ以上拡張できません。", 22, kInk)->object();
    // The two button groups share one place: cancel and extend as a pair, or a single close
    // button. Each group has its own box, so one switch shows or hides it together with its
    // buttons.
    SceneObject* two = Box("TwoButton", w, 0, -170, 640, 70);
    ctrl->btnLeft = FlatButton("BtnLeft", two, -140, 0, 220, 60, "キャンセル", kPlain, 22);
    ctrl->btnRight = FlatButton("BtnRight", two, 140, 0, 220, 60, "拡張", kGo, 22);
    ctrl->objTwoButton = two;
    SceneObject* one = Box("OneButton", w, 0, -170, 640, 70);
    ctrl->btnCenter = FlatButton("BtnCenter", one, 0, 0, 240, 60, "閉じる", kPlain, 22);
    ctrl->objOneButton = one;
    return root;
}

SceneObject* BuildExtendSuccess(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomStorageExtendSuccessModal", parent);
    auto* ctrl = root->AddComponent<RoomStorageExtendSuccessModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 620, 400, "拡張完了");
    Label("Message", w, 0, 80, 560, 50, "倉庫枠を拡張しました。", 22, kInk);
    ValueLine(w, "Storage", 0, "倉庫枠", ctrl->txtBeforeStorageValue, ctrl->txtAfterStorageValue);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -130, 240, 60, "閉じる", kPlain);
    // The close button goes into the table alone; unlike the sale dialogs, no btnCancel handle is
    // set here.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

SceneObject* BuildFullStorage(SceneObject* parent) {
    SceneObject* root = ModalRoot("RoomFullStorageModal", parent);
    auto* ctrl = root->AddComponent<RoomFullStorageModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 620, 420, "確認");
    ctrl->txtFullStorage = Label("TxtFullStorage", w, 0, 40, 560, 120, "", 24, kInk);
    // With two buttons the player can tidy up or extend; the group below, in the same place,
    // offers tidying up alone. The centre button spans -120 to 120 and the left one -250 to -30,
    // so they overlap if both groups are active.
    SceneObject* two = Box("TwoBtn", w, 0, -120, 600, 70);
    ctrl->btnLeft = FlatButton("BtnLeft", two, -140, 0, 220, 60, "整理", kPlain, 22);
    ctrl->btnRight = FlatButton("BtnRight", two, 140, 0, 220, 60, "拡張", kGo, 22);
    ctrl->objTwoBtn = two;
    SceneObject* one = Box("OneBtn", w, 0, -120, 600, 70);
    ctrl->btnCenter = FlatButton("BtnCenter", one, 0, 0, 240, 60, "整理", kPlain, 22);
    ctrl->objOneBtn = one;
    // Sits in the top right corner of the 620 x 420 window: its edges are at 270 + 30 = 300 of 310
    // and 170 + 25 = 195 of 210. It stands outside both groups, neither of which has a cancel
    // button, so it stays whichever group is shown.
    PressModalButton* cancel = PressModalButton::Build("BtnCancel", w, 270, 170, 60, 50, "×", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    return root;
}

}  // namespace

namespace RoomShopViews {

// Dialogs are keyed by the path in their display option and rows by the path in their data view.
// Pairing a path with the wrong builder would attach a different controller than its users expect,
// and a new dialog or row built above needs its own line here.
void RegisterStorage(TemplateRegistry& templates) {
    RegisterOnce(templates, RoomStorageItemModalDisplayOption::kPrefabPath, BuildStorageList);
    RegisterOnce(templates, RoomStorageItemDataView::kPrefabPath, BuildStorageRow);
    RegisterOnce(templates, RoomStorageSaleFurnitureDataView::kPrefabPath, BuildSaleRow);
    RegisterOnce(templates, RoomStorageSaleFurnitureConfirmModalDisplayOption::kPrefabPath, BuildSaleConfirm);
    RegisterOnce(templates, RoomStorageSaleFurnitureSuccessModalDisplayOption::kPrefabPath, BuildSaleSuccess);
    RegisterOnce(templates, RoomStorageExtendModalDisplayOption::kPrefabPath, BuildExtend);
    RegisterOnce(templates, RoomStorageExtendSuccessModalDisplayOption::kPrefabPath, BuildExtendSuccess);
    RegisterOnce(templates, RoomFullStorageModalDisplayOption::kPrefabPath, BuildFullStorage);
}

}  // namespace RoomShopViews
