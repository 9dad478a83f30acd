#pragma once
// The tap effect that blooms under every finger. ScreenTouchManager starts
// one tap routine per finger that lands: it takes an effect (from the pool,
// a new one while fewer than MAX_POOL_COUNT play, else the oldest playing),
// places it where the finger touched, lets its particles run one last cycle
// and gives it back after 0.9 seconds. The tap camera's object is shown only
// while a routine holds the manager's busy counter.

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"

class Camera;
class ParticleSystem;
class TemplateRegistry;
class Transform;
class DragGestureDetector;

// A view: a wave ring and a particle system, placed by a camera.
class ScreenTouchComponent : public PrefabBehaviour {
public:
    Handle<Transform> tapWave;
    Handle<ParticleSystem> particle;
    Handle<Camera> targetCamera;

    void Init(Camera* camera);
    // Particles loop while the finger is down; the wave is hidden.
    void TouchStart();
    void TapStart();
    void DragStart();
    // To the camera's world point of the screen point, at the effect's own
    // distance from the camera.
    void UpdatePosition(Vector2 screenPoint);
    // Looping off: the particles finish their cycle.
    void TouchEnd();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScreenTouchComponent)

protected:
    // Every showing starts the particles over: a pooled or reused effect is
    // shown again and again, and the particle system plays by itself only at
    // its first activation.
    void OnEnabled() override;
};

class ScreenTouchManager : public ContentsBehaviour {
public:
    static inline int32_t MAX_POOL_COUNT = 5;
    static constexpr const char* TAP_PREFAB_PATH = "Prefabs/Parts/Tap/TapPerformer";
    static constexpr float TAP_SHOW_TIME = 0.9f;

    Handle<Camera> tapTargetCamera;
    std::map<int32_t, Handle<ScreenTouchComponent>> screenTouchList;
    std::list<Handle<ScreenTouchComponent>> screenTapPool;
    std::list<Handle<ScreenTouchComponent>> playingScreenTap;
    Handle<DragGestureDetector> dragDetector;  // wired by the template; not read

    // The mouse position with `isMouse`, else the screen position of the
    // touch with that finger id (zero when no touch has it this frame).
    static Vector2 GetCurrentPosition(int32_t fingerId, bool isMouse);

    // The built-in look of the effect under TAP_PREFAB_PATH (kept when a
    // template of that path is already registered).
    static void RegisterTemplate(TemplateRegistry& templates);

    // The camera and the detector; the pools and playing effects are state.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScreenTouchManager)

protected:
    void OnUpdate() override;

private:
    Routine TapRoutine(int32_t fingerId, bool isMouse);
    ScreenTouchComponent* TakeEffect();
    void ReturnEffect(const Handle<ScreenTouchComponent>& effect);
    void ShowCamera(bool show);
};
