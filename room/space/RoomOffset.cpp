/*
 * Keeps the room view framed from frame to frame and slides it after a dragged piece. The offset
 * step, idle until prepared and while locked, reads where the view has been put, corrects that
 * against the border box and the zoom range, writes it back and remembers it for the next
 * comparison. The chaser moves the view through its local position alone, so the offset step then
 * sees a moved view and clamps it.
 */
#include "room/space/RoomOffset.h"

#include <algorithm>
#include <cmath>

#include "data/define/DefineApp.h"
#include "engine/core/Transform.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"

namespace {
// The share of the excess zoom taken back per step: with a minimum of 1, a scale of 0.5 becomes
// 0.6, then 0.68.
constexpr float kSpring = 0.2f;
}

// With a range of 1 to 3, a scale of 2 gives 0.5 and a scale of 4 is capped at 1.
float RoomOffsetBehavior::ShrinkFactor(float roomScale, float roomMin, float roomMax) {
    if (roomMax == roomMin) return 1;
    return std::min(1.0f, (roomScale - roomMin) / (roomMax - roomMin));
}

void RoomOffsetBehavior::Prepare(RoomContext* context) {
    context_ = context;
    context_->SetDefaultRoomScale();
    transform()->SetLocalPosition({0, -50, VIEW_DEPTH});
    // A missing manager leaves its cells null, and Step then skips the clamp on those sides.
    if (auto* floor = context_->gridFloorManager) {
        lGrid_ = floor->GetLeft();
        rGrid_ = floor->GetRight();
        bGrid_ = floor->GetBottom();
    }
    if (auto* wall = context_->gridWallManager) tGrid_ = wall->GetLSideRightTop();
    // The "before" values stay as they were (zero at first): the first frame
    // then sees the view placed and scaled, clamps it to the border and
    // applies the default zoom like any later pan or pinch.
    isPrepared_ = true;
    isChanged_ = false;
}

// There is room for one saved framing, so pair each call with an Unlock.
void RoomOffsetBehavior::Lock(Vector3 position, float scale) {
    lockData_ = {transform()->localPosition(), transform()->localScale(), context_ ? context_->roomScale : scale};
    transform()->SetLocalPosition(position);
    transform()->SetLocalScale({scale, scale, 1});
    if (context_) context_->roomScale = scale;
    isLock_ = true;
    isUpdating_ = false;
}

void RoomOffsetBehavior::Unlock() {
    // Without a lock the saved scale may still be empty, and applying it would spoil the view.
    if (!isLock_) return;
    transform()->SetLocalPosition(lockData_.beforeLocalPosition);
    transform()->SetLocalScale(lockData_.beforeLocalScale);
    if (context_) context_->roomScale = lockData_.beforeRoomScale;
    isLock_ = false;
    isUpdating_ = true;
}

float RoomOffsetBehavior::WorldX(const RoomGridBase* cell) const {
    return transform()->TransformPoint(cell->GetCenter()).x;
}
float RoomOffsetBehavior::WorldY(const RoomGridBase* cell) const {
    return transform()->TransformPoint(cell->GetCenter()).y;
}

void RoomOffsetBehavior::SetFurnitureRayCast(bool isEnabled) {
    if (context_ && context_->furniture) context_->furniture->SetRayCastTarget(isEnabled);
}

void RoomOffsetBehavior::OnUpdate() {
    if (isUpdating_) Step();
}

void RoomOffsetBehavior::Step() {
    if (!isPrepared_ || isLock_) return;
    // Border values are divided by the minimum content size to compare with world positions: a
    // left border of -300 over a width of 600 lies at -0.5.
    const Vector2 CM{DEFINE_APP::SCREEN::CONTENT_MIN.x, DEFINE_APP::SCREEN::CONTENT_MIN.y};
    const Vector3 p = transform()->position();
    if (p.x != beforePosition_.x || p.y != beforePosition_.y) {
        targetPosition_ = p;
        const Border& b = context_->isClippingMode() ? clippingBorder : normalBorder;
        // A left cell centred at -0.3 with the border at -0.5 shifts the target by -0.2, which
        // puts the cell on the border.
        if (lGrid_ && WorldX(lGrid_) > b.left / CM.x) targetPosition_.x += b.left / CM.x - WorldX(lGrid_);
        if (rGrid_ && WorldX(rGrid_) < b.right / CM.x) targetPosition_.x += b.right / CM.x - WorldX(rGrid_);
        if (tGrid_ && WorldY(tGrid_) < b.top / CM.y) targetPosition_.y += b.top / CM.y - WorldY(tGrid_);
        if (bGrid_ && WorldY(bGrid_) > b.bottom / CM.y) targetPosition_.y += b.bottom / CM.y - WorldY(bGrid_);
    }
    float& scale = context_->roomScale;
    const float roomMin = context_->displayScale.roomMin, roomMax = context_->displayScale.roomMax;
    if (scale < roomMin) {
        scale += (roomMin - scale) * kSpring;
    } else if (scale > roomMax) {
        scale += (roomMax - scale) * kSpring;
    }
    // While the zoom falls, the border correction gives way to a pull toward the world origin.
    // With a range of 1 to 2, a scale of 1.5 halves the position in that step.
    if (scale < beforeScale_) {
        const float f = ShrinkFactor(scale, roomMin, roomMax);
        targetPosition_ = {p.x * f, p.y * f, p.z * f};
    }
    const bool moved = std::fabs(targetPosition_.x - p.x) > 0.001f || std::fabs(targetPosition_.y - p.y) > 0.001f;
    if (moved || std::fabs(scale - beforeScale_) > 0.001f) {
        isChanged_ = true;
        transform()->SetPosition({targetPosition_.x, targetPosition_.y, p.z});
        Vector3 local = transform()->localPosition();
        // Setting the world position can alter the local depth, so it is put back.
        local.z = VIEW_DEPTH;
        transform()->SetLocalPosition(local);
        transform()->SetLocalScale({scale, scale, 1});
        if (context_->furniture && context_->furniture->isEnabledRayCast()) SetFurnitureRayCast(false);
    } else if (isChanged_) {
        isChanged_ = false;
        SetFurnitureRayCast(true);
    }
    context_->isChangedRoomScale = std::fabs(scale - beforeScale_) > 0.01f;
    // Read back after the write, so that the step's own correction does not count as a new pan.
    beforePosition_ = transform()->position();
    beforeScale_ = scale;
}

