/*
 * Plays a picture effect on a temporary clone, so the source image keeps its scale and colour. The
 * show and hide operations turn their arguments into start and end values and hand them to one
 * routine that clones, tweens and cleans up. The combined effect chains the two through the
 * completion callback: the second half starts only once the first sequence completes. Each entry
 * point checks the image before reading its transform, and a failed check has already run the
 * callback.
 */
#include "frame/transition/TransitionImageEffect.h"

#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

bool TransitionImageEffect::CheckMaterial(Image* image, const std::function<void()>& cb) {
    // A non-null pointer is not enough: the component may be marked destroyed or have no object to
    // clone.
    if (image != nullptr && !image->isDestroyed() && image->object() != nullptr) return true;
    if (cb) cb();
    return false;
}

// The copy shares the source's parent and takes the next sibling index, so it sits directly after
// the source.
SequencePtr TransitionImageEffect::Do(Image* materialGraphic, float fromAlpha, float toAlpha, Vector3 fromScale,
                                      Vector3 toScale, float duration, std::function<void()> cb) {
    if (!CheckMaterial(materialGraphic, cb)) return nullptr;
    SceneObject* source = materialGraphic->object();
    SceneObject* copy = ObjectCloner::Clone(source, source->parent());
    copy->SetSiblingIndex(source->GetSiblingIndex() + 1);
    Image* copyImage = copy->GetComponent<Image>();
    copy->transform()->SetLocalScale(fromScale);
    if (copyImage != nullptr) {
        // Only alpha is replaced; the copy keeps the red, green and blue it was cloned with.
        Color c = copyImage->color();
        c.a = fromAlpha;
        copyImage->SetColor(c);
    }
    // The copy may be destroyed before the sequence completes, so the completion step looks it up
    // through a handle, not a raw pointer.
    Handle<SceneObject> held(copy);
    SequencePtr sequence = Tweens::CreateSequence();
    // Both tweens are inserted at time 0, so scaling and fading run together. A copy without an
    // Image only scales.
    sequence->Insert(0, Tweens::DoScale(copy->transform(), toScale, duration));
    if (copyImage != nullptr) sequence->Insert(0, Tweens::DoFade(copyImage, toAlpha, duration));
    // The callback runs before the copy is destroyed, so in a chained effect the next copy is made
    // while this one still exists.
    sequence->OnComplete([held, cb = std::move(cb)] {
        if (cb) cb();
        if (SceneObject* o = held.Get()) o->Destroy();
    });
    return sequence;
}

SequencePtr TransitionImageEffect::ShowIn(Image* materialGraphic, std::function<void()> cb, float firstScale,
                                          float duration) {
    if (!CheckMaterial(materialGraphic, cb)) return nullptr;
    // With a scale of 2 and a firstScale of 1.5, the copy starts at 3 and settles at 2.
    const Vector3 scale = materialGraphic->transform()->localScale();
    return Do(materialGraphic, 0.0f, 1.0f, scale * firstScale, scale, duration, std::move(cb));
}

SequencePtr TransitionImageEffect::HideOut(Image* materialGraphic, std::function<void()> cb, float endScale,
                                           float duration, float flomAlpha) {
    if (!CheckMaterial(materialGraphic, cb)) return nullptr;
    const Vector3 scale = materialGraphic->transform()->localScale();
    return Do(materialGraphic, flomAlpha, 0.0f, scale, {endScale, endScale, endScale}, duration, std::move(cb));
}

SequencePtr TransitionImageEffect::ShowInOut(Image* materialGraphic, std::function<void()> cb, float firstScale,
                                             float endScale, float showDuration, float outDuration,
                                             float outFromAlpha) {
    // The check comes before cb is moved into the lambda, because on failure the callback must
    // still be there to run.
    if (!CheckMaterial(materialGraphic, cb)) return nullptr;
    Handle<Image> image(materialGraphic);
    auto hide = [image, cb = std::move(cb), endScale, outDuration, outFromAlpha]() mutable {
        // The source may have gone while the first half ran; HideOut then
        // only calls back.
        HideOut(image.Get(), std::move(cb), endScale, outDuration, outFromAlpha);
    };
    // The returned sequence covers the show half only; the hide half gets its own sequence when
    // this one completes.
    return ShowIn(materialGraphic, std::move(hide), firstScale, showDuration);
}
