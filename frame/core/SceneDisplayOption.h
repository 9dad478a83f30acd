#pragma once
// A scene request: the engine scene to load, the scene root's view template
// and the first page.

#include <any>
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
