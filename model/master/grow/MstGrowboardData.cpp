/*
 * Maps the rows of three grow-board tables to typed members and turns their numbered columns into
 * lists that can be indexed by position. The path runs from a board's sheet ids to a sheet's panel
 * ids and on to the panel rows, which a sheet looks up through GrowMasterTables; its cost comes
 * from the item-group tables in the same way. Derived lists are built on first request and kept in
 * the row, so the columns have to be filled before that, and a later change to them no longer
 * shows.
 */
#include "model/master/grow/MstGrowboardData.h"

// The table is a function-local static, built by the first call and shared by later ones. A new
// column needs a member in the class as well as an Add here.
const FieldTable& MstGrowboardPanelData::Fields() {
    using R = MstGrowboardPanelData;
    static const auto table = FieldTableOf<R>("MstGrowboardPanelData")
                                  .Add("panel_id", &R::panel_id)
                                  .Add("need_growth_pt", &R::need_growth_pt)
                                  .Add("effect_type", &R::effect_type)
                                  .Add("effect_value", &R::effect_value);
    return table;
}

const FieldTable& MstGrowboardData::Fields() {
    using R = MstGrowboardData;
    // A further sheet column has to be added here and in sheetIds(); with the Add alone it would
    // be read but missing from the list.
    static const auto table = FieldTableOf<R>("MstGrowboardData")
                                  .Add("growboard_id", &R::growboard_id)
                                  .Add("sheet1", &R::sheet1)
                                  .Add("sheet2", &R::sheet2)
                                  .Add("sheet3", &R::sheet3)
                                  .Add("sheet4", &R::sheet4)
                                  .Add("sheet5", &R::sheet5)
                                  .Add("sheet6", &R::sheet6)
                                  .Add("sheet7", &R::sheet7)
                                  .Add("sheet8", &R::sheet8);
    return table;
}

const FieldTable& MstGrowboardSheetData::Fields() {
    using R = MstGrowboardSheetData;
    // A panel's position comes from its place in panelIds(), not from the order of these calls.
    // PANEL_POSITIONS is a separate constant and does not follow when a column is added.
    static const auto table = FieldTableOf<R>("MstGrowboardSheetData")
                                  .Add("sheet_id", &R::sheet_id)
                                  .Add("need_trust_rank", &R::need_trust_rank)
                                  .Add("item_group_spend_id", &R::item_group_spend_id)
                                  .Add("start_panel_index", &R::start_panel_index)
                                  .Add("panel1", &R::panel1)
                                  .Add("panel2", &R::panel2)
                                  .Add("panel3", &R::panel3)
                                  .Add("panel4", &R::panel4)
                                  .Add("panel5", &R::panel5)
                                  .Add("panel6", &R::panel6)
                                  .Add("panel7", &R::panel7)
                                  .Add("panel8", &R::panel8)
                                  .Add("panel9", &R::panel9)
                                  .Add("panel10", &R::panel10)
                                  .Add("panel11", &R::panel11)
                                  .Add("panel12", &R::panel12)
                                  .Add("panel13", &R::panel13)
                                  .Add("panel14", &R::panel14)
                                  .Add("panel15", &R::panel15)
                                  .Add("panel16", &R::panel16)
                                  .Add("panel17", &R::panel17)
                                  .Add("panel18", &R::panel18)
                                  .Add("panel19", &R::panel19)
                                  .Add("panel20", &R::panel20)
                                  .Add("panel21", &R::panel21)
                                  .Add("panel22", &R::panel22)
                                  .Add("panel23", &R::panel23)
                                  .Add("panel24", &R::panel24);
    return table;
}
// The leading 0 makes the index equal the sheet number: with sheet1 = 11, sheet2 = 12 and the rest
// 0, the result is {0, 11, 12, 0, 0, 0, 0, 0, 0}, and entry 2 is sheet2. The reference points into
// the row and lives no longer than it.
const std::vector<int32_t>& MstGrowboardData::sheetIds() const {
    if (!sheetIds_)
        sheetIds_ = std::make_unique<std::vector<int32_t>>(
            std::vector<int32_t>{0, sheet1, sheet2, sheet3, sheet4, sheet5, sheet6, sheet7, sheet8});
    return *sheetIds_;
}

