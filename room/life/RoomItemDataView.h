#pragma once
// The furniture row every shop and storage list is built from (icon, name,
// description, place, size, owned count, price), and the furniture
// information dialog that shows one kind with the currency it costs.

#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/list/BaseDataView.h"

class GameImageView;
class ItemInfoView;
class MstRoomItemData;
class MstRoomShopItemData;
class SceneObject;
class Text;
class UserRoomItemData;

class RoomItemDataView : public BaseDataView, public IRoomItemDataView {
public:
    // Any part may be missing from a row's template.
    Handle<GameImageView> itemIcon;
    Handle<Text> txtName;
    Handle<Text> txtDescription;
    Handle<Text> txtContentType;
    Handle<Text> txtSize;
    Handle<Text> txtMaxCount;
    Handle<Text> txtSalePrice;

    std::shared_ptr<const MstRoomItemData> mstRoomItemData;
    std::shared_ptr<const UserRoomItemData> userRoomItemData;
    std::shared_ptr<const MstRoomShopItemData> mstRoomShopItemData;

    // The kind alone (also the item view's furniture face).
    void Init(std::shared_ptr<const MstRoomItemData> data) override;
    // A piece the player owns, shown with its kind.
    virtual void Init(std::shared_ptr<const UserRoomItemData> userItem);
    // Kind, piece (may be null) and offer (may be null).
    virtual void Init(std::shared_ptr<const MstRoomItemData> data, std::shared_ptr<const UserRoomItemData> userItem,
                      std::shared_ptr<const MstRoomShopItemData> shopItem);
    virtual void SetMasterData();
    virtual void SetUserData();
    virtual void SetShopData();

    // "幅{x}×奥行き{z}×高さ{y}": width, depth, then height.
    static std::string SizeText(const MstRoomItemData& data);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RoomItemDataView)

private:
    void LoadIcon();
};

class RoomItemInfoDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomItemInfoModal";
    static std::shared_ptr<RoomItemInfoDisplayOption> Make(std::shared_ptr<const MstRoomItemData> item);
    static std::shared_ptr<RoomItemInfoDisplayOption> Make(std::shared_ptr<const UserRoomItemData> userItem);
    static std::shared_ptr<RoomItemInfoDisplayOption> Make(std::shared_ptr<const MstRoomItemData> item,
                                                           std::shared_ptr<const UserRoomItemData> userItem,
                                                           std::shared_ptr<const MstRoomShopItemData> shopItem);
    std::shared_ptr<const MstRoomItemData> MstItemData;
    std::shared_ptr<const ::UserRoomItemData> UserItemData;
    std::shared_ptr<const MstRoomShopItemData> MstShopItemData;

private:
    RoomItemInfoDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomItemInfoModalController : public ModalController {
public:
    Handle<RoomItemDataView> dataView;
    Handle<ItemInfoView> consumeItemInfoView;
    Handle<SceneObject> itemCount;

protected:
    void ViewActionWillAppear() override;
};
