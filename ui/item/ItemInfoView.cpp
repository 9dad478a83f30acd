/*
 * Fills one reusable widget from an item type and id, or from an item group. The item path looks
 * the record up, writes the texts, switches the parts to suit the type, then hands the record to a
 * card, furniture or costume face, or picks an atlas sprite with a loaded picture as fallback. The
 * group path shows a picture and title when the group has an info row, and otherwise goes back
 * through the item path. The widget is refilled in place, so each path also switches off what the
 * other may have left on.
 */
#include "ui/item/ItemInfoView.h"

#include <stdexcept>
#include <string>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/master/room/MstRoomData.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using T = DEFINE_APP::ITEM_TYPE;

// Held as int32_t constants so that they can be case labels for the raw item type, which arrives
// as an integer.
constexpr int32_t kCard = static_cast<int32_t>(T::CARD);
constexpr int32_t kRoomItem = static_cast<int32_t>(T::ROOM_ITEM);
constexpr int32_t kCharaCostume = static_cast<int32_t>(T::CHARA_COSTUME);
// The bundle view type whose detail button opens the group's detail.
constexpr int32_t kViewTypeDetail = 1;

void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

void ShowObject(const Handle<SceneObject>& obj, bool active) { UtilComponent::SetActive(obj.Get(), active); }

// The cast keeps an empty handle's null as a null Component, so callers pass on missing parts
// unchecked. C must be a complete type here, hence the includes of the part classes.
template <class C>
void ShowPart(const Handle<C>& c, bool active) {
    UtilComponent::SetActive(static_cast<Component*>(c.Get()), active);
}

}  // namespace

// Casts across from the engine component to a face interface on the same object. The result is
// null both for an empty handle and for a component without the interface, so callers test one
// pointer for both cases.
ICardDataView* ItemInfoView::cardFace() const { return dynamic_cast<ICardDataView*>(cardDataView.Get()); }
IRoomItemDataView* ItemInfoView::roomItemFace() const {
    return dynamic_cast<IRoomItemDataView*>(roomItemDataView.Get());
}
ICharaCostumeDataView* ItemInfoView::charaCostumeFace() const {
    return dynamic_cast<ICharaCostumeDataView*>(charaCostumeDataView.Get());
}

// Order matters: item and itemQty are stored before SetLabel reads them, and the parts are
// switched by type before a face or picture is filled.
void ItemInfoView::Init(int32_t itemType, int32_t itemId, int32_t itemQuantity, bool isNew) {
    item = ITEM::GetIItem(static_cast<T>(itemType), itemId);
    itemQty = itemQuantity;
    detailItemGroupId_.reset();

    ShowObject(objNewIcon, isNew);
    ShowPart(btnDetailComponent, false);
    SetLabel(itemType, itemId, itemQuantity);
    ShowObject(objFrameSprite, isFrameSprite);
    SetActiveByItemType(itemType);

    switch (itemType) {
        case kCard: {
            ICardDataView* face = cardFace();
            // The lookup returns the common item type; the cast proves that a card record came
            // back before its id is read.
            auto card = std::dynamic_pointer_cast<const MstCardData>(item);
            if (face != nullptr && card) {
                face->Init(card->card_id, true);
                face->SetActiveLv(false);
                face->SetEnableLongTap(false, {});
                face->SetEnableSelectBtn(false, {});
            }
            break;
        }
        case kRoomItem:
            // Unlike the other two faces, this one is also called when the cast gives null,
            // because its interface accepts a null record.
            if (IRoomItemDataView* face = roomItemFace())
                face->Init(std::dynamic_pointer_cast<const MstRoomItemData>(item));
            break;
        case kCharaCostume: {
            // A costume the master lacks resolves to the type's built-in
            // entry (the lookup has logged the miss): there is no id to show.
            ICharaCostumeDataView* face = charaCostumeFace();
            auto costume = std::dynamic_pointer_cast<const MstCharaCostumeData>(item);
            if (face != nullptr && costume) face->Init(costume->chara_costume_id);
            break;
        }
        default: {
            SpriteAtlasUV* atlas = sprItem.Get();
            if (atlas == nullptr) {
                // A view without the item atlas shows the item's own picture.
                ShowPart(externalItemImageView, true);
                SetItemImage(itemType, itemId);
                break;
            }
            const std::string name =
                itemDataViewType == ITEM_DATA_VIEW_TYPE::ITEM_SMALL
                    ? DEFINE_APP::FILE::GetItemSmallAtlasSpriteName(itemType, itemId, isCrystalSeparate)
                    : DEFINE_APP::FILE::GetItemAtlasSpriteName(itemType, itemId, isCrystalSeparate);
            // The sprite is looked up before its name is set, since a miss must swap the two
            // parts: picture on, sprite off. A hit does the reverse, which also hides a picture
            // left by the item shown before.
            if (!atlas->GetSprite(name)) {
                ShowPart(externalItemImageView, true);
                ShowPart(sprItem, false);
                SetItemImage(itemType, itemId);
            } else {
                ShowPart(externalItemImageView, false);
                ShowPart(sprItem, true);
                atlas->setSpriteName(name);
            }
            break;
        }
    }

    // Comes last on this path; the ratio is worked out afresh, so a size set since the previous
    // Init takes effect here.
    ScaleToViewSize();
}

