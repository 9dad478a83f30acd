#pragma once
// A stand-alone show/hide effect for a picture: a copy of the image, drawn
// just after it, grows or shrinks while it fades; the copy is destroyed when
// the effect ends and the source image is never changed. Every operation
// first checks its image: a missing one runs the callback at once and makes
// no copy.

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class Image;

class TransitionImageEffect {
public:
    // The effect keeps nothing of its image; the operations are static.
    explicit TransitionImageEffect(Image*) {}

    // ShowIn (firstScale, showDuration), then HideOut (endScale,
    // outDuration, outFromAlpha), then `cb`.
    static SequencePtr ShowInOut(Image* materialGraphic, std::function<void()> cb, float firstScale, float endScale,
                                 float showDuration, float outDuration, float outFromAlpha);
    // From alpha 0 and the image's scale times firstScale to alpha 1 and the
    // image's scale.
    static SequencePtr ShowIn(Image* materialGraphic, std::function<void()> cb, float firstScale, float duration);
    // From alpha flomAlpha and the image's scale to alpha 0 and a uniform
    // scale of endScale.
    static SequencePtr HideOut(Image* materialGraphic, std::function<void()> cb, float endScale, float duration,
                               float flomAlpha);
    // The copy goes from (fromAlpha, fromScale) to (toAlpha, toScale) over
    // `duration`; on completion `cb` runs and the copy is destroyed. The
    // returned sequence is empty when the image is missing.
    static SequencePtr Do(Image* materialGraphic, float fromAlpha, float toAlpha, Vector3 fromScale, Vector3 toScale,
                          float duration, std::function<void()> cb);
    // True when the image is there; else runs `cb` (when given), false.
    static bool CheckMaterial(Image* image, const std::function<void()>& cb);
};
