#pragma once
// The furniture list of the shop and of the storage: a column of category
// tabs with its up and down buttons, a scrolling list of piece rows, the
// counts of the room, the storage and the coin along the top, and a mode
// switch that shows the footer with the selection's count, its sum and the
// action on it. The shop and the storage each derive from it and say what a
// tab lists, how a row is made and what the mode and the action do.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "room/life/RoomItemDataView.h"

class BaseDataView;
class ButtonComponent;
class DataViewListComponent;
class RoomCategoryTabDataView;
class RoomContext;
class ScrollRect;
class SceneObject;
class Text;
class Toggle;

// A row of either list: the piece, its information and choice buttons, and
// the selection block the mode switch shows (a check box, then minus, the
// count and plus).
class RoomItemListRow : public RoomItemDataView {
public:
    static constexpr int32_t ADD = 1;
    static constexpr int32_t SUB = -1;

    Handle<SceneObject> objSelect;
    // Minus, count and plus, shown while the row is chosen.
    Handle<SceneObject> objCount;
    Handle<Toggle> toggleSelect;
    Handle<Text> txtCount;
    Handle<ButtonComponent> btnItemInfo;
    Handle<ButtonComponent> btnItemSelect;
    Handle<ButtonComponent> btnAdd;
    Handle<ButtonComponent> btnSub;
    // The row chosen outside the selection mode, with the id of its piece;
    // the row's part of the selection changed. The list sets both.
    std::function<void(const std::string& id)> chooseAction;
    std::function<void()> changedAction;

    // The check box is on.
    bool isChosen() const;

protected:
    // Listens to the check box and binds the four buttons (a press while the
    // row is busy is ignored).
    void BindControls();
    virtual void OnToggleSelect(bool on) = 0;
    virtual void OnSelectButton() = 0;
    virtual void OnInfoButton() = 0;
    virtual void OnCountButton(int32_t step) = 0;
};

// What both lists are opened with; the derived options add the selection.
class RoomItemListModalDisplayOption : public ModalDisplayOption {
public:
    // A row chosen to place its piece: the offer's kind in the shop, the
    // stored piece's id in the storage.
    std::function<void(const std::string& id)> itemEntryAction;
    // The footer's action on the selection: buying it together, selling it.
    std::function<void()> confirmAction;

protected:
    explicit RoomItemListModalDisplayOption(const char* prefabPath) : ModalDisplayOption(prefabPath) {}
};

class RoomItemListModalController : public ModalController {
public:
    static constexpr int32_t SELECT_UP = -1;
    static constexpr int32_t SELECT_DOWN = 1;

    Handle<Text> txtEntryCount;
    Handle<Text> txtStorageCount;
    Handle<Text> txtMoney;
    Handle<ButtonComponent> btnExpandStorage;
    Handle<ScrollRect> scrollRectComponent;
    Handle<DataViewListComponent> itemListComponent;
    Handle<DataViewListComponent> categoryListComponent;
    Handle<ScrollRect> categoryRectComponent;
    Handle<ButtonComponent> btnCategoryUp;
    Handle<ButtonComponent> btnCategoryDown;
    // The mode switch and the footer it shows.
    Handle<Toggle> toggleMode;
    Handle<SceneObject> objSelectContents;
    Handle<Text> txtSelectCount;
    Handle<Text> txtPriceSum;
    Handle<ButtonComponent> btnAction;
    // Shown while a tab lists nothing (none: the list just stays empty).
    Handle<SceneObject> objAlert;

    Handle<RoomCategoryTabDataView> prevSelectDataView;
    std::vector<Handle<RoomCategoryTabDataView>> categoryTabDataViewList;
    // From the option.
    std::function<void(const std::string&)> itemEntryAction;
    std::function<void()> confirmAction;

    void OnClickCategoryTab(RoomCategoryTabDataView* tab, int32_t categoryId);
    void OnCategorySelect(int32_t step);
    void OnToggleMode(bool on);
    void WriteStorageCount();
    // The footer's count and sum; the derived list adds its own state.
    virtual void UpdateSelectData();
    // A row chosen outside the selection mode: its piece is placed.
    virtual void OnItemSelect(const std::string& id) = 0;

protected:
    // The name of the first tab (id 0).
    virtual const char* firstTabName() const = 0;
    virtual RoomContext* listContext() const = 0;
    // Fills the list with what the tab lists and answers how many rows.
    virtual size_t ShowCategory(int32_t categoryId) = 0;
    // Initialises a row made from the row template for one entry; false
    // when the row or the entry is not of the list's kind (the row stays
    // as made).
    virtual bool InitRow(BaseDataView* view, const std::any& data) = 0;
    virtual const char* rowPrefabPath() const = 0;
    // The selection mode of the list's selection, and emptying it.
    virtual bool isMultipleSelect() const = 0;
    virtual void SetMultipleSelect(bool on) = 0;
    virtual void ClearSelection() = 0;
    virtual int64_t selectionPriceSum() const = 0;
    virtual int32_t selectionCount() const = 0;
    // The footer's action button.
    virtual void OnAction() = 0;

    // Reads the option's actions, wires the tabs, the rows, the counts and
    // the buttons, then appears. The derived list reads its selection from
    // the option first.
    void ViewActionWillAppear() override;
};

// The option of a list over one kind of selection, kept by the list's flow.
template <class Selection>
class RoomItemListModalDisplayOptionOf : public RoomItemListModalDisplayOption {
public:
    std::shared_ptr<Selection> modalInfo;

protected:
    using RoomItemListModalDisplayOption::RoomItemListModalDisplayOption;
};

// The list over one kind of selection (the shop's purchase, the storage's
// sale) and one kind of row, made for each entry (a shared_ptr<Entry>): the
// mode switch and the footer's figures read the selection, and every row
// shares it.
template <class Selection, class Row, class Entry>
class RoomItemListModalOf : public RoomItemListModalController {
public:
    std::shared_ptr<Selection> modalInfo;

    void UpdateSelectData() override {
        if (modalInfo) RoomItemListModalController::UpdateSelectData();
    }

protected:
    void ViewActionWillAppear() override {
        if (auto option = GetOption<RoomItemListModalDisplayOptionOf<Selection>>()) modalInfo = option->modalInfo;
        RoomItemListModalController::ViewActionWillAppear();
    }
    const char* rowPrefabPath() const override { return Row::kPrefabPath; }
    bool InitRow(BaseDataView* view, const std::any& data) override {
        auto* row = dynamic_cast<Row*>(view);
        const auto* entry = std::any_cast<std::shared_ptr<Entry>>(&data);
        if (!row || !entry) return false;
        Handle<RoomItemListModalController> self(this);
        row->chooseAction = [self](const std::string& id) {
            if (auto* c = self.Get()) c->OnItemSelect(id);
        };
        row->changedAction = [self] {
            if (auto* c = self.Get()) c->UpdateSelectData();
        };
        row->Init(modalInfo, *entry);
        return true;
    }
    bool isMultipleSelect() const override { return modalInfo && modalInfo->isMultipleSelect; }
    void SetMultipleSelect(bool on) override {
        if (modalInfo) modalInfo->isMultipleSelect = on;
    }
    int64_t selectionPriceSum() const override { return modalInfo ? modalInfo->priceSum() : 0; }
    int32_t selectionCount() const override { return modalInfo ? modalInfo->furnitureCount() : 0; }
};
