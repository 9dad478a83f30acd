/*
 * Runs the list screen shared by the shop and the storage. On appearing it prepares the row list,
 * builds the category tabs, writes the counts and binds the buttons; a tab click then asks the
 * derived list to fill itself. Callbacks hold a Handle and look the screen or row up again when
 * they fire, so one that outlives its target does nothing. The derived class owns the selection,
 * and this code reads it through virtual calls to write the footer.
 */
#include "room/life/RoomItemListModal.h"

#include <functional>

#include "base/text/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "room/life/RoomCategoryTab.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViewKit.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomFurnitureManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

using namespace RoomShopViewKit;

// A row without a check box counts as not chosen.
bool RoomItemListRow::isChosen() const { return toggleSelect.Get() && toggleSelect.Get()->isOn(); }

void RoomItemListRow::BindControls() {
    Handle<RoomItemListRow> self(this);
    if (Toggle* toggle = toggleSelect.Get())
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto* r = self.Get()) r->OnToggleSelect(on);
        });
    // The handler is looked up through the handle at each press, and the busy test is made then
    // too, not at binding time.
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(RoomItemListRow*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (auto* r = self.Get(); r && !r->IsProcess(false, true, true)) f(r);
            });
    };
    bind(btnItemSelect, [](RoomItemListRow* r) { r->OnSelectButton(); });
    bind(btnItemInfo, [](RoomItemListRow* r) { r->OnInfoButton(); });
    bind(btnAdd, [](RoomItemListRow* r) { r->OnCountButton(ADD); });
    bind(btnSub, [](RoomItemListRow* r) { r->OnCountButton(SUB); });
}

void RoomItemListModalController::ViewActionWillAppear() {
    if (auto option = GetOption<RoomItemListModalDisplayOption>()) {
        itemEntryAction = option->itemEntryAction;
        confirmAction = option->confirmAction;
    }
    Handle<RoomItemListModalController> self(this);
    if (Toggle* t = toggleMode.Get()) {
        // The listeners are cleared first so that appearing again doesn't leave two of them, each
        // running OnToggleMode.
        t->onValueChanged.RemoveAllListeners();
        // Restores the switch silently. A notification here would reach OnToggleMode, which
        // empties the selection when the mode is on; the footer's visibility is set separately
        // further down.
        t->SetIsOnWithoutNotify(isMultipleSelect());
        t->onValueChanged.AddListener([self](bool on) {
            if (auto* c = self.Get()) c->OnToggleMode(on);
        });
    }
    if (DataViewListComponent* list = itemListComponent.Get()) {
        // The row template is set before the tabs are built, since a tab click fills this list.
        list->InitSetting(rowPrefabPath(), [self, list](BaseDataView* view, const std::any& data) {
            auto* c = self.Get();
            // A row that InitRow refuses is left as made: it is neither fitted to the list nor
            // activated.
            if (view == nullptr || c == nullptr || !c->InitRow(view, data)) return;
            FitCell(view, list);
            view->object()->SetActive(true);
        });
    }
    // Fill appends through the first callback, so tabs from an earlier appearance must go first or
    // the up and down buttons would step through them too.
    categoryTabDataViewList.clear();
    RoomCategoryTabs::Fill(
        categoryListComponent.Get(), firstTabName(),
        [self](RoomCategoryTabDataView* tab) {
            if (auto* c = self.Get()) c->categoryTabDataViewList.emplace_back(tab);
        },
        [self](RoomCategoryTabDataView* tab, int32_t id) {
            if (auto* c = self.Get()) c->OnClickCategoryTab(tab, id);
        },
        [self] {
            auto* c = self.Get();
            // A screen that is gone answers as busy, which keeps its tabs from acting.
            return !c || c->IsProcess(false, true, true);
        });
    SetActive(objSelectContents, isMultipleSelect());
    RoomContext* context = listContext();
    // Counts the pieces placed in the room; without a context or its furniture manager the count
    // is 0.
    const size_t placed = context && context->furniture ? context->furniture->itemList().size() : 0;
    SetText(txtEntryCount, std::to_string(placed));
    WriteStorageCount();
    SetText(txtMoney, Amount(RoomShopRequests::Money()));
    UpdateSelectData();
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(RoomItemListModalController*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) f(c);
            });
    };
    bind(btnCategoryUp, [](RoomItemListModalController* c) { c->OnCategorySelect(SELECT_UP); });
    bind(btnCategoryDown, [](RoomItemListModalController* c) { c->OnCategorySelect(SELECT_DOWN); });
    bind(btnExpandStorage, [](RoomItemListModalController* c) {
        // The extension ends later, perhaps after this list has closed, so its callback holds a
        // handle and not the pointer c.
        Handle<RoomItemListModalController> h(c);
        RoomExtend::ShowStorageExtendModal(c->listContext(), [h] {
            if (auto* cc = h.Get()) cc->WriteStorageCount();
        });
    });
    bind(btnAction, [](RoomItemListModalController* c) { c->OnAction(); });
    ModalController::ViewActionWillAppear();
}

void RoomItemListModalController::WriteStorageCount() {
    RoomContext* context = listContext();
    // Also run after a storage extension, so the maximum is asked for anew each time.
    SetText(txtStorageCount, StorageText(context ? context->storageCount : 0, RoomShopRequests::StorageMax()));
}

void RoomItemListModalController::UpdateSelectData() {
    // Sum and count come from the derived list; the count is shown against the limit for one
    // purchase or sale.
    SetText(txtPriceSum, Amount(selectionPriceSum()));
    SetText(txtSelectCount, Format("{0:#,0}/{1:#,0}", selectionCount(), DEFINE_APP::ROOM::MAX_ITEM_BUY_AND_SELL));
}

void RoomItemListModalController::OnClickCategoryTab(RoomCategoryTabDataView* tab, int32_t categoryId) {
    const size_t shown = ShowCategory(categoryId);
    SetActive(objAlert, shown == 0);
    // The old tab is switched off before the new one is switched on. When the same tab is clicked
    // twice the two are one object, and the reverse order would leave it unselected.
    if (RoomCategoryTabDataView* prev = prevSelectDataView.Get()) prev->OnSelect(false);
    if (tab) tab->OnSelect(true);
    prevSelectDataView = tab;
    // Each tab starts from the same scroll position, not from where the last one was left.
    if (ScrollRect* s = scrollRectComponent.Get()) s->SetNormalizedPosition({1, 1});
}

void RoomItemListModalController::OnCategorySelect(int32_t step) {
    int32_t index = 0;
    RoomCategoryTabDataView* tab =
        RoomCategoryTabs::Step(categoryTabDataViewList, prevSelectDataView.Get(), step, &index);
    if (!tab) return;
    OnClickCategoryTab(tab, tab->roomItemCategoryId());
    // A tab reached with the buttons may lie outside the visible part of the column, so the column
    // is scrolled by its index; a direct click doesn't need this.
    RoomCategoryTabs::ScrollTo(categoryRectComponent.Get(), index,
                               static_cast<int32_t>(categoryTabDataViewList.size()));
}

void RoomItemListModalController::OnToggleMode(bool on) {
    SetMultipleSelect(on);
    SetActive(objSelectContents, on);
    // Entering the mode starts from an empty selection, and the footer is rewritten after the
    // clearing so that it shows the emptied figures. Leaving the mode only hides the footer and
    // doesn't clear anything here.
    if (on) {
        ClearSelection();
        UpdateSelectData();
    }
}
