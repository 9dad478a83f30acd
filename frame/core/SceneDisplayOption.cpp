/*
 * Builds scene requests and settles their first page. A default start-up request, or a main
 * request without a page, asks StartPages::Make, which tries the factory in the frame services and
 * falls back to a placeholder page.
 */
#include "frame/core/SceneDisplayOption.h"
#include "frame/core/FrameServices.h"

#include <utility>

namespace {
StartPages::Factory& PageFactory() { return FrameServices::Get().startPageFactory; }

DEFINE_APP::PANEL_ID FirstPanelOf(DEFINE_APP::PAGE_ID pageId) {
    // Start pages' first panels share the page's number.
    return static_cast<DEFINE_APP::PANEL_ID>(static_cast<int32_t>(pageId));
}
}  // namespace

std::shared_ptr<PageDisplayOption> StartPages::Make(DEFINE_APP::PAGE_ID pageId) {
    if (PageFactory()) {
        // A factory may answer null for a page it does not provide; the placeholder then steps in,
        // so Make does not return null.
        if (auto page = PageFactory()(pageId)) return page;
    }
    return std::make_shared<PlaceholderPageDisplayOption>(pageId);
}

std::shared_ptr<PanelDisplayOption> PlaceholderPageDisplayOption::firstPnlDispOpt() const {
    return std::make_shared<PlaceholderPanelDisplayOption>(FirstPanelOf(pageId_));
}

SceneDisplayOption::SceneDisplayOption() : param(std::map<std::string, std::any>{}) {}

SceneDisplayOption::SceneDisplayOption(std::shared_ptr<PageDisplayOption> page) : pageDispOpt(std::move(page)) {}

// The co_return makes this a coroutine, so callers get a Routine that simply finishes.
Routine SceneDisplayOption::LoadSceneResource() { co_return; }

StartupSceneDisplayOption::StartupSceneDisplayOption() : SceneDisplayOption() {
    pageDispOpt = StartPages::Make(DEFINE_APP::PAGE_ID::SPLASH);
}

StartupSceneDisplayOption::StartupSceneDisplayOption(std::shared_ptr<PageDisplayOption> page)
    : SceneDisplayOption(std::move(page)) {}

MainSceneDisplayOption::MainSceneDisplayOption(std::shared_ptr<PageDisplayOption> page)
    : SceneDisplayOption(page ? std::move(page) : StartPages::Make(DEFINE_APP::PAGE_ID::PREPARE)) {}
