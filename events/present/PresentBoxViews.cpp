// The present box's modals and rows, drawn in code at the 1200 x 750 base.

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/present/PresentBox.h"
#include "frame/modal/DrawnModal.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"
#include "ui/list/TabController.h"

namespace {

using namespace CardViewKit;
using namespace EventViewKit;

// Each modal is its own canvas, drawn above the pages like the other dialogs.
SceneObject* ModalRoot(const char* name, SceneObject* parent) { return DrawnModal::Root(name, parent); }

// The row is 900 by 112, the cell size that BuildBox and BuildHistory pass to RowList, so a change
// here has to be made there too. Positions count from the centre of the parent: the icon, 90 wide
// at -390, ends at -345, the texts run from -320 to 240 and the button starts at 265, so the
// columns stay apart.
SceneObject* BuildPresentRow(SceneObject* parent) {
    SceneObject* root = Panel("PresentDataView", parent, 0, 0, 900, 112, kRow)->object();
    auto* row = root->AddComponent<PresentDataView>();
    row->itemInfoView = ItemIcon(root, -390, 0, 90);
    // The texts start empty. Their heights stack without touching: 12 to 48, then -19 to 11, then
    // -50 to -22, in a row that spans -56 to 56.
    row->txtItem = Label("TxtItem", root, -40, 30, 560, 36, "", 24, kInk, TextAnchor::MiddleLeft);
    row->txtMessage = Label("TxtMessage", root, -40, -4, 560, 30, "", 19, kMuted, TextAnchor::MiddleLeft);
    row->txtDate =
        Label("TxtDate", root, -40, -36, 560, 28, "", 18, Color{0.7f, 0.32f, 0.3f, 1}, TextAnchor::MiddleLeft);
    row->receiveBtn = PushButton("ReceiveBtn", root, 350, 0, 170, 62, "受け取る", kGo);
    return root;
}

// The result row has no button and no date. Its 640 by 96 has to agree with the cell size
// BuildReceived gives to RowList.
SceneObject* BuildReceivedRow(SceneObject* parent) {
    SceneObject* root = Panel("PresentReceivedDataView", parent, 0, 0, 640, 96, kRow)->object();
    auto* row = root->AddComponent<PresentReceivedDataView>();
    row->itemInfoView = ItemIcon(root, -260, 0, 76);
    row->txtName = Label("TxtName", root, -10, 0, 360, 40, "", 24, kInk, TextAnchor::MiddleLeft);
    row->txtCount = Label("TxtCount", root, 230, 0, 160, 40, "", 24, kInk, TextAnchor::MiddleRight);
    return root;
}

// Builds the modal and stores the parts in the controller's fields as it goes, so the returned
// root carries a controller that is already wired.
SceneObject* BuildBox(SceneObject* parent) {
    SceneObject* root = ModalRoot("PresentBoxModal", parent);
    auto* ctrl = root->AddComponent<PresentBoxModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 1040, 700, "プレゼント");
    // The captions follow the order of PRESENT_TAB: everything, with a deadline, without one. The
    // same index picks the tab button and the badge, and PresentList::Badges answers in this order
    // too, so the three must be reordered together.
    const char* tabs[] = {"すべて", "期限あり", "期限なし"};
    // The 1 by 1 box merely carries the component; the tab buttons themselves are children of the
    // window.
    auto* tabRow = Box("Tabs", w, 0, 0, 1, 1)->AddComponent<TabChangeComponent>();
    std::vector<TabButtonComponent*> rowTabs;
    for (size_t i = 0; i < 3; ++i) {
        // Gives -330, -110 and 110: a step of 220 for buttons 200 wide leaves 20 between them, and
        // the last one ends at 210, clear of the history button that starts at 310.
        const float x = -330 + 220.0f * static_cast<float>(i);
        ButtonComponent* tab =
            PushButton(std::string("Tab") + std::to_string(i), w, x, 250, 200, 52, tabs[i], kTabColor);
        ctrl->tabButtons[i] = tab;
        // The listed tab turns light with a bar along its foot under its
        // caption; the others keep the dark plate.
        SceneObject* face = Panel("Selected", tab->object(), 0, 0, 200, 52, Color{0.88f, 0.9f, 0.97f, 1})->object();
        // A height of 6 centred at -23 covers -26 to -20, the lowest strip of the 52 high plate.
        Panel("Bar", face, 0, -23, 200, 6, kTabSelected);
        // The face is created after the button's caption and would cover it; as first sibling it
        // is drawn before the caption.
        face->SetAsFirstSibling();
        auto* mark = tab->object()->AddComponent<TabButtonComponent>();
        mark->tabType = TabButtonComponent::TAB_TYPE::TOP_01;
        mark->btn = tab;
        mark->txt = ButtonLabel(tab);
        mark->objActives = {face};
        rowTabs.push_back(mark);
        // Centred near the upper right corner of the tab (100, 26), so the mark sticks out a
        // little over the edge. It is a child of the tab, not of the face, and so does not depend
        // on which tab is selected.
        ctrl->badgeObj[i] = Badge("Badge", tab->object(), 88, 22, 26, 26, "!", kAccent, 18);
    }
    // The list must be complete and handed over before ChangeTab picks the first entry; rowTabs is
    // given away here and not used again.
    tabRow->SetTabButtons(std::move(rowTabs));
    tabRow->ChangeTab(0);
    ctrl->tabChange = tabRow;
    ctrl->btnPresentHistory = PushButton("BtnPresentHistory", w, 400, 250, 180, 52, "受け取り履歴", kPlain, 20);
    SceneObject* scroll = Box("Scroll", w, 0, -10, 960, 440);
    ctrl->scrollObj = scroll;
    // The last argument lets RowList hand its scroll rect back to the controller; BuildReceived
    // passes null there because it keeps none.
    ctrl->presentListComponent = RowList(scroll, 0, 0, 960, 440, {900, 112}, &ctrl->scrollRect);
    ctrl->attentionText = Label("AttentionText", w, 0, -10, 800, 60, "", 24, kMuted);
    // Both arrows and the page number sit in one box, so pageObj reaches them as a group. Their
    // positions are relative to it: the left arrow at -110 lands at -410 in the window.
    SceneObject* page = Box("Page", w, -300, -290, 300, 60);
    ctrl->pageObj = page;
    ctrl->btnPrePage = PushButton("BtnPrePage", page, -110, 0, 64, 52, "<", kPlain, 28);
    ctrl->pageTxtLabel = Label("PageTxtLabel", page, 0, 0, 140, 52, "", 24, kInk);
    ctrl->btnNextPage = PushButton("BtnNextPage", page, 110, 0, 64, 52, ">", kPlain, 28);
    ctrl->btnAllReceive = PushButton("BtnAllReceive", w, 120, -290, 240, 60, "一括受け取り", kGo);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 380, -290, 200, 60, "閉じる", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

// Uses the same list area size and cell size as the box modal, but has neither tabs nor pages.
SceneObject* BuildHistory(SceneObject* parent) {
    SceneObject* root = ModalRoot("PresentHistoryModal", parent);
    auto* ctrl = root->AddComponent<PresentHistoryModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 1040, 700, "受け取り履歴");
    ctrl->infoTxt = Label("InfoTxt", w, 0, 250, 960, 56, "", 19, kMuted);
    SceneObject* scroll = Box("Scroll", w, 0, -20, 960, 440);
    ctrl->scrollObj = scroll;
    ctrl->listComponent = RowList(scroll, 0, 0, 960, 440, {900, 112}, &ctrl->scrollRect);
    ctrl->nullTxt = Label("NullTxt", w, 0, -20, 800, 60, "", 24, kMuted);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -300, 240, 60, "閉じる", kPlain);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

