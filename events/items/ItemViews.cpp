// The item list panel and the item group detail modal, drawn in code at the 1200 x 750 base.

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefinePrefab.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/items/ItemList.h"
#include "frame/modal/DrawnModal.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using namespace CardViewKit;
using namespace EventViewKit;

constexpr Color kBoard{0.93f, 0.9f, 0.84f, 1};
constexpr Color kLit{0.98f, 0.74f, 0.2f, 1};

// Builds one row and wires its handles to the row component. The root's 120 x 120 matches the size
// pair BuildItemListPanel hands to RowList, so the two change together. The nested sizes leave the
// lit colour showing as a rim: 118 for the flame against 108 for the button gives 5 units on every
// side.
SceneObject* BuildItemRow(SceneObject* parent) {
    SceneObject* root = Box("ItemListDataView", parent, 0, 0, 120, 120);
    auto* row = root->AddComponent<ItemListDataView>();
    // The lit frame sits under the icon so the icon stays readable.
    row->flame = Panel("Flame", root, 0, 0, 118, 118, kLit)->object();
    row->btn = PushButton("Btn", root, 0, 0, 108, 108, "", kRow);
    row->itemInfoView = ItemIcon(row->btn.Get()->object(), 0, 0, 96);
    return root;
}

SceneObject* BuildItemListPanel(SceneObject* parent) {
    SceneObject* root = Fill("ItemListPanel", parent);
    auto* ctrl = root->AddComponent<ItemListPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, Color{0.85f, 0.82f, 0.9f, 1});
    const char* tabs[ItemTabs::kCount] = {"スタミナ", "強化", "進化", "信頼度", "その他"};
    for (int i = 0; i < ItemTabs::kCount; ++i) {
        // Tab centres run from -440 for index 0 to 160 for index 4. At 140 wide and 150 apart,
        // neighbouring tabs keep a gap of 10.
        const float x = -440 + 150.0f * static_cast<float>(i);
        const size_t at = static_cast<size_t>(i);
        SceneObject* tab = Box(std::string("Tab") + std::to_string(i), root, x, 250, 140, 56);
        // The array index is the number of an ITEM_TAB_TYPE, so captions, marks and buttons must
        // all stay in the order of that enumeration. The mark is 4 units larger than the button on
        // every side and shows as a border around it.
        ctrl->tabMarks[at] = Panel("Selected", tab, 0, 0, 140, 56, kTabSelected)->object();
        ctrl->tabButtons[at] = PushButton("Button", tab, 0, 0, 132, 48, tabs[i], kTabColor, 20);
    }
    SceneObject* board = Panel("ListBoard", root, -220, -70, 700, 560, kBoard)->object();
    // The mask is the board itself, and both the list and the empty label are its children.
    // Switching the mask therefore affects them together.
    ctrl->mask = board;
    ctrl->listComponent = RowList(board, 0, 0, 680, 540, {120, 120}, nullptr, 5);
    ctrl->noItemLabel = Label("NoItemLabel", board, 0, 0, 600, 60, "所持しているアイテムはありません", 24, kMuted);

    SceneObject* pane = Box("ItemListDetailDataView", root, 360, -70, 400, 560);
    auto* detail = pane->AddComponent<ItemListDetailDataView>();
    SceneObject* window = Panel("DetailPanel", pane, 0, 0, 400, 560, kWindow)->object();
    // The component sits on the outer box, while the part it hides or shows is this inner window.
    // Hiding the window leaves the component's own object active, and the fixed caption disappears
    // along with the values.
    detail->detailPanel = window;
    detail->itemInfoView = ItemIcon(window, 0, 180, 120);
    detail->nameText = Label("NameText", window, 0, 50, 370, 50, "", 26, kInk);
    Label("CountCaption", window, -90, 0, 160, 40, "所持数", 22, kMuted);
    detail->countText = Label("CountText", window, 80, 0, 180, 40, "", 26, kInk, TextAnchor::MiddleRight);
    detail->detailText = Label("DetailText", window, 0, -150, 360, 240, "", 20, kInk, TextAnchor::UpperLeft);
    ctrl->itemDetailDataView = detail;
    return root;
}

SceneObject* BuildItemMenuRow(SceneObject* parent) {
    SceneObject* root = Panel("ItemMenuDataView", parent, 0, 0, 760, 100, kRow)->object();
    auto* row = root->AddComponent<ItemMenuDataView>();
    row->itemInfoView = ItemIcon(root, -320, 0, 84);
    row->txtItemDescription = Label("TxtItemDescription", root, 50, 0, 600, 84, "", 20, kInk, TextAnchor::MiddleLeft);
    return root;
}

SceneObject* BuildGroupDetail(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("ItemGroupDetailModal", parent);
    auto* ctrl = root->AddComponent<ItemGroupDetailModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 860, 620, "内容");
    ctrl->dataViewListComp = RowList(w, 0, 10, 800, 420, {760, 100}, nullptr);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -250, 240, 60, "閉じる", kPlain);
    // The modal controller has no field for this button. It is reachable only through the table,
    // under CANCEL.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

}  // namespace

void ItemListTemplates::Register(TemplateRegistry& templates) {
    // The path is worked out on the first call and then kept for the life of the program, so the
    // pointer from c_str() stays valid after Register returns.
    static const std::string panelPath = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::MENU_ITEM_LIST);
    RegisterOnce(templates, panelPath.c_str(), BuildItemListPanel);
    RegisterOnce(templates, ItemListDataView::kPrefabPath, BuildItemRow);
    RegisterOnce(templates, ItemGroupDetailModalDisplayOption::kPrefabPath, BuildGroupDetail);
    RegisterOnce(templates, ItemMenuDataView::kPrefabPath, BuildItemMenuRow);
}
