#pragma once
// The room view's framing. The offset behaviour sits on the view-offset
// object: it applies the zoom, springs it back into its range, keeps the
// room's extreme cells outside a border box (so the room always covers it)
// and switches furniture hit-testing off while the view moves. The chaser
// slides the view while a dragged piece leaves a zone of the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RoomContext;
class RoomContentBase;
class RoomGridBase;

class RoomOffsetBehavior : public Component {
public:
    struct Border {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    struct LockData {
        Vector3 beforeLocalPosition;
        Vector3 beforeLocalScale;
        float beforeRoomScale = 0;
    };
    // The local depth of the view: that of draw order 450, the foreground.
    static constexpr float VIEW_DEPTH = 45.0f;

    Border normalBorder;
    Border clippingBorder;

    void Prepare(RoomContext* context);
    void Lock(Vector3 position, float scale);
    void Unlock();
    // One frame of the framing (also called by the frame loop).
    void Step();

    bool isPrepared() const { return isPrepared_; }
    bool isChanged() const { return isChanged_; }
    bool isLock() const { return isLock_; }
    Vector3 targetPosition() const { return targetPosition_; }
    // The shrink factor toward the centre: (scale - min) / (max - min), at
    // most 1; negative below the minimum; 1 when the range is empty.
    static float ShrinkFactor(float roomScale, float roomMin, float roomMax);

protected:
    void OnUpdate() override;

private:
    float WorldX(const RoomGridBase* cell) const;
    float WorldY(const RoomGridBase* cell) const;
    void SetFurnitureRayCast(bool isEnabled);

    RoomContext* context_ = nullptr;
    Vector3 targetPosition_;
    Vector3 beforePosition_;
    float beforeScale_ = 0;
    const RoomGridBase* lGrid_ = nullptr;
    const RoomGridBase* tGrid_ = nullptr;
    const RoomGridBase* rGrid_ = nullptr;
    const RoomGridBase* bGrid_ = nullptr;
    bool isPrepared_ = false;
    bool isChanged_ = false;
    bool isLock_ = false;
    bool isUpdating_ = true;
    LockData lockData_;
};

class RoomContentChaser : public Component {
public:
    float adjustVelocity = 15;
    float slipAmount = 0.9f;

    void Prepare(RoomContext* context);
    void SetTarget(RoomContentBase* content);
    void Clear();
    // A content that goes away is no longer followed; a slide under way
    // dies down as it would inside the zone.
    void Forget(const RoomContentBase* content);
    // The zone: its centre and size (the room view's units).
    void SetRect(Vector2 center, Vector2 size);
    void Step();

    RoomContentBase* target() const { return target_; }
    Vector2 velocity() const { return velocity_; }
    bool isRunning() const { return isRunning_; }

protected:
    void OnUpdate() override;

private:
    void CreateBounds();
    // The chase is over: nothing followed, the update off, furniture
    // hit-testing back.
    void End();

    RoomContext* context_ = nullptr;
    bool isPrepared_ = false;
    bool isRunning_ = false;
    // Where the view stood before the last slide, while one is under way.
    bool hasSlid_ = false;
    Vector3 slideFrom_;
    RoomContentBase* target_ = nullptr;
    Vector2 velocity_;
    Vector2 rectCenter_;
    Vector2 rectSize_;
    Vector2 boundsCenter_, boundsLT_, boundsRB_;
};