// Gaps are kept, so the list has 25 entries however few panels are set. Callers have to test for 0
// before using an entry as a key.
const std::vector<int32_t>& MstGrowboardSheetData::panelIds() const {
    if (!panelIds_)
        panelIds_ = std::make_unique<std::vector<int32_t>>(
            std::vector<int32_t>{0,       panel1,  panel2,  panel3,  panel4,  panel5,  panel6,  panel7,  panel8,
                                 panel9,  panel10, panel11, panel12, panel13, panel14, panel15, panel16, panel17,
                                 panel18, panel19, panel20, panel21, panel22, panel23, panel24});
    return *panelIds_;
}

const std::vector<std::shared_ptr<MstGrowboardPanelData>>& MstGrowboardSheetData::mstPanelData() const {
    if (!mstPanelData_) {
        // Position n stays entry n also after an empty position, since the
        // grow board reads the panels by position.
        auto panels = GrowMasterTables::instance().growboardPanel();
        // The list is filled in a local and stored only when complete. If a panel lookup throws,
        // mstPanelData_ stays null and the next call starts again instead of returning half a
        // list.
        auto list = std::make_unique<std::vector<std::shared_ptr<MstGrowboardPanelData>>>();
        list->push_back(nullptr);
        const std::vector<int32_t>& ids = panelIds();
        // With panel1 = 501, panel2 = 0 and panel3 = 503, entries 1 and 3 hold rows and entry 2 is
        // null. Id 0 never reaches the lookup, which would throw for a key that is not in the
        // table.
        for (size_t n = 1; n < ids.size(); ++n) list->push_back(ids[n] == 0 ? nullptr : panels->at(ids[n]));
        mstPanelData_ = std::move(list);
    }
    return *mstPanelData_;
}

// Goes through the rows and not the ids, so the first call may load the panel table and can throw
// as mstPanelData() does. The null entry 0 adds nothing to the count.
int32_t MstGrowboardSheetData::panelCount() const {
    int32_t count = 0;
    for (const auto& panel : mstPanelData()) count += panel != nullptr;
    return count;
}

const std::vector<std::shared_ptr<ItemInfoGroupSpend>>& MstGrowboardSheetData::needItemInfoList() const {
    // A null pointer means not built yet, while an empty list is a finished result; a free sheet
    // is therefore worked out once too.
    if (!needItemInfoList_) {
        auto list = std::make_unique<std::vector<std::shared_ptr<ItemInfoGroupSpend>>>();
        if (item_group_spend_id != 0) {
            auto spend = ItemGroupTables::instance().itemGroupSpend();
            // The list shares the row objects with the spend table; the map key is dropped.
            for (const auto& [id, row] : spend->at(item_group_spend_id)) list->push_back(row);
        }
        needItemInfoList_ = std::move(list);
    }
    return *needItemInfoList_;
}

// ---- tables ----

GrowMasterTables& GrowMasterTables::instance() { return MasterDataPack::instance().Extension<GrowMasterTables>(); }

// Each accessor hands the pack its own slot member, so table name, key type and row type have to
// agree with that slot.
GrowMasterTables::Slot<GrowMasterTables::KV<int32_t, MstGrowboardData>> GrowMasterTables::growboard() {
    return pack_.ShapeKV<int32_t, MstGrowboardData>("m_growboard", growboard_);
}
GrowMasterTables::Slot<GrowMasterTables::KV<int32_t, MstGrowboardSheetData>> GrowMasterTables::growboardSheet() {
    return pack_.ShapeKV<int32_t, MstGrowboardSheetData>("m_growboard_sheet", growboardSheet_);
}
GrowMasterTables::Slot<GrowMasterTables::KV<int32_t, MstGrowboardPanelData>> GrowMasterTables::growboardPanel() {
    return pack_.ShapeKV<int32_t, MstGrowboardPanelData>("m_growboard_panel", growboardPanel_);
}
