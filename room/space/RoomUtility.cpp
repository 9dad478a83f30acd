/*
 * Grid geometry and content checks for the room, as free functions that keep no state of their
 * own. Rects are in whole cells with inclusive edges, as CreateRect builds them; RotateRect and
 * InvertRect then change such a rect in place about a given cell. The floor plane is x and z, and
 * where a Vector2 is used its y carries z. The grid lookups append to the caller's list, so that
 * several contents can be gathered into one.
 */
#include "room/space/RoomUtility.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"

namespace RoomUtility {

using DEFINE_APP::ROOM::RIDE_TYPE;

// The cell at center minus offset is the lower left corner, and the -1 makes the far edges
// inclusive. Center (5, 5), offset (1, 0) and size 3 by 2 give left 4, right 6, bottom 5 and top
// 6.
void CreateRect(RoomRect& result, const RoomContentBase& content, const RoomAxis& center) {
    const int left = center.x - content.offset.x;
    const int bottom = center.z - content.offset.z;
    result.Set(left, left + content.size.x - 1, bottom + content.size.z - 1, bottom);
}

// Turns two opposite corners by the content's rotation steps; clockwise is the negative angle.
void RotateRect(RoomRect& result, const RoomContentBase& content, const RoomAxis& rotateOrigin, bool isClockwise) {
    const float angle = static_cast<float>(
        (isClockwise ? -DEFINE_APP::ROOM::GRID_ROTATE_UNIT : DEFINE_APP::ROOM::GRID_ROTATE_UNIT) * content.rotation());
    const float radian = ToRadian(angle);
    const Vector2 origin(static_cast<float>(rotateOrigin.x), static_cast<float>(rotateOrigin.z));
    const Vector2 p1 =
        OffsetRotate(origin, Vector2(static_cast<float>(result.left), static_cast<float>(result.top)), radian);
    const Vector2 p2 =
        OffsetRotate(origin, Vector2(static_cast<float>(result.right), static_cast<float>(result.bottom)), radian);
    // Rounded, not truncated, because the float sine and cosine of a quarter turn are not exact:
    // 3.9999998 must become cell 4, not 3.
    result.Set(static_cast<int>(std::lround(p1.x)), static_cast<int>(std::lround(p2.x)),
               static_cast<int>(std::lround(p1.y)), static_cast<int>(std::lround(p2.y)));
}

// Mirrors the rect on the diagonal through the origin cell, the same mapping as OffsetInvert: the
// x edges come from top and bottom, the z edges from left and right. An unrotated content is left
// as it is.
void InvertRect(RoomRect& result, const RoomContentBase& content, const RoomAxis& invertOrigin) {
    if (content.rotation() == 0) return;
    const int ox = invertOrigin.x;
    const int oz = invertOrigin.z;
    const RoomRect r = result;
    result.Set(r.top + ox - oz, r.bottom + ox - oz, r.left + oz - ox, r.right + oz - ox);
}

// Swaps the x and z distances from the center. With center (2, 3), target (5, 4) is 3 and 1 away
// and becomes (3, 6). The height is dropped to 0.
RoomAxis OffsetInvert(const RoomAxis& center, const RoomAxis& target) {
    return {center.x + target.z - center.z, 0, center.z + target.x - center.x};
}

// A positive angle turns from x towards z: around (2, 2), the point (4, 2) turned by 90 degrees
// lands on (2, 4).
Vector2 OffsetRotate(Vector2 center, Vector2 target, float radian) {
    const float dx = target.x - center.x;
    const float dz = target.y - center.y;
    const float c = std::cos(radian);
    const float s = std::sin(radian);
    return {center.x + dx * c - dz * s, center.y + dx * s + dz * c};
}

RoomAxis OffsetRotate(const RoomAxis& center, const RoomAxis& target, float radian) {
    const Vector2 p = OffsetRotate(Vector2(static_cast<float>(center.x), static_cast<float>(center.z)),
                                   Vector2(static_cast<float>(target.x), static_cast<float>(target.z)), radian);
    return {static_cast<int>(std::lround(p.x)), 0, static_cast<int>(std::lround(p.y))};
}

// Grows result to cover both rects. Its old edges take part, so it must hold a real rect before
// the first merge.
void MergeContentsRect(RoomRect& result, const RoomRect& addRect) {
    result.left = std::min(result.left, addRect.left);
    result.right = std::max(result.right, addRect.right);
    result.top = std::max(result.top, addRect.top);
    result.bottom = std::min(result.bottom, addRect.bottom);
}

// Measures from the lowest cell to the highest top, gaps included: contents from 0 to 2 and from 4
// to 5 give 5.
int CalculateContentsHeight(const std::vector<RoomContentBase*>& contents) {
    int top = INT_MIN;
    int low = INT_MAX;
    for (const auto* c : contents) {
        top = std::max(top, c->topHeight());
        low = std::min(low, c->cell.y);
    }
    // Without contents the start values are still in place and their difference would overflow, so
    // 0 is returned instead.
    return contents.empty() ? 0 : top - low;
}

int CalculateRelationHeight(const RoomFurnitureRelationNode& root) {
    std::vector<RoomContentBase*> all;
    root.Collect(all);
    return CalculateContentsHeight(all);
}

float Vector2Cross(Vector2 vec1, Vector2 vec2) { return vec1.x * vec2.y - vec1.y * vec2.x; }

// The corners must run clockwise, seen with y upwards; in the other order no point counts as
// inside. The comparisons are strict, so a point on an edge is outside.
bool IsInsideRect(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2 target) {
    return Vector2Cross(p1 - p2, p1 - target) < 0 && Vector2Cross(p2 - p3, p2 - target) < 0 &&
           Vector2Cross(p3 - p4, p3 - target) < 0 && Vector2Cross(p4 - p1, p4 - target) < 0;
}

float ToRadian(float degree) { return degree * std::numbers::pi_v<float> / 180.0f; }

float DrawOrderToDepth(int drawOrder) { return static_cast<float>(drawOrder) * -DEFINE_APP::ROOM::DEPTH_UNIT; }

// These pointer forms add a null check to the content type checks: null belongs to no kind.
bool IsAvatar(const RoomContentBase* c) { return c && IsAvatar(c->contentType()); }
bool IsFurniture(const RoomContentBase* c) { return c && IsFurniture(c->contentType()); }
bool IsFurnitureFloor(const RoomContentBase* c) { return c && IsFurnitureFloor(c->contentType()); }
bool IsFurnitureWall(const RoomContentBase* c) { return c && IsFurnitureWall(c->contentType()); }
bool IsFurnitureBorder(const RoomContentBase* c) { return c && IsFurnitureBorder(c->contentType()); }
bool UseSpine(const RoomContentBase* c) { return c && UseSpine(c->contentType()); }

bool IsRideSelf(const RoomContentBase* content) {
    if (!content) return false;
    const auto ride = content->rideType();
    // Border furniture counts whatever its ride type, but the height condition applies to it too:
    // with size.y of 0 nothing can ride on it.
    return (ride == RIDE_TYPE::SELF || ride == RIDE_TYPE::BOTH || IsFurnitureBorder(content)) && content->size.y > 0;
}

bool IsRidePartner(const RoomContentBase* content) {
    return content && (content->rideType() == RIDE_TYPE::PARTNER || content->rideType() == RIDE_TYPE::BOTH);
}

namespace {
template <class Cells>
void AppendNew(std::vector<RoomGridBase*>& result, const Cells& cells) {
    // Cells are compared by address and keep the order in which they were first found; those
    // already in result count as well.
    for (auto* cell : cells) {
        if (std::find(result.begin(), result.end(), cell) == result.end()) result.push_back(cell);
    }
}
}  // namespace

// Floor and wall furniture each ask their own grid manager. Other kinds of content, or a manager
// that is not set, add nothing, and result is never cleared here.
void GetGridsFromRect(std::vector<RoomGridBase*>& result, const RoomContext& context, const RoomContentBase& content,
                      bool isForDrawing) {
    const RoomRect& rect = isForDrawing ? content.drawRect : content.rect;
    if (IsFurnitureFloor(&content)) {
        if (context.gridFloorManager) AppendNew(result, context.gridFloorManager->Deployment(rect));
    } else if (IsFurnitureWall(&content)) {
        if (context.gridWallManager) AppendNew(result, context.gridWallManager->Deployment(rect));
    }
}

void GetGridsFromRect(std::vector<RoomGridBase*>& result, const RoomContext& context,
                      const std::vector<RoomContentBase*>& contents, bool isForDrawing) {
    // All contents share one result, so a cell covered by two of them appears once. The pointers
    // must not be null.
    for (const auto* content : contents) GetGridsFromRect(result, context, *content, isForDrawing);
}

bool EqualsGrid(const RoomGridBase* grid1, const RoomGridBase* grid2) {
    // Compares the index, not the address, so two separate objects can be equal. Null equals
    // nothing, not even another null.
    return grid1 && grid2 && grid1->index == grid2->index;
}

}  // namespace RoomUtility
