#pragma once
// Two helpers for animated views: a countdown fed to an animation
// controller's float parameter, and an end callback for a clip animation.

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Writes `waitTime` to the controller's float parameter when it starts, then
// each frame counts it down by the frame time and writes it again, while it
// is not below `minValue`; the last value written is the first one below it.
class AnimatorWaitTime : public Component {
public:
    Handle<Animator> myAnimator;
    std::string keyFloatWaitTime = "waitTime";
    float waitTime = 0.5f;
    float minValue = 0;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AnimatorWaitTime)

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

// The clip calls FinishAnimation through an animation event at its end; the
// callback is kept, so every end runs it.
class AnimationEndHandler : public Component, public IAnimationEventReceiver {
public:
    std::function<void()> callback;
    Handle<Animation> anim;

    void Init(std::function<void()> cb) { callback = std::move(cb); }
    // Plays the default clip of `anim`, when set.
    void StartAnimation();
    void FinishAnimation();

    bool OnAnimationEvent(const AnimationEvent& e) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AnimationEndHandler)
};
