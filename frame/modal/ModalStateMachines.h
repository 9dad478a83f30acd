#pragma once
// The modal's open and close with the engine's animator: the two state hooks
// (attached to the open state and to the close state, each reacting when
// its state is left) and a ModalAnimator that forwards "ModalFlg" and the
// current state to an Animator on the same object. Templates that carry an
// animator controller use these in place of the built-in timed animator.

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalWidgets.h"

class ModalOpenStateMachine : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int32_t layer) override;
};

class ModalCloseStateMachine : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int32_t layer) override;
};

class AnimatorModalAnimator : public ModalAnimator {
public:
    Handle<Animator> animator;  // found on the same object when left empty

    // Attaches the two hooks to the named states of `target`.
    static void Bind(Animator& target, const std::string& openState = kStateOpen,
                     const std::string& closeState = kStateClose);

    void SetInteger(const std::string& name, int32_t value) override;
    int32_t GetInteger(const std::string& name) const override;
    std::string currentStateName(int32_t layer = 0) const override;

protected:
    void OnUpdate() override {}  // the engine's animator runs the states

private:
    Animator* target() const;
};
