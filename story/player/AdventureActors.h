#pragma once
// The story stage's pieces below the viewer: one character on stage (an
// actor slot) with its face and knee anchors, the colour grading of the
// scene camera, and the development switches for testing stories.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/template/TemplateRegistry.h"
#include "ui/list/BaseDataView.h"

class GameImageView;
class MstAdventureActorData;
class RawImage;
class ResourceDownLoad;
class SceneObject;

// One actor on stage: the picture of an actor in a pose, sized from its
// file (× 0.778) and standing at the knee anchor; the face anchor is where
// balloons and the camera aim.
class ActorCharaDataView : public BaseDataView {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Parts/Common/ActorCharaDataView";
    static constexpr float kImageScale = 0.778f;

    Handle<RawImage> charaSprite;
    Handle<GameImageView> charaLoader;
    Handle<SceneObject> pointFace;
    Handle<SceneObject> pointKnee;
    int32_t charaActorId = -1;
    int32_t charaActorPoseId = 0;

    // The pose's picture on the download list (loader type None); a pose the
    // table lacks, or a picture name that is not a plain relative name, is
    // logged and adds nothing.
    static void AddResourceDownload(ResourceDownLoad* list, int32_t actorId, int32_t poseId);
    // The record of an actor's pose, or null.
    static std::shared_ptr<MstAdventureActorData> FindPose(int32_t actorId, int32_t poseId);

    void Setup(int32_t actorId, int32_t poseId, std::function<void()> completion);
    // Loads the current pose; on success moves the anchors to the pose's and
    // stands the picture at the knee. The completion runs when the load has
    // ended either way; a failure keeps the previous picture and anchors.
    void SetUpActorImage(std::function<void()> completion);
    // Loads the picture of the view's actor and pose; a negative actor id
    // does nothing (the result is not called).
    void SetCharaImage(int32_t actorId, int32_t poseId, std::function<void(bool)> result);

    Vector2 GetImagePositionForFace() const;
    Vector2 GetImagePositionForeKnee() const;
    void SetImagePositionForKnee();
    void SetImagePositionForFace();

    // The shown picture's size (after a load: the texture's × 0.778).
    Vector2 imageSize() const;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ActorCharaDataView)
};

// The colour grading of the story scene: saturation (1 leaves colours as
// they are, 0 removes them) and a blend colour that tints by its alpha. The
// values are written to the grading material every frame; Grade applies the
// same formula to a colour, which is how a drawn frame is graded.
class AdventureSceneRenderer : public Component {
public:
    AssetRef<Material> materialColorGrading;
    float colorGradingSaturation = 1;
    Color colorGradingBlendColor{0, 0, 0, 0};

    // Saturation 1 with a blend colour of alpha 0 returns `c` unchanged.
    static Color Grade(Color c, float saturation, Color blend);

    void OnUpdate() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureSceneRenderer)
};

// Switches of the development story tools; each change is announced to the
// callback a debug screen registered. Nothing in the player reads them.
class DebugAdventureParam {
public:
    bool isDebugLoad() const { return isDebugLoad_; }
    void setIsDebugLoad(bool v) { Set(isDebugLoad_, v, isDebugLoadCallback); }
    const std::string& debugScriptPath() const { return debugScriptPath_; }
    void setDebugScriptPath(std::string v) { Set(debugScriptPath_, std::move(v), debugScriptPathCallback); }
    int32_t sceneId() const { return sceneId_; }
    void setSceneId(int32_t v) { Set(sceneId_, v, sceneIdCallback); }
    bool isActorDrawPosition() const { return isActorDrawPosition_; }
    void setIsActorDrawPosition(bool v) { Set(isActorDrawPosition_, v, isActorDrawPositionCallback); }
    bool isGridDrawBg() const { return isGridDrawBg_; }
    void setIsGridDrawBg(bool v) { Set(isGridDrawBg_, v, isGridDrawBgCallback); }
    bool isGridDrawActor() const { return isGridDrawActor_; }
    void setIsGridDrawActor(bool v) { Set(isGridDrawActor_, v, isGridDrawActorCallback); }
    bool isGridDrawUi() const { return isGridDrawUi_; }
    void setIsGridDrawUi(bool v) { Set(isGridDrawUi_, v, isGridDrawUiCallback); }
    bool isAdvDebugAllOpen = false;

    std::function<void(bool)> isDebugLoadCallback;
    std::function<void(const std::string&)> debugScriptPathCallback;
    std::function<void(int32_t)> sceneIdCallback;
    std::function<void(bool)> isActorDrawPositionCallback;
    std::function<void(bool)> isGridDrawBgCallback;
    std::function<void(bool)> isGridDrawActorCallback;
    std::function<void(bool)> isGridDrawUiCallback;

    void ClearCallback();

private:
    template <class T, class F>
    static void Set(T& field, T value, const F& callback) {
        field = std::move(value);
        if (callback) callback(field);
    }
    bool isDebugLoad_ = false;
    std::string debugScriptPath_;
    int32_t sceneId_ = 0;
    bool isActorDrawPosition_ = false;
    bool isGridDrawBg_ = false;
    bool isGridDrawActor_ = false;
    bool isGridDrawUi_ = false;
};

#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
// The development tools' one parameter block. Present only in development
// builds: release builds have no debug story tools.
#define APP_DEBUG_ADVENTURE 1
class DebugAdventureManager {
public:
    static DebugAdventureManager& instance();
    std::shared_ptr<DebugAdventureParam> param = std::make_shared<DebugAdventureParam>();
};

// A parameter block in a view template; on creation it becomes the
// manager's.
class DebugAdventureParamSetting : public Component {
public:
    std::shared_ptr<DebugAdventureParam> param = std::make_shared<DebugAdventureParam>();
    void OnCreated() override;
};
#endif