void ItemInfoView::Init(const ItemInfo* itemInfo, bool isNew) {
    if (itemInfo == nullptr) return;
    Init(static_cast<int32_t>(itemInfo->item_type), itemInfo->item_id, itemInfo->item_qty, isNew);
}

// The given quantity replaces the record's own: a record of 10 shown with quantity 3 reads as 3.
void ItemInfoView::Init(const ItemInfo* itemInfo, int32_t quantity, bool isNew) {
    if (itemInfo == nullptr) return;
    Init(static_cast<int32_t>(itemInfo->item_type), itemInfo->item_id, quantity, isNew);
}

// Without an info row the group is drawn as its first item: a first row of item 12 times 3 gives
// the same view as the main Init for item 12 with quantity 3. Keep the lookups and the throw ahead
// of the first change to a part, as callers are promised the old view on failure.
void ItemInfoView::Init(int32_t itemGroupId, bool isNew) {
    auto infoTable = MasterTables::instance().itemGroupInfo();
    const std::shared_ptr<MstItemGroupInfoData>* found = infoTable ? infoTable->Find(itemGroupId) : nullptr;
    // Find gives a pointer to a shared pointer, so a missing row and a row holding null are both
    // treated as having no info.
    if (found == nullptr || !*found) {
        auto groups = ItemGroupTables::instance().itemGroup();
        const auto* group = groups ? groups->Find(itemGroupId) : nullptr;
        if (group == nullptr || group->empty() || !group->begin()->second)
            throw std::out_of_range("m_item_group has no rows for item group " + std::to_string(itemGroupId));
        const ItemGroup& first = *group->begin()->second;
        Init(static_cast<int32_t>(first.item_type), first.item_id, first.item_qty, isNew);
        return;
    }
    const MstItemGroupInfoData& info = **found;

    ShowObject(wrapSprItem, true);
    // Shown before the load: a picture that cannot come hides it again, also
    // where the image and its loader share one object.
    ShowPart(externalItemImageView, true);
    ShowPart(sprItem, false);
    if (externalItemImageView.Get() == nullptr) {
        AppDebug::LogError("ItemInfoView: no external image view for item group " + std::to_string(itemGroupId),
                           AppDebug::LogType::Develop);
    } else {
        const std::string path = info.image_path;
        // The path is captured by value, so the load does not depend on the table row. Reporting
        // false for an empty path takes the same route as a failed load: the picture is hidden and
        // its size restored.
        LoadKeepingSize([path](GameImageView& view, std::function<void(bool)> done) {
            // A bundle without a picture of its own shows none.
            if (path.empty()) done(false);
            else view.LoadImageName(path, std::move(done));
        });
    }
    ShowPart(btnDetailComponent, true);
    ShowObject(objNewIcon, isNew);
    ShowObject(objFrameSprite, isFrameSprite);
    // SetActiveByItemType does not run on this path, so a face left on by an earlier item is
    // switched off here.
    ShowPart(cardDataView, false);
    ShowPart(roomItemDataView, false);
    ShowObject(charaCostumeDataViewParent, false);
    ShowPart(charaCostumeDataView, false);

    SetText(txtItemName, info.title);
    // Emptied, as the text would otherwise keep the number of the item shown before.
    SetText(txtItemQuantity, "");
    SetText(txtItemDetail, info.title);

    ScaleToViewSize();

    detailItemGroupId_.reset();
    ButtonComponent* button = btnDetailComponent.Get();
    if (info.view_type == kViewTypeDetail && button != nullptr) {
        detailItemGroupId_ = itemGroupId;
        // The button can be tapped after the view is gone or after later Inits. The handle covers
        // the first case, the id comparison the second: after group 7 with a detail and then a
        // plain item, the old callback finds no stored id and does nothing.
        Handle<ItemInfoView> self(this);
        button->BtnInit([self, itemGroupId] {
            ItemInfoView* view = self.Get();
            if (view != nullptr && view->detailItemGroupId_ == itemGroupId) view->OnClickDetail(itemGroupId);
        });
    }
}

