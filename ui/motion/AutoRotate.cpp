/*
 * Turns an object a little each frame through a subscription to the update stream, held in
 * `mover`. Run makes the subscription, Step applies one frame's turn, and End disposes it, also
 * when the component is destroyed. Each step multiplies a small turn onto the current rotation, so
 * a new speed takes effect from the next step without a jump.
 */
#include "ui/motion/AutoRotate.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/reactive/ObservableScheduler.h"

namespace Performances {

namespace {
float RealTime() { return Engine::currentTime().realtimeSinceStartup(); }
float FrameTime() { return Engine::currentTime().deltaTime(); }
}  // namespace

void AutoRotate::Run() {
    // A second subscription would double the speed and outlive End.
    if (mover) mover->Dispose();
    // Starts the real-time clock here, so the first step does not count the time before Run.
    lastRealTime = RealTime();
    // The subscription holds a handle rather than `this`, and a step is skipped once the handle no
    // longer resolves.
    Handle<AutoRotate> self(this);
    mover = ObservableScheduler::UpdateAsObservable(this).Subscribe([self] {
        if (AutoRotate* r = self.Get()) r->Step();
    });
}

void AutoRotate::End() {
    if (Disposable m = std::move(mover)) m->Dispose();
    mover = nullptr;
}

void AutoRotate::End(Vector3 eulerAngles) {
    // Stops first, so no later step turns the object away from the angles set here.
    End();
    if (Transform* t = transform()) t->SetEulerAngles(eulerAngles);
}

void AutoRotate::Step() {
    Transform* t = transform();
    if (!t) return;
    float dt = FrameTime();
    if (ignoreTimescale) {
        const float now = RealTime();
        dt = now - lastRealTime;
        lastRealTime = now;
    }
    // Degrees for this frame: 90 per second about z over a 0.02 s frame is a turn of 1.8.
    const Quaternion turn = Quaternion::Euler(rotateDegreesPerSecond.value * dt);
    // The order of the product picks the axes: the turn on the right is about the object's own
    // axes, on the left about the world's.
    if (rotateDegreesPerSecond.space == Space::Self) t->SetLocalRotation(t->localRotation() * turn);
    else t->SetRotation(turn * t->rotation());
}

void AutoRotate::OnFirstFrame() {
    if (autoPlay) Run();
}

void AutoRotate::OnDestroyed() { End(); }

const FieldTable& AutoRotate::Vector3andSpace::Fields() {
    static const FieldTable table = FieldTableOf<Vector3andSpace>("Vector3andSpace")
                                        .Add("value", &Vector3andSpace::value)
                                        .Add("space", &Vector3andSpace::space);
    return table;
}

const FieldTable& AutoRotate::Fields() {
    static const FieldTable table = FieldTableOf<AutoRotate>("AutoRotate")
                                        .Add("rotateDegreesPerSecond", &AutoRotate::rotateDegreesPerSecond)
                                        .Add("ignoreTimescale", &AutoRotate::ignoreTimescale)
                                        .Add("autoPlay", &AutoRotate::autoPlay);
    return table;
}

}  // namespace Performances
