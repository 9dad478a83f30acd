/*
 * Turns pointer events into room actions: panning the view, selecting or moving furniture, calling
 * listeners, and ordering hits for the event system. The modules share the base's pan and release
 * handling, where the first pan step switches off furniture hits and the release switches them
 * back on. Drag flags outlive the release by one frame, so a click arriving with it can still tell
 * a tap from a pan. Screen points are centred, scaled and then shifted by the room offset before
 * furniture sees them.
 */
#include "room/space/RoomInput.h"

#include "data/define/DefineApp.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomFurnitureManager.h"

// The base.

void RoomInputModuleBase::OnPointerUp(PointerEventData&) { PointerUp(); }

void RoomInputModuleBase::PointerUp() {
    StartRoutine(CleanUp());
    if (isDragStarted_) RoomDragEnd();
}

Routine RoomInputModuleBase::CleanUp() {
    // Waiting a frame keeps the drag flags set for a click sent in the same frame as the release.
    co_await NextFrame{};
    OnInputClean();
}

void RoomInputModuleBase::OnInputClean() {
    // A release without a pan leaves full-screen mode; after a pan the mode stays. The flag is
    // read here, so it may be cleared only afterwards.
    if (context_ && context_->mainMenu && context_->mainMenu->isFullScreenMode() && !isDragStarted_) {
        if (context_->views) context_->views->PlaySe(DEFINE_APP::SE_CUE_NAME().at(DEFINE_APP::SE_ID::DONE));
        context_->mainMenu->SetFullScreenMode(false);
    }
    isDragStarted_ = false;
}

void RoomInputModuleBase::RoomDragBegin() {
    if (context_ && context_->furniture) context_->furniture->SetRayCastTarget(false);
}

void RoomInputModuleBase::RoomDragEnd() {
    if (context_ && context_->furniture) context_->furniture->SetRayCastTarget(true);
}

void RoomInputModuleBase::RoomDrag(Vector2 dragVelocity) {
    if (!context_ || !context_->roomViewOffset) return;
    const Vector2 d = ToScreenPos(dragVelocity);
    Vector3 p = context_->roomViewOffset->localPosition();
    p.x += d.x;
    p.y += d.y;
    context_->roomViewOffset->SetLocalPosition(p);
    // Runs on the first step of a pan only, until the clean-up clears the flag.
    if (!isDragStarted_) {
        RoomDragBegin();
        isDragStarted_ = true;
    }
}

// Both axes use the height ratio, which keeps proportions. If the content height were 1000 on a
// screen 2000 high, a delta of (40, 10) would become (20, 5). It only scales, so it suits deltas;
// points need ToPivotCenter first.
Vector2 RoomInputModuleBase::ToScreenPos(Vector2 v) {
    const float k = DEFINE_APP::SCREEN::CONTENT_MIN.y / static_cast<float>(UIScreen::height());
    return {v.x * k, v.y * k};
}

// Moves the origin to the middle of the screen: on 800 by 600, the point (800, 600) becomes (400,
// 300).
Vector2 RoomInputModuleBase::ToPivotCenter(Vector2 v) {
    return {v.x - UIScreen::width() / 2.0f, v.y - UIScreen::height() / 2.0f};
}

Vector2 RoomInputModuleBase::ScreenToRoom(Vector2 screen) const {
    const Vector2 v = ToScreenPos(ToPivotCenter(screen));
    return context_ ? context_->ApplyRoomOffset(v) : v;
}

void RoomInputModuleBase::OnPauseChanged(bool paused) {
    // Coming back from the background ends whatever press or pan was open.
    if (paused) return;
    // A default event is enough, because the pointer-up handlers here read nothing from it.
    PointerEventData e;
    OnPointerUp(e);
}

// Furniture.

void RoomFurnitureInputModule::Prepare(RoomContext* context, RoomFurnitureBase* furniture) {
    RoomInputModuleBase::Prepare(context);
    inputState_ = INPUT_STATE::NONE;
    furniture_ = furniture;
}

// A piece may name another to receive its input; otherwise it gets the input itself. Null if no
// furniture was set, so callers check.
RoomFurnitureBase* RoomFurnitureInputModule::target() const {
    return furniture_ && furniture_->inputTarget() ? furniture_->inputTarget() : furniture_;
}

// A false result also guarantees that context_ is set, which the callers rely on. Second and later
// clicks of a series are dropped, so a double click acts once.
bool RoomFurnitureInputModule::isIgnored(const PointerEventData& e) const {
    if (!context_ || context_->isGesture || e.clickCount > 1) return true;
    return context_->avatarManager && context_->avatarManager->isAvatarSelectMode();
}

void RoomFurnitureInputModule::OnPointerDown(PointerEventData& e) {
    if (isIgnored(e)) return;
    inputState_ = INPUT_STATE::DOWN;
    // Only the owner can start a move by holding; other visitors can still select with a click.
    if (context_->isOwner()) longPress_ = StartRoutine(LongPress());
}

Routine RoomFurnitureInputModule::LongPress() {
    timer_ = 0;
    while (timer_ < context_->longPressTime) {
        if (inputState_ != INPUT_STATE::DOWN || context_->isGesture) co_return;
        timer_ += Engine::currentTime().deltaTime();
        co_await NextFrame{};
    }
    // The loop can end without a last check. With a limit of 0.5, a timer at 0.49 grows by 0.02 to
    // 0.51, a frame passes and the loop is over, yet a drag may have begun in that frame.
    if (inputState_ != INPUT_STATE::DOWN || context_->isGesture) co_return;
    // Set before the move starts, so the click that follows the release is not taken as a
    // selection.
    inputState_ = INPUT_STATE::PRESS_LONG;
    if (RoomFurnitureBase* t = target()) t->OnMoveStart();
}

