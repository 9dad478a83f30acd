/*
 * Fades a set of canvas groups as one by tweening a single stored alpha and writing each step to
 * the groups still alive.
 */
#include "battle/view/CanvasFader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

void CanvasFader::SetAlpha(float a) {
    alpha_ = a;
    for (auto& g : canvasGroups)
        if (CanvasGroup* group = g.Get()) group->SetAlpha(a);
}

void CanvasFader::ResetAutoTarget() {
    // Newly collected groups keep their own alpha until the next SetAlpha.
    canvasGroups.clear();
    SceneObject* root = target ? target->object() : object();
    if (root == nullptr) return;
    for (CanvasGroup* g : root->GetComponentsInChildren<CanvasGroup>(true)) canvasGroups.emplace_back(g);
}

void CanvasFader::Init() {
    if (isAutoTarget) ResetAutoTarget();
    DoTweenElement::Init();
}

TweenPtr CanvasFader::Fade(float from, float to, float delay) {
    SetAlpha(from);
    // The callbacks hold a handle, not a bare this: if the fader dies mid-tween, they read 0 and
    // write nothing.
    Handle<CanvasFader> self(this);
    auto tween = Tweens::To([self] { return self ? self->alpha() : 0.0f; },
                            [self](const float& v) {
                                if (self) self->SetAlpha(v);
                            },
                            to, duration);
    tween->SetDelay(delay).OnComplete(CompletionHandler());
    return tween;
}
