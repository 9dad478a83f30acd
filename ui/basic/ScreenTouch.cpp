/*
 * A short particle effect is played where a finger lands. OnUpdate starts a TapRoutine for a touch
 * that began; the routine gets an effect from TakeEffect, places it, waits and hands it back
 * through ReturnEffect. Free effects wait in screenTapPool, while playingScreenTap has one entry
 * per routine, so a reused effect can stand in it twice. The busy counter, raised and lowered by
 * each routine that gets past its first check, decides when the tap camera can be hidden.
 */
#include "ui/basic/ScreenTouch.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "ui/basic/GestureDetectors.h"

// ---- the effect ----

void ScreenTouchComponent::Init(Camera* camera) { targetCamera = camera; }

void ScreenTouchComponent::TouchStart() {
    if (ParticleSystem* p = particle.Get()) p->main.loop = true;
    if (Transform* w = tapWave.Get()) w->object()->SetActive(false);
}

void ScreenTouchComponent::TapStart() {
    if (Transform* w = tapWave.Get()) w->object()->SetActive(true);
}

void ScreenTouchComponent::DragStart() {
    if (Transform* w = tapWave.Get()) w->object()->SetActive(false);
}

// The depth of the current position is read first and passed back in, so the effect moves across
// the view without coming nearer or going farther. Without a camera it stays where it is.
void ScreenTouchComponent::UpdatePosition(Vector2 p) {
    Camera* cam = targetCamera.Get();
    if (!cam) return;
    const int w = UIScreen::width(), h = UIScreen::height();
    const float depth = cam->WorldToScreenPoint(transform()->position(), w, h).z;
    transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, depth}, w, h));
}

void ScreenTouchComponent::OnEnabled() {
    PrefabBehaviour::OnEnabled();
    if (ParticleSystem* p = particle.Get()) {
        // Particles left from the last showing are cleared before the system starts again.
        p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        p->Play(true);
    }
}

void ScreenTouchComponent::TouchEnd() {
    if (ParticleSystem* p = particle.Get()) p->main.loop = false;
}

// ---- the manager ----

Vector2 ScreenTouchManager::GetCurrentPosition(int32_t fingerId, bool isMouse) {
    if (isMouse) return Input::instance().mousePosition();
    Vector2 p;
    GestureTouches::Find(fingerId, p);
    return p;
}

void ScreenTouchManager::RegisterTemplate(TemplateRegistry& templates) {
    if (templates.Contains(TAP_PREFAB_PATH)) return;
    templates.Register(TAP_PREFAB_PATH, [](SceneObject* parent) {
        SceneObject* root = SceneObject::Create("TapPerformer", parent);
        auto* view = root->AddComponent<ScreenTouchComponent>();
        // The built-in wave is an empty object: it gives the wave switches a target but draws
        // nothing.
        SceneObject* wave = SceneObject::Create("TapWave", root);
        view->tapWave = wave->transform();
        SceneObject* fx = SceneObject::Create("Particle", root);
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->main.duration = 0.6f;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 2;
        ps->main.startSize = 0.3f;
        // With a rate of 0 the particles come only from the burst. They live 0.5 seconds, so they
        // are gone before TAP_SHOW_TIME ends at 0.9.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts.push_back({0, 8});
        fx->AddComponent<ParticleSystemRenderer>();
        view->particle = ps;
        return root;
    });
}

void ScreenTouchManager::OnUpdate() {
    if (Engine* e = Engine::current())
        Input::instance().BeginFrame(e->time().frameCount(), e->time().unscaledDeltaTime());
    const std::vector<Touch> touches = Input::instance().touches();  // routines may run during the loop
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) StartRoutine(TapRoutine(t.fingerId, false));
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) screenTouchList.erase(t.fingerId);
    }
}

