// The shop's view templates, drawn in code at the 1200 x 750 base: boards,
// labels in the CJK font and plain plates standing in for the artwork.

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "gacha/shop/ShopScreens.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using namespace CardViewKit;

// The palette is shared by all the templates below. kQuiet serves both as the plate of secondary
// buttons and as the ink of minor text, so changing it alters both.
constexpr Color kWindow{0.98f, 0.97f, 0.94f, 1};
constexpr Color kHeader{0.20f, 0.22f, 0.36f, 1};
constexpr Color kBuy{0.90f, 0.42f, 0.50f, 1};
constexpr Color kQuiet{0.45f, 0.45f, 0.52f, 1};
constexpr Color kGold{0.95f, 0.74f, 0.25f, 1};
constexpr Color kRowPlate{1, 1, 1, 1};

// The modal's own screen canvas with a dark curtain and a centred window.
SceneObject* Window(const char* name, SceneObject* parent, int order, float w, float h,
                    ModalController* (*add)(SceneObject*), ModalController*& ctrl) {
    // The root fills the parent and carries the canvas and the controller; the curtain and the
    // window panel are its children. The caller gets the controller through ctrl, still typed as
    // the base class.
    SceneObject* root = StartupViews::Fill(name, parent);
    StartupViews::MakeCanvas(root, order);
    ctrl = add(root);
    // 2400 x 1500 is twice the 1200 x 750 base on each axis, so the curtain still covers a screen
    // whose proportions show more than the base area.
    Image* curtain = Panel("Curtain", root, 0, 0, 2400, 1500, Color{0, 0, 0, 0.55f}, true);
    (void)curtain;
    // The inner panel is returned, not the root, so that builders can place their parts relative
    // to the window's centre. Each modal builder therefore ends with w->parent() to hand the root
    // back.
    return Panel("Window", root, 0, 0, w, h, kWindow, true)->object();
}

// Gives Window a plain function to call for any controller type. The result is narrowed to
// ModalController*, and a builder may static_cast it back only to the same T it passed here.
template <class T>
ModalController* AddController(SceneObject* root) {
    return root->AddComponent<T>();
}

// Builds the list modal with no rows in it: the wallet amounts start blank and the list component
// gets only its layout. The rows have their own template, BuildRow.
SceneObject* BuildList(SceneObject* parent) {
    ModalController* base = nullptr;
    SceneObject* w = Window("ShopItemListModal", parent, StartupPages::kModalOrder, 1120, 700,
                            AddController<ShopItemListModalController>, base);
    auto* ctrl = static_cast<ShopItemListModalController*>(base);
    Panel("Header", w, 0, 310, 1120, 80, kHeader);
    Label("Title", w, -380, 310, 320, 60, "星環石購入", 32, Color::white(), TextAnchor::MiddleLeft);
    // The three wallets.
    const char* names[] = {"有償", "固有無償", "無償"};
    // Paired with names by index, so both arrays must keep the same order: 有償 goes with txtPaid,
    // 固有無償 with txtBounusPaid and 無償 with txtFreePaid.
    Handle<Text>* labels[] = {&ctrl->txtPaid, &ctrl->txtBounusPaid, &ctrl->txtFreePaid};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 40, 210 and 380. With plates 160 wide that leaves gaps of 10, and
        // the last one ends at 460, inside the window's right edge at 560.
        const float x = 40 + 170.0f * i;
        Image* plate = Panel(std::string("Wallet") + std::to_string(i), w, x, 310, 160, 56, Color{1, 1, 1, 0.15f});
        Label("Kind", plate->object(), 0, 14, 150, 24, names[i], 16, Color{0.85f, 0.85f, 0.95f, 1});
        *labels[i] = Label("Amount", plate->object(), 0, -12, 150, 30, "", 22, kGold);
    }
    // The rows: two columns from the top left of the list area.
    SceneObject* area = Box("ListArea", w, 0, -10, 1080, 520);
    SceneObject* content = Box("Content", area, 0, 0, 1080, 10);
    // Both anchors and the pivot sit at the top left corner, so the content hangs from the corner
    // of the list area and a change of its size extends it right and down instead of around its
    // centre.
    content->rect()->SetAnchorMin({0, 1});
    content->rect()->SetAnchorMax({0, 1});
    content->rect()->SetPivot({0, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* list = content->AddComponent<DataViewListComponent>();
    list->checkTrigger = content;
    list->parentList = content;
    list->arrangement = DataViewListComponent::axis::HORIZONTAL;
    // Two cells of 540 fill the area's width of 1080 exactly. A row plate is 530 x 160, so the 540
    // x 170 cell also supplies the gap of 10 between rows; change the cell, the row size and the
    // area together.
    list->limitCount = 2;
    list->cellSize = {540, 170};
    list->padding = {0, 0, 0, 0};
    // The preload box has the same centre and size as the list area. At 170 a row, its height of
    // 520 holds three full rows, or six products, with 10 left over.
    list->preloadArea = Box("Preload", area, 0, 0, 1080, 520)->rect();
    ctrl->listComponent = list;
    // The legal texts and the close button.
    auto legal = [&](const char* n, const char* caption, float x) {
        Image* plate = Panel(n, w, x, -310, 300, 50, kQuiet, true);
        Label("Caption", plate->object(), 0, 0, 296, 50, caption, 18, Color::white());
        return plate->object()->AddComponent<ButtonComponent>();
    };
    ctrl->btnCommercial = legal("BtnCommercial", "特定商取引法に基づく表記", -380);
    ctrl->btnPayment = legal("BtnPayment", "資金決済法に基づく表示", -60);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 400, -310, 220, 56, "閉じる", kQuiet);
    // The close button is entered under its type rather than in a named field, so it must be put
    // in this table for the controller to find it as CANCEL.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return w->parent();
}

