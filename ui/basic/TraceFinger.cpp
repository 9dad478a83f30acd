/*
 * Moves objects along a finger or a target and scales trails while they run. TraceFinger reads the
 * touches each update, converts the first one to a world position and runs the countdown that
 * hides its visuals. TraceItem queues samples of its target and replays them from the oldest on.
 * TrailAnimation works in two steps: animated values land in its factors, and the late update
 * multiplies them by the trail's starting values and passes on what changed.
 */
#include "ui/basic/TraceFinger.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/basic/TrailRenderer.h"

namespace {
float DeltaTime() { return Engine::currentTime().deltaTime(); }
}  // namespace

// ---- TraceFinger ----

void TraceFinger::OnCreated() {
    // The object's own z becomes the plane on which the trace moves.
    tapPosition = transform()->position();
    worldDepth = tapPosition.z;
    isTouching = false;
    endTime = 0;
    // Takes the longest trail: times of 0.5 and 0.8 give 0.8. Without trails it stays 0, and the
    // sprites hide as soon as any frame time is counted.
    for (const Handle<TrailRenderer>& t : trails)
        if (TrailRenderer* r = t.Get()) endTime = std::max(endTime, r->time);
}

Camera* TraceFinger::GetCamera() {
    // The search starts at this object and goes up through its parents. A camera found is kept in
    // the handle; if there is none, the next call searches again.
    if (!_camera)
        for (SceneObject* o = object(); o; o = o->parent())
            if (Camera* c = o->GetComponent<Camera>()) {
                _camera = c;
                break;
            }
    return _camera.Get();
}

void TraceFinger::SetVisible(bool visible) {
    for (const Handle<SceneObject>& s : mySprites)
        if (SceneObject* o = s.Get()) o->SetActive(visible);
    for (const Handle<TrailRenderer>& t : trails)
        if (TrailRenderer* r = t.Get()) r->SetEnabled(visible);
}

void TraceFinger::OnUpdate() {
    Engine* e = Engine::current();
    if (e) Input::instance().BeginFrame(e->time().frameCount(), e->time().unscaledDeltaTime());
    const Input& in = Input::instance();
    if (in.touchCount() > 0) {
        isTouching = true;
        if (Camera* cam = GetCamera()) {
            const int w = UIScreen::width(), h = UIScreen::height();
            // The finger's point on the plane of the trace.
            const float depth = cam->WorldToScreenPoint({tapPosition.x, tapPosition.y, worldDepth}, w, h).z;
            const Vector2 p = in.GetTouch(0).position;
            const Vector3 world = cam->ScreenToWorldPoint({p.x, p.y, depth}, w, h);
            // The z is set to worldDepth again, so the trace stays on its plane even if the
            // conversion gives a slightly different depth.
            tapPosition = {world.x, world.y, worldDepth};
        }
    } else {
        isTouching = false;
    }
    bool ended = false, began = false;
    for (const Touch& t : in.touches()) {
        ended = ended || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        began = began || t.phase == TouchPhase::Began;
    }
    if (ended) {
        isEnding = true;
        nowTime = 0;
    }
    // Tested after the ended case, so a touch that begins in the same frame as another ends
    // cancels the countdown and keeps the visuals shown.
    if (began) {
        isEnding = false;
        SetVisible(true);
    }
    if (isEnding) {
        // Counting starts in the frame of the lift. With endTime 0.5 and frames of 0.2 seconds,
        // the sum goes 0.2, 0.4, 0.6, and the third frame hides the visuals.
        nowTime += DeltaTime();
        if (nowTime > endTime) {
            isEnding = false;
            SetVisible(false);
        }
    }
    transform()->SetPosition(tapPosition);
}

// ---- TraceItem ----

void TraceItem::OnCreated() {
    tracePositions.clear();
    itemCount = 0;
    targetPrePos = Vector3::zero();
    now = 0;
}

