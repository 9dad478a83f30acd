/*
 * Keeps gesture thresholds in step with the screen size and answers direction and hit questions
 * for other gesture code. The thresholds are computed on creation and again whenever the screen
 * manager's update count changes, then copied into the detectors on the same object. The direction
 * and hit helpers are static and use none of that state.
 */
#include "ui/basic/GestureCusom.h"

#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "frame/screen/AppScreenManager.h"
#include "ui/basic/GestureDetectors.h"

void GestureCusom::OnCreated() {
    ContentsBehaviour::OnCreated();
    Setting();
    screenUpdateCount_ = AppScreenManager::instance().updateCount();
}

void GestureCusom::OnUpdate() {
    ContentsBehaviour::OnUpdate();
    AppScreenManager& screen = AppScreenManager::instance();
    screen.UpdateSize();
    // The count changes only with the screen data, so an ordinary frame ends here without touching
    // the detectors.
    if (screen.updateCount() == screenUpdateCount_) return;
    screenUpdateCount_ = screen.updateCount();
    Setting();
}

GestureCusom* GestureCusom::Install(SceneObject* root) {
    if (!root) return nullptr;
    root->GetOrAddComponent<BasicGestureDetector>();
    root->GetOrAddComponent<DragGestureDetector>();
    root->GetOrAddComponent<TapGestureDetector>();
    root->GetOrAddComponent<SwipeGestureDetector>();
    root->GetOrAddComponent<TwoFingerGestureDetector>();
    // Comes last so that the detectors are already on the object when OnCreated applies the
    // thresholds. Calling Install again reuses what is there.
    return root->GetOrAddComponent<GestureCusom>();
}

void GestureCusom::Setting() { Setting(AppScreenManager::instance().screenUnitSize()); }

// Computes from the unscaled settings each time, so repeated calls do not compound. The drag
// distance is cut to a whole number: a setting of 15 at u = 1.5 gives 22, not 22.5.
void GestureCusom::Setting(float u) {
    applied.dragMinDistance = static_cast<int32_t>(u * static_cast<float>(dragMinDragDistance));
    applied.multiTapPosSpacing = u * tapMultiTapPosSpacing;
    applied.maxFingerGroupDist = u * tapMaxFingerGroupDist;
    applied.swipeMinDistance = u * swipeMinDistance;
    applied.swipeMaxDirectionChange = u * swipeMaxDirectionChange;
    if (!object()) return;  // a free-standing component only computes
    if (DragGestureDetector* d = dragDetector()) d->minDragDistance = applied.dragMinDistance;
    if (TapGestureDetector* t = tapDetector()) {
        t->multiTapPosSpacing = applied.multiTapPosSpacing;
        t->maxFingerGroupDist = applied.maxFingerGroupDist;
        // A tap may move as far as the distance at which a drag starts, so the two limits change
        // together.
        t->maxMoveDistance = static_cast<float>(applied.dragMinDistance);
    }
    if (SwipeGestureDetector* s = swipeDetector()) {
        s->minDistance = applied.swipeMinDistance;
        s->maxDirectionChange = applied.swipeMaxDirectionChange;
    }
}

template <class T>
T* GestureCusom::Detector(Handle<T>& cache) {
    // Looks the detector up on first use and again if the handle has emptied. The result is null
    // when the object has no such detector, so callers check it.
    if (!cache && object()) cache = object()->GetComponent<T>();
    return cache.Get();
}
BasicGestureDetector* GestureCusom::basicDetector() { return Detector(basic_); }
DragGestureDetector* GestureCusom::dragDetector() { return Detector(drag_); }
TapGestureDetector* GestureCusom::tapDetector() { return Detector(tap_); }
SwipeGestureDetector* GestureCusom::swipeDetector() { return Detector(swipe_); }
TwoFingerGestureDetector* GestureCusom::twoFingerDetector() { return Detector(twoFinger_); }

GestureCusom::DIRECTION GestureCusom::GetSwipeDirection(const GestureSwipeInfo& swipe) {
    return GetDirection(swipe.direction);
}

GestureCusom::DIRECTION GestureCusom::GetDirection(Vector2 d) {
    // The longer axis wins and a tie goes to the horizontal: (3, 3) is RIGHT, (-3, 3) is LEFT, (1,
    // -2) is DOWN. A zero vector is RIGHT.
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x >= 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
    return d.y >= 0 ? DIRECTION::UP : DIRECTION::DOWN;
}

bool GestureCusom::IsHit(Camera* camera, Transform* target, Vector2 p) {
    if (!camera || !target) return false;
    Vector3 origin, dir;
    camera->ScreenPointToRay(p, UIScreen::width(), UIScreen::height(), origin, dir);
    RaycastHit hit;
    if (!Physics::Raycast(origin, dir, hit)) return false;
    // The collider hit has to sit on the target itself; one on a child or on an object in front
    // does not count.
    return hit.collider && hit.collider->transform() == target;
}

GestureMode::MODE GestureMode::GetMode(Vector2 delta) {
    // A zero delta yields SIDE, since GetDirection answers RIGHT for it.
    switch (GestureCusom::GetDirection(delta)) {
        case GestureCusom::DIRECTION::UP:
        case GestureCusom::DIRECTION::DOWN: return MODE::UPDOWN;
        case GestureCusom::DIRECTION::LEFT:
        case GestureCusom::DIRECTION::RIGHT: return MODE::SIDE;
        default: return MODE::NONE;
    }
}

const FieldTable& GestureCusom::Fields() {
    using C = GestureCusom;
    // These are the settings before scaling; the scaled values in applied are derived again by
    // Setting.
    static const FieldTable table = FieldTableOf<C>("GestureCusom")
                                        .Add("dragMinDragDistance", &C::dragMinDragDistance)
                                        .Add("tapMultiTapPosSpacing", &C::tapMultiTapPosSpacing)
                                        .Add("tapMaxFingerGroupDist", &C::tapMaxFingerGroupDist)
                                        .Add("swipeMinDistance", &C::swipeMinDistance)
                                        .Add("swipeMaxDirectionChange", &C::swipeMaxDirectionChange);
    return table;
}
