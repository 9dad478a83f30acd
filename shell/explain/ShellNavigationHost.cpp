/*
 * Looks up a panel's explanations in the front tables, adds their pages to a download set and
 * opens the modal that plays them. The three steps are linked only by front_explain_id, so the
 * pages are looked up anew for the download and for the display. Standard exceptions from the
 * tables are logged here and do not reach the navigation code.
 */
#include "shell/explain/ShellNavigationHost.h"

#include <utility>

#include "base/AppDebug.h"
#include "data/kvs/AppKvsLocal.h"
#include "frame/nav/PreDownload.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/download/ResourceDownLoad.h"
#include "shell/explain/ExplainModal.h"

std::vector<NavExplainRow> ShellNavigationHost::GetExplainPanel(DEFINE_APP::PANEL_ID panelId, bool isIgnoreRead) {
    std::vector<NavExplainRow> rows;
    try {
        auto found = FrontMasterTables::instance().GetExplainPanel(panelId, isIgnoreRead);
        if (!found) return rows;
        for (const auto& row : *found)
            if (row != nullptr) rows.push_back({row->front_explain_id, row->release_condition});
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the panel explanations cannot be read", e, AppDebug::LogType::Develop);
        // Rows gathered before the failure are dropped too, so the caller gets the whole list or
        // none.
        rows.clear();
    }
    return rows;
}

void ShellNavigationHost::AddExplainDownload(const NavExplainRow& row, IPreDownload& preDownload) {
    std::shared_ptr<ResourceDownLoad> set = preDownload.keeper();
    // Without a keeper there is no set to add to, so the tables are not read.
    if (set == nullptr) return;
    try {
        const auto* pages = FrontMasterTables::instance().frontExplain()->Find(row.front_explain_id);
        if (pages != nullptr)
            for (const auto& page : *pages) page->AddDownload(set.get());
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the explanation pages cannot be read", e, AppDebug::LogType::Develop);
    }
}

void ShellNavigationHost::ShowExplainModal(const NavExplainRow& row, std::function<void()> onShowEnd,
                                           std::function<void()> onClose) {
    std::vector<ExplainModalDisplayOption::Page> pages;
    try {
        if (const auto* found = FrontMasterTables::instance().frontExplain()->Find(row.front_explain_id))
            for (const auto& page : *found) pages.push_back(page);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the explanation pages cannot be read", e, AppDebug::LogType::Develop);
        // A partly read explanation is not shown; clearing it leads into the branch for no pages.
        pages.clear();
    }
    if (pages.empty()) {
        AppDebug::LogWarning("explanation " + std::to_string(row.front_explain_id) + " has no pages; skipped",
                             AppDebug::LogType::Develop);
        // Only onClose runs, since no page was ever on screen. A caller that continues from
        // onClose is not left waiting.
        if (onClose) onClose();
        return;
    }
    ExplainModalController::Show(
        ExplainModalDisplayOption::Make(std::move(pages), std::move(onShowEnd), std::move(onClose)));
}

// Showing an explanation does not record it; the caller has to do that through this separate call.
void ShellNavigationHost::ReadExplainPanel(int32_t frontExplainId) {
    AppKvsLocal::instance().ReadExplainPanel(frontExplainId);
}
