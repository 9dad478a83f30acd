#pragma once
// A paging strip over a grid layout: a swipe moves one or more cells on and
// the chosen cell glides to the scroll view's position.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"

class ScrollRect;
class RectLayout;
class GridLayoutGroup;
class SceneObject;

class ScrollContentsComponent : public Component, public IDragHandler, public IEndDragHandler {
public:
    enum class arrangementEnum : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

    bool isScrollCenter = true;
    arrangementEnum arrangement = arrangementEnum::HORIZONTAL;
    ScrollRect* scrollRect = nullptr;
    RectLayout* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    int32_t thresholdPixel = 0;
    float moveTime = 0.5f;
    std::vector<SceneObject*> transformDataList;
    int32_t centerDataIdx = 0;
    Vector2 cellAndSpace{};
    float velocity = 0;
    std::function<void(int32_t)> endDataViewAction;
    SceneObject* centerTransform = nullptr;
    Vector2 preCenterTransPos{};
    float leftDistance = std::numeric_limits<float>::max();
    bool isMovingToCenter = false;
    bool isInit = false;
    Vector3 preContentPos{0, 0, 0};
    Vector2 contentDiff{};

    virtual void Init(std::vector<SceneObject*> list, int32_t centerIdx);
    void InitScrollCenter(std::vector<SceneObject*> list, std::function<void()> startCb,
                          std::function<void(int32_t)> endCb);
    void InitScrollCenter(std::vector<SceneObject*> list, std::function<void()> startCb,
                          std::function<void(int32_t)> endCb, int32_t centerIdx);
    virtual void UpdateCenterDataId();
    virtual void SetToCenter(SceneObject* cell);
    virtual void UpdateScrollCenter();

    // Cells to move for a swipe from `press` to `current` (screen units).
    int32_t GetMoveCount(Vector2 press, Vector2 current) const;
    static Vector2 GetDiff(Vector2 start, Vector2 end) { return end - start; }
    static Vector2 GetDataViewPosition(Vector2 contentPos, Vector2 viewPos) { return contentPos + viewPos; }
    int32_t GetShiftIndex(Vector2 centerPosition) const;

    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& e) override;

    // The settings and the parts it moves; the data list, the centre and the
    // motion state are not fields.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScrollContentsComponent)

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Vector2 GridPitch() const;
};
