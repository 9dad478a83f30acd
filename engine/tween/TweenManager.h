#pragma once
// The tween manager of one engine: it owns the playing root tweens and
// advances them in the frame's Tweens phase. Create one beside the engine
// (the app frame does); the Tweens:: helpers use the current one (the last
// made that is still alive).
//
//   Engine engine;
//   TweenManager tweens(engine);
//   Tweens::DoLocalMoveX(t, 5, 1)->SetEase(Ease::Linear);
//   engine.Step(1.0 / 60);

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/tween/Tween.h"

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* current();

    // Multiplies the time of every tween.
    float globalTimeScale() const { return globalTimeScale_; }
    void SetGlobalTimeScale(float s) { globalTimeScale_ = s < 0 ? 0 : s; }
    // The ease of tweens that set none (sequences default to Linear).
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease e) { defaultEase_ = e == Ease::Unset ? Ease::OutQuad : e; }

    // Takes a new tween; it starts at the next update.
    void Add(const TweenPtr& tween);
    // One update (the engine's Tweens phase calls it with the frame's times).
    void Update(float scaledDelta, float unscaledDelta);

    // Root tweens still alive (playing, paused or complete without auto-kill).
    size_t activeCount() const;
    template <class F>
    void ForEachActive(F&& f) const {
        for (const TweenPtr& t : tweens_)
            if (t->IsActive() && !t->IsNested()) f(*t);
        for (const TweenPtr& t : pending_)
            if (t->IsActive() && !t->IsNested()) f(*t);
    }

    // The shake tweens' random source (deterministic, seedable).
    uint32_t NextRandom();
    void SeedRandom(uint32_t seed) { random_ = seed ? seed : 1; }

private:
    Engine& engine_;
    PhaseHandlerId handler_ = 0;
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> pending_;
    float globalTimeScale_ = 1;
    Ease defaultEase_ = Ease::OutQuad;
    uint32_t random_ = 0x9E3779B9u;
    bool updating_ = false;
    TweenManager* previous_ = nullptr;
};
