/*
 * Lifts controls above a panel by canvas order and switches the panel's cover through an animator.
 * The cover operations only record the wanted state in openReservation; OnUpdate passes it on when
 * it differs from preOpenReservation, the state applied last. Targets are raised at once, without
 * waiting for an update.
 */
#include "story/tutorial/TutorialDispOnlyTarget.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

// At the first frame, once the template has set the fields.
void TutorialDispOnlyTarget::OnFirstFrame() {
    ContentsBehaviour::OnFirstFrame();
    // A target set before the first frame keeps its icon showing.
    if (!tranMainTarget.Get())
        if (SceneObject* icon = tranActiveIcon.Get()) icon->SetActive(false);
    wasAnimatorSeted = false;
    // Opposite states, so that the first frame applies the wanted one.
    openReservation = activeOnAwake;
    preOpenReservation = !openReservation;
    // OnUpdate does nothing before this, so the starting state is applied first.
    started_ = true;
}

void TutorialDispOnlyTarget::OnUpdate() {
    ContentsBehaviour::OnUpdate();
    if (!started_) return;
    Animator* animator = panelAnimator.Get();
    if (openReservation == preOpenReservation || animator == nullptr) return;
    wasAnimatorSeted = true;
    animator->SetBool(boolKeyActivate, openReservation);
    // Updated only after the animator got the value, so a change stays pending while there is no
    // animator.
    preOpenReservation = openReservation;
}

void TutorialDispOnlyTarget::OnDisabled() {
    ContentsBehaviour::OnDisabled();
    // Enabling again re-applies the state the animator holds now.
    Animator* animator = panelAnimator.Get();
    if (animator == nullptr || !wasAnimatorSeted) return;
    // If the animator holds true, the pair becomes true and false, and the next OnUpdate sets true
    // again.
    openReservation = animator->GetBool(boolKeyActivate);
    preOpenReservation = !openReservation;
}

void TutorialDispOnlyTarget::ApearBlackCover() {
    // Takes effect at the next OnUpdate; of several requests before it, the last wins.
    if (panelAnimator.Get()) openReservation = true;
}

void TutorialDispOnlyTarget::HideBlackCover() {
    if (panelAnimator.Get()) openReservation = false;
}

void TutorialDispOnlyTarget::SetDragScrollView(ScrollRect* view) {
    if (view != nullptr) scrollRect = view;
}

Canvas* TutorialDispOnlyTarget::ReferenceCanvas() const {
    if (Canvas* c = canvas.Get()) return c;
    return object()->GetComponentInParent<Canvas>(true);
}

void TutorialDispOnlyTarget::SetPanelForTarget(SceneObject* target) {
    Canvas* reference = ReferenceCanvas();
    if (target == nullptr || reference == nullptr) return;
    Canvas* own = target->GetComponent<Canvas>();
    // A canvas already on the target is reused.
    if (own == nullptr) own = target->AddComponent<Canvas>();
    own->SetOverrideSorting(true);
    // With the reference at 10, the target gets 11.
    own->SetSortingOrder(reference->sortingOrder() + 1);
    // Switched off and back so that the new order takes effect.
    const bool wasActive = target->activeSelf();
    // A target that was inactive ends inactive.
    target->SetActive(false);
    target->SetActive(wasActive);
}

void TutorialDispOnlyTarget::SetMainTarget(SceneObject* target) {
    if (target == nullptr) return;
    tranMainTarget = target;
    SetPanelForTarget(target);
    if (SceneObject* icon = tranActiveIcon.Get()) {
        icon->SetActive(true);
        icon->transform()->SetParent(target->transform(), true);
        // Reparenting kept the icon's world place, so it is moved onto the target here.
        icon->transform()->SetPosition(target->transform()->position());
    }
}

void TutorialDispOnlyTarget::AetSubTargets(const std::vector<SceneObject*>& targets) {
    for (SceneObject* t : targets) SetPanelForTarget(t);
}

void TutorialDispOnlyTarget::AddSubTarget(SceneObject* target) { SetPanelForTarget(target); }
