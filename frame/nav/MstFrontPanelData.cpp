/*
 * Fills panel settings rows from tree data and finds the row for a panel id through the lookup
 * held in the frame services. Find always yields a row, so callers can read settings without a
 * null check.
 */
#include "frame/nav/MstFrontPanelData.h"
#include "frame/core/FrameServices.h"

#include <utility>

#include "data/master/MasterRecords.h"

namespace {
MstFrontPanelData::Lookup& LookupSlot() { return FrameServices::Get().frontPanelLookup; }
}  // namespace

MstFrontPanelData::MstFrontPanelData(DEFINE_APP::PANEL_ID id)
    : front_panel_id(static_cast<int32_t>(id)), front_panel_name(DEFINE_APP::PanelKeyName(id)) {}

// Delegating first puts the NONE defaults in place; SetData then replaces only what the row
// provides, and a null or non-map row leaves them all.
MstFrontPanelData::MstFrontPanelData(const AppDataPtr& row) : MstFrontPanelData() { SetData(row); }

void MstFrontPanelData::SetData(const AppDataPtr& row) {
    if (!row || !row->isMap()) return;
    front_panel_id = MasterRow::Int(row, "front_panel_id", front_panel_id);
    front_panel_name = MasterRow::Text(row, "front_panel_name", front_panel_name);
    front_panel_title = MasterRow::Text(row, "front_panel_title", front_panel_title);
    front_panel_sub_title = MasterRow::Text(row, "front_panel_sub_title", front_panel_sub_title);
    bgm_name = MasterRow::Text(row, "bgm_name", bgm_name);
    // The optional has no plain default to pass along, so the column is tested first; without it
    // the earlier value stays.
    if (row->ContainsKey("voice_name")) voice_name = AppData::ToString(row->Item("voice_name"));
    base_loader_type = MasterRow::Int(row, "base_loader_type", base_loader_type);
    bg_type = MasterRow::Int(row, "bg_type", bg_type);
    header_type = MasterRow::Int(row, "header_type", header_type);
    footer_flg = MasterRow::Int(row, "footer_flg", footer_flg);
    sidebar_type = MasterRow::Int(row, "sidebar_type", sidebar_type);
}

std::vector<AppValue> MstFrontPanelData::primaryKeys() const {
    // Built from the id rather than front_panel_name, so it matches the key Find passes to the
    // lookup.
    return {AppValue(DEFINE_APP::PanelKeyName(static_cast<DEFINE_APP::PANEL_ID>(front_panel_id)))};
}

std::shared_ptr<MstFrontPanelData> MstFrontPanelData::Find(DEFINE_APP::PANEL_ID id) {
    if (const Lookup& lookup = LookupSlot()) {
        if (std::shared_ptr<MstFrontPanelData> row = lookup(DEFINE_APP::PanelKeyName(id))) return row;
    }
    // A new object on each miss, so changing one default row does not affect another.
    return std::make_shared<MstFrontPanelData>(id);
}
