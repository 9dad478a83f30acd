#pragma once
// Pointer areas beside the button: a hold that repeats its action
// (LongPressContents), a hold that fires once (LongTapContents) and a drag
// that ends as a previous or next action (SwipeContents).

#include <cstdint>
#include <functional>

#include "data/define/DefineApp.h"
#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"
#include "frame/core/ContentsBehaviour.h"

class LongPressContents : public ContentsBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    float longTapDuration = 0.5f;
    float intervalTime = 0.1f;
    DEFINE_APP::SE_ID seId = DEFINE_APP::SE_ID::DONE;
    std::function<void()> callback;
    bool isPointerDown = false;
    bool isPointerPress = true;
    float isPointerDownTime = 0;
    float duration = 0;

    void Init(std::function<void()> cb) { callback = std::move(cb); }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // The timings and the sound; the callback and the pointer state are not
    // fields.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(LongPressContents)

protected:
    void OnUpdate() override;
    void OnDisabled() override;
    void Fire();
};

class LongTapContents : public ContentsBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    float longTapDuration = 1.0f;
    std::function<void()> callback;
    bool isPointerDown = false;
    float isPointerDownTime = 0;

    void Init(std::function<void()> cb) { callback = std::move(cb); }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(LongTapContents)

protected:
    void OnUpdate() override;
};

class SwipeContents : public ContentsBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class DIRECTION : int32_t { Vertical = 0, Horizontal = 1 };

    DIRECTION direction = DIRECTION::Horizontal;
    float threshold = 60;
    Vector2 dragDelta{0, 0};
    std::function<void()> prevAction;
    std::function<void()> nextAction;

    void SetCallBack(std::function<void()> prev, std::function<void()> next) {
        prevAction = std::move(prev);
        nextAction = std::move(next);
    }
    void OnDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    virtual void Done();

    // "direction" and "threshold".
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SwipeContents)
};