// Builds one product row and binds its handles. Unlike the modal builders it makes no window or
// canvas, so it returns its own root directly.
SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("ShopItemListDataView", parent);
    root->rect()->SetSizeDelta({530, 160});
    auto* row = root->AddComponent<ShopItemDataView>();
    Image* plate = Panel("Plate", root, 0, 0, 530, 160, kRowPlate);
    SceneObject* p = plate->object();
    // A plain plate stands behind the picture while none is loaded.
    Panel("PicturePlate", p, -190, 0, 130, 130, Color{0.85f, 0.85f, 0.88f, 1});
    // Same place and size as the plate before it, and created after it, so a loaded picture covers
    // the plate completely.
    row->sprItem = Box("SprItem", p, -190, 0, 130, 130)->AddComponent<RawImage>();
    row->txtItemName = Label("TxtItemName", p, 20, 50, 260, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    row->txtPrice =
        Label("TxtPrice", p, 20, 10, 260, 36, "", 24, Color{0.75f, 0.25f, 0.35f, 1}, TextAnchor::MiddleLeft);
    row->txtDay = Label("TxtDay", p, 20, -28, 180, 30, "", 18, Color{0.85f, 0.40f, 0.10f, 1}, TextAnchor::MiddleLeft);
    row->txtItemCount = Label("TxtItemCount", p, 20, -58, 180, 28, "", 18, kQuiet, TextAnchor::MiddleLeft);
    Image* buy = Panel("BtnBuy", p, 175, -40, 160, 56, kBuy, true);
    auto* buyButton = buy->object()->AddComponent<ButtonComponent>();
    // The disabled colour is set on this button only; it turns the pink plate grey when the
    // purchase is not available.
    buyButton->SetDisabledColor(Color{0.70f, 0.70f, 0.74f, 1});
    row->btnBuy = buyButton;
    // Left blank because the caption depends on the product's state, while the caption of the info
    // button below is fixed and needs no handle.
    row->txtButton = Label("TxtButton", buy->object(), 0, 0, 156, 56, "", 18, Color::white());
    Image* info = Panel("BtnInfo", p, 200, 45, 100, 40, kHeader, true);
    row->btnInfo = info->object()->AddComponent<ButtonComponent>();
    Label("Caption", info->object(), 0, 0, 96, 40, "詳細", 18, Color::white());
    return root;
}

// One line of a product's contents. Its width of 700 matches ItemGroupHolder in BuildDetail, and
// five such lines of 56 take 280 of the holder's height of 300.
SceneObject* BuildDetailRow(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("ShopDetailItemDataView", parent);
    root->rect()->SetSizeDelta({700, 56});
    auto* row = root->AddComponent<ShopBonusItemDataView>();
    Panel("Plate", root, 0, 0, 700, 56, Color{1, 1, 1, 1});
    Panel("Icon", root, -310, 0, 44, 44, kGold);
    row->txtItemName = Label("TxtItemName", root, -20, 0, 500, 50, "", 22, kInk, TextAnchor::MiddleLeft);
    row->txtItemDescription =
        Label("TxtItemDescription", root, 230, 0, 220, 50, "", 16, kQuiet, TextAnchor::MiddleRight);
    return root;
}

