#pragma once
// The id factory: turns a page or panel id plus a parameter (a string of
// "key=value" pairs joined by "&", or a tree) into the right option. It
// serves the navigations that come from data (server answers, master
// tables, banners, notices). NONE gives no option; an id outside the tables
// throws std::invalid_argument (the page's id name, or "PANEL_IDがありません:"
// and the panel's id name).
//
// ParamPageDisplayOption carries a page request given as JSON:
//   {"page": {"id": 1200, "param": "quest_id=3&area_id=1"},
//    "panels": [{"id": 1200, "param": "..."}, ...]}

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "data/tree/AppData.h"
#include "frame/nav/DisplayOption.h"

class AppDisplayOptions {
public:
    // The development battle (panel TEST_BATTLE) exists only in development
    // builds (no NDEBUG, or APP_DEVELOPMENT_BUILD defined); a release build
    // answers its id as unknown, so no parameter text or navigation
    // document reaches it.
    static constexpr bool isTestBattleAvailable =
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
        true;
#else
        false;
#endif

    static std::shared_ptr<PageDisplayOption> GetPageDisplayOption(DEFINE_APP::PAGE_ID pageId, const AppDataPtr& param);
    static std::shared_ptr<PageDisplayOption> GetPageDisplayOption(DEFINE_APP::PAGE_ID pageId,
                                                                   std::optional<std::string> param);
    static std::shared_ptr<PanelDisplayOption> GetPanelDisplayOption(DEFINE_APP::PANEL_ID panelId,
                                                                     const AppDataPtr& param);
    static std::shared_ptr<PanelDisplayOption> GetPanelDisplayOption(DEFINE_APP::PANEL_ID panelId,
                                                                     std::optional<std::string> param);
    // The parameter string as a tree: pairs split at "&", values as texts.
    static AppDataPtr ParamTree(const std::optional<std::string>& param);
};

class ParamPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID _pageId = DEFINE_APP::PAGE_ID::NONE;
    std::shared_ptr<PanelDisplayOption> _firstPnlDispOpt;

    DEFINE_APP::PAGE_ID pageId() const override { return _pageId; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return _firstPnlDispOpt; }

    // Null without "page", without "page"."id", or for the page id NONE.
    static std::shared_ptr<PageDisplayOption> GetPageOptByParam(const AppDataPtr& param);
    // None without "panels" or with an empty list; elements without "id"
    // are skipped.
    static std::optional<PanelList> GetPanelsOptByParam(const AppDataPtr& param);
};
