/*
 * Turns pointer events on one avatar into a tap, a lift or a drag. A press starts a coroutine that
 * lifts the avatar once it has been held long enough. Press, drag and release all write
 * inputState_, so a drag or release during the wait stops the coroutine at its next check.
 */
#include "room/life/RoomAvatarInput.h"

#include "engine/frame/Engine.h"
#include "room/life/RoomAvatar.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureManager.h"

void RoomAvatarInputModule::Prepare(RoomContext* context, RoomContentAvatar* avatar) {
    RoomInputModuleBase::Prepare(context);
    avatar_ = avatar;
}

bool RoomAvatarInputModule::isIgnored(const PointerEventData& e) const {
    return context_ == nullptr || avatar_ == nullptr || context_->isGesture || e.clickCount > 1;
}

void RoomAvatarInputModule::OnPointerDown(PointerEventData& e) {
    if (isIgnored(e)) return;
    inputState_ = INPUT_STATE::DOWN;
    // Visitors never lift, and nobody while a piece of furniture is carried.
    const bool itemMoving = context_->furniture && context_->furniture->isItemMoving();
    if (context_->isOwner() && !itemMoving) longPress_ = StartRoutine(LongPress());
}

Routine RoomAvatarInputModule::LongPress() {
    timer_ = 0;
    while (timer_ < context_->longPressTime) {
        timer_ += Engine::currentTime().deltaTime();
        // Checked once per frame before the final state is set, so a press that became a drag or a
        // two-finger gesture can't still end in a lift.
        if (inputState_ != INPUT_STATE::DOWN || context_->isGesture) co_return;
        co_await NextFrame{};
    }
    inputState_ = INPUT_STATE::PRESS_LONG;
    if (avatar_) avatar_->OnHold();
}

void RoomAvatarInputModule::OnPointerClick(PointerEventData& e) {
    if (isIgnored(e)) return;
    // A piece being placed moves to the tapped point first.
    if (context_->furniture) context_->furniture->Alignment(ScreenToRoom(e.position), true);
    avatar_->OnClick();
}

void RoomAvatarInputModule::OnDrag(PointerEventData& e) {
    if (isIgnored(e)) return;
    inputState_ = INPUT_STATE::DRAG;
    // The avatar's own hold state decides here, because inputState_ is DRAG in both cases by now.
    if (avatar_->isStateHold()) {
        avatar_->OnDrag(ScreenToRoom(e.position));
    } else {
        RoomDrag(e.delta);
    }
}

// Skips isIgnored, so a release during a gesture still resets the state and reaches a lifted
// avatar.
void RoomAvatarInputModule::OnPointerUp(PointerEventData& e) {
    RoomInputModuleBase::OnPointerUp(e);
    inputState_ = INPUT_STATE::NONE;
    if (avatar_) avatar_->OnTouchUp();
}
