/*
 * Pairs a display option with a controller for each of the two dialogs. The option carries the
 * shared sale data and names the prefab; the controller holds handles to the prefab's parts and
 * fills them when the dialog is about to appear. Both lists use the same row view, and the report
 * borrows the confirmation's FillRows to draw it.
 */
#pragma once
// The dialogs of a sale of stored furniture: the confirmation (with the
// notice for rare pieces) and the report, each listing the kinds sold.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "room/life/RoomItemDataView.h"

class ButtonComponent;
class DataViewListComponent;
class Image;
class RoomStorageModalInfo;
class SceneObject;
class Text;

// Adds the count sold to the common furniture row and colours its frame by rarity. The using line
// keeps the base Init overloads visible, which the two-argument Init would otherwise hide.
class RoomStorageSaleFurnitureDataView : public RoomItemDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomStorageSaleFurnitureDataView";
    Handle<Text> txtSaleCount;
    Handle<Image> imgFlame;
    void Init(std::shared_ptr<const MstRoomItemData> kind, int32_t count);
    using RoomItemDataView::Init;
};

class RoomStorageSaleFurnitureConfirmModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomStorageSaleFurnitureConfirmModal";
    static std::shared_ptr<RoomStorageSaleFurnitureConfirmModalDisplayOption> Make(
        std::shared_ptr<RoomStorageModalInfo> modalInfo, std::function<void()> saleAction,
        std::function<void()> cancelAction);
    std::shared_ptr<RoomStorageModalInfo> modalInfo;
    // Runs after the dialog has been hidden; may be empty, in which case the sale button just
    // closes.
    std::function<void()> saleAction;
    std::function<void()> cancelAction;

private:
    // Private so that options are made through Make, which also sets up the cancel and curtain
    // buttons.
    RoomStorageSaleFurnitureConfirmModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomStorageSaleFurnitureConfirmModalController : public ModalController {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<SceneObject> objNotes;
    Handle<SceneObject> objConfirm;
    Handle<Text> txtMoneyBeforeValue;
    Handle<Text> txtMoneyAfterValue;
    Handle<ButtonComponent> btnSale;
    Handle<ButtonComponent> btnCancel;
    Handle<ButtonComponent> btnCurtain;

    // Fills a list with one row per selected kind, in selection order.
    static void FillRows(DataViewListComponent* list, const RoomStorageModalInfo& info);
    // True when at least one selected kind is rare; it decides which notice the confirmation
    // shows.
    static bool HasRare(const RoomStorageModalInfo& info);

protected:
    void ViewActionWillAppear() override;
};

class RoomStorageSaleFurnitureSuccessModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomStorageSaleFurnitureSuccessModal";
    static std::shared_ptr<RoomStorageSaleFurnitureSuccessModalDisplayOption> Make(
        std::shared_ptr<RoomStorageModalInfo> modalInfo);
    // Shared with the close action, which changes its multiple selection flag.
    std::shared_ptr<RoomStorageModalInfo> modalInfo;

private:
    RoomStorageSaleFurnitureSuccessModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomStorageSaleFurnitureSuccessModalController : public ModalController {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<Text> txtMoneyBeforeValue;
    Handle<Text> txtMoneyAfterValue;
    Handle<ButtonComponent> btnCancel;

protected:
    void ViewActionWillAppear() override;
};
