/*
 * Registers the builders of the startup views with the engine's template registry and creates the
 * display options for the startup pages. Each builder is stored under a prefab path and makes its
 * objects only when the template is used. Panel registrations go through RegisterPanel, which
 * turns an id into a path and leaves the rest to RegisterTemplate.
 */
#include "shell/startup/StartupPages.h"

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "data/define/DefinePrefab.h"
#include "frame/core/SceneDisplayOption.h"
#include "frame/nav/PageController.h"
#include "frame/options/ShellOptions.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/CurtainModal.h"
#include "shell/startup/MaintenancePage.h"
#include "shell/startup/MoviePlayPage.h"
#include "shell/startup/NameEditPage.h"
#include "shell/startup/PreparePage.h"
#include "shell/startup/SplashPage.h"
#include "shell/startup/StartupViews.h"
#include "shell/startup/TitleMenuModal.h"
#include "shell/startup/TitlePage.h"

namespace StartupPages {

void RegisterCommonPage() {
    Engine* engine = Engine::current();
    const std::string path(DEFINE_PREFAB::PAGE_COMMON);
    // A path already registered is left alone, so the first registration stays in force and a
    // repeated Install changes nothing. The same rule holds in RegisterTemplate.
    if (engine == nullptr || engine->templates().Contains(path)) return;
    engine->templates().Register(path, [](SceneObject* parent) {
        SceneObject* root = StartupViews::Fill("CommonPage", parent);
        StartupViews::MakeCanvas(root, kPageOrder);
        auto* page = root->AddComponent<CommonPageController>();
        page->main2DCamera = StartupViews::Fill("Main2DCamera", root);
        page->mainFreeCamera = StartupViews::Fill("MainFreeCamera", root);
        // Panels are placed below the 2D camera's object, not directly below the page root.
        page->panelParent = page->main2DCamera;
        return root;
    });
}

void RegisterPanel(DEFINE_APP::PANEL_ID id, std::function<SceneObject*(SceneObject*)> build) {
    RegisterTemplate(DEFINE_PREFAB::GetPanelPath(id), std::move(build));
}

void RegisterTemplate(const std::string& path, std::function<SceneObject*(SceneObject*)> build) {
    Engine* engine = Engine::current();
    if (engine == nullptr || engine->templates().Contains(path)) return;
    engine->templates().Register(path, std::move(build));
}

// Needs a current engine: without one each registration made through this file returns without
// effect.
void Install() {
    RegisterCommonPage();
    RegisterSplashTemplates();
    RegisterTitleTemplates();
    RegisterAgreementTemplates();
    RegisterPrepareTemplates();
    RegisterMaintenanceTemplates();
    RegisterCurtainTemplates();
    RegisterTitleMenuTemplates();
    RegisterNameEditTemplates();
    RegisterMoviePlayTemplates();
}

// Knows only the three pages listed; other ids give a null pointer, which the caller has to check.
std::shared_ptr<PageDisplayOption> Make(DEFINE_APP::PAGE_ID id) {
    switch (id) {
        case DEFINE_APP::PAGE_ID::SPLASH: return std::make_shared<SplashPageDisplayOption>();
        case DEFINE_APP::PAGE_ID::TITLE: return std::make_shared<TitlePageDisplayOption>();
        case DEFINE_APP::PAGE_ID::PREPARE: return std::make_shared<PreparePageDisplayOption>();
        default: return nullptr;
    }
}

}  // namespace StartupPages
