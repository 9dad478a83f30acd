// The exchange shop's panel, banners, lines, holding counters and
// confirmation, drawn in code at the 1200 x 750 base.

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefinePrefab.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/exchange/ExchangeShop.h"
#include "net/image/GameImageView.h"
#include "frame/modal/DrawnModal.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using namespace CardViewKit;
using namespace EventViewKit;

constexpr Color kBoard{0.93f, 0.9f, 0.84f, 1};
constexpr Color kBanner{0.32f, 0.36f, 0.56f, 1};
constexpr Color kLit{0.98f, 0.74f, 0.2f, 1};
// The alpha of 0.72 keeps a greyed line readable through its cover; at 1 the reward and cost below
// would vanish.
constexpr Color kGrey{0.2f, 0.2f, 0.24f, 0.72f};
constexpr Color kCaution{0.85f, 0.2f, 0.2f, 1};
constexpr Color kNew{0.9f, 0.25f, 0.3f, 1};
constexpr Color kBody{0.2f, 0.2f, 0.28f, 1};
constexpr Color kLight{0.92f, 0.92f, 0.96f, 1};
constexpr Color kAccent{0.98f, 0.84f, 0.5f, 1};
constexpr Color kWarm{1.0f, 0.5f, 0.45f, 1};

// The yellow frame is the full 220 by 96 and the button on it is 208 by 84, so a selected banner
// shows a 6 unit border on each side. The frame has to be built before the button, or it would lie
// over the picture. The picture, name and limit are children of the button and move with it.
SceneObject* BuildBanner(SceneObject* parent) {
    SceneObject* root = Box("ExchangeShopDataView", parent, 0, 0, 220, 96);
    auto* view = root->AddComponent<ExchangeShopDataView>();
    view->imgSelectFrame = Panel("ImgSelectFrame", root, 0, 0, 220, 96, kLit)->object();
    view->btnSelect = PushButton("BtnSelect", root, 0, 0, 208, 84, "", kBanner);
    view->iconImageView = Picture("IconImageView", view->btnSelect.Get()->object(), 0, 0, 208, 84);
    view->txtName = Label("TxtName", view->btnSelect.Get()->object(), 0, 10, 200, 40, "", 22, Color::white());
    view->txtLimit = Label("TxtLimit", view->btnSelect.Get()->object(), 0, -24, 200, 28, "", 15, Color::white());
    // Centred at -84 and 52 wide, the badge runs from -110 to -58, flush with the banner's left
    // edge. It hangs on the root, not on the button, and is built last so that it lies over the
    // picture.
    view->newIcon = Badge("NewIcon", root, -84, 38, 52, 24, "NEW", kNew, 14);
    return root;
}

// Builds one line with empty texts; ExchangeItemDataView::Init supplies the content. Most of the
// handles set here are declared in BuyItemDataView, so a handle left out would be missed by the
// base view's code as well.
SceneObject* BuildLine(SceneObject* parent) {
    SceneObject* root = Panel("ExchangeItemDataView", parent, 0, 0, 540, 118, kRow)->object();
    auto* row = root->AddComponent<ExchangeItemDataView>();
    row->itemInfoView = ItemIcon(root, -210, 6, 92);
    row->txtPaid = Label("TxtPaid", root, -210, -48, 92, 22, "", 15, kCaution);
    // The count label is a child of this box, so the count block can be hidden as a whole by
    // switching the one object.
    row->objCountGroup = Box("ObjCountGroup", root, -30, 30, 200, 34);
    row->txtItemCount =
        Label("TxtItemCount", row->objCountGroup.Get(), 0, 0, 200, 34, "", 20, kInk, TextAnchor::MiddleLeft);
    // The cost icon and the price share a box and are placed relative to it: the price label's x
    // of 30 is 0 in the row, so it spans -85 to 85 and ends before the button, which starts at
    // 120.
    SceneObject* price = Box("PriceGroup", root, -30, -20, 220, 50);
    row->needInfoView = ItemIcon(price, -90, 0, 44);
    row->txtPrice = Label("TxtPrice", price, 30, 0, 170, 44, "", 24, kInk, TextAnchor::MiddleLeft);
    row->txtDay = Label("TxtDay", root, 110, 40, 140, 26, "", 16, kMuted);
    row->btnBuy = PushButton("BtnBuy", root, 190, -10, 140, 64, "交換", kGo);
    // The cover must stay the last child built on the row: it spans the full 540 by 118 and has to
    // lie over the icons, texts and buy button.
    SceneObject* grey = Panel("GrayOutGroup", root, 0, 0, 540, 118, kGrey, true)->object();
    row->grayOutGroup = grey;
    row->imgGrayOutReason = Panel("ImgGrayOutReason", grey, -80, 0, 64, 64, Color::white());
    row->txtGrayOutReason =
        Label("TxtGrayOutReason", grey, 48, 0, 180, 50, "", 28, Color::white(), TextAnchor::MiddleLeft);
    // A new row starts uncovered. The mark and caption are children of the cover, so they are
    // hidden and shown with it.
    grey->SetActive(false);
    return root;
}