// Overlapping routines share the camera through the counter. With taps at 0.0 and 0.5 seconds, the
// first ends at 0.9 with one still counted and the camera stays; the second ends at 1.4 and hides
// it, if nothing else holds the counter. The wait and the countdown run even when no effect could
// be had.
Routine ScreenTouchManager::TapRoutine(int32_t fingerId, bool isMouse) {
    if (screenTouchList.count(fingerId) != 0) co_return;
    ShowCamera(true);
    ProcessIncrement();
    Handle<ScreenTouchComponent> effect = TakeEffect();
    if (ScreenTouchComponent* fx = effect.Get()) {
        screenTouchList[fingerId] = effect;
        fx->TouchStart();
        playingScreenTap.push_back(effect);
        // The effect is placed once and does not follow the finger; its looping ends in the same
        // step, before the wait.
        fx->UpdatePosition(GetCurrentPosition(fingerId, isMouse));
        screenTouchList.erase(fingerId);
        fx->TouchEnd();
    }
    const float wait = TAP_SHOW_TIME;
    co_await WaitSeconds{wait};
    if (effect.Peek() != nullptr) {
        // Removes a single entry. If the effect was reused meanwhile, the entry of the later
        // routine remains and tells ReturnEffect that it is still playing.
        auto it = std::find(playingScreenTap.begin(), playingScreenTap.end(), effect);
        if (it != playingScreenTap.end()) playingScreenTap.erase(it);
        ReturnEffect(effect);
    }
    ProcessDecrement();
    ShowCamera(processCount > 0);
}

// With a limit of 5, a sixth tap while five entries play and the pool is empty takes the effect at
// the front of the list. The limit counts entries of the playing list, not distinct effects.
ScreenTouchComponent* ScreenTouchManager::TakeEffect() {
    ScreenTouchComponent* fx = nullptr;
    // Effects destroyed with their view are dropped from the lists first.
    screenTapPool.remove_if([](const Handle<ScreenTouchComponent>& h) { return !h; });
    playingScreenTap.remove_if([](const Handle<ScreenTouchComponent>& h) { return !h; });
    if (!screenTapPool.empty()) {
        fx = screenTapPool.front().Get();
        screenTapPool.pop_front();
    } else if (static_cast<int32_t>(playingScreenTap.size()) < MAX_POOL_COUNT) {
        Camera* cam = tapTargetCamera.Get();
        fx = PrefabBehaviour::Load<ScreenTouchComponent>(TAP_PREFAB_PATH, cam ? cam->object() : object(), true, "tap");
        if (fx) fx->Init(cam);
    } else {
        fx = playingScreenTap.front().Get();
        // Switching the object off here and on again below makes OnEnabled run, which restarts the
        // particles.
        if (fx) fx->object()->SetActive(false);
    }
    if (fx) fx->object()->SetActive(true);
    return fx;
}

void ScreenTouchManager::ReturnEffect(const Handle<ScreenTouchComponent>& effect) {
    ScreenTouchComponent* fx = effect.Get();
    if (!fx) return;
    // An effect taken at 0.0 and reused at 0.6 stays visible when the first routine returns it at
    // 0.9. It goes into the pool only at 1.5, so it is pooled once.
    const bool playing = std::find(playingScreenTap.begin(), playingScreenTap.end(), effect) != playingScreenTap.end();
    if (!playing) screenTapPool.push_back(effect);
    fx->object()->SetActive(playing);
}

void ScreenTouchManager::ShowCamera(bool show) {
    if (Camera* cam = tapTargetCamera.Get())
        if (cam->object() != object()) cam->object()->SetActive(show);
}

const FieldTable& ScreenTouchComponent::Fields() {
    static const FieldTable table = FieldTableOf<ScreenTouchComponent>("ScreenTouchComponent")
                                        .Add("tapWave", &ScreenTouchComponent::tapWave)
                                        .Add("particle", &ScreenTouchComponent::particle)
                                        .Add("targetCamera", &ScreenTouchComponent::targetCamera);
    return table;
}

const FieldTable& ScreenTouchManager::Fields() {
    static const FieldTable table = FieldTableOf<ScreenTouchManager>("ScreenTouchManager")
                                        .Add("tapTargetCamera", &ScreenTouchManager::tapTargetCamera)
                                        .Add("dragDetector", &ScreenTouchManager::dragDetector);
    return table;
}
