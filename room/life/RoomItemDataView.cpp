/*
 * Fills one furniture row from up to three records (the kind, the owned piece, the shop offer) and
 * opens the information dialog on the same records. The short Init forms end in the three-record
 * one, which stores the records and then writes kind, piece, offer and icon in that order. The
 * order matters, because the piece and the offer overwrite texts that the kind wrote first. The
 * dialog's option carries the three records to the controller, which picks the matching Init and
 * sets the currency shown beside the row.
 */
#include "room/life/RoomItemDataView.h"

#include <charconv>

#include "base/text/Format.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "net/image/GameImageView.h"
#include "room/space/RoomDefine.h"
#include "ui/item/ItemInfoView.h"

namespace {

// A row template may lack a text, so an empty handle is skipped here and the callers need no check
// of their own.
void Write(const Handle<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}

std::string CountText(int32_t owned, int32_t max) { return Format("{0:#,0}/{1:#,0}", owned, max); }

}  // namespace

void RoomItemDataView::Init(std::shared_ptr<const MstRoomItemData> data) { Init(std::move(data), nullptr, nullptr); }

void RoomItemDataView::Init(std::shared_ptr<const UserRoomItemData> userItem) {
    // The kind is read before userItem is moved into the call below; a null piece gives a null
    // kind, and the row's texts then stay as they were.
    std::shared_ptr<const MstRoomItemData> kind = userItem ? userItem->mstItem() : nullptr;
    Init(std::move(kind), std::move(userItem), nullptr);
}

void RoomItemDataView::Init(std::shared_ptr<const MstRoomItemData> data,
                            std::shared_ptr<const UserRoomItemData> userItem,
                            std::shared_ptr<const MstRoomShopItemData> shopItem) {
    mstRoomItemData = std::move(data);
    userRoomItemData = std::move(userItem);
    mstRoomShopItemData = std::move(shopItem);
    // SetMasterData writes defaults for the count and the price, so it has to run before the two
    // setters that replace them. Run last, it would put the count back to 0 and the price back to
    // the coin sale price.
    SetMasterData();
    SetUserData();
    SetShopData();
    LoadIcon();
}

std::string RoomItemDataView::SizeText(const MstRoomItemData& data) {
    // The arguments go x, z, y: a piece with size_x 2, size_z 1 and size_y 3 reads 幅2×奥行き1×高さ3.
    return Format("幅{0}×奥行き{1}×高さ{2}", data.size_x, data.size_z, data.size_y);
}

void RoomItemDataView::SetMasterData() {
    if (!mstRoomItemData) return;
    const MstRoomItemData& d = *mstRoomItemData;
    Write(txtName, d.name);
    Write(txtDescription, d.description);
    const auto& places = DEFINE_APP::ROOM::CONTENT_PLACE_NAMES();
    // A content type with no entry in the name table shows "-" rather than the previous text of a
    // reused row.
    auto place = places.find(d.content_type);
    Write(txtContentType, place != places.end() ? std::string(place->second) : "-");
    Write(txtSize, SizeText(d));
    // Nothing is known of the owned count at this point, so it starts at 0; SetUserData replaces
    // it when the row has a piece.
    Write(txtMaxCount, CountText(0, d.max_count));
    Write(txtSalePrice,
          ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::GAME_COIN, 0, d.sale_price, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY));
}

void RoomItemDataView::SetUserData() {
    // Both records are needed: the piece gives the id to count by, the kind gives the maximum.
    if (!userRoomItemData || !mstRoomItemData) return;
    const auto& counts = UserDataPack::instance().room().itemCount();
    // The count covers all pieces of the kind, not this one piece. With 3 owned and a maximum of
    // 20 the text goes from 0/20 to 3/20; an id missing from the map counts as 0.
    auto it = counts.find(userRoomItemData->room_item_id());
    Write(txtMaxCount, CountText(it != counts.end() ? it->second : 0, mstRoomItemData->max_count));
}

// Replaces the coin sale price with the offer's own price and currency; without an offer the sale
// price stands.
void RoomItemDataView::SetShopData() {
    if (!mstRoomShopItemData) return;
    const MstRoomShopItemData& s = *mstRoomShopItemData;
    Write(txtSalePrice,
          ITEM::GetDisplayCount(s.consumeItemType(), s.consume_item_id, s.price, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY));
}

