#pragma once
// The overlay that lies over every screen during the tutorial: a curtain
// that darkens or only blocks the screen, controls lifted above it so that
// only they take touches, a bouncing arrow pointing at them, and the
// explanation box (the favourite character's icon, name and text, with the
// character's voice) that the player taps through. One per scene, made on
// first use under the scene's modal layer.

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"
#include "model/master/front/MstFrontExplainData.h"
#include "story/tutorial/ITutorialOverlay.h"

class Button;
class CanvasGroup;
class GameImageView;
class Image;
class TemplateRegistry;
class Text;
class Tween;

class TutorialViewer : public ContentsBehaviour, public ITutorialOverlay {
public:
    using Row = MstFrontTutorialActionData;
    using RowPtr = std::shared_ptr<const Row>;
    enum class ARROW_DIRECTION : int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

    static constexpr float CURTAIN_MAX_ALPHA = 0.5f;
    static constexpr float CAMERA_DEPTH = 79;
    static constexpr float ARROW_MARGIN = 10;
    static constexpr float kArrowTravel = 20;
    static constexpr float kArrowSeconds = 0.7f;
    static constexpr float kTintSeconds = 0.5f;
    static constexpr float kTapGateSeconds = 0.5f;
    // Above pages, the footer and the loading overlay; below system dialogs.
    static constexpr int kSortingOrder = 550;
    static constexpr const char* kPath = "Prefabs/Parts/Tutorial/TutorialViewer";

    // The overlay of the current scene, loaded under the scene's modal
    // layer when there is none; null without a scene.
    static TutorialViewer* instance();
    // Builds an overlay under `parent` (the scene's modal layer, or a test canvas).
    static TutorialViewer* Create(SceneObject* parent);
    static void RegisterTemplate(TemplateRegistry& templates);

    // ---- ITutorialOverlay ----
    void UpdateViewer(const RowPtr& row) override;
    void Mask(const Row& row) override;
    void ShowModal(const Row& row) override;
    bool usablePanelAction() const override { return usablePanelAction_; }
    void ReturnMaskAll() override;
    void MoveMaskObject(SceneObject* target, const AppDataPtr& arrowData) override;
    void MoveMaskObject(SceneObject* target, int32_t arrowDirection, Vector2 targetSize, bool isTween) override;
    void ShowTutorialExplain(int32_t explainId, int32_t charaType, std::function<void()> callback) override;

    // One explanation page of a row; `loadFg` on the first page loads the
    // icon and name and binds the tap to `callback`.
    void ShowTutorialExplain(const RowPtr& row, const MstFrontTutorialExplainData& page,
                             std::function<void(const RowPtr&)> callback, bool loadFg);
    void CloseTutorialExplain();
    // The end of a row's explanation: the next row when its chara_type is not 0.
    void OnExplain(const RowPtr& row);
    // Lifts a control one frame later; `onComplete` runs after.
    void MoveMaskObject(SceneObject* target, std::function<void()> onComplete, bool isTween);
    SceneObject* CreateArrow(ARROW_DIRECTION direction, Vector2 targetSize, SceneObject* target);
    void SetArrowTween(SceneObject* arrow, ARROW_DIRECTION direction);
    void DestroyMaskChildren();
    void ReturnMaskObject(SceneObject* target);
    static bool IsThumbnailCharaExplainAppear(int32_t charaType) { return charaType >= 21 && charaType <= 23; }
    // Where the arrow stands beside a target of the size.
    static Vector2 ArrowPosition(ARROW_DIRECTION direction, Vector2 targetSize);
    static float ArrowAngle(ARROW_DIRECTION direction);
    static ARROW_DIRECTION DirectionOf(const std::string& word);

    // The parts, set by the template.
    Handle<Image> curtain;
    Handle<SceneObject> objArrow;
    Handle<SceneObject> imgArrow;
    Handle<SceneObject> parentMaskObject;
    Handle<SceneObject> objExplain;
    Handle<CanvasGroup> tweenExplain;
    Handle<Button> btnExplain;
    Handle<GameImageView> imageViewExlpainThumbnailChara;
    Handle<Text> imageViewExlpainThumbnailCharaName;
    Handle<Text> txtExplainByThumbnailChara;
    Handle<SceneObject> objThumbnailCharaExplain;
    Handle<SceneObject> objThumbnailCharaExplainCurtain;
    Handle<SceneObject> wrapThumbnailCharaExplainText;
    Handle<SceneObject> transformThumbnailCharaExplainUp;
    Handle<SceneObject> transformThumbnailCharaExplainMiddle;
    Handle<SceneObject> transformThumbnailCharaExplainDown;
    Handle<SceneObject> objTapScreen;

    // For tests and the walk: the page waits for a tap / the tap is open.
    bool isWaitingTap() const { return waitTap_; }
    bool isLifted(const SceneObject* target) const;
    // Runs an action at the next frame (while the overlay lives).
    void Later(std::function<void()> action);

private:
    Routine LiftLater(Handle<SceneObject> target, std::function<void()> onComplete, bool isTween);
    Routine OpenTapAfterGate(int32_t generation);
    Routine RunNextFrame(std::function<void()> action);
    void Lift(SceneObject* target, bool isTween);

    bool usablePanelAction_ = false;
    bool waitTap_ = false;
    int32_t pageGeneration_ = 0;
    std::vector<std::pair<Handle<SceneObject>, int32_t>> maskObjectLayers_;
    std::vector<std::shared_ptr<Tween>> arrowTweens_;
};

// Pages through the explanation rows of one id for the favourite character.
class TutorialExplainModal {
public:
    static TutorialExplainModal& instance();
    // An id without pages, or a layout the box cannot show (other than 1,
    // 21, 22 and 23), would never end: its callback runs at once.
    void ShowTutorialExplain(TutorialViewer& viewer, int32_t explainId, int32_t charaType,
                             std::function<void()> callback);
    void OnExplain(const TutorialViewer::RowPtr& row);
    void CloseTutorialExplain();

    // The pages of an id for a character, by page_index (ties in table order).
    static std::vector<std::shared_ptr<MstFrontTutorialExplainData>> Pages(int32_t explainId, int32_t charaId);

    int32_t currentExplainIndex = 0;
    std::vector<std::shared_ptr<MstFrontTutorialExplainData>> tutorialExplainList;
    std::function<void()> callback;

private:
    Handle<TutorialViewer> viewer_;
};
