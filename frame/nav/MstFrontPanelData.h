#pragma once
// One row of the panel settings table "m_front_panel": how a panel presents
// itself (title, music, voice, background, header, footer, sidebar, loader).
// Rows are keyed by the name of their panel id ("HOME_TOP").
//
// The master records live above the frame; the frame reads the table through
// a lookup that the data model registers (SetTableLookup). Without one, or
// when the lookup has no row, panels use the default row of their id.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "data/master/IShapeMasterData.h"
#include "data/tree/AppData.h"

class MstFrontPanelData : public IShapeMasterData {
public:
    // The default row of a panel id: empty titles, "DEFAULT" music, no
    // voice, no sidebar, the Normal loader, the common background, no
    // header, no footer.
    explicit MstFrontPanelData(DEFINE_APP::PANEL_ID id);
    // A table row; a column absent from the row keeps the default row's value.
    explicit MstFrontPanelData(const AppDataPtr& row);
    MstFrontPanelData() : MstFrontPanelData(DEFINE_APP::PANEL_ID::NONE) {}

    void SetData(const AppDataPtr& row);
    // The panel id's member name (its decimal text when it names none).
    std::vector<AppValue> primaryKeys() const override;

    int32_t front_panel_id = 1;
    std::string front_panel_name;
    std::string front_panel_title;
    std::string front_panel_sub_title;
    std::string bgm_name = "DEFAULT";
    std::optional<std::string> voice_name;
    int32_t base_loader_type = 5;
    int32_t bg_type = 1;
    int32_t header_type = 0;
    int32_t footer_flg = 0;
    int32_t sidebar_type = 0;

    int32_t baseLoaderType() const { return base_loader_type; }
    int32_t bgType() const { return bg_type; }
    int32_t headerType() const { return header_type; }
    int32_t sidebarType() const { return sidebar_type; }
    bool isFooter() const { return footer_flg == 1; }

    // The table: key -> row, or null when the table is absent or has no such
    // row. An empty lookup stands for a missing table.
    using Lookup = std::function<std::shared_ptr<MstFrontPanelData>(const std::string& key)>;
    // (The frame services' frontPanelLookup.)
    // The row of the panel, or the default row when there is none.
    static std::shared_ptr<MstFrontPanelData> Find(DEFINE_APP::PANEL_ID id);
};
