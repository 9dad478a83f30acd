#pragma once
// Value bars. Screens hold a GaugeComponentBase and drive it with Set and
// SetDuration without knowing which kind the view template carries: a
// straight bar with an optional marker riding on its end (GaugeComponent)
// or a bar drawn over part of a circle (RadialGaugeComponent).
//
// An animated Set tweens the fill from where it stands to the new value with
// the tween library's default ease. A newer Set (animated or immediate)
// kills the running tween first, without completing it: two tweens writing
// one fill would fight, and the old one's completion would otherwise forget
// the newer tween. A range whose max is not above its min shows an empty
// bar.

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"

class Image;
class Transform;

class GaugeComponentBase : public ContentsBehaviour {
public:
    Handle<Image> imgGauge;

    // Both do nothing here; the gauge kinds give them meaning.
    virtual void SetDuration(float /*duration*/) {}
    virtual void Set(float /*current*/, float /*min*/, float /*max*/, bool /*isImmediate*/) {}

    // Where `current` lies in [min, max], clamped to 0..1; 0 for a range
    // whose max is not above its min.
    static float Ratio(float current, float min, float max);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GaugeComponentBase)

protected:
    // Shows `fill` at once, or tweens to it over `duration`, killing any
    // tween still held in `tweener`. `onStep` runs after each fill write.
    void MoveFill(float fill, bool isImmediate, float duration, TweenPtr& tweener, void (*onStep)(GaugeComponentBase*));
};

class GaugeComponent : public GaugeComponentBase {
public:
    Handle<Transform> trGaugeEffect;
    TweenPtr tweener;
    float duration = 0.5f;

    void SetDuration(float d) override { duration = d; }
    void Set(float current, float min, float max, bool isImmediate) override;

    // Puts the marker at the end of the fill, assuming the bar fills from its
    // left edge and the marker's anchor sits on that edge.
    void SetGaugeEffectPosition();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GaugeComponent)
};

class RadialGaugeComponent : public GaugeComponentBase {
public:
    float minFillAmount = 0;
    float maxFillAmount = 1;
    TweenPtr tweener;
    float duration = 0.5f;

    void SetDuration(float d) override { duration = d; }
    void Set(float current, float min, float max, bool isImmediate) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RadialGaugeComponent)

protected:
    // Orders the two bounds and brings the present fill inside them.
    void OnCreated() override;
};
