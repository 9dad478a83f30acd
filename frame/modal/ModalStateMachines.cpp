/*
 * Links an engine Animator to the ModalController on the same object, in both directions. Commands
 * go to the animator through the SetInteger forwarder, and the two state hooks report back when it
 * leaves the open or the close state. Bind attaches those hooks; without them the controller gets
 * no report from here.
 */
#include "frame/modal/ModalStateMachines.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "frame/modal/ModalController.h"

namespace {
ModalController* ControllerOf(Animator& animator) {
    return animator.object() != nullptr ? animator.object()->GetComponent<ModalController>() : nullptr;
}
}  // namespace

void ModalOpenStateMachine::OnStateExit(Animator& animator, const AnimatorStateInfo&, int32_t) {
    if (ModalController* ctrl = ControllerOf(animator)) ctrl->OnOpened();
}

void ModalCloseStateMachine::OnStateExit(Animator& animator, const AnimatorStateInfo&, int32_t) {
    if (ModalController* ctrl = ControllerOf(animator)) ctrl->AnimExitCloseState();
}

void AnimatorModalAnimator::Bind(Animator& target, const std::string& openState, const std::string& closeState) {
    target.AddStateMachineBehaviour(std::make_shared<ModalOpenStateMachine>(), openState);
    target.AddStateMachineBehaviour(std::make_shared<ModalCloseStateMachine>(), closeState);
}

// The assigned handle wins; otherwise the lookup is repeated on each call, so an Animator added
// later is still found.
Animator* AnimatorModalAnimator::target() const {
    if (Animator* a = animator.Get()) return a;
    return object() != nullptr ? object()->GetComponent<Animator>() : nullptr;
}

void AnimatorModalAnimator::SetInteger(const std::string& name, int32_t value) {
    if (Animator* a = target()) a->SetInteger(name, value);
}

int32_t AnimatorModalAnimator::GetInteger(const std::string& name) const {
    Animator* a = target();
    return a != nullptr ? a->GetInteger(name) : 0;
}

std::string AnimatorModalAnimator::currentStateName(int32_t layer) const {
    Animator* a = target();
    if (a == nullptr) return {};
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layer);
    // An invalid state reads like a missing animator: an empty name, equal to none of the kState
    // names.
    return info.valid ? info.name : std::string();
}
