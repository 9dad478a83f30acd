#pragma once
// A scene request: the engine scene to load, the scene root's view template
// and the first page.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "frame/nav/DisplayOption.h"

class PageDisplayOption;

class SceneDisplayOption : public DisplayOption {
public:
    // `param` is an empty map; no first page.
    SceneDisplayOption();
    // No `param`; `page` is the first page.
    explicit SceneDisplayOption(std::shared_ptr<PageDisplayOption> page);

    std::optional<std::map<std::string, std::any>> param;
    std::shared_ptr<PageDisplayOption> pageDispOpt;

    // The engine scene to load.
    virtual std::string loadSceneName() const = 0;
    // Run during a scene switch before the scene loads; the base ends at once.
    virtual Routine LoadSceneResource();
};

// The start-up scene "SceneStartup"; its first page is Splash unless one is
// given.
class StartupSceneDisplayOption : public SceneDisplayOption {
public:
    StartupSceneDisplayOption();
    explicit StartupSceneDisplayOption(std::shared_ptr<PageDisplayOption> page);
    std::string loadSceneName() const override { return "SceneStartup"; }
    std::string prefabPath() const override { return "Prefabs/Scenes/Scene_ugui"; }
};

// The main scene "SceneMain"; a null page becomes the Prepare page.
class MainSceneDisplayOption : public SceneDisplayOption {
public:
    explicit MainSceneDisplayOption(std::shared_ptr<PageDisplayOption> page = nullptr);
    std::string loadSceneName() const override { return "SceneMain"; }
    std::string prefabPath() const override { return "Prefabs/Scenes/Scene_ugui"; }
};

// Where the start-up and reboot pages (Splash, Title, Prepare) come from.
// The application shell registers its page factory here; until then every
// such page is the placeholder start page below.
class StartPages {
public:
    using Factory = std::function<std::shared_ptr<PageDisplayOption>(DEFINE_APP::PAGE_ID)>;
    // (The frame services' startPageFactory.)
    static std::shared_ptr<PageDisplayOption> Make(DEFINE_APP::PAGE_ID pageId);
};

// Placeholder for the start pages while the application shell is not built:
// one page with one panel that says plainly that it is a placeholder.
class PlaceholderPageDisplayOption : public PageDisplayOption {
public:
    static constexpr const char* kPagePath = "Prefabs/Pages/Placeholder/PlaceholderPage";
    static constexpr const char* kPanelPath = "Prefabs/Panels/Placeholder/PlaceholderPanel";
    static constexpr const char* kText =
        "Placeholder start page: the application shell (Splash, Title) is not built yet.";

    explicit PlaceholderPageDisplayOption(DEFINE_APP::PAGE_ID pageId) : pageId_(pageId) {}
    DEFINE_APP::PAGE_ID pageId() const override { return pageId_; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override;
    std::string prefabPath() const override { return kPagePath; }

private:
    DEFINE_APP::PAGE_ID pageId_;
};

class PlaceholderPanelDisplayOption : public PanelLocalDisplayOption {
public:
    explicit PlaceholderPanelDisplayOption(DEFINE_APP::PANEL_ID panelId) : panelId_(panelId) {}
    DEFINE_APP::PANEL_ID panelId() const override { return panelId_; }
    std::string prefabPath() const override { return PlaceholderPageDisplayOption::kPanelPath; }

private:
    DEFINE_APP::PANEL_ID panelId_;
};
