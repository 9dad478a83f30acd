#include "ui/motion/AnimationHelpers.h"

#include "engine/frame/Engine.h"

void AnimatorWaitTime::OnFirstFrame() {
    if (Animator* a = myAnimator.Get()) a->SetFloat(keyFloatWaitTime, waitTime);
}

void AnimatorWaitTime::OnUpdate() {
    if (waitTime < minValue) return;
    Engine* e = Engine::current();
    waitTime -= e ? e->time().deltaTime() : 0.0f;
    if (Animator* a = myAnimator.Get()) a->SetFloat(keyFloatWaitTime, waitTime);
}

void AnimationEndHandler::StartAnimation() {
    if (Animation* a = anim.Get()) a->Play();
}

void AnimationEndHandler::FinishAnimation() {
    if (std::function<void()> cb = callback) cb();
}

bool AnimationEndHandler::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName != "FinishAnimation") return false;
    FinishAnimation();
    return true;
}
