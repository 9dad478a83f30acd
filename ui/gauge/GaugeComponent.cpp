/*
 * Turns a value within a range into an image fill and moves the fill there, at once or by tween.
 * Both gauge kinds reduce Set to a fill amount through Ratio and hand it to MoveFill together with
 * their own tween slot. Only the straight bar passes a step function, which keeps its marker on
 * the end of the fill. The slot holds at most one tween, and MoveFill empties it before it writes
 * anything.
 */
#include "ui/gauge/GaugeComponent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

float GaugeComponentBase::Ratio(float current, float min, float max) {
    // Written as a negated comparison so that a NaN bound also gives 0 and the division never
    // meets a zero width. For example, 30 in [20, 60] gives 10 / 40 = 0.25, and 75 is held to 60
    // and gives 1.
    if (!(max > min)) return 0;
    const float c = std::clamp(current, min, max);
    return std::clamp((c - min) / (max - min), 0.0f, 1.0f);
}

void GaugeComponentBase::MoveFill(float fill, bool isImmediate, float duration, TweenPtr& tweener,
                                  void (*onStep)(GaugeComponentBase*)) {
    if (tweener) {
        tweener->Kill(false);
        tweener = nullptr;
    }
    Image* img = imgGauge.Get();
    if (isImmediate) {
        if (img != nullptr) img->SetFillAmount(fill);
        // The step runs even without an image, so a step function has to check for one itself, as
        // SetGaugeEffectPosition does.
        if (onStep != nullptr) onStep(this);
        return;
    }
    const float from = img != nullptr ? img->fillAmount() : 0.0f;
    // The tween holds a handle instead of `this`, and looks up the component and its image again
    // at each step, so either may be gone by then.
    Handle<GaugeComponentBase> self(this);
    TweenPtr t = Tweens::Float(from, fill, duration, [self, onStep](float v) {
        GaugeComponentBase* g = self.Get();
        if (g == nullptr) return;
        if (Image* i = g->imgGauge.Get()) i->SetFillAmount(v);
        if (onStep != nullptr) onStep(g);
    });
    // A strong pointer captured in the tween's own completion callback would be a cycle that keeps
    // the tween alive.
    std::weak_ptr<Tween> weak = t;
    TweenPtr* slot = &tweener;
    // The slot lives in this component, which the link keeps alive for as
    // long as the tween can run.
    t->SetLink(this).OnComplete([slot, weak] {
        // Clears the slot only while it still holds this tween; one put there since is left alone.
        if (*slot == weak.lock()) *slot = nullptr;
    });
    tweener = std::move(t);
}

void GaugeComponent::Set(float current, float min, float max, bool isImmediate) {
    MoveFill(Ratio(current, min, max), isImmediate, duration, tweener,
             [](GaugeComponentBase* g) { static_cast<GaugeComponent*>(g)->SetGaugeEffectPosition(); });
}

void GaugeComponent::SetGaugeEffectPosition() {
    Transform* marker = trGaugeEffect.Get();
    Image* img = imgGauge.Get();
    if (marker == nullptr || img == nullptr) return;
    const RectLayout* rect = img->rectTransform();
    const float width = rect != nullptr ? rect->sizeDelta().x : 0.0f;
    // A bar 200 wide at fill 0.25 puts the marker at x = 50. Only x is written below, so the
    // marker keeps the height its template gave it.
    const float x = width * img->fillAmount();
    if (auto* r = dynamic_cast<RectLayout*>(marker)) {
        r->SetAnchoredPosition(Vector2{x, r->anchoredPosition().y});
    } else {
        Vector3 p = marker->localPosition();
        p.x = x;
        marker->SetLocalPosition(p);
    }
}

void RadialGaugeComponent::OnCreated() {
    // The swap has to come first: std::clamp is undefined when its low bound is above its high
    // one.
    if (minFillAmount > maxFillAmount) std::swap(minFillAmount, maxFillAmount);
    if (Image* img = imgGauge.Get()) img->SetFillAmount(std::clamp(img->fillAmount(), minFillAmount, maxFillAmount));
}

void RadialGaugeComponent::Set(float current, float min, float max, bool isImmediate) {
    // With bounds 0.1 and 0.9, the middle of a range gives 0.1 + 0.5 * 0.8 = 0.5. A ratio of 0,
    // which an empty range also gives, rests at minFillAmount and not at 0.
    const float fill = minFillAmount + Ratio(current, min, max) * (maxFillAmount - minFillAmount);
    MoveFill(fill, isImmediate, duration, tweener, nullptr);
}

const FieldTable& GaugeComponentBase::Fields() {
    static const FieldTable table =
        FieldTableOf<GaugeComponentBase>("GaugeComponentBase").Add("imgGauge", &GaugeComponentBase::imgGauge);
    return table;
}

const FieldTable& GaugeComponent::Fields() {
    using G = GaugeComponent;
    static const FieldTable table = FieldTableOf<G>("GaugeComponent")
                                        .AddBase<GaugeComponentBase>()
                                        .Add("trGaugeEffect", &G::trGaugeEffect)
                                        .Add("duration", &G::duration);
    return table;
}

const FieldTable& RadialGaugeComponent::Fields() {
    using G = RadialGaugeComponent;
    static const FieldTable table = FieldTableOf<G>("RadialGaugeComponent")
                                        .AddBase<GaugeComponentBase>()
                                        .Add("minFillAmount", &G::minFillAmount)
                                        .Add("maxFillAmount", &G::maxFillAmount)
                                        .Add("duration", &G::duration);
    return table;
}
