#pragma once
// A plain grid: active children placed left to right in rows of at most
// `columnLimit` cells (one row when the limit is 0 or less).

#include <cstdint>
#include <vector>

#include "frame/core/ContentsBehaviour.h"

class SpeedGrid : public ContentsBehaviour {
public:
    float cellWidth = 100;
    float cellHeight = 100;
    int32_t columnLimit = 0;
    SceneObject* rootGrid = nullptr;
    bool reposition = false;

    void RepositionNow();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpeedGrid)

protected:
    void OnUpdate() override;
};

// Endlessly scrolling background strips, moved by a fixed amount per frame.
class ScrollObject : public ContentsBehaviour {
public:
    std::vector<SceneObject*> backGrounds;
    bool useChildren = false;
    float moveSpeed = 1;
    float bgSize = 10;
    bool roop = true;
    bool isUpdateAuto = false;

    void MoveBackGround(float delta);
    virtual void InitPosition();
    // Called when a strip wraps around; empty here.
    virtual void ResetPosition(SceneObject*) {}

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScrollObject)

protected:
    void OnCreated() override;
    void OnUpdate() override;
};
