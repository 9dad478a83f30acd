#pragma once
// The room's own vocabulary beside the kinds and ride types that the master
// records already carry: how an item turns, and the draw-order bands.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/define/DefineAppRoom.h"
#include "data/define/DefineEnum.h"
#include "engine/core/Math.h"
#include "model/master/room/MstRoomData.h"

namespace DEFINE_APP::ROOM {

// How an item may turn: never, between two mirror states, or in quarter turns.
#define DEFINE_APP_ROOM_ROTATION_TYPE(X) \
    X(NONE, 0) \
    X(INVERT, 1) \
    X(ROTATE, 2)
DEFINE_ENUM(ROTATION_TYPE, DEFINE_APP_ROOM_ROTATION_TYPE)

#define DEFINE_APP_ROOM_DIRECTION(X) \
    X(LEFT_FRONT, 0) \
    X(RIGHT_FRONT, 1) \
    X(RIGHT_BACK, 2) \
    X(LEFT_BACK, 3)
DEFINE_ENUM(DIRECTION, DEFINE_APP_ROOM_DIRECTION)
#define DEFINE_APP_ROOM_FURNITURE_STATE(X) \
    X(WAIT, 0) \
    X(SELECT, 1) \
    X(MOVE, 2) \
    X(ENTRY, 3)
DEFINE_ENUM(FURNITURE_STATE, DEFINE_APP_ROOM_FURNITURE_STATE)
// An effect in front of or behind its content.
#define DEFINE_APP_ROOM_DRAW_POINT(X) \
    X(FOREGROUND, 0) \
    X(BACKGROUND, 1)
DEFINE_ENUM(DRAW_POINT, DEFINE_APP_ROOM_DRAW_POINT)
#define DEFINE_APP_ROOM_INDICATOR(X) \
    X(CONTENT_CURSOR, 0) \
    X(NG_ICON, 1) \
    X(AVATAR_SERIF, 2)
DEFINE_ENUM(INDICATOR, DEFINE_APP_ROOM_INDICATOR)
#define DEFINE_APP_ROOM_HISTORY_TYPE(X) \
    X(STORAGE, 1) \
    X(ENTRY, 2) \
    X(LOCK, 3) \
    X(UNLOCK, 4)
DEFINE_ENUM(HISTORY_TYPE, DEFINE_APP_ROOM_HISTORY_TYPE)
#define DEFINE_APP_ROOM_BALLOON_TYPE(X) \
    X(NONE, 0) \
    X(TROUBLED, 1) \
    X(EXCLAMATION, 2) \
    X(SILENCE, 3) \
    X(SWEAT, 4) \
    X(QUESTION, 5) \
    X(INSPIRATION, 6) \
    X(GARBAGE, 7) \
    X(LOST, 8) \
    X(DELIVERY, 9) \
    X(GOLD, 10) \
    X(NOTE, 11) \
    X(HEART, 12) \
    X(STORY, 13) \
    X(MEDAL, 14)
DEFINE_ENUM(BALLOON_TYPE, DEFINE_APP_ROOM_BALLOON_TYPE)
#define DEFINE_APP_ROOM_BALLOON_FORM_TYPE(X) \
    X(SQUARE, 1) \
    X(CIRCLE, 2)
DEFINE_ENUM(BALLOON_FORM_TYPE, DEFINE_APP_ROOM_BALLOON_FORM_TYPE)
#define DEFINE_APP_ROOM_VISIT_TYPE(X) \
    X(FOLLOWER, 0) \
    X(RANDOM, 1) \
    X(ORDER_HISTORY, 2)
DEFINE_ENUM(VISIT_TYPE, DEFINE_APP_ROOM_VISIT_TYPE)
#define DEFINE_APP_ROOM_CONTENT_MENU_ITEM_TYPE(X) \
    X(MOVE, 1) \
    X(INFORMATION, 2) \
    X(STORAGE, 3) \
    X(MULTIPLE_STORAGE, 4) \
    X(CANCEL, 5) \
    X(ROTATION, 6) \
    X(CONFIRM, 7) \
    X(SELECT, 8) \
    X(SERIAL_CONFIRM, 9) \
    X(ACTION, 10)
DEFINE_ENUM(CONTENT_MENU_ITEM_TYPE, DEFINE_APP_ROOM_CONTENT_MENU_ITEM_TYPE)
#define DEFINE_APP_ROOM_ITEM_EFFECT_TYPE(X) \
    X(ITEM, 0) \
    X(GAME_COIN, 1) \
    X(MEDAL, 2) \
    X(CHARA_TRUST, 3) \
    X(ORDER_SALES, 4)
DEFINE_ENUM(ITEM_EFFECT_TYPE, DEFINE_APP_ROOM_ITEM_EFFECT_TYPE)
#define DEFINE_APP_ROOM_ENTRY_TYPE(X) \
    X(SHOP, 1) \
    X(STORAGE, 2)
DEFINE_ENUM(ENTRY_TYPE, DEFINE_APP_ROOM_ENTRY_TYPE)
#define DEFINE_APP_ROOM_FEVER_STATUS(X) \
    X(NONE, 0) \
    X(FREE_PLAY, 1) \
    X(CRYSTAL_PLAY, 2) \
    X(SHORTAGE_CRYSTAL, 3) \
    X(PLAY_LIMIT, 4)
DEFINE_ENUM(FEVER_STATUS, DEFINE_APP_ROOM_FEVER_STATUS)
#define DEFINE_APP_ROOM_FEVER_PLAY_STATUS(X) \
    X(NO_PLAY, 1) \
    X(PLAY_NORMAL, 2) \
    X(PLAY_FEVER, 3) \
    X(RESULT, 4)
DEFINE_ENUM(FEVER_PLAY_STATUS, DEFINE_APP_ROOM_FEVER_PLAY_STATUS)

inline constexpr int GRID_ROTATE_UNIT = 90;  // degrees of one rotation step

// Draw-order bands: planes, wall cells, floor cells, contents, foreground.
inline constexpr int DRAW_ORDER_FRONT = 450;
inline constexpr int DRAW_ORDER_CONTENT = 101;
inline constexpr int DRAW_ORDER_FLOOR = 100;
inline constexpr int DRAW_ORDER_WALL = 1;
inline constexpr int DRAW_ORDER_PLANE = -10;
// Depth per draw-order step: an object's local z is its draw order times minus this.
inline constexpr float DEPTH_UNIT = 0.1f;
// How far a pinch may zoom beyond the zoom limits.
inline constexpr float MAX_ROOM_SCALE_MARGIN = 0.3f;
inline constexpr float MIN_ROOM_SCALE_MARGIN = 0.2f;
// Pixel lift of an item's image while it rides on a related item.
inline constexpr float FURNITURE_RIDE_UP = 20.0f;
// Shortest display time of a speech balloon, in seconds.
inline constexpr float SERIF_DISPLAY_MIN_TIME = 4.0f;
inline constexpr int ROOM_EXTEND_INTERVAL = 2;
inline constexpr int MAX_AVATAR_COUNT = 5;
inline constexpr std::string_view PLANE_NAME_FLOOR = "PlaneFloor";
inline constexpr std::string_view PLANE_NAME_LWALL = "PlaneLWall";
inline constexpr std::string_view PLANE_NAME_RWALL = "PlaneRWall";
// Room area and pixel size of a framed thumbnail.
struct RenderBounds {
    Vector3 center;
    Vector3 size;
};
inline constexpr RenderBounds THUMBNAIL_RENDER_BOUNDS{{0, 60, 0}, {520, 520, 0}};
inline constexpr Vector2 THUMBNAIL_SIZE{300, 300};
// Most items in one purchase or one sale.
inline constexpr int MAX_ITEM_BUY_AND_SELL = 30;

// Image direction codes, indexed by DIRECTION.
inline constexpr std::array<std::string_view, 4> DIRECTION_CODE_LIST{"lf", "rf", "rb", "lb"};
const std::map<DIRECTION, std::string_view>& DIRECTION_CODE_HASH();
// Place label shown in item information.
const std::map<CONTENT_TYPE, std::string_view>& CONTENT_PLACE_NAMES();
const std::map<BALLOON_TYPE, std::string_view>& BALLOON_ICON_SPRITE_NAMES();
const std::map<BALLOON_FORM_TYPE, std::string_view>& BALLOON_FORM_SPRITE_NAMES();
const std::map<CONTENT_MENU_ITEM_TYPE, std::string_view>& CONTENT_MENU_ITEM_SPRITE_NAMES();

// The size line of item information: border items read wall width, depth
// and height; wall items width and height; floor items width, depth and
// height; anything else nothing.
std::string GetItemSizeText(CONTENT_TYPE contentType, int width, int depth, int height);

namespace ASSET_BUNDLE {
// Words of the bundle names that the room page downloads before it opens.
inline const std::vector<std::string_view> NEED_WORDS{"room_item/", "avatar/", "animation/avatar/",
                                                      "animation/link_action/avatar/", "animation/effect/"};
std::string GetRoomItem(std::string_view roomItemId);
std::string GetAvatar(std::string_view costumeId);
std::string GetAnimationLinkActionAvatar(std::string_view animationId);
std::string GetRoomEffect();
}  // namespace ASSET_BUNDLE

// Skeletal-animation events the room reacts to.
namespace SPINE_EVENT {
inline constexpr std::string_view PLAY_EFFECT = "play_effect";
inline constexpr std::string_view PLAY_EFFECT_TRACE = "play_effect_trace";
inline constexpr std::string_view STOP_EFFECT = "stop_effect";
inline constexpr std::string_view SET_EFFECT_INVERT = "set_effect_invert";
inline constexpr std::string_view SET_EFFECT_INVERT_POSITION = "set_effect_invert_position";
// Handled before the others when several fire together.
inline constexpr std::array<std::string_view, 2> HIGH_PRIORITY_EVENTS{SET_EFFECT_INVERT, SET_EFFECT_INVERT_POSITION};
}  // namespace SPINE_EVENT

}  // namespace DEFINE_APP::ROOM

DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, ROTATION_TYPE, DEFINE_APP_ROOM_ROTATION_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, DIRECTION, DEFINE_APP_ROOM_DIRECTION)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, FURNITURE_STATE, DEFINE_APP_ROOM_FURNITURE_STATE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, DRAW_POINT, DEFINE_APP_ROOM_DRAW_POINT)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, INDICATOR, DEFINE_APP_ROOM_INDICATOR)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, HISTORY_TYPE, DEFINE_APP_ROOM_HISTORY_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, BALLOON_TYPE, DEFINE_APP_ROOM_BALLOON_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, BALLOON_FORM_TYPE, DEFINE_APP_ROOM_BALLOON_FORM_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, VISIT_TYPE, DEFINE_APP_ROOM_VISIT_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, CONTENT_MENU_ITEM_TYPE, DEFINE_APP_ROOM_CONTENT_MENU_ITEM_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, ITEM_EFFECT_TYPE, DEFINE_APP_ROOM_ITEM_EFFECT_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, ENTRY_TYPE, DEFINE_APP_ROOM_ENTRY_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, FEVER_STATUS, DEFINE_APP_ROOM_FEVER_STATUS)
DEFINE_ENUM_NAMES(DEFINE_APP::ROOM, FEVER_PLAY_STATUS, DEFINE_APP_ROOM_FEVER_PLAY_STATUS)
