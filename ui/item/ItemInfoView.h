#pragma once
// The one widget that shows any item: it resolves an item type and id
// through the item catalogue and shows the face of the type (a card face, a
// furniture face, a costume face, otherwise an icon from the item atlas or,
// when the atlas lacks it, the downloaded item picture), with the item's
// name, a quantity text and a detail text. It also shows a reward bundle
// (an item group) as one prize. ItemInfoDataView is its list-row form.
//
//   view->Init(static_cast<int32_t>(DEFINE_APP::ITEM_TYPE::ITEM), 12, 3, false);
//   view->Init(rewardGroupId, false);            // a bundle
//   row->Init(itemInfo.get());                   // a list row, nothing for null
//
// Every template part is optional except the scaler node (and the external
// image view for a bundle with an info row); a missing one is skipped.
// Master misses follow the catalogue's rules; a bundle whose group has no
// rows in m_item_group fails with std::out_of_range and leaves the view as
// it was.

#include <cstdint>
#include <memory>
#include <optional>

#include "data/define/DefineAppGame.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "model/item/IItem.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class ItemInfo;
class RectLayout;
class SceneObject;
class SpriteAtlasUV;
class Text;

class ItemInfoView : public BaseDataView {
public:
    enum class ITEM_DATA_VIEW_TYPE : int32_t { ITEM_NORMAL = 0, ITEM_SMALL = 1 };
    static constexpr float DEFAULT_VIEW_SIZE = 100.0f;

    // ---- template settings ----
    Handle<Text> txtItemName;
    Handle<Text> txtItemQuantity;
    Handle<Text> txtItemDetail;
    DEFINE_APP::ITEM_DISPLAY_TYPE itemDetailDisplayType = DEFINE_APP::ITEM_DISPLAY_TYPE::NAME_QTY_UNIT;
    bool isDetailItemNameBreak = false;
    bool isCrystalSeparate = false;
    bool isFrameSprite = false;
    Handle<SceneObject> objFrameSprite;
    Handle<SceneObject> objNewIcon;
    Handle<SceneObject> wrapSprItem;
    Handle<SpriteAtlasUV> sprItem;
    Handle<GameImageView> externalItemImageView;
    ITEM_DATA_VIEW_TYPE itemDataViewType = ITEM_DATA_VIEW_TYPE::ITEM_NORMAL;
    // Components of the card, room and character screens; each must
    // implement the matching face interface (ItemInfoFaces.h).
    Handle<Component> cardDataView;
    Handle<Component> roomItemDataView;
    Handle<SceneObject> charaCostumeDataViewParent;
    Handle<Component> charaCostumeDataView;
    Handle<ButtonComponent> btnDetailComponent;
    Handle<RectLayout> scallerRectTransform;
    float _ViewSize = DEFAULT_VIEW_SIZE;

    // ---- state ----
    std::shared_ptr<const IItem> item;
    int32_t itemQty = 0;
    // The scale last computed (0 before the first Init or ScaleToViewSize).
    float ratio = 0;

    // The main operation.
    void Init(int32_t itemType, int32_t itemId, int32_t itemQuantity, bool isNew);
    // Nothing for a null record.
    void Init(const ItemInfo* itemInfo, bool isNew);
    void Init(const ItemInfo* itemInfo, int32_t itemQty, bool isNew);
    // A reward bundle: its m_item_group_info row when it has one, else the
    // group's first item.
    void Init(int32_t itemGroupId, bool isNew);

    // Fills the texts from `item` and `itemQty`; the arguments are unused.
    void SetLabel(int32_t itemType, int32_t itemId, int32_t itemQuantity);
    // Loads the downloaded picture and keeps the image's size.
    void SetItemImage(int32_t itemType, int32_t itemId);
    // Shows the face of the type without filling it.
    void SetActiveByItemType(int32_t itemType);
    void OnClickDetail(int32_t itemGroupId);
    // Both enable the card face's select button with the callback.
    void SetCallBackCardSelectBtn(ViewAction callback);
    void SetCallBackCardLongTap(ViewAction callback);

    float ViewSize() const { return _ViewSize; }
    // Stores the size and applies the current ratio (the Inits recompute it).
    void SetViewSize(float size);
    // Recomputes the ratio from the view size and scales the scaler node by
    // it, as every Init does last; a template that lays its contents out at
    // the design size calls it to stand at its size before the first Init.
    void ScaleToViewSize();

    ICardDataView* cardFace() const;
    IRoomItemDataView* roomItemFace() const;
    ICharaCostumeDataView* charaCostumeFace() const;

    // The template settings, for cloning and template data.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ItemInfoView)

private:
    void ApplyScale();
    // Loads into the external image view and restores its target's size
    // once the load reports back.
    void LoadKeepingSize(const std::function<void(GameImageView&, std::function<void(bool)>)>& load);
    // The group whose detail the button opens; none while the last bundle
    // shown has no detail, so a binding left from an earlier bundle stays
    // inert.
    std::optional<int32_t> detailItemGroupId_;
};

class ItemInfoDataView : public BaseDataView {
public:
    Handle<::ItemInfoView> ItemInfoView;

    // Nothing for a null record; never new.
    virtual void Init(const ItemInfo* itemInfo);
    virtual void Init(const ItemInfo* itemInfo, int32_t quantity);
    virtual void Init(int32_t itemGroupId);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ItemInfoDataView)
};