SceneObject* BuildDetail(SceneObject* parent) {
    ModalController* base = nullptr;
    // Ten above the order used by the product list, so the detail sorts over the list it is opened
    // from. The purchase-complete and legal text modals use the same step.
    SceneObject* w = Window("ShopItemDetailModal", parent, StartupPages::kModalOrder + 10, 820, 560,
                            AddController<ShopItemDetailModalController>, base);
    auto* ctrl = static_cast<ShopItemDetailModalController*>(base);
    Label("Heading", w, 0, 240, 700, 50, "商品詳細", 28, kInk);
    ctrl->txtName = Label("TxtName", w, 0, 195, 700, 40, "", 22, kHeader);
    // An empty box: the template makes no content lines, since their number differs from product
    // to product.
    ctrl->itemGroupHolder = Box("ItemGroupHolder", w, 0, 0, 700, 300);
    SceneObject* passport = Panel("PassportPanel", w, 0, -165, 700, 80, Color{0.93f, 0.90f, 1, 1})->object();
    ctrl->passportPanel = passport;
    ctrl->txtPassportTitle = Label("TxtPassportTitle", passport, 0, 18, 680, 30, "", 20, kHeader);
    ctrl->txtPassportDescription = Label("TxtPassportDescription", passport, 0, -16, 680, 30, "", 16, kInk);
    // The panel starts hidden, with its labels already bound, so a product without a passport
    // needs no extra step. Filling the texts alone does not show it; it has to be activated too.
    passport->SetActive(false);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -246, 220, 52, "閉じる", kQuiet);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return w->parent();
}

SceneObject* BuildComplete(SceneObject* parent) {
    ModalController* base = nullptr;
    SceneObject* w = Window("PurchaseCompleteModal", parent, StartupPages::kModalOrder + 10, 760, 480,
                            AddController<PurchaseCompleteModalController>, base);
    auto* ctrl = static_cast<PurchaseCompleteModalController*>(base);
    Panel("Header", w, 0, 200, 760, 80, kHeader);
    Label("Heading", w, 0, 200, 700, 60, "購入完了", 30, Color::white());
    Panel("ItemPlate", w, 0, 120, 700, 56, kHeader);
    ctrl->itemText = Label("ItemText", w, 0, 120, 680, 50, "", 22, Color{0.95f, 0.85f, 0.5f, 1});
    // Adds a caption and its amount on one line. The value is taken as a reference to the
    // controller's handle, so the new label is bound right here; for "Paid" the two objects are
    // named Paid and PaidValue.
    auto row = [&](const char* n, const char* caption, float y, Handle<Text>& value) {
        Label(n, w, -150, y, 300, 40, caption, 22, kInk, TextAnchor::MiddleLeft);
        value = Label((std::string(n) + "Value").c_str(), w, 150, y, 300, 40, "", 24, kInk, TextAnchor::MiddleRight);
    };
    // The lines are 45 apart within a pair, but 55 apart between 5 and -50, which sets the
    // purchased amounts off from the before and after counts.
    row("Paid", "有償星環石", 50, ctrl->paidText);
    row("Bonus", "固有無償星環石", 5, ctrl->bonusText);
    row("Before", "購入前", -50, ctrl->beforeText);
    row("After", "購入後", -95, ctrl->afterText);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -180, 240, 60, "閉じる", kQuiet);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return w->parent();
}

SceneObject* BuildProtocol(SceneObject* parent) {
    ModalController* base = nullptr;
    SceneObject* w = Window("ShopProtocolModal", parent, StartupPages::kModalOrder + 10, 1000, 660,
                            AddController<ShopProtocolModalController>, base);
    auto* ctrl = static_cast<ShopProtocolModalController*>(base);
    // Heading and body are both blank because one template serves both legal texts; the option's
    // tabType tells which one is wanted.
    ctrl->txtHeading = Label("TxtTitle", w, 0, 280, 900, 60, "", 30, kInk);
    Panel("Sheet", w, 0, 0, 940, 460, Color::white());
    ctrl->txtBody = Label("TxtBody", w, 0, 0, 900, 440, "", 20, kInk, TextAnchor::UpperLeft);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -280, 240, 56, "閉じる", kQuiet);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return w->parent();
}

