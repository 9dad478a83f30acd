#pragma once
// Effects that follow a finger or an object:
// - TraceFinger moves its object under the first finger (at its own depth)
//   and shows its sprites and trails while a finger is down; after the last
//   finger lifts they stay until the longest trail has faded, then hide.
// - TraceItem follows a target late: it samples the target every
//   checkInterval and moves to a sample once waitTime has passed on its own
//   sample clock, which advances only by the frame time of sampling frames.
// - TrailAnimation lets an animation scale a trail's widths and time by
//   factors of the values the trail had at start.

#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Camera;
class Transform;
class TrailRenderer;

class TraceFinger : public Component {
public:
    Handle<Camera> _camera;  // else the first camera on the object or its parents
    float worldDepth = 10;
    bool isTouching = false;
    bool isEnding = false;
    std::vector<Handle<SceneObject>> mySprites;
    std::vector<Handle<TrailRenderer>> trails;
    float endTime = 0;
    float nowTime = 0;
    Vector3 tapPosition;

    // The camera, depth, sprites and trails; the touch state is not a field.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TraceFinger)

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    Camera* GetCamera();
    void SetVisible(bool visible);
};

struct TraceItemFactor {
    TraceItemFactor(float time_, Vector3 position_, Vector3 scale_) : time(time_), position(position_), scale(scale_) {}
    float time;
    Vector3 position;
    Vector3 scale;
};

class TraceItem : public Component {
public:
    Handle<Transform> target;
    float waitTime = 1;
    float checkInterval = 0.1f;
    float interval = 0;
    float now = 0;
    Vector3 targetPrePos;
    bool updateScale = true;
    bool stopTargetIsStoping = false;  // time passes only while the target moves
    int32_t itemCount = 0;
    std::list<TraceItemFactor> tracePositions;

    // The target and timings; the recorded path is not a field.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TraceItem)

protected:
    void OnCreated() override;
    void OnUpdate() override;
};

class TrailAnimation : public Component {
public:
    Handle<TrailRenderer> trailRenderer;  // else the one on the object
    float startWidth = 1, endWidth = 1, time = 1;
    float startWidthBase = 1, endWidthBase = 1, timeBase = 1;
    float _startWidth = 0, _endWidth = 0, _time = 0;

    // The factors as animatable properties: "TrailAnimation.startWidth",
    // "TrailAnimation.endWidth", "TrailAnimation.time".
    static void RegisterAnimationProperties();

    // The trail and the animated factors; the trail's own widths and time
    // are read again at start.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TrailAnimation)

protected:
    void OnFirstFrame() override;
    // After the animators, so a factor animated this frame shows this frame.
    void OnLateUpdate() override;
};
