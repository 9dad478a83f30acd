#pragma once
// DEFINE_APP::FILE: the layout of the local file store and its naming tables.
// Every stored file lives under one temp root ("<persistent data>/AppTemp/")
// in the directory of its resource type and is named by its relative path
// ("image/card/card_10011001_stand_1.png"); the same text keys the resource
// list, the MD5 map and the path on the content server.
//
// Names come from server answers and resource lists, so every join refuses a
// name that could leave the root (absolute, a ".." component, a NUL byte):
// such a name throws std::invalid_argument instead of producing a path.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/define/DefineApp.h"
#include "data/define/DefineEnum.h"

namespace DEFINE_APP::FILE {

// ---- resource types, directories and code types ----

#define DEFINE_APP_FILE_RESOURCE_TYPE(X) \
    X(MASTER, 80) \
    X(DB, 10) \
    X(IMAGE, 20) \
    X(UNITY_ASSET, 30) \
    X(ATLAS_ZIP, 40) \
    X(CRI_CPK, 50) \
    X(CRI_ACF, 51) \
    X(CRI_ACB, 52) \
    X(CRI_USM, 53) \
    X(MUSIC_JSON, 60) \
    X(MUSIC_CLIP, 70) \
    X(TEXT, 90) \
    X(DEV_PATCH, 900)
DEFINE_ENUM(RESOURCE_TYPE, DEFINE_APP_FILE_RESOURCE_TYPE)

#define DEFINE_APP_FILE_CODE_TYPE(X) \
    X(NONE, 0) \
    X(AES, 1)
DEFINE_ENUM(CODE_TYPE, DEFINE_APP_FILE_CODE_TYPE)

// Directory of each type, in the order in which GetResourceType tries them.
inline constexpr std::array<std::pair<RESOURCE_TYPE, std::string_view>, 13> RESOURCE_DIRS = {{
    {RESOURCE_TYPE::MASTER, "json/"},
    {RESOURCE_TYPE::DB, "db/"},
    {RESOURCE_TYPE::IMAGE, "image/"},
    {RESOURCE_TYPE::UNITY_ASSET, "asset/android/"},
    {RESOURCE_TYPE::ATLAS_ZIP, "atlas_zip/"},
    {RESOURCE_TYPE::CRI_CPK, "cri_cpk/"},
    {RESOURCE_TYPE::CRI_ACF, "cri_acf/"},
    {RESOURCE_TYPE::CRI_ACB, "cri_acb/"},
    {RESOURCE_TYPE::CRI_USM, "cri_usm/"},
    {RESOURCE_TYPE::MUSIC_JSON, "music_json/"},
    {RESOURCE_TYPE::MUSIC_CLIP, "music_clip/"},
    {RESOURCE_TYPE::TEXT, "text/"},
    {RESOURCE_TYPE::DEV_PATCH, "dev_patch/"},
}};

// Code type of each type when resources are encrypted.
const std::map<RESOURCE_TYPE, CODE_TYPE>& RESOURCE_CODE_TYPE();

// The directory of a type (throws std::out_of_range for a number that names
// no type).
std::string_view GetResourceDir(RESOURCE_TYPE type);

// The table's code type when the active server setting encrypts resources,
// else NONE.
CODE_TYPE GetResourceCodeType(RESOURCE_TYPE type);

// The first type, in RESOURCE_DIRS order, whose directory begins the stored
// name; MASTER when none does.
RESOURCE_TYPE GetResourceType(std::string_view storedName);

// Local-data directories that the clears delete or keep as a group.
inline constexpr std::array<std::string_view, 5> DELETE_LOCAL_DATA = {"user_temp", "db", "mst", "debug", "csv"};

// ---- paths ----

// Joins two path parts without doubling a "/" between them; the right part
// must stay below the left (see the file comment).
std::string JoinPath(std::string_view left, std::string_view right);

// The roots come from the engine's application paths (AppPaths).
// The temp root, computed on first use and cached until ResetTempPath.
std::string TEMP_PATH();
void ResetTempPath();
// The platform's temporary-cache directory (outside the root), without a
// trailing "/".
std::string TEMPORARY_CACHE_PATH();
// The source folder of the preset files: built-in data folder + "/data".
std::string STREAMING_ASSET_PATH();
std::string PATCH_PATH();
std::string PATCH_TEMP_PATH();

// With the active setting hashing names and `isHashed` false: the lower-case
// hex MD5 of the path's UTF-8 bytes; otherwise the path unchanged.
std::string HashFilename(std::string_view path, bool isHashed);

// The type's directory joined with the name; when `isHash` is set, passed
// through HashFilename as an unhashed name.
std::string GetFilePath(RESOURCE_TYPE type, std::string_view name, bool isHash);
std::string GetTempPath(RESOURCE_TYPE type, std::string_view name);
std::string GetFilePathDb(std::string_view name, bool isHash);
std::string GetTempPathDb(std::string_view name);
std::string GetTempPathCriAcb(std::string_view name);
std::string GetTempPathCriCpk(std::string_view name);
std::string GetTempPathCriAcf();
// table + ".json"
std::string GetMasterPath(std::string_view table);
// root + "json/"
std::string GetMasterRootDir();
// root + "json/" + table + ".json", never hashed.
std::string GetMasterRootPath(std::string_view table);

// ---- naming tables ----

#define DEFINE_APP_FILE_IMAGE_TYPE(X) \
    X(NONE, 0) \
    X(BG, 1) \
    X(ACTOR_CHARACTER, 4) \
    X(ITEM, 720) \
    X(ITEM_SMALL, 722) \
    X(QUEST_ENEMY, 1200) \
    X(CARD_ICON, 1300) \
    X(CARD_STAND_NORMAL, 1301) \
    X(CARD_STAND_SURPRISE, 1302) \
    X(CARD_LONG, 1303) \
    X(CARD_LONG_NAME, 1304) \
    X(CARD_L, 1305) \
    X(CARD_M, 1306) \
    X(CARD_S, 1307) \
    X(CARD_DECK_ICON, 1308) \
    X(CARD_DECK, 1309) \
    X(CARD_SIGN_M, 1310) \
    X(CARD_SIGN_L, 1311) \
    X(ROOM_ITEM, 1500) \
    X(CHARA_DECK, 1900) \
    X(CHARA_NAME, 1901) \
    X(CHARA_DOWNLOAD, 1902) \
    X(CHARA_COSTUME, 1903) \
    X(CHARA_ICON, 1904) \
    X(TUTORIAL_ITEM_DOWNLOAD, 9190) \
    X(TUTORIAL_THUMBNAIL, 9900)
DEFINE_ENUM(IMAGE_TYPE, DEFINE_APP_FILE_IMAGE_TYPE)

// Image names by image type, relative to "image/"; composite formats filled
// with the ids the caller gives.
const std::map<IMAGE_TYPE, std::string>& FORMAT_IMAGE_NAMES();

inline constexpr std::string_view FORMAT_AUDIO_NAME = "music_{0:D4}.mp3";
inline constexpr std::string_view FORMAT_SHORT_AUDIO_NAME = "short_music_{0:D4}.mp3";
// Music id, element score index.
inline constexpr std::string_view FORMAT_MUSIC_SCORE_NAME = "music_score_{0:D4}_{1:D2}.json";
inline constexpr std::string_view FORMAT_ASSET_ACTOR = "actor/{0:D4}.unity3d";
inline constexpr std::string_view FORMAT_ASSET_PZ_TOUCH_FRUIT = "reception/puzzletouchfluitatlas/{0}.unity3d";
inline constexpr std::string_view FORMAT_ASSET_MATCH_PUZZLE = "reception/matchpuzzle/{0}.unity3d";
inline constexpr std::string_view ASSET_LOGIN_BONUS_FORMAT = "login_bonus/login_bonus_{0:D4}";
inline constexpr std::string_view FORMAT_MOVIE_NAME = "music_movie_{0:D4}.usm";
inline constexpr std::string_view FORMAT_ITEM_ATLAS_NAME = "item_{0}_{1}";
inline constexpr std::string_view FORMAT_ITEM_SMALL_ATLAS_NAME = "item_small_{0}_{1}";
inline constexpr std::string_view ROOM_FEVER_EXPLAIN = "explain/explain_bar_fever.png";
inline constexpr int32_t LOADING_IMAGE_COUNT = 8;
// Story voice cue sheets.
inline constexpr std::string_view REGEX_ACB_VOICE = R"(^cri_acb/VOICE_\d{4}.acb$)";
inline constexpr std::string_view REGEX_ACB_ADVSE = R"(^cri_acb/ADVSE_\d{2}.acb$)";
inline constexpr std::string_view REGEX_MUSIC_MOVIE = R"(^cri_usm/music_movie_\d{4}.usm$)";

namespace IMAGE_DIR {
inline constexpr std::string_view EXPLAIN = "explain/";
inline constexpr std::string_view LOADING_MANGA = "loading/manga/";
inline constexpr std::string_view GACHA = "gacha/";
inline constexpr std::string_view LOGIN_BONUS_BG = "login_bonus/bg/";
inline constexpr std::string_view JOB_OBJECT = "room/job_object/";
inline constexpr std::string_view GACHA_EXCHANGE = "gacha_exchange/";
}  // namespace IMAGE_DIR

namespace ASSET_BUNDLE_DIR {
inline constexpr std::string_view LOGIN_BONUS = "login_bonus/";
inline constexpr std::string_view GACHA = "login_bonus/";  // the same directory
}  // namespace ASSET_BUNDLE_DIR

#define DEFINE_APP_FILE_MOVIE_TYPE(X) \
    X(WORLD, 0) \
    X(OPENING, 1)
DEFINE_ENUM(MOVIE_TYPE, DEFINE_APP_FILE_MOVIE_TYPE)

namespace FILE_NAME {
inline constexpr std::string_view DB_USER = "user.db";
inline constexpr std::string_view DB_LOCAL = "local.db";
inline constexpr std::string_view DB_MASTER = "master.db";
inline constexpr std::string_view DB_SYSINFO = "system.db";
inline constexpr std::string_view DB_RESOURCE = "resource.db";
inline constexpr std::string_view CRI_ACF = "morvel_sound.acf";
inline constexpr std::string_view CRI_ACB_PRESET = "preset_general.acb";
inline constexpr std::string_view CRI_ACB_SE_PRESET = "se_preset.acb";
inline constexpr std::string_view CRI_ACB_SE = "se_main.acb";
inline constexpr std::string_view CRI_ACB_BGM = "bgm_general.acb";
inline constexpr std::string_view CRI_ACB_BGM_QUEST = "bgm_general.acb";
inline constexpr std::string_view CRI_ACB_CHARA_VOICE = "voice_chara_{0:00}.acb";
inline constexpr std::string_view CRI_ACB_VOICE_SYS1 = "v_sys_01.acb";
inline constexpr std::string_view CRI_ACB_VOICE_SYS2 = "v_sys_02.acb";
inline constexpr std::string_view CRI_ACB_SPLASH_VOICE = "v_splash.acb";
inline constexpr std::string_view CRI_ACB_FINISH_VOICE = "v_finish.acb";
inline constexpr std::string_view CRE_ACB_SE_GM = "se_minigame.acb";
inline constexpr std::string_view CRE_ACB_SE_FEVER = "se_room_fever.acb";
inline constexpr std::string_view CRI_ACB_VOICE_LOGIN_BONUS = "v_login_bonus.acb";
inline constexpr std::string_view CRI_ACB_STORY_UNLOCK = "v_sys_ep2nd.acb";
inline constexpr std::string_view CRI_USM_LOGIN_BONUS = "loginbonus_particl.usm";
inline constexpr std::array<std::string_view, 1> CRI_ACB_PRESETS = {"preset_general.acb"};

// Movie lists by movie type.
const std::map<MOVIE_TYPE, std::vector<std::string>>& CRI_USM_HASH();

// The must-have files: resource-list rows without size, MD5 or OS type.
struct MustFile {
    RESOURCE_TYPE type;
    std::string fileName;  // relative path, type directory included
};
const std::vector<MustFile>& MUST_FILES();
}  // namespace FILE_NAME

// Sprite names inside atlases.
namespace ATLAS {
inline constexpr std::string_view CARD_EFFECT = "card_dataview_event_bonus_{0}";
inline constexpr std::string_view CARD_EFFECT_STAR = "card_dataview_event_bonus_star_{0}";
inline constexpr std::string_view FEVER_ON = "icon_bar_fever_on";
inline constexpr std::string_view FEVER_OFF = "icon_bar_fever_off";
inline constexpr std::string_view FEVER_COUNT_DOWN = "fever_count{0}";
inline constexpr std::string_view TRSUT_RANK_GAUGE_ICON = "trust_gauge_rank_icon_{0}";
inline constexpr std::string_view TRSUT_RANK_GAUGE_MAX = "trust_gauge_rank_max_{0}";
inline constexpr std::string_view TRUST_RANK_UP_TITLE = "text_trust_{0}";
inline constexpr std::string_view TRUST_RANK_DEAR_OPEN = "text_trust_open";

namespace COMMON {
inline constexpr std::string_view COMMON_BUTTON_BLUE = "common_button_blue";
inline constexpr std::string_view COMMON_BUTTON_GRAY = "common_button_gray";
inline constexpr std::string_view COMMON_BUTTON_WHITE = "common_button_white";
inline constexpr std::string_view COMMON_BUTTON_RED = "common_button_red";
inline constexpr std::string_view COMMON_CHECKBOX_BLUE = "common_checkbox_red";  // the blue box uses the red sprite
inline constexpr std::string_view COMMON_CHECKBOX_GRAY = "common_checkbox_gray";
inline constexpr std::string_view ITEM_ICON = "item_{0}_{1}";
inline constexpr std::string_view COMMON_TAB_OFF = "common_tab_off";
inline constexpr std::string_view COMMON_TAB_ON = "common_tab_on";
inline constexpr std::string_view UNLOCK_ICON_ON = "list_icon_play";
inline constexpr std::string_view UNLOCK_ICON_OFF = "list_icon_{0}";
inline constexpr std::string_view ATTRIBUTE_ICON = "attribute_{0}";
inline constexpr std::string_view BUTTON_SWITCH_ON = "common_button_switching_on";
inline constexpr std::string_view BUTTON_SWITCH_OFF = "common_button_switching_off";
inline constexpr std::string_view TAB_ON = "common_difficulty_tab_on";
inline constexpr std::string_view TAB_OFF = "common_difficulty_tab_off";
inline constexpr std::string_view RARITY_STAR = "rarity_star_{0}_{1}";
}  // namespace COMMON
}  // namespace ATLAS

// The sprite name of an item in the item atlas. Crystal (99) is drawn as the
// free paid coin (2); coin-like types have one sprite, id 0. The crystal
// separation flag does not change this name.
std::string GetItemAtlasSpriteName(int32_t itemType, int32_t itemId, bool isCrystalSeparation);
// The id an item's large sprite and downloaded picture are named with: the
// kinds that are one thing each (currencies, stamina, points: types 1, 2, 3,
// 4, 9, 10, 11, 99 and 9999) have no id of their own, whatever the server
// sends for them (0 or -1), and are named with 0; other items keep theirs.
int32_t ItemPictureId(int32_t itemType, int32_t itemId);
// The sprite name in the small item atlas: no crystal mapping; coin-like types
// use id 0, or id 1 for the paid coins when crystals are shown separated.
std::string GetItemSmallAtlasSpriteName(int32_t itemType, int32_t itemId, bool isCrystalSeparation);

}  // namespace DEFINE_APP::FILE

DEFINE_ENUM_NAMES(DEFINE_APP::FILE, RESOURCE_TYPE, DEFINE_APP_FILE_RESOURCE_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::FILE, CODE_TYPE, DEFINE_APP_FILE_CODE_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::FILE, IMAGE_TYPE, DEFINE_APP_FILE_IMAGE_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::FILE, MOVIE_TYPE, DEFINE_APP_FILE_MOVIE_TYPE)