// At 52 high a counter stays within the 56 high TrItemCounterParent strip that BuildPanel lays
// out; a taller one would run into the title or the list.
SceneObject* BuildCounter(SceneObject* parent) {
    SceneObject* root = Panel("ExchangeNeedItemCounter", parent, 0, 0, 166, 52, kRow)->object();
    auto* view = root->AddComponent<ExchangeNeedItemCounterDataView>();
    view->itemInfoView = ItemIcon(root, -58, 0, 42);
    view->txtFreeOrPaid = Label("TxtFreeOrPaid", root, -10, 12, 60, 22, "", 14, kMuted);
    view->txtCount = Label("TxtCount", root, 30, -8, 100, 30, "", 20, kInk, TextAnchor::MiddleRight);
    return root;
}

// Lays out the screen as a banner board above and one pane for the selected shop below. The
// controller sits on the root and the pane has its own view component, which the controller
// reaches through shopView.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("ExchangeShopPanel", parent);
    auto* ctrl = root->AddComponent<ExchangeShopPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, Color{0.84f, 0.86f, 0.92f, 1});
    // Clear of the sidebar's button on the left.
    SceneObject* banners = Panel("BannerBoard", root, 60, 225, 1040, 110, kBoard)->object();
    // A 230 by 100 cell holds the 220 by 96 banner with gaps of 10 and 4. Four cells take 920 of
    // the 1030 width, so a wider banner needs the cell and this sum checked together.
    ctrl->listComponent = RowList(banners, 0, 0, 1030, 104, {230, 100}, nullptr, 4);
    ctrl->txtNoShop = Label("TxtNoShop", root, 0, 0, 700, 60, "開催中の交換所はありません", 26, kMuted);

    // The pane spans -370 to 160 in height, 10 below the banner board's lower edge at 170.
    // TxtNoShop, at -30 to 30, falls inside that span and is built earlier, so it can be read only
    // while the pane is hidden.
    SceneObject* paneRoot = Box("ExchangeShopView", root, 0, -105, 1160, 530);
    auto* pane = paneRoot->AddComponent<ExchangeShopView>();
    Panel("PaneBoard", paneRoot, 0, 0, 1160, 530, kWindow);
    // Title, period and help button share one line without overlap: -560 to -40, -10 to 410 and
    // 440 to 560. Widening one means moving its neighbour.
    pane->txtShopTitle = Label("TxtShopTitle", paneRoot, -300, 235, 520, 44, "", 28, kInk, TextAnchor::MiddleLeft);
    pane->txtShopPeriod = Label("TxtShopPeriod", paneRoot, 200, 235, 420, 36, "", 18, kMuted, TextAnchor::MiddleRight);
    pane->btnHelp = PushButton("BtnHelp", paneRoot, 500, 235, 120, 44, "獲得方法", kPlain, 18);
    pane->trItemCounterParent = Box("TrItemCounterParent", paneRoot, 0, 180, 1100, 56);
    // Two 555 wide cells take 1110 of the 1120 width, and each holds a 540 by 118 line from
    // BuildLine. The list's top edge is at 145, just under the counter strip, which ends at 152.
    pane->listComponent = RowList(paneRoot, 0, -50, 1120, 390, {555, 124}, nullptr, 2);
    ctrl->shopView = pane;
    return root;
}

