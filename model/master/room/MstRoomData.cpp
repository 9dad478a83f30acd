/*
 * Binds the columns of the room tables to typed members and unpacks the two character id lists
 * that furniture rows carry as text. The unpacking runs in the AfterRead hook of the furniture
 * table, so callers get finished lists and the text is not parsed again on each query. Shop offers
 * hold only a furniture id and fetch the furniture row through RoomMasterTables when asked.
 */
#include "model/master/room/MstRoomData.h"

#include <stdexcept>

#include "data/tree/ScalarText.h"
#include "model/master/room/RoomMasterTables.h"

// Cuts the text at each comma and converts the parts in order, keeping duplicates. For "12,7" the
// first round has start 0 and comma 2 and takes "12"; the second has start 3, finds no comma and
// takes "7".
std::vector<int32_t> MstRoomItemData::ParseIdList(const std::string& text) {
    std::vector<int32_t> ids;
    // Without this return an empty text would enter the loop as one empty part instead of giving
    // an empty list.
    if (text.empty()) return ids;
    size_t start = 0;
    // The exit test comes after the part is stored, so the last part, which has no comma behind
    // it, is still converted. A trailing comma, as in "5,", leaves one more, empty part that goes
    // to ParseInt32 as well.
    while (true) {
        const size_t comma = text.find(',', start);
        // Passed on exactly as written: in "1, 2" the second part is " 2", with its space.
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<int32_t> id = ScalarText::ParseInt32(part);
        // One bad part discards the whole list, and the exception leaves through the AfterRead
        // hook, so a broken id is not skipped silently. The part is quoted in the message to make
        // it findable in the data.
        if (!id) throw std::invalid_argument("character id list has a part that is no integer: \"" + part + "\"");
        ids.push_back(*id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

const FieldTable& MstRoomItemData::Fields() {
    using R = MstRoomItemData;
    // The hook needs the two id columns already read, which is why the parsing sits in AfterRead.
    // Being written inside a static member function, the lambda may set the private lists
    // directly.
    static const auto table = FieldTableOf<R>("MstRoomItemData")
                                  .Add("room_item_id", &R::room_item_id)
                                  .Add("category_id", &R::category_id)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("size_x", &R::size_x)
                                  .Add("size_y", &R::size_y)
                                  .Add("size_z", &R::size_z)
                                  .Add("content_type", &R::content_type)
                                  .Add("ride_type", &R::ride_type)
                                  .Add("custom_name", &R::custom_name)
                                  .Add("max_count", &R::max_count)
                                  .Add("sale_price", &R::sale_price)
                                  .Add("is_unsaleable", &R::is_unsaleable)
                                  .Add("is_rare", &R::is_rare)
                                  .Add("is_not_storageable", &R::is_not_storageable)
                                  .Add("special_chara_ids", &R::special_chara_ids)
                                  .Add("ignore_action_chara_ids", &R::ignore_action_chara_ids)
                                  .AfterRead([](R& r) {
                                      // custom_name is a plain text field, so an absent one
                                      // already reads as empty.
                                      r.specialCharaIds_ = ParseIdList(r.special_chara_ids);
                                      r.ignoreActionCharaIds_ = ParseIdList(r.ignore_action_chara_ids);
                                  });
    return table;
}

// The offsets and sizes are separate number columns; offset() and size() join them into one value
// on each call, so nothing has to be prepared after reading.
const FieldTable& MstRoomSubItemData::Fields() {
    using R = MstRoomSubItemData;
    static const auto table = FieldTableOf<R>("MstRoomSubItemData")
                                  .Add("room_sub_item_id", &R::room_sub_item_id)
                                  .Add("parent_item_id", &R::parent_item_id)
                                  .Add("offset_x", &R::offset_x)
                                  .Add("offset_y", &R::offset_y)
                                  .Add("offset_z", &R::offset_z)
                                  .Add("size_x", &R::size_x)
                                  .Add("size_y", &R::size_y)
                                  .Add("size_z", &R::size_z);
    return table;
}

const FieldTable& MstRoomItemCategoryData::Fields() {
    using R = MstRoomItemCategoryData;
    static const auto table = FieldTableOf<R>("MstRoomItemCategoryData")
                                  .Add("room_item_category_id", &R::room_item_category_id)
                                  .Add("sort_index", &R::sort_index)
                                  .Add("category_name", &R::category_name);
    return table;
}

// The three date columns stay text here and are interpreted by the row's date methods on each
// call, where an empty text has a meaning of its own.
const FieldTable& MstRoomShopItemData::Fields() {
    using R = MstRoomShopItemData;
    static const auto table = FieldTableOf<R>("MstRoomShopItemData")
                                  .Add("room_shop_item_id", &R::room_shop_item_id)
                                  .Add("category_id", &R::category_id)
                                  .Add("sub_category_id", &R::sub_category_id)
                                  .Add("room_item_id", &R::room_item_id)
                                  .Add("memo", &R::memo)
                                  .Add("start_date", &R::start_date)
                                  .Add("end_date", &R::end_date)
                                  .Add("new_arrived_date", &R::new_arrived_date)
                                  .Add("consume_item_type", &R::consume_item_type)
                                  .Add("consume_item_id", &R::consume_item_id)
                                  .Add("price", &R::price);
    return table;
}

// Looks the row up anew on each call and keeps no copy in the offer.
std::shared_ptr<MstRoomItemData> MstRoomShopItemData::GetMstRoomItemData() const {
    return RoomMasterTables::instance().roomItem()->at(room_item_id);
}

const FieldTable& MstRoomSizeData::Fields() {
    using R = MstRoomSizeData;
    static const auto table = FieldTableOf<R>("MstRoomSizeData")
                                  .Add("room_size_id", &R::room_size_id)
                                  .Add("size_x", &R::size_x)
                                  .Add("size_y", &R::size_y)
                                  .Add("size_z", &R::size_z)
                                  .Add("extend_count", &R::extend_count);
    return table;
}
