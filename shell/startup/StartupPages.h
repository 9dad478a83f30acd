#pragma once
// The shell's start-up pages: their view templates and the page factory the
// frame asks for the splash, title and prepare pages.

#include <functional>
#include <memory>
#include <string>

#include "data/define/DefineApp.h"

class PageDisplayOption;
class SceneObject;

namespace StartupPages {

// Registers every start-up template; once per engine (later calls keep the
// first registration).
void Install();
// The start pages (Splash, Title, Prepare); null for any other id.
std::shared_ptr<PageDisplayOption> Make(DEFINE_APP::PAGE_ID id);

// The common page template: a page controller on a screen canvas with the
// panel parent the page manager fills.
void RegisterCommonPage();
// A panel's template under its id's path, and any template under a path.
void RegisterPanel(DEFINE_APP::PANEL_ID id, std::function<SceneObject*(SceneObject*)> build);
void RegisterTemplate(const std::string& path, std::function<SceneObject*(SceneObject*)> build);

// The screen canvas order of pages and of modals above them.
constexpr int kPageOrder = 0;
constexpr int kModalOrder = 50;

}  // namespace StartupPages
