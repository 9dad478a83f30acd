#pragma once
// The quest vocabulary shared by the quest records, the quest run and the
// quest selection: the entries of the quest break document, the board's
// geometry and times, the quest enums, the selection's display tables and
// three functions over mass and fog types. The tables are built once, on
// first use, and never change.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/define/DefineEnum.h"
#include "data/define/DefineTypes.h"

namespace DEFINE_APP::QUEST {

#define DEFINE_APP_QUEST_ZONE_TYPE(X) \
    X(NORMAL, 1) \
    X(DANGER, 2)
DEFINE_ENUM(ZONE_TYPE, DEFINE_APP_QUEST_ZONE_TYPE)

// What a square of the board is: what it shows (from the master tables) and
// what it does (dealt by the server).
#define DEFINE_APP_QUEST_MASS_TYPE(X) \
    X(NONE, 0) \
    X(NO_INVASION, 1) \
    X(BOSS_KEY, 2) \
    X(TREASURE_BOX, 10) \
    X(TREASURE_BOX_WOOD, 11) \
    X(TREASURE_BOX_SILVER, 12) \
    X(TREASURE_BOX_GOLD, 13) \
    X(TREASURE_BOX_EMPTY, 14) \
    X(TREASURE_BOX_TRAP, 15) \
    X(RECOVER, 20) \
    X(RECOVER_S_S, 21) \
    X(RECOVER_S_M, 22) \
    X(RECOVER_S_L, 23) \
    X(RECOVER_M_S, 24) \
    X(RECOVER_M_M, 25) \
    X(RECOVER_M_L, 26) \
    X(RECOVER_L_S, 27) \
    X(RECOVER_L_M, 28) \
    X(RECOVER_L_L, 29) \
    X(ENEMY_ENCOUNT, 30) \
    X(ENEMY_ENCOUNT_1, 31) \
    X(ENEMY_ENCOUNT_2, 32) \
    X(ENEMY_ENCOUNT_3, 33) \
    X(TRAP, 40) \
    X(TRAP_DAMAGE_S_S, 41) \
    X(TRAP_DAMAGE_S_M, 42) \
    X(TRAP_DAMAGE_S_L, 43) \
    X(TRAP_DAMAGE_M_S, 44) \
    X(TRAP_DAMAGE_M_M, 45) \
    X(TRAP_DAMAGE_M_L, 46) \
    X(TRAP_DAMAGE_L_S, 47) \
    X(TRAP_DAMAGE_L_M, 48) \
    X(TRAP_DAMAGE_L_L, 49) \
    X(TRAP_CONFUSION, 51) \
    X(TRAP_DARKNESS, 52) \
    X(BARRIER, 61) \
    X(CLAIRVOYANCE, 62) \
    X(RANDOM_INVISIBLE, 90) \
    X(RANDOM, 91)
DEFINE_ENUM(MASS_TYPE, DEFINE_APP_QUEST_MASS_TYPE)

#define DEFINE_APP_QUEST_SPOT_TYPE(X) \
    X(MAIN, 1) \
    X(EXTRA, 2) \
    X(EVENT, 3) \
    X(TUTORIAL, 4)
DEFINE_ENUM(SPOT_TYPE, DEFINE_APP_QUEST_SPOT_TYPE)

#define DEFINE_APP_QUEST_CAMPAIGN_TYPE(X) \
    X(STAMINA_HALVE, 1) \
    X(STAMINA_FIXED, 2) \
    X(USER_EXP_UP, 3) \
    X(GOLD_UP, 4) \
    X(TRUST_UP, 5) \
    X(CARD_EXP_UP, 6)
DEFINE_ENUM(QUEST_CAMPAIGN_TYPE, DEFINE_APP_QUEST_CAMPAIGN_TYPE)

#define DEFINE_APP_QUEST_MISSION_TYPE(X) \
    X(CLEAR, 0) \
    X(ALIVE, 1) \
    X(REWARD, 2) \
    X(MAX, 3)
DEFINE_ENUM(QUEST_MISSION_TYPE, DEFINE_APP_QUEST_MISSION_TYPE)

#define DEFINE_APP_QUEST_CLEAR_STATUS(X) \
    X(NON, 0) \
    X(CLEAR, 1) \
    X(DANGER_CLEAR, 2) \
    X(COMPLETE, 3)
DEFINE_ENUM(QUEST_CLEAR_STATUS, DEFINE_APP_QUEST_CLEAR_STATUS)

#define DEFINE_APP_QUEST_QUEST_TYPE(X) \
    X(MAIN, 0) \
    X(EXTRA, 1) \
    X(EVENT, 2)
DEFINE_ENUM(QUEST_TYPE, DEFINE_APP_QUEST_QUEST_TYPE)

#define DEFINE_APP_QUEST_SPOT_CLEAR_STATUS(X) \
    X(NON, 0) \
    X(CLEAR, 1) \
    X(COMPLETE, 2)
DEFINE_ENUM(QUEST_SPOT_CLEAR_STATUS, DEFINE_APP_QUEST_SPOT_CLEAR_STATUS)

#define DEFINE_APP_QUEST_PROGRESS_TYPE(X) \
    X(NORMAL, 0) \
    X(ITEM_GET, 1) \
    X(ENEMY_KILL, 2) \
    X(MAX, 3)
DEFINE_ENUM(PROGRESS_TYPE, DEFINE_APP_QUEST_PROGRESS_TYPE)

#define DEFINE_APP_QUEST_MASK_TYPE(X) \
    X(NONE, 0) \
    X(DARKNESS, 1) \
    X(CLAIRVOYANCE, 2)
DEFINE_ENUM(MASK_TYPE, DEFINE_APP_QUEST_MASK_TYPE)

#define DEFINE_APP_QUEST_TREASURE_BOX_TYPE(X) \
    X(BOX_WOOD, 0) \
    X(BOX_SILVER, 1) \
    X(BOX_GOLD, 2) \
    X(MAX, 3)
DEFINE_ENUM(TREASURE_BOX_TYPE, DEFINE_APP_QUEST_TREASURE_BOX_TYPE)

#define DEFINE_APP_QUEST_STATUS_EFFECT(X) \
    X(CONFUSION, 0) \
    X(DARKNESS, 1) \
    X(BARRIER, 2) \
    X(CLAIRVOYANCE, 3) \
    X(MAX, 4)
DEFINE_ENUM(STATUS_EFFECT, DEFINE_APP_QUEST_STATUS_EFFECT)

#define DEFINE_APP_QUEST_FOG_TYPE(X) \
    X(NONE, 0) \
    X(TMP, 1) \
    X(NORMAL_ZONE_END, 2) \
    X(DANGER_ZONE_END, 3)
DEFINE_ENUM(FOG_TYPE, DEFINE_APP_QUEST_FOG_TYPE)

#define DEFINE_APP_QUEST_RETIRE_REASON_TYPE(X) \
    X(QUEST_FAILED, 1) \
    X(QUEST_BATTLE_FAILED, 2) \
    X(QUEST_BOSS_BATTLE_FAILED, 3) \
    X(QUEST_RETIRE, 4) \
    X(QUEST_BATTLE_RETIRE, 5) \
    X(QUEST_BOSS_BATTLE_RETIRE, 6) \
    X(QUEST_BREAK_DELETE, 7) \
    X(QUEST_BATTLE_BREAK_DELETE, 8) \
    X(QUEST_BOSS_BATTLE_BREAK_DELETE, 9)
DEFINE_ENUM(RETIRE_REASON_TYPE, DEFINE_APP_QUEST_RETIRE_REASON_TYPE)

// Entries of the quest break document.
inline constexpr std::string_view QUEST_MAIN_BREAK_DATA_KEY = "quest_main";
inline constexpr std::string_view START_API_BREAK_DATA_KEY = "quest_start_api";
inline constexpr std::string_view CONTINUE_API_BREAK_DATA_KEY = "quest_continue_api";
inline constexpr std::string_view QUEST_BATTLE_BREAK_DATA_KEY = "quest_battle_api";
inline constexpr std::string_view QUEST_SELECT_MASS_BREAK_DATA_KEY = "quest_select_mass";

// The board: rows shown (priorities 0 to 2), spacing of masses along x and
// of rows along z, and times in seconds at speed 1.
inline constexpr int32_t DISPLAYED_WAVE_NUM = 3;
inline constexpr float MASS_DATA_VIEW_WIDTH = 3.75f;
inline constexpr float MASS_DATA_SHIFT_Z = 3.75f;
inline constexpr float WAVE_MOVE_TIME = 0.5f;
inline constexpr float MASK_FADE_DURATION = 0.5f;
// Hit-point fraction at or below which a damage trap counts a member as weakened.
inline constexpr float TRAP_DAMAGE_BAD_RATE = 0.3f;
inline constexpr float AUTO_PLAY_WAIT_TIME = 2.0f;

using Color = define_types::Color;

// The quest selection's tables by spot type (the tutorial looks like MAIN).
const std::map<SPOT_TYPE, std::string>& QUEST_SPOT_FRAME();
const std::map<SPOT_TYPE, std::string>& QUEST_SPOT_NAME_PLATE();
const std::map<SPOT_TYPE, Color>& QUEST_SELECT_BG_COLOR();
const std::map<SPOT_TYPE, Color>& QUEST_SELECT_FILTER_COLOR();
const std::map<SPOT_TYPE, Color>& QUEST_GUIDE_FRAME_COLOR();
const std::map<SPOT_TYPE, Color>& SELECT_MARKER_COLOR();
// By clear status.
const std::map<QUEST_CLEAR_STATUS, std::string>& QUEST_CLEAR_MESSAGE();
const std::map<QUEST_CLEAR_STATUS, Color>& QUEST_CLEAR_COLOR();
// By campaign; {0} is the campaign's factor.
const std::map<QUEST_CAMPAIGN_TYPE, std::string>& QUEST_CAMPAIGN_MESSAGE();
// The progress gauge's view template of each kind (all kinds share one).
const std::map<PROGRESS_TYPE, std::string>& PROGRESS_PREFAB();
inline constexpr std::string_view PROGRESS_PREFAB_DEFAULT = "Prefabs/Parts/Quest/QuestProgressNormal";
// The badge icon of each status effect.
const std::map<STATUS_EFFECT, std::string>& STATUS_EFFECT_ICON();

// How much auto play wants to step on a mass of this type (higher first);
// NO_INVASION is -1, a value outside the table 0.
int32_t GetAutoPlayPriorityMassType(MASS_TYPE massType);
// The gimmicks that the barrier absorbs: battles, damage and status traps
// and the trapped treasure box.
bool BarrierEffectiveMassType(MASS_TYPE gimmickType);
// The zone-end fog's colour; a value outside FOG_TYPE throws
// std::out_of_range naming "fogType".
Color GetFogColor(FOG_TYPE fogType);

}  // namespace DEFINE_APP::QUEST

DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, QUEST_TYPE, DEFINE_APP_QUEST_QUEST_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, QUEST_SPOT_CLEAR_STATUS, DEFINE_APP_QUEST_SPOT_CLEAR_STATUS)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, PROGRESS_TYPE, DEFINE_APP_QUEST_PROGRESS_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, MASK_TYPE, DEFINE_APP_QUEST_MASK_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, TREASURE_BOX_TYPE, DEFINE_APP_QUEST_TREASURE_BOX_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, STATUS_EFFECT, DEFINE_APP_QUEST_STATUS_EFFECT)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, FOG_TYPE, DEFINE_APP_QUEST_FOG_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, RETIRE_REASON_TYPE, DEFINE_APP_QUEST_RETIRE_REASON_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, ZONE_TYPE, DEFINE_APP_QUEST_ZONE_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, MASS_TYPE, DEFINE_APP_QUEST_MASS_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, SPOT_TYPE, DEFINE_APP_QUEST_SPOT_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, QUEST_CAMPAIGN_TYPE, DEFINE_APP_QUEST_CAMPAIGN_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, QUEST_MISSION_TYPE, DEFINE_APP_QUEST_MISSION_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::QUEST, QUEST_CLEAR_STATUS, DEFINE_APP_QUEST_CLEAR_STATUS)
