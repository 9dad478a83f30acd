/*
 * Holds two separate layout helpers that share no state. The grid puts its active children into
 * cells of a fixed size, either at once or in the next update after `reposition` is set. The strip
 * mover sets its strips side by side, then shifts them and wraps those that have run out on one
 * side.
 */
#include "ui/list/SpeedGrid.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void SpeedGrid::OnUpdate() {
    if (!reposition) return;
    RepositionNow();
    reposition = false;
}

void SpeedGrid::RepositionNow() {
    // Without a set root the grid arranges its own children, and keeps that choice in the field.
    if (rootGrid == nullptr) rootGrid = object();
    int32_t col = 0, row = 0;
    for (SceneObject* child : rootGrid->children()) {
        // Inactive children take up no cell, so the others close the gap.
        if (child == nullptr || !child->activeSelf()) continue;
        Transform* t = child->transform();
        // Rows run downwards, hence the minus. With cells of 100 by 100 and a limit of 3, the
        // fifth active child goes to (100, -100).
        t->SetLocalPosition({col * cellWidth, -row * cellHeight, t->localPosition().z});
        ++col;
        if (columnLimit > 0 && col >= columnLimit) {
            col = 0;
            ++row;
        }
    }
}

void ScrollObject::OnCreated() {
    // Replaces whatever was listed before, and must precede InitPosition, which places the listed
    // strips.
    if (useChildren) backGrounds.assign(object()->children().begin(), object()->children().end());
    InitPosition();
}

void ScrollObject::InitPosition() {
    for (size_t i = 0; i < backGrounds.size(); ++i) {
        Transform* t = backGrounds[i]->transform();
        Vector3 p = t->localPosition();
        t->SetLocalPosition({static_cast<float>(i) * bgSize, p.y, p.z});
    }
}

void ScrollObject::OnUpdate() {
    if (isUpdateAuto) MoveBackGround(1);
}

void ScrollObject::MoveBackGround(float delta) {
    const float span = bgSize * static_cast<float>(backGrounds.size());
    for (SceneObject* strip : backGrounds) {
        Transform* t = strip->transform();
        Vector3 p = t->localPosition();
        float x = p.x - moveSpeed * delta;
        if (roop) {
            // Wraps by the full span instead of to a fixed place, so the overshoot is kept and the
            // spacing stays even. With three strips of 10, one at -10.5 goes to 19.5.
            if (moveSpeed > 0 && x < -bgSize) {
                x += span;
                // Called before the new position is written, so a position that an override sets
                // on the strip is replaced below.
                ResetPosition(strip);
            } else if (moveSpeed < 0 && x > bgSize) {
                x -= span;
                ResetPosition(strip);
            }
        }
        t->SetLocalPosition({x, p.y, p.z});
    }
}

const FieldTable& SpeedGrid::Fields() {
    using C = SpeedGrid;
    static const FieldTable table = FieldTableOf<C>("SpeedGrid")
                                        .Add("cellWidth", &C::cellWidth)
                                        .Add("cellHeight", &C::cellHeight)
                                        .Add("columnLimit", &C::columnLimit)
                                        .Add("rootGrid", &C::rootGrid)
                                        .Add("reposition", &C::reposition);
    return table;
}

const FieldTable& ScrollObject::Fields() {
    using C = ScrollObject;
    static const FieldTable table = FieldTableOf<C>("ScrollObject")
                                        .Add("backGrounds", &C::backGrounds)
                                        .Add("useChildren", &C::useChildren)
                                        .Add("moveSpeed", &C::moveSpeed)
                                        .Add("bgSize", &C::bgSize)
                                        .Add("roop", &C::roop)
                                        .Add("isUpdateAuto", &C::isUpdateAuto);
    return table;
}
