/*
 * Runs the cover's fades as routines that step once per frame and take the alpha from the curve.
 * Open and Close start OpenIE and CloseIE, which turn the curve the right way round, store the end
 * callback and wait on Fade. All fades share one status, callback and colour, so a generation
 * number decides which fade may still write them. Pause ends a fade through the status, ForceSet
 * by stopping the routines.
 */
#include "frame/transition/TransitionComponent.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"

TransitionCurve TransitionCurve::Linear(float fromValue, float toValue) {
    // The keys lie one time unit apart, so the difference is the slope; equal tangents at both
    // ends make the Hermite segment a straight line.
    const float slope = toValue - fromValue;
    TransitionCurve c;
    c.keys = {{0.0f, fromValue, slope, slope}, {1.0f, toValue, slope, slope}};
    return c;
}

float TransitionCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // Relies on keys in ascending time: the first segment that ends at or after t is the one
        // that holds it.
        if (t > b.time) continue;
        const float dt = b.time - a.time;
        if (dt <= 0.0f) return b.value;
        const float s = (t - a.time) / dt;
        const float s2 = s * s;
        const float s3 = s2 * s;
        // Tangents are per unit of time, hence the factor dt below. At s = 0.5 the weights are
        // 0.5, 0.125, 0.5 and -0.125, so Linear(0, 1) gives 0.125 + 0.5 - 0.125 = 0.5.
        const float h00 = 2 * s3 - 3 * s2 + 1;
        const float h10 = s3 - 2 * s2 + s;
        const float h01 = -2 * s3 + 3 * s2;
        const float h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys.back().value;
}

TransitionCurve TransitionCurve::Mirrored() const {
    TransitionCurve m;
    m.keys.reserve(keys.size());
    // Walked backwards so that the new times ascend, as Evaluate needs: 0, 0.3, 1 becomes 0, 0.7,
    // 1.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        // Mirroring time swaps the roles of the in and out tangents.
        m.keys.push_back({1.0f - it->time, it->value, -it->outTangent, -it->inTangent});
    }
    return m;
}

const FieldTable& TransitionComponent::Fields() {
    static const FieldTable table = FieldTableOf<TransitionComponent>("TransitionComponent")
                                        .Add("duration", &TransitionComponent::duration)
                                        .Add("isAutoFadeOut", &TransitionComponent::isAutoFadeOut);
    return table;
}

void TransitionComponent::OnFirstFrame() {
    divisor = 1.0f / duration;
    // References that are already set are kept. Both are looked up before Close, because its fade
    // draws and switches off through them.
    if (sprite.Get() == nullptr && object() != nullptr) sprite = object()->GetComponent<TransitionGraphic>();
    if (parentPanel.Get() == nullptr && object() != nullptr)
        parentPanel = object()->GetComponentInParent<TransitionCanvas>(true);
    if (isAutoFadeOut) Close();
}

float TransitionComponent::alpha() const {
    TransitionGraphic* g = sprite.Get();
    return g != nullptr ? g->color.a : 0.0f;
}

void TransitionComponent::SetAlpha(float alpha255) {
    if (TransitionGraphic* g = sprite.Get()) {
        // The clamp keeps a curve that overshoots 0 or 1 from producing an alpha out of range.
        Color c(30.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, std::clamp(alpha255, 0.0f, 255.0f) / 255.0f);
        g->SetColor(c);
    }
}

void TransitionComponent::SetWidgetEnable(bool enable) {
    if (TransitionGraphic* g = sprite.Get()) g->SetWidgetEnabled(enable);
    if (TransitionCanvas* c = parentPanel.Get()) c->SetCanvasEnabled(enable);
}

void TransitionComponent::Open(std::function<void()> cb) {
    if (object() == nullptr) return;
    object()->SetActive(true);
    SetWidgetEnable(true);
    StartRoutine(OpenIE(std::move(cb)));
}

Routine TransitionComponent::OpenIE(std::function<void()> cb) {
    if (object() != nullptr) object()->SetActive(true);
    SetWidgetEnable(true);
    // Fade uses 1 minus the curve as alpha, so opening needs a curve that starts high. Linear(0,
    // 1) is mirrored to run from 1 to 0, and the alpha then rises from 0 to 1. The mirrored curve
    // stays stored until a close turns it back.
    if (curve.Evaluate(0.0f) <= 0.5f) SetFlipCurve();
    // Replaces the callback of a fade still running; that one is then never called.
    endCb = std::move(cb);
    Routine fade = Fade(true);
    co_await std::move(fade);
}

void TransitionComponent::Close(std::function<void()> cb) {
    if (object() == nullptr || !object()->activeInHierarchy()) return;
    StartRoutine(CloseIE(std::move(cb)));
}

Routine TransitionComponent::CloseIE(std::function<void()> cb) {
    if (curve.Evaluate(0.0f) > 0.5f) SetFlipCurve();
    endCb = std::move(cb);
    // The number that the Fade below takes for itself, since it raises the counter by one.
    const uint32_t mine = fadeGeneration_ + 1;
    Routine fade = Fade(false);
    co_await std::move(fade);
    if (fadeGeneration_ != mine) co_return;  // a later fade owns the cover now
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(false);
}

Routine TransitionComponent::Fade(bool opening) {
    // A fade started while another runs takes the cover over: the older one
    // stops at its next frame without touching the colour, the status or
    // the callback, all of which now belong to the newer one.
    const uint32_t generation = ++fadeGeneration_;
    status_ = opening ? Status::TWEENING_OPEN : Status::TWEENING_CLOSE;
    // A fade started before the first frame (or after the duration changed)
    // still spans the duration.
    if (duration > 0) divisor = 1.0f / duration;
    const double t0 = Engine::currentTime().time();
    for (;;) {
        const double now = Engine::currentTime().time();
        // Pause changes the status, so this test also ends a paused fade; its callback and the
        // closing steps below still run.
        if (!(now - t0 < duration && isTween())) break;
        co_await NextFrame{};
        if (generation != fadeGeneration_) co_return;
        const double later = Engine::current() != nullptr ? Engine::current()->time().time() : 0;
        // The last frame may overshoot the duration. With 1 second and 1.02 elapsed, Evaluate
        // returns the last key's value, so the alpha lands exactly on its end.
        const float v = curve.Evaluate(static_cast<float>((later - t0) * divisor));
        SetAlpha(255.0f - 255.0f * v);
    }
    if (endCb) {
        // A callback may start the next fade; it then stores its own.
        std::function<void()> cb = std::move(endCb);
        endCb = nullptr;
        cb();
    }
    if (opening) {
        status_ = Status::OPENED;
    } else {
        // The object itself stays active; only its image and canvas are switched off, and Open
        // switches them on again.
        SetWidgetEnable(false);
        status_ = Status::CLOSED;
    }
}

void TransitionComponent::Pause() {
    // The alpha is not moved to its end value; a fade waiting for its next frame writes it once
    // more and then leaves its loop.
    if (status_ == Status::TWEENING_CLOSE) status_ = Status::CLOSED;
    else if (status_ == Status::TWEENING_OPEN) status_ = Status::OPENED;
}

void TransitionComponent::ForceSet(bool isOpen) {
    // Stopped first, so no fade can overwrite the state set below. Unlike Pause, this drops the
    // pending callback without running it.
    StopAllRoutines();
    endCb = nullptr;
    status_ = isOpen ? Status::OPENED : Status::CLOSED;
    SetAlpha(isOpen ? 255.0f : 0.0f);
    if (object() != nullptr) object()->SetActive(isOpen);
}
