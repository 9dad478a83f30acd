#pragma once
// Small geometry shared by the whole room: footprints and their turning and
// mirroring, rectangle tests, stack heights, a point-in-quadrilateral test,
// the content-kind and stacking tests, depth of a draw order.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomRect.h"

class RoomContentBase;
class RoomContext;
class RoomGridBase;
class RoomFurnitureRelationNode;

namespace RoomUtility {

using CONTENT_TYPE = DEFINE_APP::ROOM::CONTENT_TYPE;

void CreateRect(RoomRect& result, const RoomContentBase& content, const RoomAxis& center);
void RotateRect(RoomRect& result, const RoomContentBase& content, const RoomAxis& rotateOrigin, bool isClockwise);
void InvertRect(RoomRect& result, const RoomContentBase& content, const RoomAxis& invertOrigin);
RoomAxis OffsetInvert(const RoomAxis& center, const RoomAxis& target);
Vector2 OffsetRotate(Vector2 center, Vector2 target, float radian);
RoomAxis OffsetRotate(const RoomAxis& center, const RoomAxis& target, float radian);
void MergeContentsRect(RoomRect& result, const RoomRect& addRect);

// Inline: the draw order asks them of every pair of contents.
inline bool IsContainRect(const RoomRect& inner, const RoomRect& outer) {
    return outer.right >= inner.right && inner.left >= outer.left && outer.top >= inner.top &&
           inner.bottom >= outer.bottom;
}
inline bool IsOverlapRect(const RoomRect& rect1, const RoomRect& rect2) {
    return rect2.right >= rect1.left && rect1.right >= rect2.left && rect1.top >= rect2.bottom &&
           rect2.top >= rect1.bottom;
}

int CalculateContentsHeight(const std::vector<RoomContentBase*>& contents);
int CalculateRelationHeight(const RoomFurnitureRelationNode& root);

float Vector2Cross(Vector2 vec1, Vector2 vec2);
// Strictly inside the quadrilateral whose corners run clockwise on screen
// (y up); a point on an edge is outside.
bool IsInsideRect(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2 target);
float ToRadian(float degree);
float DrawOrderToDepth(int drawOrder);

// The kind tests of a content type and an item's offset, defined here so that
// readers of room data outside the room (the stand-in's bundle maker) need
// none of the room's code.
inline bool IsAvatar(CONTENT_TYPE type) { return type == CONTENT_TYPE::AVATAR; }
inline bool IsFurniture(CONTENT_TYPE type) {
    return type == CONTENT_TYPE::FURNITURE_FLOOR || type == CONTENT_TYPE::FURNITURE_WALL ||
           type == CONTENT_TYPE::FURNITURE_GROUP || type == CONTENT_TYPE::FURNITURE_BORDER ||
           type == CONTENT_TYPE::FURNITURE_FLOOR_SPINE;
}
inline bool IsFurnitureFloor(CONTENT_TYPE type) {
    return type == CONTENT_TYPE::FURNITURE_FLOOR || type == CONTENT_TYPE::FURNITURE_GROUP ||
           type == CONTENT_TYPE::FURNITURE_BORDER || type == CONTENT_TYPE::FURNITURE_FLOOR_SPINE;
}
inline bool IsFurnitureWall(CONTENT_TYPE type) {
    return type == CONTENT_TYPE::FURNITURE_WALL || type == CONTENT_TYPE::FURNITURE_BORDER;
}
inline bool IsFurnitureBorder(CONTENT_TYPE type) { return type == CONTENT_TYPE::FURNITURE_BORDER; }
inline bool UseSpine(CONTENT_TYPE type) { return type == CONTENT_TYPE::FURNITURE_FLOOR_SPINE; }
inline RoomAxis CalculateRoomItemOffset(const RoomSize& itemSize, CONTENT_TYPE contentType) {
    if (IsFurnitureWall(contentType)) return {0, 0, 0};
    return {std::max(0, itemSize.x - 1) / 2, 0, std::max(0, itemSize.z - 1) / 2};
}
bool IsAvatar(const RoomContentBase* content);
bool IsFurniture(const RoomContentBase* content);
bool IsFurnitureFloor(const RoomContentBase* content);
bool IsFurnitureWall(const RoomContentBase* content);
bool IsFurnitureBorder(const RoomContentBase* content);
bool UseSpine(const RoomContentBase* content);

// May stand on others: SELF or BOTH or a border item, and not flat.
bool IsRideSelf(const RoomContentBase* content);
// May carry others: PARTNER or BOTH.
bool IsRidePartner(const RoomContentBase* content);

// Appends the cells under the content's footprint (its drawing footprint
// when asked), each once: floor cells for floor kinds, wall cells for the
// other wall kinds, nothing for anything else.
void GetGridsFromRect(std::vector<RoomGridBase*>& result, const RoomContext& context, const RoomContentBase& content,
                      bool isForDrawing);
void GetGridsFromRect(std::vector<RoomGridBase*>& result, const RoomContext& context,
                      const std::vector<RoomContentBase*>& contents, bool isForDrawing);

inline void CallAction(const std::function<void()>& action) {
    if (action) action();
}
inline bool EqualsFloat(float a, float b, float threshold) { return std::fabs(a - b) <= threshold; }
bool EqualsGrid(const RoomGridBase* grid1, const RoomGridBase* grid2);

}  // namespace RoomUtility