void RoomFurnitureInputModule::OnPointerClick(PointerEventData& e) {
    if (isIgnored(e)) return;
    if (inputState_ == INPUT_STATE::PRESS_LONG || inputState_ == INPUT_STATE::DRAG) return;
    inputState_ = INPUT_STATE::CLICK;
    if (RoomFurnitureBase* t = target()) t->OnSelect();
}

void RoomFurnitureInputModule::OnDrag(PointerEventData& e) {
    // Avatar select mode is not tested here, unlike for presses and clicks, so the room can still
    // be panned in it.
    if (!context_ || context_->isGesture || e.clickCount > 1) return;
    const Vector2 pos = ScreenToRoom(e.position);
    RoomFurnitureBase* t = target();
    // The grip is where the finger went down: the first drag event comes only
    // once the finger is past the drag threshold, and a quick stroke may
    // report it far along, which would leave the piece behind by that much
    // (all the way, for a stroke reported in one move).
    if (inputState_ != INPUT_STATE::DRAG && t) t->OnDragStart(ScreenToRoom(e.pressPosition));
    // Set after the test above, so OnDragStart runs once per drag; it also ends a long-press wait
    // still running.
    inputState_ = INPUT_STATE::DRAG;
    // A piece already being moved follows the finger; otherwise the same drag pans the room.
    if (t && t->isMoving()) {
        t->Alignment(pos, false);
    } else {
        RoomDrag(e.delta);
    }
}

void RoomFurnitureInputModule::OnPointerUp(PointerEventData& e) {
    RoomInputModuleBase::OnPointerUp(e);
    if (RoomFurnitureBase* t = target()) t->OnTouchEnd();
}

void RoomFurnitureInputModule::RoomDragBegin() {
    if (context_ && context_->furniture) context_->furniture->SetRayCastTarget(false, target());
}

// Listeners.

namespace {
// Takes the listeners by value, so one that adds or removes listeners does not upset the loop; the
// change counts from the next event. Empty entries are skipped.
void Fire(std::vector<RoomGraphicsInputModule::Listener> listeners, PointerEventData& e) {
    for (auto& l : listeners)
        if (l) l(e);
}
bool Gesture(const RoomContext* c) { return c && c->isGesture; }
}  // namespace

void RoomGraphicsInputModule::OnPointerClick(PointerEventData& e) {
    if (!Gesture(context_) && e.clickCount <= 1) Fire(onClick, e);
}
void RoomGraphicsInputModule::OnPointerEnter(PointerEventData& e) {
    // Needs a click count of at least 1, the reverse of the other handlers' upper limit, so
    // entering with a count of 0 is not reported.
    if (!Gesture(context_) && e.clickCount >= 1) Fire(onEnter, e);
}
void RoomGraphicsInputModule::OnDrag(PointerEventData& e) {
    if (!Gesture(context_) && e.clickCount <= 1) Fire(onDrag, e);
}
void RoomGraphicsInputModule::OnBeginDrag(PointerEventData& e) {
    // Not held back during a gesture, unlike the other three events.
    if (e.clickCount <= 1) Fire(onBeginDrag, e);
}

// Background.

void RoomBackgroundInputModule::OnInputClean() {
    RoomInputModuleBase::OnInputClean();
    // Cleared with the delayed clean-up, so both the release and a click in its frame still see
    // the pan.
    isDragging_ = false;
}

void RoomBackgroundInputModule::OnPointerUp(PointerEventData& e) {
    RoomInputModuleBase::OnPointerUp(e);
    // A tap on the background drops the selection, while a pan keeps it.
    if (!isDragging_ && context_ && context_->furniture) context_->furniture->Deselect();
}

void RoomBackgroundInputModule::OnPointerClick(PointerEventData& e) {
    if (!context_ || context_->isGesture || isDragging_ || e.clickCount > 1) return;
    if (context_->furniture) context_->furniture->Alignment(ScreenToRoom(e.position), true);
}

void RoomBackgroundInputModule::OnDrag(PointerEventData& e) {
    if (!context_ || context_->isGesture || e.clickCount > 1) return;
    RoomDrag(e.delta);
    isDragging_ = true;
}

// The caster.

void RoomPhysics2DRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam) return;
    // In single-tap mode pointers with an id above 0 hit nothing here.
    if (isSingleTapMode && e.pointerId > 0) return;
    std::vector<RaycastResult> hits;
    Physics2DRaycaster::Raycast(e, hits);
    // At least one hit is let through, even if the limit is 0 or negative. Hits are gathered in a
    // separate list, so results already in out do not use up the limit.
    const size_t cap = static_cast<size_t>(std::max(1, maxDetectCount));
    const Vector3 eye = cam->transform()->position();
    for (size_t i = 0; i < hits.size() && i < cap; ++i) {
        RaycastResult r = hits[i];
        const Vector3 at = r.gameObject->transform()->position();
        // Measured to the object's own position, not to the point that was hit.
        r.distance = (at - eye).magnitude();
        // The index continues the shared list: with two results already there, the first one added
        // gets 2.
        r.index = static_cast<int>(out.size());
        // Objects without a renderer keep layer 0 and order 0.
        r.sortingLayer = 0;
        r.sortingOrder = 0;
        // Any renderer on the hit object: sprites and skeletal figures alike.
        if (const auto* rend = r.gameObject->GetComponent<Renderer>()) {
            r.sortingLayer = SortingLayers::ValueOf(rend->sortingLayerName());
            r.sortingOrder = rend->sortingOrder();
        }
        out.push_back(r);
    }
}
