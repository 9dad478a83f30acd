/*
 * Feeds a running countdown into an animator parameter, and turns a clip's end event into a
 * callback. The countdown runs by itself from OnFirstFrame and OnUpdate, while the end handler
 * waits for StartAnimation and then for the clip's event to come back through OnAnimationEvent.
 */
#include "ui/motion/AnimationHelpers.h"

#include "engine/core/FieldTable.h"
#include "engine/frame/Engine.h"

const FieldTable& AnimatorWaitTime::Fields() {
    using C = AnimatorWaitTime;
    static const FieldTable table = FieldTableOf<C>("AnimatorWaitTime")
                                        .Add("myAnimator", &C::myAnimator)
                                        .Add("keyFloatWaitTime", &C::keyFloatWaitTime)
                                        .Add("waitTime", &C::waitTime)
                                        .Add("minValue", &C::minValue);
    return table;
}

const FieldTable& AnimationEndHandler::Fields() {
    static const FieldTable table =
        FieldTableOf<AnimationEndHandler>("AnimationEndHandler").Add("anim", &AnimationEndHandler::anim);
    return table;
}

void AnimatorWaitTime::OnFirstFrame() {
    if (Animator* a = myAnimator.Get()) a->SetFloat(keyFloatWaitTime, waitTime);
}

void AnimatorWaitTime::OnUpdate() {
    // Tested before the subtraction: from 0.5 with minValue 0 and 0.2 s frames it writes 0.3, 0.1
    // and -0.1, then stops.
    if (waitTime < minValue) return;
    waitTime -= Engine::currentTime().deltaTime();
    if (Animator* a = myAnimator.Get()) a->SetFloat(keyFloatWaitTime, waitTime);
}

void AnimationEndHandler::StartAnimation() {
    if (Animation* a = anim.Get()) a->Play();
}

void AnimationEndHandler::FinishAnimation() {
    // Runs a copy, so a callback that calls Init does not destroy the function being executed.
    if (std::function<void()> cb = callback) cb();
}

bool AnimationEndHandler::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName != "FinishAnimation") return false;
    FinishAnimation();
    return true;
}
