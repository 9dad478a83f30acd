#pragma once
// The room's own vocabulary beside the kinds and ride types that the master
// records already carry: how an item turns, and the draw-order bands.

#include "data/define/DefineEnum.h"
#include "model/master/room/MstRoomData.h"

namespace DEFINE_APP::ROOM {

// How an item may turn: never, between two mirror states, or in quarter turns.
#define DEFINE_APP_ROOM_ROTATION_TYPE(X) X(NONE, 0) X(INVERT, 1) X(ROTATE, 2)
DEFINE_ENUM(ROTATION_TYPE, DEFINE_APP_ROOM_ROTATION_TYPE)

inline constexpr int GRID_ROTATE_UNIT = 90;  // degrees of one rotation step

// Draw-order bands: planes, wall cells, floor cells, contents, foreground.
inline constexpr int DRAW_ORDER_FRONT = 450;
inline constexpr int DRAW_ORDER_CONTENT = 101;
inline constexpr int DRAW_ORDER_FLOOR = 100;
inline constexpr int DRAW_ORDER_WALL = 1;
inline constexpr int DRAW_ORDER_PLANE = -10;
// Depth per draw-order step: an object's local z is its draw order times minus this.
inline constexpr float DEPTH_UNIT = 0.1f;

}  // namespace DEFINE_APP::ROOM

DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, ROTATION_TYPE, DEFINE_APP_ROOM_ROTATION_TYPE)
