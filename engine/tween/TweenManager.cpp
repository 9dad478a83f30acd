/*
 * Keeps two lists: new tweens wait in a pending list that joins the running list at the start of
 * an update, so a tween made by an action first runs in the next pass. Each pass advances the live
 * root tweens, then drops those killed or taken into a sequence. The constructor hooks this into
 * the engine's Tweens phase and makes the manager current.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace {
TweenManager* g_current = nullptr;
}

TweenManager::TweenManager(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
    handler_ = engine_.AddPhaseHandler(FramePhase::Tweens, "tweens", [this] {
        const FrameTime& t = engine_.time();
        Update(t.deltaTime(), t.unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    engine_.RemovePhaseHandler(handler_);
    // Holders may keep a tween longer than the manager, so its back pointer is cleared.
    for (const TweenPtr& t : tweens_) t->manager_ = nullptr;
    for (const TweenPtr& t : pending_) t->manager_ = nullptr;
    if (g_current == this) g_current = previous_;
}

TweenManager* TweenManager::current() { return g_current; }

void TweenManager::Add(const TweenPtr& tween) {
    if (!tween) return;
    tween->manager_ = this;
    pending_.push_back(tween);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // An action may call Update; a nested pass would grow tweens_ under the outer loop.
    if (updating_) return;
    updating_ = true;
    if (!pending_.empty()) {
        tweens_.insert(tweens_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    // New tweens go to pending_, so tweens_ does not move during the pass.
    const size_t n = tweens_.size();
    bool dead = false;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t->killed_ && !t->parent_) t->Advance(scaledDelta, unscaledDelta, globalTimeScale_);
        dead = dead || t->killed_ || t->parent_;
    }
    if (dead) {
        for (const TweenPtr& t : tweens_)
            if (t->killed_ && t->clearPending_) t->ClearCallbacks();
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const TweenPtr& t) { return t->killed_ || t->parent_ != nullptr; }),
                      tweens_.end());
    }
    updating_ = false;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    ForEachActive([&n](const Tween&) { ++n; });
    return n;
}

uint32_t TweenManager::NextRandom() {
    // xorshift32: small, fast and reproducible from a seed.
    uint32_t x = random_;
    // The state must not be 0, because xorshift turns 0 into 0 for ever.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_ = x;
    return x;
}
