/*
 * Shows the player's held items by tab, with a detail pane for the chosen one, and lists the
 * contents of an item group in a modal. Opening a tab turns it into a set of categories, collects
 * the held items that match and refills the list. The row whose id is the preselected one then
 * reports itself through the same callback as a click, and that fills the detail pane and lights
 * the row. The panel's tab, item list, selected id and lit row are reset together in ShowItemList.
 * The modal shares none of this state and gets its entries from its display option.
 */
#include "events/items/ItemList.h"

#include <algorithm>
#include <stdexcept>

#include "base/AppDebug.h"
#include "events/EventViewKit.h"
#include "engine/ui/Text.h"
#include "model/user/UserDataPack.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

using CATEGORY = DEFINE_APP::ITEM_CONSUME_CATEGORY;
using EventViewKit::SetActive;
using EventViewKit::SetText;
using EventViewKit::ShowItemIcon;

namespace {

// Every category of the enumeration, in its order.
const std::vector<CATEGORY>& AllCategories() {
// The enumeration's own list macro is expanded with this one, giving one CATEGORY value per entry.
// A category added there is picked up here without an edit.
#define ITEM_CATEGORY_VALUE(name, value) CATEGORY::name,
    static const std::vector<CATEGORY> all = {DEFINE_APP_ITEM_CONSUME_CATEGORY(ITEM_CATEGORY_VALUE)};
#undef ITEM_CATEGORY_VALUE
    return all;
}

}  // namespace

// ---- tabs ----

std::map<ITEM_TAB_TYPE, std::vector<CATEGORY>> ItemTabs::CategoryTabList() {
    std::map<ITEM_TAB_TYPE, std::vector<CATEGORY>> tabs = {
        {ITEM_TAB_TYPE::STAMINA, {CATEGORY::STAMINA, CATEGORY::BP}},
        {ITEM_TAB_TYPE::POWERUP, {CATEGORY::ENHANCE}},
        {ITEM_TAB_TYPE::EVOLUTION, {CATEGORY::EVOLVE, CATEGORY::OVER_LIMIT}},
        {ITEM_TAB_TYPE::TRUST, {CATEGORY::TRUST}},
    };
    // OTHER takes each category that no tab above names, so no category is left without a tab. BP
    // is named under STAMINA and is skipped; a category added to the enumeration lands here until
    // a tab lists it.
    std::vector<CATEGORY>& other = tabs[ITEM_TAB_TYPE::OTHER];
    for (CATEGORY c : AllCategories()) {
        bool named = false;
        for (const auto& [tab, list] : tabs)
            if (tab != ITEM_TAB_TYPE::OTHER && std::find(list.begin(), list.end(), c) != list.end()) named = true;
        if (!named) other.push_back(c);
    }
    return tabs;
}

// Returns copies, so a row's quantity is the one held at collection time and changes only when the
// tab is collected again.
std::vector<ItemInfo> ItemTabs::Collect(const std::vector<CATEGORY>& categories) {
    std::vector<ItemInfo> items;
    for (const auto& [id, held] : UserDataPack::instance().userItemDic()) {
        if (!held || held->item_qty <= 0) continue;
        // Reading the category or the display flag can throw. The item is then logged and passed
        // over, so that one bad entry does not cost the player the whole list.
        try {
            if (std::find(categories.begin(), categories.end(), held->item_category()) == categories.end()) continue;
            if (!held->is_display()) continue;
        } catch (const std::exception& e) {
            AppDebug::LogDropped("held item " + std::to_string(id) + " is not listed", e, AppDebug::LogType::Develop);
            continue;
        }
        items.push_back(*held);
    }
    // The order also decides the preselection, since ShowItemList takes the first entry.
    std::sort(items.begin(), items.end(), [](const ItemInfo& a, const ItemInfo& b) { return a.item_id < b.item_id; });
    return items;
}

// ---- rows ----

