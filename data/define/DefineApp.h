#pragma once
// DEFINE_APP: the shared constants that navigation, presentation and server
// access read. It is a namespace so that each layer adds its own nested groups
// in its own headers (the error table in base/, the server settings in net/,
// the game-domain tables in DefineAppGame.h, the file layout in
// DefineAppFile.h). Lookup tables are built on first use and never change; a
// key without an entry throws std::out_of_range, so callers that may ask for a
// missing key test with `contains` first.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "base/util/CultureInfo.h"
#include "base/util/UtilForm.h"
#include "data/define/DefineEnum.h"
#include "data/define/DefineTypes.h"

namespace DEFINE_APP {

// ---- navigation ids (master tables and page parameters carry these numbers) ----

#define DEFINE_APP_PAGE_ID(X) \
    X(NONE, 0) \
    X(SPLASH, 1010) \
    X(TITLE, 1011) \
    X(MAINTENANCE, 1012) \
    X(MOVIE_PLAY, 1013) \
    X(PREPARE, 1014) \
    X(ANIME_BATTLE, 1015) \
    X(FAVORITE, 1016) \
    X(NAME_EDIT, 1017) \
    X(HOME, 1100) \
    X(QUEST, 1200) \
    X(CARD, 1300) \
    X(PVP, 1400) \
    X(ROOM, 1500) \
    X(STORY, 1600) \
    X(GACHA, 1700) \
    X(MENU, 1800) \
    X(CHARA, 1900) \
    X(ADVENTURE, 2000) \
    X(BATTLE, 2100) \
    X(FRIEND, 2200) \
    X(TRANSFER, 2300) \
    X(MISSION, 2500) \
    X(EVENT, 5000) \
    X(DEBUG, 9000) \
    X(QUEST_DUMMY, 9500)
DEFINE_ENUM(PAGE_ID, DEFINE_APP_PAGE_ID)

// Panel ids lie in the hundred of their page; NONE is 1, not 0. The login-bonus
// panels (2400, 2401) have no page of their own.
#define DEFINE_APP_PANEL_ID(X) \
    X(NONE, 1) \
    X(SPLASH_TOP, 1010) \
    X(TITLE_TOP, 1011) \
    X(MAINTENANCE, 1012) \
    X(MOVIE_PLAY_TOP, 1013) \
    X(PREPARE_TOP, 1014) \
    X(ANIME_BATTLE_TOP, 1015) \
    X(FAVORITE_TOP, 1016) \
    X(NAME_EDIT_TOP, 1017) \
    X(HOME_TOP, 1100) \
    X(HOME_USER_PROFILE, 1101) \
    X(HOME_USER_FAVORITE_DECK, 1102) \
    X(EXCHANGE_SHOP, 1103) \
    X(QUEST_AREA, 1200) \
    X(QUEST_SUPPORT_SELECT, 1201) \
    X(QUEST_DECK_SELECT, 1202) \
    X(QUEST_MAIN, 1203) \
    X(QUEST_RESULT, 1204) \
    X(QUEST_MAIN_TEST, 1299) \
    X(CARD_TOP, 1300) \
    X(DECK_EDIT, 1310) \
    X(CARD_LIST, 1320) \
    X(CARD_ENHANCE, 1330) \
    X(CARD_AWAKENING, 1340) \
    X(CARD_AWAKENING_PERFORMER, 1341) \
    X(CARD_ALBUM, 1350) \
    X(CARD_DETAIL, 1360) \
    X(PVP_TOP, 1400) \
    X(PVP_REWARD_LIST, 1401) \
    X(PVP_DECK_EDIT, 1402) \
    X(PVP_MATCHING, 1403) \
    X(PVP_RESULT, 1404) \
    X(ROOM, 1500) \
    X(STORY_SELECT, 1600) \
    X(STORY_MAIN_STORY_PART_SELECT, 1610) \
    X(STORY_MAIN_STORY_CHAPTER_SELECT, 1611) \
    X(STORY_MAIN_STORY_EPISODE_SELECT, 1612) \
    X(STORY_CHARA_STORY_SELECT, 1630) \
    X(STORY_CHARA_STORY_EPISODE_SELECT, 1631) \
    X(STORY_EVENT_STORY_CHAPTER_SELECT, 1632) \
    X(STORY_EVENT_STORY_EPISODE_SELECT, 1633) \
    X(GACHA_TOP, 1700) \
    X(GACHA_PERFORMER_PLAYER, 1750) \
    X(MENU_HELP_TOP, 1810) \
    X(MENU_HELP_SUB, 1811) \
    X(MENU_ITEM_LIST, 1812) \
    X(CHARA_TOP, 1900) \
    X(CHARA_PROFILE, 1901) \
    X(CHARA_GROWBOARD, 1902) \
    X(CHARA_TRUST, 1903) \
    X(CHARA_COSTUME_CHANGE, 1904) \
    X(ADVENTURE_TOP, 2000) \
    X(QUEST_BATTLE, 2100) \
    X(PVP_BATTLE, 2101) \
    X(TEST_BATTLE, 2199) \
    X(FRIEND_TOP, 2200) \
    X(FRIEND_LIST, 2210) \
    X(FRIEND_REQUEST, 2220) \
    X(FRIEND_MESSAGE, 2230) \
    X(TRANSFER_TOP, 2300) \
    X(TRANSFER_ID_CREATE, 2301) \
    X(TRANSFER_ID_CONFIRM, 2302) \
    X(TRANSFER_CONNECT, 2303) \
    X(TRANSFER_CHANGE_PASSWORD, 2304) \
    X(LOGIN_BONUS_NORMAL, 2400) \
    X(LOGIN_BONUS_SUB, 2401) \
    X(MISSION_TOP, 2500) \
    X(EVENT_01_TOP, 5001) \
    X(EVENT_01_RANKING, 5002) \
    X(EVENT_01_REWARD, 5003) \
    X(DEBUG_CHARA_POSE, 9000) \
    X(QUEST_DUMMY, 9500)
DEFINE_ENUM(PANEL_ID, DEFINE_APP_PANEL_ID)

// The key that master tables use for a panel: its member name, or the decimal
// text of a number that names no member.
std::string PanelKeyName(PANEL_ID id);

// ---- presentation ----

#define DEFINE_APP_SE_ID(X) \
    X(NONE, 0) \
    X(DONE, 1) \
    X(CANCEL, 2) \
    X(SELECT, 3) \
    X(TAB_SELECT, 4)
DEFINE_ENUM(SE_ID, DEFINE_APP_SE_ID)

#define DEFINE_APP_BGM_ID(X) \
    X(NONE, 0) \
    X(DEFAULT, -1) \
    X(ROOM, -2) \
    X(KEEP, -9)
DEFINE_ENUM(BGM_ID, DEFINE_APP_BGM_ID)

#define DEFINE_APP_BG_TYPE(X) \
    X(NONE, 0) \
    X(DEFAULT, 1)
DEFINE_ENUM(BG_TYPE, DEFINE_APP_BG_TYPE)

#define DEFINE_APP_TRANSITION_TYPE(X) \
    X(APP_PAGE, 1) \
    X(WEB_PAGE, 2) \
    X(SHOP, 3)
DEFINE_ENUM(TRANSITION_TYPE, DEFINE_APP_TRANSITION_TYPE)

#define DEFINE_APP_OS_TYPE(X) \
    X(iOS, 1) \
    X(Android, 2)
DEFINE_ENUM(OS_TYPE, DEFINE_APP_OS_TYPE)

// Render layers of the engine scene.
#define DEFINE_APP_LAYERS(X) \
    X(DEFAULT, 0) \
    X(UI, 5) \
    X(ROOM, 8) \
    X(AVATAR, 9) \
    X(FRONT, 10) \
    X(TUTORIAL, 11)
DEFINE_ENUM(LAYERS, DEFINE_APP_LAYERS)

// Draw-order layers, back to front.
#define DEFINE_APP_SORTING_LAYERS(X) \
    X(Default, 0) \
    X(Background, 1) \
    X(Main2D, 2) \
    X(MainFree, 3) \
    X(Front, 4) \
    X(Modal, 5) \
    X(Transitioner, 6) \
    X(SystemModal, 7) \
    X(Tutorial, 8)
DEFINE_ENUM(SORTING_LAYERS, DEFINE_APP_SORTING_LAYERS)

#define DEFINE_APP_FRIEND_SORT(X) \
    X(POWER, 1) \
    X(RANK, 2) \
    X(LOGIN, 3)
DEFINE_ENUM(FRIEND_SORT, DEFINE_APP_FRIEND_SORT)

inline constexpr int32_t GROW_PANEL_MAX = 25;

const std::map<FRIEND_SORT, std::string>& FRIEND_SORT_NAME();

// Cue names of the generic effect ids; TAB_SELECT and NONE have none, so the
// sound manager plays an id only when this map has it.
const std::map<SE_ID, std::string>& SE_CUE_NAME();

struct BGM_OPTION {
    std::string_view name;
    std::string_view cueName;
};
// The option store selects the background music by index into this list.
inline constexpr std::array<BGM_OPTION, 6> BGM_OPTION_LIST = {{
    {"♪BGM1", "bgm_general_0009"},
    {"♪BGM2", "bgm_0002"},
    {"♪BGM3", "bgm_0003"},
    {"♪BGM4", "bgm_0004"},
    {"♪BGM5", "bgm_0005"},
    {"♪BGM6", "bgm_general_0003"},
}};

// Pages report it as their dotted-background flag.
inline constexpr bool bgDotFlg = true;

// The display culture: Japanese with its date format on the era calendar.
using CultureInfo = ::CultureInfo;
const CultureInfo& cultureInfo();

// Resource lists and banners compare their OS field against it.
inline constexpr OS_TYPE currentOSType = OS_TYPE::Android;

// ---- nested tables of the app frame ----

namespace MODAL {
#define DEFINE_APP_MODAL_BUTTON_TYPE(X) \
    X(NONE, 0) \
    X(ONE, 1) \
    X(TWO, 2) \
    X(CONFIRM, 3) \
    X(SELF_DESTROY, 4)
DEFINE_ENUM(BUTTON_TYPE, DEFINE_APP_MODAL_BUTTON_TYPE)
inline constexpr std::string_view BUTTON_TYPE_FORMAT = "buttonType";
inline constexpr int32_t displayOpen = 1;
inline constexpr int32_t displayClose = 2;
}  // namespace MODAL

namespace SCENE {
#define DEFINE_APP_SCENE_TYPE(X) X(MAIN, 0)
DEFINE_ENUM(TYPE, DEFINE_APP_SCENE_TYPE)
// Engine scene names by scene type.
const std::map<TYPE, std::string>& NAME();
}  // namespace SCENE

namespace SCREEN {
inline constexpr bool IS_VERTICAL = false;
inline constexpr define_types::Vector2 CONTENT_VERTICAL_MIN{750.0f, 1200.0f};
inline constexpr define_types::Vector2 CONTENT_VERTICAL_MAX{900.0f, 1624.0f};
inline constexpr define_types::Vector2 CONTENT_HORIZONTAL_MIN{1200.0f, 750.0f};
inline constexpr define_types::Vector2 CONTENT_HORIZONTAL_MAX{1624.0f, 900.0f};
inline constexpr define_types::Vector2 CONTENT_MIN = IS_VERTICAL ? CONTENT_VERTICAL_MIN : CONTENT_HORIZONTAL_MIN;
inline constexpr define_types::Vector2 CONTENT_MAX = IS_VERTICAL ? CONTENT_VERTICAL_MAX : CONTENT_HORIZONTAL_MAX;
}  // namespace SCREEN

namespace UGUI {
#define DEFINE_APP_UGUI_ANCHOR(X) \
    X(UpperLeft, 0) \
    X(UpperCenter, 1) \
    X(UpperRight, 2) \
    X(MiddleLeft, 3) \
    X(MiddleCenter, 4) \
    X(MiddleRight, 5) \
    X(LowerLeft, 6) \
    X(LowerCenter, 7) \
    X(LowerRight, 8)
DEFINE_ENUM(ANCHOR, DEFINE_APP_UGUI_ANCHOR)
// Normalised anchor points by anchor.
const std::map<ANCHOR, define_types::Vector2>& ANCHOR_VECTOR2();
}  // namespace UGUI

namespace SETTING {
#define DEFINE_APP_SETTING_SPEED(X) \
    X(NORMAL, 0) \
    X(DOUBLE, 1) \
    X(TRIPLE, 2)
DEFINE_ENUM(SPEED, DEFINE_APP_SETTING_SPEED)
// Play-speed factors.
const std::map<SPEED, int32_t>& speedDictionary();
#define DEFINE_APP_SETTING_SKILL(X) \
    X(LIMITED, 0) \
    X(ON, 1) \
    X(OFF, 2)
DEFINE_ENUM(SKILL, DEFINE_APP_SETTING_SKILL)
}  // namespace SETTING

namespace DEBUG {
// Log-file names.
inline constexpr std::string_view LOG_FILE_CURRENT = "current";
inline constexpr std::string_view LOG_FILE_ACCESS = "access";
inline constexpr std::string_view LOG_FILE_DL_FILE = "dl_file";
}  // namespace DEBUG

namespace MAINTENANCE {
inline constexpr int32_t DEFAULT_CHARA_ID = 1;
// The maintenance page shows this card's stand picture when it has no
// character to show.
inline constexpr int32_t DEFAULT_IMAGE_CARD_ID = 10011001;
}  // namespace MAINTENANCE

// Texts of two server answers (the request layer tests the numeric status).
namespace STATUS {
inline constexpr std::string_view BAN = "230";
inline constexpr std::string_view UUID_MATCH = "240";
}  // namespace STATUS
namespace CODE {
inline constexpr std::string_view BAN = "4004";
inline constexpr std::string_view UUID_MATCH = "4005";
}  // namespace CODE

namespace COMMON {
inline constexpr define_types::Vector2 BASE_SCREEN_SIZE{1334.0f, 750.0f};
}  // namespace COMMON

// Build symbols that select the build variant, for the developer's build
// settings form.
namespace GLOBAL_DEFINE {
// A single choice among several symbols: its form name, the choices and the
// index of the default one.
using FormRatio = UtilForm::FormRatio;
// A labelled group of check boxes.
struct CheckGroup {
    std::string_view label;
    std::span<const std::string_view> symbols;
};

inline constexpr std::array<std::string_view, 1> DEFAULT_COMMON = {"USE_THREAD"};
inline constexpr std::array<std::string_view, 3> DEFAULT_DEBUG = {"APP_DEBUG", "APP_DEBUG_LOG", "APP_SERVER_DEV01"};
inline constexpr std::array<std::string_view, 2> DEFAULT_RELEASE = {"APP_RELEASE", "APP_SERVER_RELEASE"};

inline constexpr std::array<std::string_view, 2> MODE_CHOICES = {"APP_DEBUG", "APP_RELEASE"};
inline constexpr std::array<std::string_view, 7> SERVER_CHOICES = {
    "APP_SERVER_RELEASE", "APP_SERVER_STG",   "APP_SERVER_DEV01", "APP_SERVER_DEV02",
    "APP_SERVER_DEV03",   "APP_SERVER_DEV04", "APP_SERVER_DEV05"};
inline constexpr std::array<std::string_view, 2> DEVICE_CHOICES = {"APP_DEVICE_IPHONE", "APP_DEVICE_ANDROID"};

inline constexpr FormRatio MODE{"MODE", MODE_CHOICES, 0};
inline constexpr FormRatio SERVER{"SERVER", SERVER_CHOICES, 3};
inline constexpr FormRatio DEVICE{"DEVICE", DEVICE_CHOICES, 0};

inline constexpr std::array<std::string_view, 2> APP_CHECK = {"USE_CRI_WARE", "USE_THREAD"};
inline constexpr std::array<std::string_view, 3> DEBUG_CHECK = {"APP_DEBUG", "APP_DEBUG_LOG", "APP_DEBUG_LOG_FILE"};
inline constexpr std::array<std::string_view, 1> RELEASE_CHECK = {"APP_RELEASE"};

inline constexpr std::array<CheckGroup, 3> CHECK_LIST = {{
    {"Debug Settings", DEBUG_CHECK},
    {"Release Settings", RELEASE_CHECK},
    {"App Settings", APP_CHECK},
}};
}  // namespace GLOBAL_DEFINE

}  // namespace DEFINE_APP

