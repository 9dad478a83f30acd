#pragma once
// The item list of the menu: the consumable items the player holds, in five
// tabs by consume category, with the selected item's details; and the
// detail modal of an item group, one row per entry.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "model/itemlookup/ItemInfo.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DataViewListComponent;
class ItemInfoView;
class SceneObject;
class TemplateRegistry;
class Text;

enum class ITEM_TAB_TYPE : int32_t { STAMINA = 0, POWERUP = 1, EVOLUTION = 2, TRUST = 3, OTHER = 4 };

namespace ItemTabs {
inline constexpr int32_t kCount = 5;
// The consume categories of every tab. OTHER holds every category of the
// enumeration that no other tab names, so a category added later lands there.
std::map<ITEM_TAB_TYPE, std::vector<DEFINE_APP::ITEM_CONSUME_CATEGORY>> CategoryTabList();
// The player's items of the tab that are held (quantity above 0) and marked
// for display, by item id ascending. An item the consume master lacks is
// logged and left out.
std::vector<ItemInfo> Collect(const std::vector<DEFINE_APP::ITEM_CONSUME_CATEGORY>& categories);
}  // namespace ItemTabs

// One item row: its icon in a button, and the frame lit while selected.
class ItemListDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/ItemList/ItemListDataView";
    Handle<ButtonComponent> btn;
    Handle<SceneObject> flame;
    Handle<ItemInfoView> itemInfoView;
    ItemInfo itemData;

    // `selected` is the id of the selected item: that row selects itself.
    void Init(const ItemInfo& item, std::function<void(ItemListDataView*)> onSelect, int32_t selected);
    void SetSelectFrame(bool lit);
};

// The selected item's pane: icon, name, count and description.
class ItemListDetailDataView : public BaseDataView {
public:
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> nameText;
    Handle<Text> countText;
    Handle<Text> detailText;
    Handle<SceneObject> detailPanel;

    // Hides the pane; with an item, fills and shows it.
    void Init(const ItemInfo* item);
    void DisplayWindow(bool shown);
};

class ItemListPanelController : public PanelController {
public:
    // ---- template settings ----
    Handle<DataViewListComponent> listComponent;
    Handle<SceneObject> mask;
    std::array<Handle<ButtonComponent>, ItemTabs::kCount> tabButtons;
    std::array<Handle<SceneObject>, ItemTabs::kCount> tabMarks;
    Handle<ItemListDetailDataView> itemDetailDataView;
    Handle<Text> noItemLabel;

    // ---- state ----
    int32_t selectItemId = 0;
    Handle<ItemListDataView> beforeSelectItemDataView;
    std::map<ITEM_TAB_TYPE, std::vector<DEFINE_APP::ITEM_CONSUME_CATEGORY>> itemCategoryTabList;
    ITEM_TAB_TYPE nowTab = ITEM_TAB_TYPE::STAMINA;

    void ShowItemList(ITEM_TAB_TYPE tab);
    void OnSelect(ItemListDataView* row);
    // What the shown tab lists.
    const std::vector<ItemInfo>& shownItems() const { return shown_; }

protected:
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;

private:
    std::vector<ItemInfo> shown_;
};

class ItemGroupDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Item/ItemGroupDetailModal";
    static std::shared_ptr<ItemGroupDetailModalDisplayOption> Make(int32_t itemGroupId);
    static std::shared_ptr<ItemGroupDetailModalDisplayOption> Make(std::vector<ItemInfo> itemInfoList);
    int32_t itemGroupId = 0;
    std::vector<ItemInfo> itemInfoList;

private:
    ItemGroupDetailModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One entry of the group detail: its icon with count and its description.
class ItemMenuDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Item/ItemMenuDataView";
    Handle<Text> txtItemDescription;
    Handle<ItemInfoView> itemInfoView;

    void Init(const ItemInfo& item, bool isNew);
};

class ItemGroupDetailModalController : public ModalController {
public:
    Handle<DataViewListComponent> dataViewListComp;
    std::vector<ItemInfo> itemInfoList;

    // The entries of a group in the table's order; empty for a group the
    // table lacks.
    static std::vector<ItemInfo> GroupEntries(int32_t itemGroupId);

protected:
    void ViewActionInstantiate() override;
};

namespace ItemListTemplates {
// The item list panel, the group detail modal and their rows, drawn in code.
void Register(TemplateRegistry& templates);
}  // namespace ItemListTemplates