void TraceItem::OnUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    const float dt = DeltaTime();
    const Vector3 pos = t->position();
    // With stopTargetIsStoping set, a resting target adds nothing to the interval, so sampling
    // pauses and this object halts behind it until the target moves again.
    if (!stopTargetIsStoping || !(pos == targetPrePos)) {
        interval += dt;
        targetPrePos = pos;
    }
    if (interval >= checkInterval) {
        interval = 0;
        // Only this frame's dt is added, not the whole interval. With frames of 0.125,
        // checkInterval 0.25 and waitTime 1, every second frame samples and adds 0.125; the first
        // sample, stamped 0.125, is used at 1.125, eight samples or 2 seconds later.
        now += dt;
        tracePositions.emplace_back(now, pos, t->localScale());
        // The list cannot be empty here, as a sample was just added. With a waitTime of 0 that
        // same sample can be used at once.
        const TraceItemFactor& oldest = tracePositions.front();
        if (oldest.time + waitTime <= now) {
            transform()->SetPosition(oldest.position);
            if (updateScale) transform()->SetLocalScale(oldest.scale);
            // Must come last, since oldest refers to the element being removed. At most one sample
            // is used per sampling frame.
            tracePositions.pop_front();
        }
    }
    itemCount = static_cast<int32_t>(tracePositions.size());
}

// ---- TrailAnimation ----

void TrailAnimation::OnFirstFrame() {
    if (!trailRenderer) trailRenderer = object()->GetComponent<TrailRenderer>();
    TrailRenderer* r = trailRenderer.Get();
    if (!r) return;
    startWidth = 1;
    endWidth = 1;
    // The bases must be read before OnLateUpdate first writes to the trail, or they would already
    // contain a factor.
    startWidthBase = r->startWidth;
    endWidthBase = r->endWidth;
    timeBase = r->time;
}

void TrailAnimation::OnLateUpdate() {
    TrailRenderer* r = trailRenderer.Get();
    if (!r) return;
    const float sw = startWidth * startWidthBase, ew = endWidth * endWidthBase, tm = time * timeBase;
    // A base width of 0.5 and a factor of 2 give 1. The last result is remembered and the trail is
    // written only when it changes, so a width set elsewhere stays until the factor moves.
    if (sw != _startWidth) r->startWidth = _startWidth = sw;
    if (ew != _endWidth) r->endWidth = _endWidth = ew;
    if (tm != _time) r->time = _time = tm;
}

void TrailAnimation::RegisterAnimationProperties() {
    auto reg = [](const char* name, float TrailAnimation::*field) {
        // The setter looks the component up on the animated object at each call; objects without a
        // TrailAnimation are ignored. It changes only the factor, and the trail follows in
        // OnLateUpdate.
        AnimationProperties::Register(name, [field](SceneObject* o, float v) {
            if (o)
                if (TrailAnimation* a = o->GetComponent<TrailAnimation>()) a->*field = v;
        });
    };
    reg("TrailAnimation.startWidth", &TrailAnimation::startWidth);
    reg("TrailAnimation.endWidth", &TrailAnimation::endWidth);
    reg("TrailAnimation.time", &TrailAnimation::time);
}

const FieldTable& TraceFinger::Fields() {
    static const FieldTable table = FieldTableOf<TraceFinger>("TraceFinger")
                                        .Add("_camera", &TraceFinger::_camera)
                                        .Add("worldDepth", &TraceFinger::worldDepth)
                                        .Add("mySprites", &TraceFinger::mySprites)
                                        .Add("trails", &TraceFinger::trails);
    return table;
}

const FieldTable& TraceItem::Fields() {
    static const FieldTable table = FieldTableOf<TraceItem>("TraceItem")
                                        .Add("target", &TraceItem::target)
                                        .Add("waitTime", &TraceItem::waitTime)
                                        .Add("checkInterval", &TraceItem::checkInterval)
                                        .Add("updateScale", &TraceItem::updateScale)
                                        .Add("stopTargetIsStoping", &TraceItem::stopTargetIsStoping);
    return table;
}

const FieldTable& TrailAnimation::Fields() {
    // This table is separate from the names in RegisterAnimationProperties, so a new factor needs
    // an entry in both to be stored and animated.
    static const FieldTable table = FieldTableOf<TrailAnimation>("TrailAnimation")
                                        .Add("trailRenderer", &TrailAnimation::trailRenderer)
                                        .Add("startWidth", &TrailAnimation::startWidth)
                                        .Add("endWidth", &TrailAnimation::endWidth)
                                        .Add("time", &TrailAnimation::time);
    return table;
}