DEFINE_ENUM_NAMES(DEFINE_APP, PAGE_ID, DEFINE_APP_PAGE_ID)
DEFINE_ENUM_NAMES(DEFINE_APP, PANEL_ID, DEFINE_APP_PANEL_ID)
DEFINE_ENUM_NAMES(DEFINE_APP, SE_ID, DEFINE_APP_SE_ID)
DEFINE_ENUM_NAMES(DEFINE_APP, BGM_ID, DEFINE_APP_BGM_ID)
DEFINE_ENUM_NAMES(DEFINE_APP, BG_TYPE, DEFINE_APP_BG_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, TRANSITION_TYPE, DEFINE_APP_TRANSITION_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, OS_TYPE, DEFINE_APP_OS_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, LAYERS, DEFINE_APP_LAYERS)
DEFINE_ENUM_NAMES(DEFINE_APP, SORTING_LAYERS, DEFINE_APP_SORTING_LAYERS)
DEFINE_ENUM_NAMES(DEFINE_APP, FRIEND_SORT, DEFINE_APP_FRIEND_SORT)
DEFINE_ENUM_NAMES(DEFINE_APP::MODAL, BUTTON_TYPE, DEFINE_APP_MODAL_BUTTON_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::SCENE, TYPE, DEFINE_APP_SCENE_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::UGUI, ANCHOR, DEFINE_APP_UGUI_ANCHOR)
DEFINE_ENUM_NAMES(DEFINE_APP::SETTING, SPEED, DEFINE_APP_SETTING_SPEED)
DEFINE_ENUM_NAMES(DEFINE_APP::SETTING, SKILL, DEFINE_APP_SETTING_SKILL)
