#pragma once
// The screen, explanation and tutorial tables in the master-data pack, read
// on first use and dropped with the pack, and the queries the screens make
// of them.
//
// The panel rows ("m_front_panel") are the navigation's MstFrontPanelData,
// keyed by the panel id's member name; FindPanelRow is the
// navigation's lookup.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "data/define/DefineApp.h"
#include "data/master/MasterDataPack.h"
#include "frame/core/FrameServices.h"
#include "frame/nav/MstFrontPanelData.h"
#include "model/master/front/MstFrontData.h"
#include "model/master/front/MstFrontExplainData.h"

class FrontMasterTables : public MasterTableGroup {
public:
    explicit FrontMasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static FrontMasterTables& instance();

    // The navigation's panel-row lookup (FrameServices::frontPanelLookup):
    // the row of the current pack's "m_front_panel" when the file exists and
    // holds the key, else none (the navigation then uses the default row). A
    // table that cannot be read is logged and answers none, so panels still
    // open.
    static std::shared_ptr<MstFrontPanelData> FindPanelRow(const std::string& key);
    // The root's transition lookup (FrameServices::frontTransitionLookup):
    // the "m_front_transition" row of the id in the frame's form, or none
    // (absent file, unknown id, or a table that cannot be read, logged).
    static std::optional<FrontTransitionRow> FindTransitionRow(int32_t id);

    Slot<KV<std::string, MstFrontPanelData>> frontPanel();
    Slot<KV<int32_t, MstFrontTransitionData>> frontTransition();
    Slot<KV<int32_t, MstBannerData>> banner();
    Slot<KV<int32_t, MstHelpData>> help();
    Slot<KV<int32_t, MstHelpCategoryData>> helpCategory();
    Slot<KV<int32_t, MstInfoCategoryData>> infoCategory();
    Slot<KV<int32_t, MstWarningData>> warning();
    // front_explain_id -> pages in table order
    Slot<KVList<int32_t, MstFrontExplainData>> frontExplain();
    // front_panel_name -> rows in table order
    Slot<KVList<std::string, MstFrontExplainPanelData>> frontExplainPanel();
    // group_id -> rows (columns-and-rows form)
    Slot<KVList<int32_t, MstFrontLoadingTipsData>> frontLoadingTips();
    Slot<KVList<int32_t, MstFrontLoadingMangaData>> frontLoadingManga();
    Slot<KV<int32_t, MstTutorialStepData>> tutorialStep();
    Slot<KV<int32_t, MstFrontTutorialActionData>> frontTutorialAction();
    Slot<KV<int32_t, MstFrontTutorialExplainData>> frontTutorialExplain();

    // ---- queries ----
    // The row of a panel, or null when the file is absent or lacks the key.
    std::shared_ptr<MstFrontPanelData> FindPanel(const std::string& key);
    // The transition row of the id, or none; a broken table is logged.
    std::optional<FrontTransitionRow> FindTransition(int32_t id);
    // Banners sharing a bit with the place and with the current platform
    // whose period holds now, by priority ascending (a new list each call).
    std::vector<std::shared_ptr<MstBannerData>> GetBunnerList(int32_t place);
    // None when the screen has no rows; else its released rows, in table
    // order, leaving out read explanations unless isIgnoreRead.
    std::optional<std::vector<std::shared_ptr<MstFrontExplainPanelData>>> GetExplainPanel(DEFINE_APP::PANEL_ID panelId,
                                                                                          bool isIgnoreRead);
    // The same with the read explanation ids given (the local store's list
    // in the form above).
    std::optional<std::vector<std::shared_ptr<MstFrontExplainPanelData>>> GetExplainPanel(
        DEFINE_APP::PANEL_ID panelId, bool isIgnoreRead, const std::vector<int64_t>& readIds);
    // Every help category, des_order descending (a new list each call).
    std::vector<std::shared_ptr<MstHelpCategoryData>> helpCategoryList();
    // The pages of a help category, des_order descending.
    std::vector<std::shared_ptr<MstHelpData>> helpList(int32_t categoryId);
    // Every step id ascending; built once.
    const std::vector<int32_t>& tutorialStepIds();
    // The first step (ascending) whose key equals the text; -1 when none.
    int32_t GetTutorialStepByKey(const std::string& key);

private:
    Slot<KV<std::string, MstFrontPanelData>> frontPanel_;
    Slot<KV<int32_t, MstFrontTransitionData>> frontTransition_;
    Slot<KV<int32_t, MstBannerData>> banner_;
    Slot<KV<int32_t, MstHelpData>> help_;
    Slot<KV<int32_t, MstHelpCategoryData>> helpCategory_;
    Slot<KV<int32_t, MstInfoCategoryData>> infoCategory_;
    Slot<KV<int32_t, MstWarningData>> warning_;
    Slot<KVList<int32_t, MstFrontExplainData>> frontExplain_;
    Slot<KVList<std::string, MstFrontExplainPanelData>> frontExplainPanel_;
    Slot<KVList<int32_t, MstFrontLoadingTipsData>> frontLoadingTips_;
    Slot<KVList<int32_t, MstFrontLoadingMangaData>> frontLoadingManga_;
    Slot<KV<int32_t, MstTutorialStepData>> tutorialStep_;
    Slot<KV<int32_t, MstFrontTutorialActionData>> frontTutorialAction_;
    Slot<KV<int32_t, MstFrontTutorialExplainData>> frontTutorialExplain_;
    std::unique_ptr<std::vector<int32_t>> tutorialStepIds_;
};