SceneObject* BuildConfirm(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("ExchangeConfirmModal", parent);
    auto* ctrl = root->AddComponent<ExchangeConfirmModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 860, 600, "");
    // The frame is made with an empty title, and its text is looked up by name so that the
    // controller can write it later. If the frame has no such child, the handle stays empty.
    if (SceneObject* title = w->FindChild("Title")) ctrl->txtModalTitle = title->GetComponent<Text>();
    // A dark body: the question names the cost in white.
    SceneObject* body = Panel("Body", w, 0, -36, 860, 528, kBody)->object();
    // The cost stands left of the arrow and the reward right of it, so the row reads as giving the
    // one for the other.
    ctrl->needItemInfoView = ItemIcon(body, -220, 186, 100);
    Label("Arrow", body, 0, 186, 80, 60, "→", 40, kLight);
    ctrl->targetItemInfoView = ItemIcon(body, 220, 186, 100);
    ctrl->txtConfirm = Label("TxtConfirm", body, 0, 76, 800, 90, "", 22, kAccent);
    Label("HeldCaption", body, -250, 6, 140, 36, "所持数", 20, kLight);
    ctrl->txtBeforeNum = Label("TxtBeforeNum", body, -60, 6, 180, 36, "", 24, kLight, TextAnchor::MiddleRight);
    Label("HeldArrow", body, 60, 6, 60, 36, "→", 24, kLight);
    ctrl->txtAfterNum = Label("TxtAfterNum", body, 180, 6, 180, 36, "", 24, kLight, TextAnchor::MiddleLeft);
    // The caution spans -69 to -29 and the paid notice -104 to -74, so both can be shown at once.
    // The notice's wording is fixed, which is why its object is kept for switching and not its
    // Text.
    ctrl->txtCaution = Label("TxtCaution", body, 0, -49, 800, 40, "", 20, kWarm);
    ctrl->objPaidCoinText =
        Label("ObjPaidCoinText", body, 0, -89, 800, 30, "有償星環石を消費します", 18, kLight)->object();

    // ObjTwoBtn and ObjOneBtn take the same place, so just one of them may be shown at a time:
    // BtnClose, at -120 to 120, would otherwise overlap both BtnCancel and BtnDone.
    SceneObject* two = Box("ObjTwoBtn", body, 0, -194, 800, 80);
    ctrl->objTwoBtn = two;
    PressModalButton* cancel = PressModalButton::Build("BtnCancel", two, -150, 0, 240, 64, "キャンセル", kPlain);
    ctrl->btnDone = PushButton("BtnDone", two, 150, 0, 240, 64, "交換", kGo);
    // The caption's Text is kept because the same button serves for exchanging and for going to
    // the paid shop, so its wording may have to change.
    ctrl->txtDoneBtn = ButtonLabel(ctrl->btnDone.Get());
    SceneObject* one = Box("ObjOneBtn", body, 0, -194, 800, 80);
    ctrl->objOneBtn = one;
    PressModalButton* close = PressModalButton::Build("BtnClose", one, 0, 0, 240, 64, "閉じる", kPlain);
    // Both layouts' dismiss buttons are entered under CANCEL, so closing works alike whichever
    // group is shown. A further dismiss button belongs in this list too.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel, close};
    return root;
}

}  // namespace

void ExchangeShopTemplates::Register(TemplateRegistry& templates) {
    // Static, so the pointer from c_str() stays valid after this function returns, as it does for
    // the kPrefabPath literals below.
    static const std::string panelPath = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::EXCHANGE_SHOP);
    RegisterOnce(templates, panelPath.c_str(), BuildPanel);
    RegisterOnce(templates, ExchangeShopDataView::kPrefabPath, BuildBanner);
    RegisterOnce(templates, ExchangeItemDataView::kPrefabPath, BuildLine);
    RegisterOnce(templates, ExchangeNeedItemCounterDataView::kPrefabPath, BuildCounter);
    RegisterOnce(templates, ExchangeConfirmModalDisplayOption::kPrefabPath, BuildConfirm);
}
