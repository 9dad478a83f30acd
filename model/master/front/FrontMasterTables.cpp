/*
 * Gives access to the front tables of the master pack and answers the lookups built on them. Each
 * table accessor hands the pack a file name and the member slot that belongs to it, and the
 * queries below reach rows through these accessors. The two static lookups go through instance(),
 * so they work on the object held by the pack that is current at the time of the call. The
 * transition and panel lookups turn a read error into a logged miss, while the other queries leave
 * exceptions to their caller.
 */
#include "model/master/front/FrontMasterTables.h"
#include "frame/core/FrameServices.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "data/kvs/AppKvsLocal.h"

// The object is an extension of the pack, not a global of its own, so fetch it anew for each use:
// a reference kept from an earlier call belongs to the pack it was taken from.
FrontMasterTables& FrontMasterTables::instance() { return MasterDataPack::instance().Extension<FrontMasterTables>(); }

// Static so that it can serve as a plain lookup function. The instance is resolved on every call,
// which lets one registration keep working after the current pack changes.
std::shared_ptr<MstFrontPanelData> FrontMasterTables::FindPanelRow(const std::string& key) {
    return instance().FindPanel(key);
}

std::optional<FrontTransitionRow> FrontMasterTables::FindTransitionRow(int32_t id) {
    return instance().FindTransition(id);
}

