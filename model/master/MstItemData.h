#pragma once
// The item tables: consumable items (m_item_consume), the display cards of
// reward bundles (m_item_group_info) and home backgrounds (m_home_bg).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "model/item/MstItemBase.h"
#include "model/master/MstBaseData.h"

// m_item_consume, keyed by item_consume_id (declared as its decimal text;
// the table is keyed by integers).
class MstItemConsumeData : public MstItemBase {
public:
    MstItemConsumeData() = default;
    explicit MstItemConsumeData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(std::to_string(item_consume_id))}; }

    // ---- item answers: the row's own name, unit, limit and description ----
    DEFINE_APP::ITEM_TYPE itemType() const override { return DEFINE_APP::ITEM_TYPE::ITEM; }
    std::optional<std::string> itemName() const override { return name; }
    std::string itemUnit() const override { return item_unit; }
    int32_t limitCount() const override { return limit_count; }
    int32_t limitDisplay() const override { return limit_count; }
    std::string itemDescription() const override { return description; }

    int32_t item_consume_id = 0;
    DEFINE_APP::ITEM_CONSUME_CATEGORY item_category{};
    std::string name;
    std::string description;
    int32_t limit_qty = 0;
    // Experience for trust gifts and enhancement items; for stamina items the
    // restored share of the maximum in hundredths.
    int32_t effect_value = 0;
    // Comma-separated character ids (trust gifts) or card attributes
    // (enhancement items) that get special_effect_value instead.
    std::string special_ids;
    int32_t special_effect_value = 0;
    int32_t event_id = 0;
    bool is_display = false;
    int32_t limit_count = 0;
    std::string item_unit;
};

// m_item_group_info, keyed by item_group_id.
class MstItemGroupInfoData : public MstBaseData {
public:
    MstItemGroupInfoData() = default;
    explicit MstItemGroupInfoData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(item_group_id)}; }

    int32_t item_group_id = 0;
    int32_t view_type = 0;
    std::string image_path;
    std::string title;
    std::string description;
};

// m_home_bg, keyed by home_bg_id.
class MstHomeBgData : public MstItemBase {
public:
    MstHomeBgData() = default;
    explicit MstHomeBgData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(home_bg_id)}; }

    DEFINE_APP::ITEM_TYPE itemType() const override { return DEFINE_APP::ITEM_TYPE::HOME_BG; }
    std::optional<std::string> itemName() const override { return name; }
    std::string itemDescription() const override { return description; }

    int32_t home_bg_id = 0;
    std::string name;
    std::string description;
    std::string image_path;
    std::string thumbnail_path;
    // Offered in the selection without being owned.
    bool is_default = false;
};
