/*
 * Ties the columns of the consumable item, item group and home background tables to the members of
 * their row classes. Each Fields() builds its table on the first call and returns the same one
 * from then on, and no step runs after reading, so members hold the column values as read.
 */
#include "model/master/MstItemData.h"

const FieldTable& MstItemConsumeData::Fields() {
    using R = MstItemConsumeData;
    // limit_count is the value that both limitCount() and limitDisplay() return; limit_qty is a
    // separate column that neither uses. special_ids stays one comma-separated text, so whoever
    // needs single ids has to split it.
    static const auto table = FieldTableOf<R>("MstItemConsumeData")
                                  .Add("item_consume_id", &R::item_consume_id)
                                  .Add("item_category", &R::item_category)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("limit_qty", &R::limit_qty)
                                  .Add("effect_value", &R::effect_value)
                                  .Add("special_ids", &R::special_ids)
                                  .Add("special_effect_value", &R::special_effect_value)
                                  .Add("event_id", &R::event_id)
                                  .Add("is_display", &R::is_display)
                                  .Add("limit_count", &R::limit_count)
                                  .Add("item_unit", &R::item_unit);
    return table;
}

const FieldTable& MstItemGroupInfoData::Fields() {
    using R = MstItemGroupInfoData;
    // item_group_id is the key here, and the quest tables hold columns of the same name.
    static const auto table = FieldTableOf<R>("MstItemGroupInfoData")
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("view_type", &R::view_type)
                                  .Add("image_path", &R::image_path)
                                  .Add("title", &R::title)
                                  .Add("description", &R::description);
    return table;
}

const FieldTable& MstHomeBgData::Fields() {
    using R = MstHomeBgData;
    // name and description also serve as the item answers of a background.
    static const auto table = FieldTableOf<R>("MstHomeBgData")
                                  .Add("home_bg_id", &R::home_bg_id)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("image_path", &R::image_path)
                                  .Add("thumbnail_path", &R::thumbnail_path)
                                  .Add("is_default", &R::is_default);
    return table;
}
