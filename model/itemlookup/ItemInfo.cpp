/*
 * Reads item references from value-tree rows and ties each to its description through
 * ITEM::GetIItem. The constructors with arguments, SetData and the field table's AfterRead step
 * all end in Resolve, so item_ matches the type and id at that moment. Writing the public fields
 * directly does not do this. The group rows read their own ids around the same item columns, and
 * ItemGroupTables serves them from the master-data pack.
 */
#include "model/itemlookup/ItemInfo.h"

#include "data/master/MasterDataPack.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"

namespace {

// A null row, or one that is not a map, counts as having no keys, so SetData can take either.
// IntOf does no such check and relies on this one having passed.
bool Has(const AppDataPtr& row, std::string_view key) { return row && row->isMap() && row->ContainsKey(key); }

int32_t IntOf(const AppDataPtr& row, std::string_view key) { return AppData::ToInt(row->Item(key)); }

}  // namespace

ItemInfo::ItemInfo(const AppDataPtr& row) { ItemInfo::SetData(row); }

ItemInfo::ItemInfo(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId, int32_t itemQty)
    : item_type(itemType), item_id(itemId), item_qty(itemQty) {
    Resolve();
}

const FieldTable& ItemInfo::Fields() {
    using R = ItemInfo;
    static const auto table = FieldTableOf<R>("ItemInfo")
                                  .Add("item_type", &R::item_type)
                                  .Add("item_id", &R::item_id)
                                  .Add("item_qty", &R::item_qty)
                                  .AfterRead([](R& r) { r.Resolve(); });
    return table;
}

void ItemInfo::SetData(const AppDataPtr& row) {
    // A row holding just item_count 5 gives type ITEM and quantity 5, and keeps the id the object
    // had before.
    item_type = Has(row, "item_type") ? static_cast<DEFINE_APP::ITEM_TYPE>(IntOf(row, "item_type"))
                                      : DEFINE_APP::ITEM_TYPE::ITEM;
    if (Has(row, "item_id")) item_id = IntOf(row, "item_id");
    else if (Has(row, "item_consume_id")) item_id = IntOf(row, "item_consume_id");
    if (Has(row, "item_count")) item_qty = IntOf(row, "item_count");
    else if (Has(row, "item_qty")) item_qty = IntOf(row, "item_qty");
    Resolve();
}

void ItemInfo::Resolve() { item_ = ITEM::GetIItem(item_type, item_id); }

// item_ is null on a default-built reference, hence the check.
std::optional<std::string> ItemInfo::item_name() const { return item_ ? item_->itemName() : std::nullopt; }

std::string ItemInfo::item_description() const { return item_ ? item_->itemDescription() : std::string(); }

DEFINE_APP::ITEM_CONSUME_CATEGORY ItemInfo::item_category() const {
    // Uses item_id alone and reads the current table, unlike item_, which was fixed when the
    // reference was resolved.
    return MasterTables::instance().item()->at(item_id)->item_category;
}

bool ItemInfo::is_display() const { return MasterTables::instance().item()->at(item_id)->is_display; }

// ---- group rows ----

ItemGroup::ItemGroup(const AppDataPtr& row) {
    // id is read here and not in SetData, so a later SetData on the same object leaves it as it
    // was.
    if (Has(row, "id")) id = IntOf(row, "id");
    ItemGroup::SetData(row);
}

void ItemGroup::SetData(const AppDataPtr& row) {
    if (Has(row, "item_group_id")) item_group_id = IntOf(row, "item_group_id");
    ItemInfo::SetData(row);
}

ItemInfoGroupSpend::ItemInfoGroupSpend(const AppDataPtr& row) {
    if (Has(row, "id")) id = IntOf(row, "id");
    ItemInfoGroupSpend::SetData(row);
}

void ItemInfoGroupSpend::SetData(const AppDataPtr& row) {
    if (Has(row, "item_group_spend_id")) item_group_spend_id = IntOf(row, "item_group_spend_id");
    ItemInfo::SetData(row);
}

// ---- tables ----

ItemGroupTables& ItemGroupTables::instance() { return MasterDataPack::instance().Extension<ItemGroupTables>(); }

DataPack::Slot<DataPack::KKV<int32_t, int32_t, ItemGroup>> ItemGroupTables::itemGroup() {
    return pack_.ShapeKKV<int32_t, int32_t, ItemGroup>("m_item_group", itemGroup_);
}

DataPack::Slot<DataPack::KKV<int32_t, int32_t, ItemInfoGroupSpend>> ItemGroupTables::itemGroupSpend() {
    return pack_.ShapeKKV<int32_t, int32_t, ItemInfoGroupSpend>("m_item_group_spend", itemGroupSpend_);
}
