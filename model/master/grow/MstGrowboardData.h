#pragma once
// The grow-board tables: boards (m_growboard) of up to eight sheets, sheets
// (m_growboard_sheet) of up to 24 panel positions, and panels
// (m_growboard_panel).

#include <cstdint>
#include <memory>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "data/define/DefineAppGame.h"
#include "data/master/MasterDataPack.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MstBaseData.h"

// m_growboard_panel, keyed by panel_id.
class MstGrowboardPanelData : public MstBaseData {
public:
    MstGrowboardPanelData() = default;
    explicit MstGrowboardPanelData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(panel_id)}; }

    int32_t panel_id = 0;
    int32_t need_growth_pt = 0;
    DEFINE_APP::COMMON::PARAMETER_TYPE effect_type{};
    // For PASSIVE and ACTIVE in hundredths of a percent.
    int32_t effect_value = 0;
};

// m_growboard, keyed by growboard_id.
class MstGrowboardData : public MstBaseData {
public:
    MstGrowboardData() = default;
    explicit MstGrowboardData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(growboard_id)}; }

    // [0, sheet1, ..., sheet8]: entry n is the n-th sheet (0 for none). Built once.
    const std::vector<int32_t>& sheetIds() const;

    int32_t growboard_id = 0;
    int32_t sheet1 = 0, sheet2 = 0, sheet3 = 0, sheet4 = 0, sheet5 = 0, sheet6 = 0, sheet7 = 0, sheet8 = 0;

private:
    mutable std::unique_ptr<std::vector<int32_t>> sheetIds_;
};

// m_growboard_sheet, keyed by sheet_id.
class MstGrowboardSheetData : public MstBaseData {
public:
    static constexpr int32_t PANEL_POSITIONS = 24;

    MstGrowboardSheetData() = default;
    explicit MstGrowboardSheetData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(sheet_id)}; }

    // [0, panel1, ..., panel24]: entry n is the panel id at position n (0 for
    // an empty position). Built once.
    const std::vector<int32_t>& panelIds() const;
    // One entry per position, lined up with panelIds: entry 0 and every empty
    // position are null, the others the panel's row (std::out_of_range when
    // a panel row is missing). Readers skip the null entries. Built once.
    const std::vector<std::shared_ptr<MstGrowboardPanelData>>& mstPanelData() const;
    // The positions that hold a panel.
    int32_t panelCount() const;
    // The spend group's entries in table order; empty for a free sheet.
    // Built once (std::out_of_range when the group is missing).
    const std::vector<std::shared_ptr<ItemInfoGroupSpend>>& needItemInfoList() const;

    int32_t sheet_id = 0;
    int32_t need_trust_rank = 0;
    int32_t item_group_spend_id = 0;
    int32_t start_panel_index = 0;
    int32_t panel1 = 0, panel2 = 0, panel3 = 0, panel4 = 0, panel5 = 0, panel6 = 0, panel7 = 0, panel8 = 0;
    int32_t panel9 = 0, panel10 = 0, panel11 = 0, panel12 = 0, panel13 = 0, panel14 = 0, panel15 = 0, panel16 = 0;
    int32_t panel17 = 0, panel18 = 0, panel19 = 0, panel20 = 0, panel21 = 0, panel22 = 0, panel23 = 0, panel24 = 0;

private:
    mutable std::unique_ptr<std::vector<int32_t>> panelIds_;
    mutable std::unique_ptr<std::vector<std::shared_ptr<MstGrowboardPanelData>>> mstPanelData_;
    mutable std::unique_ptr<std::vector<std::shared_ptr<ItemInfoGroupSpend>>> needItemInfoList_;
};

// The grow-board tables in the master-data pack.
class GrowMasterTables : public MasterTableGroup {
public:
    explicit GrowMasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static GrowMasterTables& instance();

    Slot<KV<int32_t, MstGrowboardData>> growboard();
    Slot<KV<int32_t, MstGrowboardSheetData>> growboardSheet();
    Slot<KV<int32_t, MstGrowboardPanelData>> growboardPanel();

private:
    Slot<KV<int32_t, MstGrowboardData>> growboard_;
    Slot<KV<int32_t, MstGrowboardSheetData>> growboardSheet_;
    Slot<KV<int32_t, MstGrowboardPanelData>> growboardPanel_;
};