// In this and the following accessors the file name, the row type and the slot must stay matched,
// and the key type must agree with what the row's primaryKeys() returns: text here, an integer id
// for most of the others.
FrontMasterTables::Slot<FrontMasterTables::KV<std::string, MstFrontPanelData>> FrontMasterTables::frontPanel() {
    return pack_.ShapeKV<std::string, MstFrontPanelData>("m_front_panel", frontPanel_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstFrontTransitionData>> FrontMasterTables::frontTransition() {
    return pack_.ShapeKV<int32_t, MstFrontTransitionData>("m_front_transition", frontTransition_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstBannerData>> FrontMasterTables::banner() {
    return pack_.ShapeKV<int32_t, MstBannerData>("m_banner", banner_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstHelpData>> FrontMasterTables::help() {
    return pack_.ShapeKV<int32_t, MstHelpData>("m_help", help_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstHelpCategoryData>> FrontMasterTables::helpCategory() {
    return pack_.ShapeKV<int32_t, MstHelpCategoryData>("m_help_category", helpCategory_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstInfoCategoryData>> FrontMasterTables::infoCategory() {
    return pack_.ShapeKV<int32_t, MstInfoCategoryData>("m_info_category", infoCategory_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstWarningData>> FrontMasterTables::warning() {
    return pack_.ShapeKV<int32_t, MstWarningData>("m_warning", warning_);
}
// A list per key, because one front_explain_id covers several pages; a KV shape has room for just
// one row under each id.
FrontMasterTables::Slot<FrontMasterTables::KVList<int32_t, MstFrontExplainData>> FrontMasterTables::frontExplain() {
    return pack_.ShapeKVList<int32_t, MstFrontExplainData>("m_front_explain", frontExplain_);
}
FrontMasterTables::Slot<FrontMasterTables::KVList<std::string, MstFrontExplainPanelData>>
FrontMasterTables::frontExplainPanel() {
    return pack_.ShapeKVList<std::string, MstFrontExplainPanelData>("m_front_explain_panel", frontExplainPanel_);
}
FrontMasterTables::Slot<FrontMasterTables::KVList<int32_t, MstFrontLoadingTipsData>>
FrontMasterTables::frontLoadingTips() {
    // These rows arrive in columns-and-rows form, so the grouping column is named here. The row
    // type fills itself in SetData instead of through a field table.
    return pack_.LoadDataList<int32_t, MstFrontLoadingTipsData>("m_front_loading_tips", frontLoadingTips_,
                                                                {"group_id"});
}
FrontMasterTables::Slot<FrontMasterTables::KVList<int32_t, MstFrontLoadingMangaData>>
FrontMasterTables::frontLoadingManga() {
    return pack_.LoadDataList<int32_t, MstFrontLoadingMangaData>("m_front_loading_manga", frontLoadingManga_,
                                                                 {"group_id"});
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstTutorialStepData>> FrontMasterTables::tutorialStep() {
    return pack_.ShapeKV<int32_t, MstTutorialStepData>("m_tutorial_step", tutorialStep_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstFrontTutorialActionData>>
FrontMasterTables::frontTutorialAction() {
    return pack_.ShapeKV<int32_t, MstFrontTutorialActionData>("m_front_tutorial_action", frontTutorialAction_);
}
FrontMasterTables::Slot<FrontMasterTables::KV<int32_t, MstFrontTutorialExplainData>>
FrontMasterTables::frontTutorialExplain() {
    return pack_.ShapeKV<int32_t, MstFrontTutorialExplainData>("m_front_tutorial_explain", frontTutorialExplain_);
}

// ---- queries ----

std::optional<FrontTransitionRow> FrontMasterTables::FindTransition(int32_t id) {
    // An absent file ends here as a plain miss, without the log entry that the catch below writes
    // for a table that exists but fails to read.
    if (!pack_.Exists("m_front_transition")) return std::nullopt;
    try {
        const auto* found = frontTransition()->Find(id);
        // Two different misses: no entry for the id, or an entry whose row pointer is null. Both
        // must be ruled out before the double dereference below.
        if (found == nullptr || *found == nullptr) return std::nullopt;
        const MstFrontTransitionData& row = **found;
        FrontTransitionRow out;
        out.transition_id = row.transition_id;
        // The frame's row carries the type as a plain integer, so the enum is cast down here.
        out.transition_type = static_cast<int32_t>(row.transition_type);
        out.page = row.page;
        // webUrl() and webTitle() return the Android columns, so those are the address and title
        // that the frame receives.
        out.webUrl = row.webUrl();
        out.webTitle = row.webTitle();
        return out;
    } catch (const std::exception& e) {
        // A broken table makes every transition unknown, which the root
        // reports; it must not take the tap down with it.
        AppDebug::LogDropped("m_front_transition could not be read", e, AppDebug::LogType::Develop);
        return std::nullopt;
    }
}

std::shared_ptr<MstFrontPanelData> FrontMasterTables::FindPanel(const std::string& key) {
    if (!pack_.Exists("m_front_panel")) return nullptr;
    try {
        const auto* row = frontPanel()->Find(key);
        // A stored null pointer needs no test of its own here: it is returned as it is and means
        // the same to the caller as a missing key.
        return row ? *row : nullptr;
    } catch (const std::exception& e) {
        // A broken table must not keep a panel from opening: it shows the
        // default presentation instead.
        AppDebug::LogError(std::string("m_front_panel could not be read: ") + e.what(), AppDebug::LogType::Develop);
        return nullptr;
    }
}

std::vector<std::shared_ptr<MstBannerData>> FrontMasterTables::GetBunnerList(int32_t place) {
    // The time is taken once, so that every banner is judged against the same moment even if a
    // period begins or ends during the loop.
    const DateTime now = MstBaseData::Now();
    std::vector<std::shared_ptr<MstBannerData>> list;
    for (const auto& [id, row] : *banner())
        if (row->IsShownAt(place, now)) list.push_back(row);
    // The stable sort keeps banners of equal priority in the order the table gave them. Priorities
    // 2, 1, 2 come out as 1, 2, 2 with the two 2s unswapped. The list is new, but its rows are
    // shared with the table, so changing a row through it changes the master data.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->priority < b->priority; });
    return list;
}

std::optional<std::vector<std::shared_ptr<MstFrontExplainPanelData>>> FrontMasterTables::GetExplainPanel(
    DEFINE_APP::PANEL_ID panelId, bool isIgnoreRead) {
    // With read marks ignored the local store is not consulted at all; the empty id list is a
    // placeholder that the other overload does not let decide anything.
    if (isIgnoreRead) return GetExplainPanel(panelId, true, {});
    return GetExplainPanel(panelId, false, AppKvsLocal::instance().readExplainPanelIds());
}

// None and an empty list mean different things: none says the screen has no explanation rows, an
// empty list says it has some but they are all read or outside their period. For rows with ids 10
// and 11, both released, and readIds holding 10, the result is row 11 alone; with isIgnoreRead it
// is both.
std::optional<std::vector<std::shared_ptr<MstFrontExplainPanelData>>> FrontMasterTables::GetExplainPanel(
    DEFINE_APP::PANEL_ID panelId, bool isIgnoreRead, const std::vector<int64_t>& readIds) {
    const auto* rows = frontExplainPanel()->Find(DEFINE_APP::PanelKeyName(panelId));
    if (!rows) return std::nullopt;
    std::vector<std::shared_ptr<MstFrontExplainPanelData>> list;
    for (const auto& row : *rows) {
        // The row's 32-bit id is widened to the 64-bit type of the stored ids before comparing.
        // The braces allow this widening but would reject a narrowing one.
        const bool isRead = std::find(readIds.begin(), readIds.end(), int64_t{row->front_explain_id}) != readIds.end();
        if ((isIgnoreRead || !isRead) && row->isReleased()) list.push_back(row);
    }
    return list;
}

std::vector<std::shared_ptr<MstHelpCategoryData>> FrontMasterTables::helpCategoryList() {
    std::vector<std::shared_ptr<MstHelpCategoryData>> list;
    for (const auto& [id, row] : *helpCategory()) list.push_back(row);
    // Note the direction: a higher des_order comes first, the reverse of banner priority.
    // Categories with equal des_order keep the table's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->des_order > b->des_order; });
    return list;
}

// Scans the whole help table on each call, since it is keyed by help_id and not by category. A
// category without pages, or an unknown one, gives an empty list.
std::vector<std::shared_ptr<MstHelpData>> FrontMasterTables::helpList(int32_t categoryId) {
    std::vector<std::shared_ptr<MstHelpData>> list;
    for (const auto& [id, row] : *help())
        if (row->category_id == categoryId) list.push_back(row);
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->des_order > b->des_order; });
    return list;
}

const std::vector<int32_t>& FrontMasterTables::tutorialStepIds() {
    if (!tutorialStepIds_) {
        // The list is built aside and stored only when complete, so an exception while reading the
        // table leaves the cache unset and the next call tries again. An empty table still stores
        // an empty list, which counts as built.
        auto ids = std::make_unique<std::vector<int32_t>>();
        for (const auto& [id, row] : *tutorialStep()) ids->push_back(id);
        std::sort(ids->begin(), ids->end());
        tutorialStepIds_ = std::move(ids);
    }
    // The reference points into this object's cache and must not outlive it.
    return *tutorialStepIds_;
}

int32_t FrontMasterTables::GetTutorialStepByKey(const std::string& key) {
    auto steps = tutorialStep();
    // Going through the sorted ids makes the result independent of the table's own order: if steps
    // 20 and 10 share a key, the answer is 10. A miss costs a pass over every step.
    for (int32_t id : tutorialStepIds()) {
        const auto* row = steps->Find(id);
        if (row && (*row)->tutorial_step_key == key) return id;
    }
    return -1;
}
