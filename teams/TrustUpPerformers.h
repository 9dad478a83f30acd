#pragma once
// The two small trust rank-up effects: the rank-up mark rises from 25 below
// its place with an overshoot while it fades in; the gauge form then lifts
// away and fades out, the icon form stays. Each signals its end once
// through its completion stream, then destroys itself (autoDestroy) or
// hides its effect group.

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "ui/performer/PerformerBase.h"

class Image;
class SceneObject;

namespace Performances {

class TrustUpPerformerBase : public PerformerBase {
public:
    Handle<Image> imgLvUpIcon;
    Handle<SceneObject> effectGroup;
    bool autoDestroy = false;

    Observable<Unit> Run(bool autoDestroy);

protected:
    // Whether the mark lifts away at 1.2 s, and when the effect ends.
    virtual bool liftsAway() const = 0;
    virtual float endSeconds() const = 0;

private:
    void Finish();
};

class TrustUpCharaGaugePerformer : public TrustUpPerformerBase {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TrustUpCharaGaugePerformer)

protected:
    bool liftsAway() const override { return true; }
    float endSeconds() const override { return 2.0f; }
};

class TrustUpCharaIconPerformer : public TrustUpPerformerBase {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TrustUpCharaIconPerformer)

protected:
    bool liftsAway() const override { return false; }
    float endSeconds() const override { return 1.0f; }
};

}  // namespace Performances
