#pragma once
// The gesture thresholds in layout units, converted to device pixels by the
// screen's pixels per layout unit and handed to the kit's detectors on the
// same object (GestureDetectors.h), and the conversion of a drag into one of
// four directions.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"

class Camera;
class SceneObject;
class Transform;
class BasicGestureDetector;
class DragGestureDetector;
class TapGestureDetector;
class SwipeGestureDetector;
class TwoFingerGestureDetector;
struct GestureSwipeInfo;

class GestureCusom : public ContentsBehaviour {
public:
    enum class DIRECTION : int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

    int32_t dragMinDragDistance = 15;
    float tapMultiTapPosSpacing = 20;
    float tapMaxFingerGroupDist = 200;
    float swipeMinDistance = 15;
    float swipeMaxDirectionChange = 35;

    // The thresholds in device pixels, as last applied by Setting.
    struct Applied {
        int32_t dragMinDistance = 0;
        float multiTapPosSpacing = 0;
        float maxFingerGroupDist = 0;
        float swipeMinDistance = 0;
        float swipeMaxDirectionChange = 0;
    };
    Applied applied;

    // Scales every threshold by the screen's pixels per layout unit
    // (the drag distance truncated to whole pixels) and applies them to the
    // detectors present on the object. The tap detector's move tolerance
    // follows the drag distance, so a drag is never also a tap.
    void Setting();
    void Setting(float unitSize);

    // Adds the five detectors and the settings to the application's root
    // object (those it already has are kept); answers the settings.
    static GestureCusom* Install(SceneObject* root);

    // The kit's detectors on this object, each looked up on first use (null
    // when the object has none).
    BasicGestureDetector* basicDetector();
    DragGestureDetector* dragDetector();
    TapGestureDetector* tapDetector();
    SwipeGestureDetector* swipeDetector();
    TwoFingerGestureDetector* twoFingerDetector();

    static DIRECTION GetDirection(Vector2 delta);
    static DIRECTION GetSwipeDirection(const GestureSwipeInfo& swipe);
    // True only when a ray of unlimited length from the camera through the
    // screen point hits something first and that is `target`.
    static bool IsHit(Camera* camera, Transform* target, Vector2 screenPoint);

    // The five thresholds; what was last applied is not a field.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GestureCusom)

protected:
    void OnCreated() override;
    // Applies the settings again when the screen's sizes were recomputed
    // (a new screen size), as a re-initialised screen needs.
    void OnUpdate() override;

private:
    int32_t screenUpdateCount_ = -1;
    template <class T>
    T* Detector(Handle<T>& cache);
    Handle<BasicGestureDetector> basic_;
    Handle<DragGestureDetector> drag_;
    Handle<TapGestureDetector> tap_;
    Handle<SwipeGestureDetector> swipe_;
    Handle<TwoFingerGestureDetector> twoFinger_;
};

// The axis of a drag: up-down, sideways, or none.
namespace GestureMode {
enum class MODE : int32_t { NONE = 0, UPDOWN = 1, SIDE = 2 };
MODE GetMode(Vector2 delta);
}  // namespace GestureMode