// The chaser.

void RoomContentChaser::Prepare(RoomContext* context) {
    context_ = context;
    isPrepared_ = true;
    CreateBounds();
}

void RoomContentChaser::SetTarget(RoomContentBase* content) {
    if (!isPrepared_) return;
    target_ = content;
    isRunning_ = true;
}

void RoomContentChaser::Clear() {
    target_ = nullptr;
    isRunning_ = false;
    hasSlid_ = false;
    velocity_ = {0, 0};
}

void RoomContentChaser::End() {
    Clear();
    if (context_->furniture) context_->furniture->SetRayCastTarget(true);
}

// The run flag stays set, because it is End, reached through Step, that turns hit-testing back on.
void RoomContentChaser::Forget(const RoomContentBase* content) {
    if (content != nullptr && target_ == content) target_ = nullptr;
}

void RoomContentChaser::SetRect(Vector2 center, Vector2 size) {
    rectCenter_ = center;
    rectSize_ = size;
    CreateBounds();
}

// Y grows upward: centre (0, 50) and size (400, 200) give the corners (-200, 150) and (200, -50).
void RoomContentChaser::CreateBounds() {
    boundsCenter_ = rectCenter_;
    boundsLT_ = {rectCenter_.x - rectSize_.x / 2, rectCenter_.y + rectSize_.y / 2};
    boundsRB_ = {rectCenter_.x + rectSize_.x / 2, rectCenter_.y - rectSize_.y / 2};
}

void RoomContentChaser::OnUpdate() {
    if (isRunning_) Step();
}

void RoomContentChaser::Step() {
    if (!isRunning_ || !context_) return;
    Transform* view = context_->roomViewOffset;
    if (view != nullptr && hasSlid_) {
        // The border clamp took the last slide back: the room's edge is
        // reached and the view goes no further that way. Chasing on would
        // push against the clamp for as long as the piece stays there (a
        // piece at the room's front corner lies below any zone the clamp
        // lets it reach), keeping furniture hit-testing off all along.
        const Vector3 now = view->localPosition();
        const float dx = now.x - slideFrom_.x, dy = now.y - slideFrom_.y;
        // With the default settings a free slide covers at least 2 * 0.9 = 1.8 units, so less than
        // 1 means it was undone.
        if (dx * dx + dy * dy < 1) {
            End();
            return;
        }
    }
    const Vector2 lt = context_->ApplyRoomOffset(boundsLT_);
    const Vector2 rb = context_->ApplyRoomOffset(boundsRB_);
    const Vector2 centre = context_->ApplyRoomOffset(boundsCenter_);
    bool isOutside = false;
    Vector2 pos;
    if (target_) {
        pos = {target_->localPosition.x, target_->localPosition.y};
        isOutside = pos.x > rb.x || pos.x < lt.x || pos.y > lt.y || pos.y < rb.y;
    }
    if (isOutside) {
        // The speed is constant whatever the distance: an offset of (30, 40) has length 50 and
        // gives (9, 12) at speed 15.
        const Vector2 d = pos - centre;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        velocity_ = len > 0 ? Vector2{d.x / len * adjustVelocity, d.y / len * adjustVelocity} : Vector2{0, 0};
    } else {
        const float speed = std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y);
        // From 15, twenty slips of 0.9 bring the speed to about 1.82, and the next step ends the
        // chase.
        if (static_cast<int>(speed) < 2) {
            End();
            return;
        }
        velocity_ = {velocity_.x * slipAmount, velocity_.y * slipAmount};
    }
    if (view != nullptr) {
        Vector3 p = view->localPosition();
        slideFrom_ = p;
        hasSlid_ = true;
        // The view moves against the piece's offset, which carries the piece back toward the zone.
        p.x -= velocity_.x;
        p.y -= velocity_.y;
        view->SetLocalPosition(p);
    }
    if (context_->furniture && context_->furniture->isEnabledRayCast()) context_->furniture->SetRayCastTarget(false);
}
