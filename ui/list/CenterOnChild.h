#pragma once
// Centre-snap lists: the child nearest to a centre point is the current
// centre; after a release the content springs so that this child sits on
// the centre point, and a flick past a threshold pages one item on.
// CenterOnChildLoop makes an endless strip by rotating the children.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Controls.h"
#include "frame/core/ContentsBehaviour.h"

class ButtonComponent;
class SpringComponent;
class RawImage;

// A scroll view that publishes, once per frame, whether it is dragged.
class UniScrollRect : public ScrollRect {
public:
    bool _isDrag = false;
    bool isDrag() const { return isDrag_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // The scroll view's fields; whether it is dragged is runtime state.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(UniScrollRect)

protected:
    void OnUpdate() override { isDrag_ = _isDrag; }

private:
    bool isDrag_ = false;
};

class CenterOnChild : public ContentsBehaviour {
public:
    bool isAutoReCenter = true;
    float springStrength = 8;
    float springStartMoveThread = 5;
    float checkCenterMoveThread = 0.5f;
    float nextPageThreshold = 100;
    UniScrollRect* scrollRect = nullptr;
    Vector2 centerAnchor{0.5f, 0.5f};
    bool isExpandScrollArea = true;
    Vector2 center{0.5f, 0.5f};
    ButtonComponent* leftButton = nullptr;
    ButtonComponent* rightButton = nullptr;
    ButtonComponent* topButton = nullptr;
    ButtonComponent* bottomButton = nullptr;
    RectLayout* content = nullptr;
    int32_t centerIdx = 0;
    SceneObject* _centerObj = nullptr;
    SceneObject* leftEndObj = nullptr;
    SceneObject* rightEndObj = nullptr;
    SceneObject* topEndObj = nullptr;
    SceneObject* bottomEndObj = nullptr;
    RectLayout* centerPosition = nullptr;
    bool isInited = false;
    bool isDragging = false;
    bool isMoving = false;
    bool isDraggingPrep = false;
    Vector2 prePosition{};
    Vector2 prePositionForCheckCenter{0, 0};
    int32_t initIndex = -1;
    std::function<void(SceneObject*)> centerChangedAction;
    std::function<void(Vector2, RectLayout*)> centerChangeScale;
    SpringComponent* spring = nullptr;

    virtual int32_t currentIdx() const { return centerIdx; }
    SceneObject* centeredObject() const { return _centerObj; }
    SceneObject* centerObj() const { return _centerObj; }
    bool isLeftEnd() const { return leftEndObj != nullptr && leftEndObj == _centerObj; }
    bool isRightEnd() const { return rightEndObj != nullptr && rightEndObj == _centerObj; }
    bool isTopEnd() const { return topEndObj != nullptr && topEndObj == _centerObj; }
    bool isBottomEnd() const { return bottomEndObj != nullptr && bottomEndObj == _centerObj; }

    virtual void Init(int32_t index);
    void Reset(int32_t index);
    void CenterOn(int32_t index, bool isSpring);
    void CenterOn(SceneObject* node, bool isSpring);
    void MoveBack() { CenterOn(centerIdx - 1, true); }
    void MoveNext() { CenterOn(centerIdx + 1, true); }
    void DefaultIndex(int32_t index) { CenterOn(index, true); }
    void SetSpringEnabled(bool enabled);
    void OnValueChanged(Vector2) {}
    virtual void CenterChanged(int32_t index, RectLayout* child);

    // Geometry, in the content parent's space measured from its middle.
    Vector2 GetBasePosition(RectLayout* child) const;
    Vector2 GetCenterPos(RectLayout* child) const;
    Vector2 MarkerPosition() const;
    Vector2 ContentPosition() const;
    // The nearest active child (ties: the lower index) and its index.
    RectLayout* GetCenterObject(int32_t& idx);
    RectLayout* GetNextObject(RectLayout* closest, int32_t idx) const;
    void SetEdgeObject(bool force);

    // The settings (spring, thresholds, anchors, the scroll view, the step
    // buttons, initIndex); what Init finds or makes and the drag state are
    // not fields, so a copy sets itself up anew.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CenterOnChild)

protected:
    void OnFirstFrame() override { Init(0); }
    void OnLateUpdate() override;
    void CheckSpring();
    void Recenter();

private:
    void UpdateStepButtons();
};

class CenterOnChildLoop : public CenterOnChild {
public:
    float interval = 3;
    int32_t showMaxCount = 1;
    int32_t direction = 0;

    int32_t baseCount() const { return baseCount_; }
    int32_t replicationCount() const { return replicationCount_; }

    void InitLoopInfo(int32_t baseCount, std::function<void(SceneObject*)> action);
    int32_t currentIdx() const override;
    void CenterChanged(int32_t index, RectLayout* child) override;
    Vector2 GetSize(RectLayout* child) const;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CenterOnChildLoop)

protected:
    void OnUpdate() override;

private:
    std::string TimerKey() const { return "CenterOnChildLoop"; }
    int32_t baseCount_ = 0;
    int32_t replicationCount_ = 1;
};

// Enlarges and brightens the children near the centre.
class CenterOnChildContentScale : public Component {
public:
    CenterOnChild* centerOnChild = nullptr;
    void Init(CenterOnChild* target);
    static void CenterChangeScale(Vector2 offset, RectLayout* child);

    // "centerOnChild"; once read or copied, the list it names scales its
    // children (as Init does).
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CenterOnChildContentScale)
};
