#pragma once
// The room tables: furniture kinds (m_room_item), the parts of furniture
// groups (m_room_sub_item), shop and storage categories
// (m_room_item_category), room-shop offers (m_room_shop_item) and room
// sizes (m_room_size).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/define/DefineEnum.h"
#include "model/item/MstItemBase.h"
#include "model/master/MstBaseData.h"
#include "model/user/RoomTypes.h"

namespace DEFINE_APP::ROOM {
// Kind of room content.
#define DEFINE_APP_ROOM_CONTENT_TYPE(X) \
    X(NONE, 0) \
    X(PLANE_FLOOR, 1) \
    X(PLANE_WALL, 2) \
    X(BACKGROUND, 3) \
    X(FURNITURE_FLOOR, 100) \
    X(FURNITURE_WALL, 101) \
    X(FURNITURE_GROUP, 102) \
    X(FURNITURE_BORDER, 103) \
    X(FURNITURE_FLOOR_SPINE, 200) \
    X(AVATAR, 300)
DEFINE_ENUM(CONTENT_TYPE, DEFINE_APP_ROOM_CONTENT_TYPE)
// What can stand on a piece.
#define DEFINE_APP_ROOM_RIDE_TYPE(X) \
    X(NONE, 0) \
    X(SELF, 1) \
    X(PARTNER, 2) \
    X(BOTH, 3)
DEFINE_ENUM(RIDE_TYPE, DEFINE_APP_ROOM_RIDE_TYPE)
}  // namespace DEFINE_APP::ROOM

DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, CONTENT_TYPE, DEFINE_APP_ROOM_CONTENT_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, RIDE_TYPE, DEFINE_APP_ROOM_RIDE_TYPE)

// m_room_item, keyed by room_item_id (text): a furniture kind.
class MstRoomItemData : public MstItemBase {
public:
    MstRoomItemData() = default;
    explicit MstRoomItemData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(room_item_id)}; }

    DEFINE_APP::ITEM_TYPE itemType() const override { return DEFINE_APP::ITEM_TYPE::ROOM_ITEM; }
    std::optional<std::string> itemName() const override { return name; }
    std::string itemDescription() const override { return description; }

    RoomSize size() const { return {size_x, size_y, size_z}; }
    const std::vector<int32_t>& specialCharaIds() const { return specialCharaIds_; }
    void set_specialCharaIds(std::vector<int32_t> v) { specialCharaIds_ = std::move(v); }
    const std::vector<int32_t>& ignoreActionCharaIds() const { return ignoreActionCharaIds_; }
    void set_ignoreActionCharaIds(std::vector<int32_t> v) { ignoreActionCharaIds_ = std::move(v); }

    // Comma-separated decimal integers; an empty text is an empty list, and
    // any part that is no integer throws std::invalid_argument.
    static std::vector<int32_t> ParseIdList(const std::string& text);

    std::string room_item_id;
    int32_t category_id = 0;
    std::string name;
    std::string description;
    int32_t size_x = 0;
    int32_t size_y = 0;
    int32_t size_z = 0;
    DEFINE_APP::ROOM::CONTENT_TYPE content_type{};
    DEFINE_APP::ROOM::RIDE_TYPE ride_type{};
    // A view template of its own; empty for the kind's standard one.
    std::string custom_name;
    int32_t max_count = 0;
    int32_t sale_price = 0;
    bool is_unsaleable = false;
    bool is_rare = false;
    bool is_not_storageable = false;
    std::string special_chara_ids;
    std::string ignore_action_chara_ids;

private:
    std::vector<int32_t> specialCharaIds_;
    std::vector<int32_t> ignoreActionCharaIds_;
};

// m_room_sub_item, keyed by parent_item_id then room_sub_item_id (texts).
class MstRoomSubItemData : public MstBaseData {
public:
    MstRoomSubItemData() = default;
    explicit MstRoomSubItemData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override {
        return {AppValue(parent_item_id), AppValue(room_sub_item_id)};
    }

    RoomAxis offset() const { return {offset_x, offset_y, offset_z}; }
    RoomSize size() const { return {size_x, size_y, size_z}; }

    std::string room_sub_item_id;
    std::string parent_item_id;
    int32_t offset_x = 0;
    int32_t offset_y = 0;
    int32_t offset_z = 0;
    int32_t size_x = 0;
    int32_t size_y = 0;
    int32_t size_z = 0;
};

// m_room_item_category, keyed by room_item_category_id.
class MstRoomItemCategoryData : public MstBaseData {
public:
    MstRoomItemCategoryData() = default;
    explicit MstRoomItemCategoryData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    // The extra tabs of the shop and storage screens.
    MstRoomItemCategoryData(int32_t categoryId, int32_t sortIndex, std::string categoryName)
        : room_item_category_id(categoryId), sort_index(sortIndex), category_name(std::move(categoryName)) {}
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(room_item_category_id)}; }

    int32_t room_item_category_id = 0;
    int32_t sort_index = 0;
    std::string category_name;
};

// m_room_shop_item, keyed by room_shop_item_id (text): a furniture offer.
class MstRoomShopItemData : public MstBaseData {
public:
    MstRoomShopItemData() = default;
    explicit MstRoomShopItemData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(room_shop_item_id)}; }

    DateTime startDate() const { return OpenOrEarliest(start_date); }
    // An offer without an end date is not limited.
    bool isLimitedItem() const { return !end_date.empty(); }
    DateTime endDate() const { return isLimitedItem() ? StrictDate(end_date) : DateTime::MaxValue; }
    DateTime newArrivedDate() const { return CloseOrLatest(new_arrived_date); }
    bool isDisplay() const { return IsWithIn(startDate(), endDate()); }
    bool isNewItem() const { return !new_arrived_date.empty() && IsFuture(newArrivedDate()); }
    DEFINE_APP::ITEM_TYPE consumeItemType() const { return static_cast<DEFINE_APP::ITEM_TYPE>(consume_item_type); }
    // Plain lookup: std::out_of_range when the furniture row is missing.
    std::shared_ptr<MstRoomItemData> GetMstRoomItemData() const;

    std::string room_shop_item_id;
    int32_t category_id = 0;
    int32_t sub_category_id = 0;
    std::string room_item_id;
    std::string memo;
    std::string start_date;
    std::string end_date;
    std::string new_arrived_date;
    int32_t consume_item_type = 0;
    int32_t consume_item_id = 0;
    int32_t price = 0;
};

// m_room_size, keyed by room_size_id.
class MstRoomSizeData : public MstBaseData {
public:
    MstRoomSizeData() = default;
    explicit MstRoomSizeData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(room_size_id)}; }

    RoomSize size() const { return {size_x, size_y, size_z}; }

    int32_t room_size_id = 0;
    int32_t size_x = 0;
    int32_t size_y = 0;
    int32_t size_z = 0;
    int32_t extend_count = 0;
};