// The quantity text uses the bare QTY form, the detail text the form and break setting of the
// template. With no item the texts stay as they are.
void ItemInfoView::SetLabel(int32_t, int32_t, int32_t) {
    if (!item) return;
    SetText(txtItemName, item->itemName().value_or(""));
    SetText(txtItemQuantity, ITEM::GetDisplayCount(*item, itemQty, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY, false));
    SetText(txtItemDetail, ITEM::GetDisplayCount(*item, itemQty, itemDetailDisplayType, isDetailItemNameBreak));
}

// The view type picks the small or the normal image type, in step with the choice of sprite name
// in Init.
void ItemInfoView::SetItemImage(int32_t itemType, int32_t itemId) {
    if (externalItemImageView.Get() == nullptr) return;
    const auto imageType = itemDataViewType == ITEM_DATA_VIEW_TYPE::ITEM_SMALL
                               ? DEFINE_APP::FILE::IMAGE_TYPE::ITEM_SMALL
                               : DEFINE_APP::FILE::IMAGE_TYPE::ITEM;
    LoadKeepingSize([imageType, itemType, itemId](GameImageView& view, std::function<void(bool)> done) {
        view.LoadImage(imageType, itemType, itemId, std::move(done));
    });
}

// Runs a load and undoes its effect on the layout. The size is read before the load starts,
// because the loader overwrites it: a 100 by 100 target that receives a 256 by 256 file is put
// back to 100 by 100. Each loader passed in must call done on failure too, or neither the hiding
// nor the size takes effect.
void ItemInfoView::LoadKeepingSize(const std::function<void(GameImageView&, std::function<void(bool)>)>& load) {
    GameImageView* view = externalItemImageView.Get();
    if (view == nullptr) return;
    Handle<RawImage> target = view->targetTexture;
    std::optional<Vector2> kept;
    if (RawImage* raw = target.Get())
        if (RectLayout* rt = raw->rectTransform()) kept = rt->sizeDelta();
    // Successful or not, the picture takes the size the widget had: the
    // loader gives it the file's native size. A picture that did not arrive
    // is hidden, so the icon shows no bare white plate.
    load(*view, [target, kept](bool loaded) {
        // The callback may run later, so it holds the target by handle; a target destroyed
        // meanwhile is left alone.
        RawImage* raw = target.Get();
        if (raw == nullptr) return;
        raw->object()->SetActive(loaded);
        if (!kept) return;
        if (RectLayout* rt = raw->rectTransform()) rt->SetSizeDelta(*kept);
    });
}

// Sets each face on or off on every call, so a face from an earlier item cannot stay visible
// beside the new one. The costume face needs both its parent object and the view itself switched.
void ItemInfoView::SetActiveByItemType(int32_t itemType) {
    const bool ownFace = itemType == kCard || itemType == kRoomItem || itemType == kCharaCostume;
    ShowObject(wrapSprItem, !ownFace);
    // A reused view must not keep the previous item's picture over a face.
    if (ownFace) ShowPart(externalItemImageView, false);
    ShowPart(cardDataView, itemType == kCard);
    ShowPart(roomItemDataView, itemType == kRoomItem);
    ShowObject(charaCostumeDataViewParent, itemType == kCharaCostume);
    ShowPart(charaCostumeDataView, itemType == kCharaCostume);
}

// Either the scene or the option can be null, and the one log entry covers both cases.
void ItemInfoView::OnClickDetail(int32_t itemGroupId) {
    std::shared_ptr<ModalDisplayOption> option = ItemGroupDetailModal::MakeOption(itemGroupId);
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr || !option) {
        AppDebug::LogError("ItemInfoView: no scene to show the detail of item group " + std::to_string(itemGroupId),
                           AppDebug::LogType::Develop);
        return;
    }
    scene->ShowModal(std::move(option));
}