void ItemListDataView::Init(const ItemInfo& item, std::function<void(ItemListDataView*)> onSelect, int32_t selected) {
    // Stored before anything can call onSelect, because OnSelect reads the item back from the row.
    itemData = item;
    // The click handler holds a Handle and looks the row up when pressed, so a press after the row
    // is gone does nothing.
    Handle<ItemListDataView> self(this);
    if (ButtonComponent* b = btn.Get())
        b->BtnInit([self, onSelect] {
            if (ItemListDataView* row = self.Get(); row != nullptr && onSelect) onSelect(row);
        });
    ShowItemIcon(itemInfoView, static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, false);
    // The frame is cleared before the preselected row reports itself. The other way round, the
    // frame that onSelect has just lit would go out again.
    SetSelectFrame(false);
    if (item.item_id == selected && onSelect) onSelect(this);
}

void ItemListDataView::SetSelectFrame(bool lit) { SetActive(flame, lit); }

void ItemListDetailDataView::DisplayWindow(bool shown) { SetActive(detailPanel, shown); }

// The pane is hidden first and shown again only once all its fields are filled, so a null item
// leaves it hidden.
void ItemListDetailDataView::Init(const ItemInfo* item) {
    DisplayWindow(false);
    if (item == nullptr) return;
    ShowItemIcon(itemInfoView, static_cast<int32_t>(item->item_type), item->item_id, item->item_qty, false);
    SetText(nameText, item->item_name().value_or(""));
    SetText(countText, std::to_string(item->item_qty));
    SetText(detailText, item->item_description());
    DisplayWindow(true);
}

// ---- the panel ----

void ItemListPanelController::ViewActionInstantiate() {
    if (itemCategoryTabList.empty()) itemCategoryTabList = ItemTabs::CategoryTabList();
    PanelController::ViewActionInstantiate();
}

// Each appearance wires the tab buttons and goes back to the STAMINA tab, whichever tab was open
// before.
void ItemListPanelController::ViewActionWillAppear() {
    Handle<ItemListPanelController> self(this);
    // The index doubles as the ITEM_TAB_TYPE value, here and for tabMarks, so both arrays must
    // follow the enumeration's order and its values must run from 0 to kCount - 1.
    for (int32_t i = 0; i < ItemTabs::kCount; ++i) {
        if (ButtonComponent* b = tabButtons[static_cast<size_t>(i)].Get())
            b->BtnInit([self, i] {
                if (ItemListPanelController* c = self.Get()) c->ShowItemList(static_cast<ITEM_TAB_TYPE>(i));
            });
    }
    ShowItemList(ITEM_TAB_TYPE::STAMINA);
    PanelController::ViewActionWillAppear();
}

void ItemListPanelController::ShowItemList(ITEM_TAB_TYPE tab) {
    // Repeated from ViewActionInstantiate so that a call arriving before it still finds the table;
    // a table already filled is kept.
    if (itemCategoryTabList.empty()) itemCategoryTabList = ItemTabs::CategoryTabList();
    nowTab = tab;
    for (int32_t i = 0; i < ItemTabs::kCount; ++i)
        SetActive(tabMarks[static_cast<size_t>(i)], static_cast<ITEM_TAB_TYPE>(i) == tab);
    shown_ = ItemTabs::Collect(itemCategoryTabList[tab]);
    // Dropped before the list is refilled, because new rows may call OnSelect at once and it would
    // otherwise switch off a row of the previous tab.
    beforeSelectItemDataView = Handle<ItemListDataView>();
    ItemListDetailDataView* detail = itemDetailDataView.Get();
    if (shown_.empty()) {
        selectItemId = 0;
        if (detail != nullptr) detail->Init(nullptr);
        if (Text* t = noItemLabel.Get()) t->object()->SetActive(true);
    } else {
        if (Text* t = noItemLabel.Get()) t->object()->SetActive(false);
        // Held ids 30, 10 and 20 are sorted to 10, 20, 30, so 10 is preselected. The detail pane
        // is not filled here but when the row for 10 is initialised and calls OnSelect.
        selectItemId = shown_.front().item_id;
    }
    DataViewListComponent* list = listComponent.Get();
    if (list == nullptr) return;
    Handle<ItemListPanelController> self(this);
    const int32_t selected = selectItemId;
    // The row setup has to be in place before InitData hands over the items. Both casts give null
    // on a mismatch instead of throwing, and such a row is left untouched.
    list->InitSetting(ItemListDataView::kPrefabPath, [self, selected](BaseDataView* view, const std::any& data) {
        auto* row = dynamic_cast<ItemListDataView*>(view);
        const auto* item = std::any_cast<ItemInfo>(&data);
        if (row == nullptr || item == nullptr) return;
        row->Init(
            *item,
            [self](ItemListDataView* r) {
                if (ItemListPanelController* c = self.Get()) c->OnSelect(r);
            },
            selected);
        row->object()->SetActive(true);
    });
    list->InitData(shown_);
}

