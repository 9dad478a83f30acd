#pragma once
// An avatar's own touches: a tap makes it speak (and picks it in select
// mode), a long press in the owner's room lifts it while no furniture is
// being moved, a drag carries a lifted avatar from cell to cell and pans the
// room otherwise, and lifting the finger drops it.

#include "room/space/RoomInput.h"

class RoomContentAvatar;

class RoomAvatarInputModule : public RoomInputModuleBase,
                              public IPointerDownHandler,
                              public IPointerClickHandler,
                              public IDragHandler {
public:
    enum class INPUT_STATE { NONE = 0, DOWN = 1, PRESS_LONG = 2, DRAG = 3 };

    void Prepare(RoomContext* context, RoomContentAvatar* avatar);
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    INPUT_STATE inputState() const { return inputState_; }
    float timer() const { return timer_; }
    RoomContentAvatar* avatar() const { return avatar_; }

private:
    bool isIgnored(const PointerEventData& e) const;
    Routine LongPress();

    INPUT_STATE inputState_ = INPUT_STATE::NONE;
    float timer_ = 0;
    RoomContentAvatar* avatar_ = nullptr;
    RoutineId longPress_;
};