SceneObject* BuildReceived(SceneObject* parent) {
    SceneObject* root = ModalRoot("PresentReceivedModal", parent);
    auto* ctrl = root->AddComponent<PresentReceivedModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 760, 600, "受け取り結果");
    // The list covers -160 to 220, the text below it -212 to -168 and the button -280 to -220, so
    // a taller list needs the other two moved.
    ctrl->listComponent = RowList(w, 0, 30, 700, 380, {640, 96}, nullptr);
    ctrl->infoTxt = Label("InfoTxt", w, 0, -190, 700, 44, "", 22, kInk);
    // The receive gives this button an empty name; its word is drawn apart.
    PressModalButton* ok = PressModalButton::Build("BtnOk", w, 0, -250, 240, 60, "", kGo);
    Label("Word", ok->object(), 0, 0, 230, 60, "OK", 24, Color::white());
    // OK is the one button here and is filed under CANCEL, like the close buttons of the other two
    // modals.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {ok};
    return root;
}

}  // namespace

// Registers the builder functions under the path constants of the option and row classes, so the
// keys are spelled in one place.
void PresentBoxTemplates::Register(TemplateRegistry& templates) {
    RegisterOnce(templates, PresentBoxModalDisplayOption::kPrefabPath, BuildBox);
    RegisterOnce(templates, PresentHistoryModalDisplayOption::kPrefabPath, BuildHistory);
    RegisterOnce(templates, PresentReceivedModalDisplayOption::kPrefabPath, BuildReceived);
    RegisterOnce(templates, PresentDataView::kPrefabPath, BuildPresentRow);
    RegisterOnce(templates, PresentReceivedDataView::kPrefabPath, BuildReceivedRow);
}