// Makes a number field whose plate carries the input and whose child label shows the typed text.
// The label is 16 narrower than the plate, which leaves a margin of 8 on each side.
InputField* Input(const char* name, SceneObject* parent, float x, float y, float w) {
    Image* field = Panel(name, parent, x, y, w, 56, Color::white(), true);
    auto* input = field->object()->AddComponent<InputField>();
    input->textComponent = Label("Text", field->object(), 0, 0, w - 16, 56, "", 26, kInk);
    input->contentType = InputField::ContentType::IntegerNumber;
    return input;
}

SceneObject* BuildBirthday(SceneObject* parent) {
    ModalController* base = nullptr;
    SceneObject* w = Window("ShopBirthdayModal", parent, StartupPages::kModalOrder, 980, 680,
                            AddController<ShopBirthdayModalController>, base);
    auto* ctrl = static_cast<ShopBirthdayModalController*>(base);
    Label("Heading", w, 0, 300, 800, 50, "年齢確認", 30, kInk);
    ctrl->message = Label("Message", w, 0, 230, 900, 70, "", 20, kInk);
    ctrl->inputYear = Input("InputYear", w, -170, 140, 180);
    // Limits the length only: four characters for a year and, below, two for a month. A month of
    // 13 still fits, so the range has to be checked when the entry is read.
    ctrl->inputYear.Get()->characterLimit = 4;
    Label("Year", w, -45, 140, 60, 56, "年", 26, kInk);
    ctrl->inputMonth = Input("InputMonth", w, 60, 140, 110);
    ctrl->inputMonth.Get()->characterLimit = 2;
    Label("Month", w, 150, 140, 60, 56, "月", 26, kInk);
    ctrl->txtYear = Label("TxtYear", w, 300, 150, 120, 30, "", 16, kQuiet);
    ctrl->txtMonth = Label("TxtMonth", w, 300, 125, 120, 30, "", 16, kQuiet);
    Panel("AttentionSheet", w, 0, -80, 900, 300, Color{0.94f, 0.94f, 0.97f, 1});
    ctrl->attention = Label("Attention", w, 0, -80, 880, 290, "", 18, kInk, TextAnchor::MiddleLeft);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, -150, -290, 240, 60, "閉じる", kQuiet);
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 150, -290, 240, 60, "決定", kBuy);
    // The two buttons are told apart by their key: CANCEL for closing and DONE for going on. The
    // confirm modal below uses the same keys, with 登録 as its DONE caption.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return w->parent();
}

SceneObject* BuildBirthdayConfirm(SceneObject* parent) {
    ModalController* base = nullptr;
    // Uses the same canvas order as the entry modal, not a higher one, so the order alone does not
    // place it on top of that modal.
    SceneObject* w = Window("ShopBirthdayConfirmModal", parent, StartupPages::kModalOrder, 980, 640,
                            AddController<ShopBirthdayConfirmModalController>, base);
    auto* ctrl = static_cast<ShopBirthdayConfirmModalController*>(base);
    Label("Heading", w, 0, 280, 800, 50, "生年月の確認", 30, kInk);
    ctrl->message = Label("Message", w, 0, 200, 900, 80, "", 24, kInk);
    Panel("AttentionSheet", w, 0, -40, 900, 340, Color{0.94f, 0.94f, 0.97f, 1});
    ctrl->attention = Label("Attention", w, 0, -40, 880, 330, "", 18, kInk, TextAnchor::MiddleLeft);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, -150, -270, 240, 60, "閉じる", kQuiet);
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 150, -270, 240, 60, "登録", kBuy);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return w->parent();
}

}  // namespace

namespace ShopScreens {

// Ties each path to its builder. A new screen or row needs a line in this table, or its path has
// no template to build from.
void RegisterTemplates(TemplateRegistry& templates) {
    const std::pair<const char*, TemplateRegistry::Builder> all[] = {
        {ShopItemListModalDisplayOption::kPath, BuildList},
        {ShopItemDataView::kPath, BuildRow},
        {ShopItemDetailModalDisplayOption::kPath, BuildDetail},
        {ShopBonusItemDataView::kPath, BuildDetailRow},
        {PurchaseCompleteModalDisplayOption::kPath, BuildComplete},
        {ShopProtocolModalDisplayOption::kPath, BuildProtocol},
        {ShopBirthdayModalDisplayOption::kPath, BuildBirthday},
        {ShopBirthdayConfirmModalDisplayOption::kPath, BuildBirthdayConfirm},
    };
    // A path that is already present is skipped, so a repeated call changes nothing and a builder
    // registered earlier under the same path stays in force.
    for (const auto& [path, build] : all)
        if (!templates.Contains(path)) templates.Register(path, build);
}

}  // namespace ShopScreens