void RoomItemDataView::LoadIcon() {
    GameImageView* view = itemIcon.Get();
    if (view == nullptr || !mstRoomItemData) return;
    const std::string& id = mstRoomItemData->room_item_id;
    int64_t number = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The number counts only if the parse consumed the whole id. "1001" loads by number, while
    // "1001_a" stops at the underscore and loads by file name, as does an id too large for 64
    // bits.
    if (ec != std::errc() || end != id.data() + id.size()) {
        view->LoadImageName(GameImageView::GetImageFileName(DEFINE_APP::FILE::IMAGE_TYPE::ROOM_ITEM, id));
        return;
    }
    view->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::ROOM_ITEM, number);
}

const FieldTable& RoomItemDataView::Fields() {
    static const FieldTable table = FieldTableOf<RoomItemDataView>("RoomItemDataView")
                                        .Add("itemIcon", &RoomItemDataView::itemIcon)
                                        .Add("txtName", &RoomItemDataView::txtName)
                                        .Add("txtDescription", &RoomItemDataView::txtDescription)
                                        .Add("txtContentType", &RoomItemDataView::txtContentType)
                                        .Add("txtSize", &RoomItemDataView::txtSize)
                                        .Add("txtMaxCount", &RoomItemDataView::txtMaxCount)
                                        .Add("txtSalePrice", &RoomItemDataView::txtSalePrice);
    return table;
}

// ---- the information dialog ----

std::shared_ptr<RoomItemInfoDisplayOption> RoomItemInfoDisplayOption::Make(
    std::shared_ptr<const MstRoomItemData> item) {
    return Make(std::move(item), nullptr, nullptr);
}

std::shared_ptr<RoomItemInfoDisplayOption> RoomItemInfoDisplayOption::Make(
    std::shared_ptr<const ::UserRoomItemData> userItem) {
    // Taken from the piece before the next line moves it away.
    std::shared_ptr<const MstRoomItemData> kind = userItem ? userItem->mstItem() : nullptr;
    return Make(std::move(kind), std::move(userItem), nullptr);
}

std::shared_ptr<RoomItemInfoDisplayOption> RoomItemInfoDisplayOption::Make(
    std::shared_ptr<const MstRoomItemData> item, std::shared_ptr<const ::UserRoomItemData> userItem,
    std::shared_ptr<const MstRoomShopItemData> shopItem) {
    // The constructor is private, so std::make_shared can't reach it and the object is made with
    // new.
    std::shared_ptr<RoomItemInfoDisplayOption> o(new RoomItemInfoDisplayOption());
    o->Setup(nullptr, nullptr);
    o->MstItemData = std::move(item);
    o->UserItemData = std::move(userItem);
    o->MstShopItemData = std::move(shopItem);
    return o;
}

void RoomItemInfoModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomItemInfoDisplayOption>();
    if (option) {
        // Coin is the currency shown unless the option holds an offer, which replaces both type
        // and id below.
        int32_t costType = static_cast<int32_t>(DEFINE_APP::ITEM_TYPE::GAME_COIN);
        int32_t costId = 0;
        if (RoomItemDataView* row = dataView.Get()) {
            // The offer is tested first because an option may hold a piece as well, and only the
            // three-record Init shows the offer's price. With a piece and no offer, the row takes
            // the kind from the piece, not from MstItemData.
            if (option->MstShopItemData) row->Init(option->MstItemData, option->UserItemData, option->MstShopItemData);
            else if (option->UserItemData) row->Init(option->UserItemData);
            else row->Init(option->MstItemData);
        }
        if (option->MstShopItemData) {
            costType = option->MstShopItemData->consume_item_type;
            costId = option->MstShopItemData->consume_item_id;
        }
        if (ItemInfoView* cost = consumeItemInfoView.Get()) cost->Init(costType, costId, 0, false);
        // The owned-count block makes sense only for a piece the player has.
        if (SceneObject* block = itemCount.Get()) block->SetActive(option->UserItemData != nullptr);
    }
    ModalController::ViewActionWillAppear();
}