// Reached both by a click and by the preselected row during its Init. The previously lit row goes
// dark first; right after a tab change there is none, and choosing the same row again keeps it
// lit.
void ItemListPanelController::OnSelect(ItemListDataView* row) {
    if (row == nullptr) return;
    if (ItemListDetailDataView* detail = itemDetailDataView.Get()) detail->Init(&row->itemData);
    selectItemId = row->itemData.item_id;
    if (ItemListDataView* before = beforeSelectItemDataView.Get(); before != nullptr && before != row)
        before->SetSelectFrame(false);
    row->SetSelectFrame(true);
    beforeSelectItemDataView = Handle<ItemListDataView>(row);
}

// ---- the group detail ----

std::shared_ptr<ItemGroupDetailModalDisplayOption> ItemGroupDetailModalDisplayOption::Make(int32_t itemGroupId) {
    auto o = std::shared_ptr<ItemGroupDetailModalDisplayOption>(new ItemGroupDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->itemGroupId = itemGroupId;
    return o;
}

// Serves callers that already have the entries. The modal reads this list only while itemGroupId
// is 0, so this overload leaves the id alone.
std::shared_ptr<ItemGroupDetailModalDisplayOption> ItemGroupDetailModalDisplayOption::Make(
    std::vector<ItemInfo> itemInfoList) {
    auto o = std::shared_ptr<ItemGroupDetailModalDisplayOption>(new ItemGroupDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->itemInfoList = std::move(itemInfoList);
    return o;
}

void ItemMenuDataView::Init(const ItemInfo& item, bool isNew) {
    const std::string description = item.item_description();
    if (!description.empty()) SetText(txtItemDescription, description);
    ShowItemIcon(itemInfoView, static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, isNew);
}

// A missing table or an unknown group gives an empty list, and null rows are skipped. The entries
// keep the group's own order.
std::vector<ItemInfo> ItemGroupDetailModalController::GroupEntries(int32_t itemGroupId) {
    std::vector<ItemInfo> entries;
    auto groups = ItemGroupTables::instance().itemGroup();
    const auto* group = groups ? groups->Find(itemGroupId) : nullptr;
    if (group == nullptr) return entries;
    for (const auto& [id, row] : *group)
        if (row) entries.push_back(*row);
    return entries;
}

void ItemGroupDetailModalController::ViewActionInstantiate() {
    auto option = GetOption<ItemGroupDetailModalDisplayOption>();
    // A group id other than 0 wins over a list in the option. Without an option, itemInfoList
    // keeps what it already holds.
    if (option && option->itemGroupId != 0) itemInfoList = GroupEntries(option->itemGroupId);
    else if (option) itemInfoList = option->itemInfoList;
    if (DataViewListComponent* list = dataViewListComp.Get()) {
        list->InitSetting(ItemMenuDataView::kPrefabPath, [](BaseDataView* view, const std::any& data) {
            auto* row = dynamic_cast<ItemMenuDataView*>(view);
            const auto* item = std::any_cast<ItemInfo>(&data);
            if (row == nullptr || item == nullptr) return;
            // The entry's quantity is what the group grants, not what the player holds, and no
            // entry is marked as new.
            row->Init(*item, false);
            row->object()->SetActive(true);
        });
        list->InitData(itemInfoList);
    }
    ModalController::ViewActionInstantiate();
}