// Does nothing where no card face is wired. Init of a card item switches the button off again, so
// the callback has to be set after each such Init.
void ItemInfoView::SetCallBackCardSelectBtn(ViewAction callback) {
    if (ICardDataView* face = cardFace()) face->SetEnableSelectBtn(true, std::move(callback));
}

void ItemInfoView::SetCallBackCardLongTap(ViewAction callback) {
    // The screens that ask for a long tap get the select button: the card
    // face's own long tap stays off in the item view.
    if (ICardDataView* face = cardFace()) face->SetEnableSelectBtn(true, std::move(callback));
}

// At size 100 and ratio 1, setting 50 keeps the scale at 1; the next Init or ScaleToViewSize makes
// it 0.5.
void ItemInfoView::SetViewSize(float size) {
    _ViewSize = size;
    ApplyScale();
}

// A view size of 150 against the default of 100 gives a ratio of 1.5.
void ItemInfoView::ScaleToViewSize() {
    ratio = _ViewSize / DEFAULT_VIEW_SIZE;
    ApplyScale();
}

void ItemInfoView::ApplyScale() {
    RectLayout* rt = scallerRectTransform.Get();
    if (rt == nullptr) {
        AppDebug::LogError("ItemInfoView: the template has no scaler node", AppDebug::LogType::Develop);
        return;
    }
    rt->SetLocalScale(Vector3{ratio, ratio, 0});
}

// The member ItemInfoView hides the class of the same name in this scope, hence the leading :: on
// the type.
void ItemInfoDataView::Init(const ItemInfo* itemInfo) {
    if (itemInfo == nullptr) return;
    if (::ItemInfoView* view = ItemInfoView.Get())
        view->Init(static_cast<int32_t>(itemInfo->item_type), itemInfo->item_id, itemInfo->item_qty, false);
}

void ItemInfoDataView::Init(const ItemInfo* itemInfo, int32_t quantity) {
    if (itemInfo == nullptr) return;
    if (::ItemInfoView* view = ItemInfoView.Get())
        view->Init(static_cast<int32_t>(itemInfo->item_type), itemInfo->item_id, quantity, false);
}

// The out_of_range of a group without rows passes through to the caller.
void ItemInfoDataView::Init(int32_t itemGroupId) {
    if (::ItemInfoView* view = ItemInfoView.Get()) view->Init(itemGroupId, false);
}

// Built once, on the first call. The names are keys for template data, so renaming one breaks
// templates that use it. Run-time state such as item, itemQty and ratio is left out.
const FieldTable& ItemInfoView::Fields() {
    using V = ItemInfoView;
    static const FieldTable table = FieldTableOf<V>("ItemInfoView")
                                        .Add("txtItemName", &V::txtItemName)
                                        .Add("txtItemQuantity", &V::txtItemQuantity)
                                        .Add("txtItemDetail", &V::txtItemDetail)
                                        .Add("itemDetailDisplayType", &V::itemDetailDisplayType)
                                        .Add("isDetailItemNameBreak", &V::isDetailItemNameBreak)
                                        .Add("isCrystalSeparate", &V::isCrystalSeparate)
                                        .Add("isFrameSprite", &V::isFrameSprite)
                                        .Add("objFrameSprite", &V::objFrameSprite)
                                        .Add("objNewIcon", &V::objNewIcon)
                                        .Add("wrapSprItem", &V::wrapSprItem)
                                        .Add("sprItem", &V::sprItem)
                                        .Add("externalItemImageView", &V::externalItemImageView)
                                        .Add("itemDataViewType", &V::itemDataViewType)
                                        .Add("cardDataView", &V::cardDataView)
                                        .Add("roomItemDataView", &V::roomItemDataView)
                                        .Add("charaCostumeDataViewParent", &V::charaCostumeDataViewParent)
                                        .Add("charaCostumeDataView", &V::charaCostumeDataView)
                                        .Add("btnDetailComponent", &V::btnDetailComponent)
                                        .Add("scallerRectTransform", &V::scallerRectTransform)
                                        .Add("_ViewSize", &V::_ViewSize);
    return table;
}

const FieldTable& ItemInfoDataView::Fields() {
    static const FieldTable table =
        FieldTableOf<ItemInfoDataView>("ItemInfoDataView").Add("ItemInfoView", &ItemInfoDataView::ItemInfoView);
    return table;
}
