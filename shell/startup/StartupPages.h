#pragma once
// The shell's start-up pages: registers their view templates and hands the
// frame the page factory for the splash, title and prepare pages.

#include <functional>
#include <string>

#include "data/define/DefineApp.h"

class SceneObject;

namespace StartupPages {

// Registers every start-up template and the start-page factory; once per
// engine (later calls keep the first registration).
void Install();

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
