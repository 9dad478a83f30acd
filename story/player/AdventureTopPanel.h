#pragma once
// The story page (page and panel 2000): loads the shared subroutine script
// and the file that holds the scene, keeps the scene's rows as the main
// routine, hands them with the scene's titles to the viewer, and starts the
// viewer when the panel comes into view.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"
#include "frame/options/StoryOptions.h"
#include "model/master/story/MstStoryData.h"

class AdventureViewer;

class AdventureTopPanelController : public PanelController, public ITutorial {
public:
    static constexpr const char* kCommonScript = "adventure_script/common_subroutine.csv";

    Handle<AdventureViewer> adventureViewer;
    std::shared_ptr<AdventureTopPanelDisplayOption> displayOption;

    // The scene's script file ("" for a row of no story kind, or none).
    static std::string GetScriptFilePath(const MstStoryBaseData* row);
    // "第{0}章　第{1}話", the chara prefix with "第{0}話" or "プロローグ",
    // "第{0}話" for events, empty otherwise.
    static std::string GetSceneNumberName(const MstStoryBaseData* row);
    // The rows a scene runs (the scene file's rows of the scene id) and the
    // rows subroutines reach (common rows, then the scene file's).
    struct SceneRows {
        std::vector<MstAdventureSceneData> sceneData;
        std::vector<MstAdventureSceneData> sceneDataAll;
    };
    static SceneRows SelectRows(const std::string& commonText, const std::string& sceneText, int32_t sceneId);
    // The story row of a tutorial page parameter, while the tutorial runs
    // ("main" with "episode_id", "tutorial" with the favourite and
    // "scene_id"); none otherwise.
    static std::shared_ptr<const MstStoryBaseData> TutorialRow(const AdventureTopPanelDisplayOption& option,
                                                               int32_t favoriteId);
    // The chara the settings voice plays: the first favourite slot's card's
    // chara, or 1 without a favourite team.
    static int32_t ConfigVoiceCharaId();

    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

    // The tutorial's view steps do what the plain ones do.
    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureTopPanelController)

private:
    void OnScripts(const std::string& commonText, const std::string& sceneText);
    // Nothing to play: the back callback (or the story page) at once.
    void LeaveAtOnce(const std::string& why);
    bool emptyStory_ = false;
};
