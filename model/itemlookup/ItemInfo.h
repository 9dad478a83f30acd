#pragma once
// An item reference: an item type, an id within the type, a quantity and
// the description the pair resolves to. Reward bundles (m_item_group) and
// spend groups (m_item_group_spend) are lists of them.
//
// The description is fixed when the reference is built or read; it is not
// refreshed when the master data changes afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "data/define/DefineAppGame.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "model/item/IItem.h"
#include "model/master/MstBaseData.h"

class ItemInfo : public MstBaseData {
public:
    // All numbers 0, no item.
    ItemInfo() = default;
    // Runs SetData on the row.
    explicit ItemInfo(const AppDataPtr& row);
    ItemInfo(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId, int32_t itemQty);

    // Reads a row of the value tree with the integer cast:
    //  - item_type: "item_type", else ITEM (6) (reset on every row without it);
    //  - item_id: "item_id", else "item_consume_id", else unchanged;
    //  - item_qty: "item_count", else "item_qty", else unchanged;
    // then resolves the item again.
    void SetData(const AppDataPtr& row) override;
    std::vector<AppValue> primaryKeys() const override { return {}; }

    static const FieldTable& Fields();

    const std::shared_ptr<const IItem>& item() const { return item_; }
    void set_item(std::shared_ptr<const IItem> item) { item_ = std::move(item); }
    std::optional<std::string> item_name() const;
    std::string item_description() const;
    // Of the m_item_consume row of item_id; std::out_of_range when the table
    // lacks it (meant for references of type ITEM).
    DEFINE_APP::ITEM_CONSUME_CATEGORY item_category() const;
    bool is_display() const;
    bool isCard() const { return item_type == DEFINE_APP::ITEM_TYPE::CARD; }
    bool isRoomItem() const { return item_type == DEFINE_APP::ITEM_TYPE::ROOM_ITEM; }
    bool isCharaCostume() const { return item_type == DEFINE_APP::ITEM_TYPE::CHARA_COSTUME; }

    DEFINE_APP::ITEM_TYPE item_type = DEFINE_APP::ITEM_TYPE::NONE;
    int32_t item_id = 0;
    int32_t item_qty = 0;

protected:
    // Sets item from item_type and item_id.
    void Resolve();

private:
    std::shared_ptr<const IItem> item_;
};

// One row of m_item_group: item_group_id -> id -> row.
class ItemGroup : public ItemInfo {
public:
    ItemGroup() = default;
    // A master row: id and item_group_id as columns, the item columns as
    // ItemInfo reads them.
    explicit ItemGroup(const AppDataPtr& row);
    // "item_group_id" when present, then ItemInfo's reading.
    void SetData(const AppDataPtr& row) override;
    std::vector<AppValue> primaryKeys() const override { return {AppValue(item_group_id), AppValue(id)}; }

    int32_t id = 0;
    int32_t item_group_id = 0;
};

// One row of m_item_group_spend: item_group_spend_id -> id -> row.
class ItemInfoGroupSpend : public ItemInfo {
public:
    ItemInfoGroupSpend() = default;
    explicit ItemInfoGroupSpend(const AppDataPtr& row);
    void SetData(const AppDataPtr& row) override;
    std::vector<AppValue> primaryKeys() const override { return {AppValue(item_group_spend_id), AppValue(id)}; }

    int32_t id = 0;
    int32_t item_group_spend_id = 0;
};

// The two group tables, kept in the master-data pack beside the others.
class ItemGroupTables : public MasterTableGroup {
public:
    explicit ItemGroupTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static ItemGroupTables& instance();

    DataPack::Slot<KKV<int32_t, int32_t, ItemGroup>> itemGroup();
    DataPack::Slot<KKV<int32_t, int32_t, ItemInfoGroupSpend>> itemGroupSpend();

private:
    DataPack::Slot<KKV<int32_t, int32_t, ItemGroup>> itemGroup_;
    DataPack::Slot<KKV<int32_t, int32_t, ItemInfoGroupSpend>> itemGroupSpend_;
};
