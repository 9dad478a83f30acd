/*
 * Keeps each numbered vocabulary and its set of names in step. An enumeration is written once as a
 * list macro of name and value rows; DEFINE_ENUM turns the list into a type inside its namespace,
 * and DEFINE_ENUM_NAMES receives the same list again at the end of the header. Lookup tables keyed
 * by some of these types are reached through functions returning a const map reference, while
 * texts, asset patterns and sizes are compile-time constants. Patterns carry numbered
 * placeholders, and the caller has to supply the arguments in that numbering.
 */
#pragma once
// The game's own vocabulary inside DEFINE_APP: attributes, rarities,
// parameters, items, skills, team slots, sort orders, missions, login bonuses,
// shops, notices, gachas, events, tutorial steps, avatars and voices. Master
// data and server answers carry these numbers, so every value is part of the
// data formats. Tables are built on first use; a key without an entry throws
// std::out_of_range.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/define/DefineApp.h"
#include "data/define/DefineEnum.h"
#include "data/define/DefineTypes.h"

namespace DEFINE_APP {

namespace COMMON {
// The list defines nothing by itself: whoever expands it supplies X, which is applied to each row.
// The backslashes join the rows into one logical line, so a // comment inside a row would swallow
// the rows after it. Macros ignore namespaces, which is why each list name carries a long prefix
// that has to stay unique across the program.
#define DEFINE_APP_AGREEMENT_TYPE(X) \
    X(TERMS, 0) \
    X(POLICY, 1) \
    X(TRANSACTION, 2) \
    X(PAYMENT, 3)
// There is no NONE row here, so a zero-initialised AGREEMENT_TYPE already means TERMS and cannot
// stand for "not chosen".
DEFINE_ENUM(AGREEMENT_TYPE, DEFINE_APP_AGREEMENT_TYPE)
const std::map<AGREEMENT_TYPE, std::string>& AGREEMENT_TITLE();
// The map is const, so read it with at() or find(); operator[] does not compile on it. Bind the
// result to a const reference, because a plain auto would copy the whole map.
const std::map<AGREEMENT_TYPE, std::string>& AGREEMENT_KEY_NAME();

#define DEFINE_APP_ATTRIBUTE(X) \
    X(RED, 1) \
    X(BLUE, 2) \
    X(GREEN, 3) \
    X(YELLOW, 4) \
    X(PURPLE, 5)
// Numbering starts at 1, so 0 is no attribute and a zeroed variable finds no row in the tables
// below. An array indexed directly by the value needs six slots, or an index of value minus one.
DEFINE_ENUM(ATTRIBUTE, DEFINE_APP_ATTRIBUTE)
const std::map<ATTRIBUTE, std::string>& ATTRIBUTE_ICON();
const std::map<ATTRIBUTE, std::string>& ATTRIBUTE_NAME();
// The attribute each attribute is strong against, and the one it is weak
// against: red, blue and green form a cycle; yellow and purple are both strong
// and weak against each other.
const std::map<ATTRIBUTE, ATTRIBUTE>& ATTRIBUTE_ADVANTAGES_TABLE();
// Strong and weak do not exclude each other: for YELLOW both tables answer PURPLE. An if/else
// chain that tests the advantage first therefore never reaches the disadvantage for that pair, so
// a caller that cares about both must make both tests.
const std::map<ATTRIBUTE, ATTRIBUTE>& ATTRIBUTE_DISADVANTAGES_TABLE();

#define DEFINE_APP_CARD_RARITY(X) \
    X(RARITY_N, 1) \
    X(RARITY_R, 2) \
    X(RARITY_SR, 3) \
    X(RARITY_SSR, 4) \
    X(RARITY_UR, 5) \
    X(RARITY_ZR, 6)
// Values rise from RARITY_N at 1 to RARITY_ZR at 6 without gaps, so comparing two rarities by
// number follows the order of the list. A rarity placed between two existing ones would force a
// renumbering, and numbers already present in data would then mean something else.
DEFINE_ENUM(CARD_RARITY, DEFINE_APP_CARD_RARITY)
const std::map<CARD_RARITY, std::string>& RARITY_NAME();

#define DEFINE_APP_SORT_ORDER(X) \
    X(ASCEND, 1) \
    X(DESCEND, 2)
// Zero is neither direction. A stored choice that was never set has to be given a default before
// it is used as a key of the two tables below.
DEFINE_ENUM(SORT_ORDER, DEFINE_APP_SORT_ORDER)
const std::map<SORT_ORDER, std::string>& SORT_ORDER_NAME();
const std::map<SORT_ORDER, std::string>& SORT_ORDER_SPRITE();

#define DEFINE_APP_PARAMETER_TYPE(X) \
    X(NONE, 0) \
    X(HP, 1) \
    X(ATTACK, 2) \
    X(DEFENCE, 3) \
    X(SPEED, 4) \
    X(PASSIVE, 5) \
    X(ACTIVE, 6) \
    X(LV, 7) \
    X(LV_MAX, 8)
// The icon table covers fewer keys than the name table. LV (7), for example, has a name but no
// icon, so code that walks parameterName and fetches an icon for each key must use find() on the
// icon table, or at() will throw on LV and LV_MAX.
DEFINE_ENUM(PARAMETER_TYPE, DEFINE_APP_PARAMETER_TYPE)
// No entry for NONE, LV and LV_MAX.
const std::map<PARAMETER_TYPE, std::string>& parameterIconName();
// No entry for NONE.
const std::map<PARAMETER_TYPE, std::string>& parameterName();

// Tag of suspend records.
#define DEFINE_APP_GAME_BREAK_TYPE(X) \
    X(NONE, 0) \
    X(QUEST, 1)
// NONE gives a zeroed tag a defined meaning, distinct from a suspended QUEST.
DEFINE_ENUM(GAME_BREAK_TYPE, DEFINE_APP_GAME_BREAK_TYPE)
}  // namespace COMMON

// ---- items and consumption ----

#define DEFINE_APP_ITEM_TYPE(X) \
    X(NONE, 0) \
    X(PAID_COIN, 1) \
    X(FREE_PAID_COIN, 2) \
    X(BONUS_PAID_COIN, 3) \
    X(GAME_COIN, 4) \
    X(CARD, 5) \
    X(ITEM, 6) \
    X(ROOM_ITEM, 7) \
    X(CHARA_COSTUME, 8) \
    X(HOME_BG, 9) \
    X(FRIEND_PT, 10) \
    X(GROW_PT, 11) \
    X(CHARA_STORY, 12) \
    X(CHARA_VOICE, 13) \
    X(CRYSTAL, 99) \
    X(OTHER, 100) \
    X(GACHA_PT, 9999)
// The numbers are sparse: 0 to 13, then 99, 100 and 9999, so use a map or a switch and not an
// array indexed by value. Equal words in other lists have other numbers: CRYSTAL is 99 here but 1
// in ITEM_CONSUME_CATEGORY, so casting from one enumeration to the other picks the wrong entry.
// The three coin types with PAID_COIN in their names are separate values too, and a test for one
// does not match the others.
DEFINE_ENUM(ITEM_TYPE, DEFINE_APP_ITEM_TYPE)

// How an amount is written.
#define DEFINE_APP_ITEM_DISPLAY_TYPE(X) \
    X(NAME_QTY_UNIT, 1) \
    X(QTY_UNIT, 2) \
    X(QTY, 3) \
    X(TIMES_QTY, 4) \
    X(NAME_QTY, 5)
DEFINE_ENUM(ITEM_DISPLAY_TYPE, DEFINE_APP_ITEM_DISPLAY_TYPE)

#define DEFINE_APP_ITEM_CONSUME_CATEGORY(X) \
    X(CRYSTAL, 1) \
    X(TRUST, 2) \
    X(STAMINA, 3) \
    X(GACHA_TICKET, 4) \
    X(STORY_RELEASE_KEY, 5) \
    X(EXTRA_QUEST_TICKET, 6) \
    X(ENHANCE, 7) \
    X(OVER_LIMIT, 8) \
    X(EVOLVE, 9) \
    X(GROW_BOARD, 10) \
    X(BP, 11) \
    X(QUEST_SKIP_TICKET, 12) \
    X(MARKING_PEN, 13) \
    X(EVENT_COIN, 14) \
    X(EXCHANGE_COIN, 15)
DEFINE_ENUM(ITEM_CONSUME_CATEGORY, DEFINE_APP_ITEM_CONSUME_CATEGORY)

#define DEFINE_APP_CONSUME_MODAL_TYPE(X) \
    X(NONE, 0) \
    X(EXTENSION_REPOSITORY, 1) \
    X(EXTENSION_FAVORITE_ROOM, 2) \
    X(RECOVERY_STAMINA, 3) \
    X(RECOVERY_RECEPTION_SKIP, 4) \
    X(CRYSTAL_PURCHASE, 5)
DEFINE_ENUM(CONSUME_MODAL_TYPE, DEFINE_APP_CONSUME_MODAL_TYPE)

// ---- cards, skills and battle ----

#define DEFINE_APP_CARD_SKILL_TYPE(X) \
    X(NONE, 0) \
    X(PASSIVE_ATK_UP, 100) \
    X(PASSIVE_ATK_DOWN, 101) \
    X(PASSIVE_DEF_UP, 102) \
    X(PASSIVE_DEF_DOWN, 103) \
    X(PASSIVE_SPD_UP, 104) \
    X(PASSIVE_SPD_DOWN, 105) \
    X(PASSIVE_RECOVERY_UP, 106) \
    X(PASSIVE_RECOVERY_DOWN, 107) \
    X(PASSIVE_SKILL_RATE_UP, 108) \
    X(PASSIVE_SKILL_RATE_DOWN, 109) \
    X(ACTIVE_MULTIPLE_DAMAGE, 200) \
    X(ACTIVE_RECOVERY, 201) \
    X(ACTIVE_DOUBLE_ATTACK, 202)
DEFINE_ENUM(CARD_SKILL_TYPE, DEFINE_APP_CARD_SKILL_TYPE)

#define DEFINE_APP_CARD_SKILL_TARGET_TYPE(X) \
    X(NONE, 0) \
    X(SELF, 1) \
    X(ENEMY, 2)
DEFINE_ENUM(CARD_SKILL_TARGET_TYPE, DEFINE_APP_CARD_SKILL_TARGET_TYPE)

#define DEFINE_APP_CARD_SKILL_TARGET_ATTR(X) \
    X(NONE, 0) \
    X(RED, 110) \
    X(RED_ONLY, 111) \
    X(BLUE, 120) \
    X(BLUE_ONLY, 121) \
    X(GREEN, 130) \
    X(GREEN_ONLY, 131) \
    X(YELLOW, 140) \
    X(YELLOW_ONLY, 141) \
    X(PURPLE, 150) \
    X(PURPLE_ONLY, 151) \
    X(ADVANTAGES, 200) \
    X(ADVANTAGES_ONLY, 201) \
    X(DISADVANTAGES, 210) \
    X(DISADVANTAGES_ONLY, 211)
DEFINE_ENUM(CARD_SKILL_TARGET_ATTR, DEFINE_APP_CARD_SKILL_TARGET_ATTR)

#define DEFINE_APP_CARD_SKILL_TARGET_PRIORITY(X) \
    X(RANDOM, 0) \
    X(CURRENT_HP_ASC, 1) \
    X(CURRENT_HP_DESC, 2) \
    X(HP_ASC, 3) \
    X(HP_DESC, 4) \
    X(ATK_ASC, 5) \
    X(ATK_DESC, 6) \
    X(DEF_ASC, 7) \
    X(DEF_DESC, 8) \
    X(SPD_ASC, 9) \
    X(SPD_DESC, 10)
DEFINE_ENUM(CARD_SKILL_TARGET_PRIORITY, DEFINE_APP_CARD_SKILL_TARGET_PRIORITY)

#define DEFINE_APP_CARD_WEAPON_EFFECT(X) \
    X(SLASH, 0) \
    X(POKE, 1) \
    X(HIT, 2) \
    X(GUN, 3) \
    X(GUN_SHOT, 4) \
    X(GUN_MACHINE, 5) \
    X(MUSIC, 6)
DEFINE_ENUM(CARD_WEAPON_EFFECT, DEFINE_APP_CARD_WEAPON_EFFECT)

#define DEFINE_APP_ENEMY_WEAPON_EFFECT(X) \
    X(SLASH, 0) \
    X(POKE, 1) \
    X(HIT, 2) \
    X(GUN, 3) \
    X(GUN_SHOT, 4) \
    X(GUN_MACHINE, 5) \
    X(MUSIC, 6) \
    X(FANG, 7) \
    X(SCRATCH, 8)
DEFINE_ENUM(ENEMY_WEAPON_EFFECT, DEFINE_APP_ENEMY_WEAPON_EFFECT)

// Role of a card in a team slot.
#define DEFINE_APP_DECK_CARD_JOB_TYPE(X) \
    X(NONE, 0) \
    X(MAIN, 1) \
    X(SUB, 2)
DEFINE_ENUM(DECK_CARD_JOB_TYPE, DEFINE_APP_DECK_CARD_JOB_TYPE)

#define DEFINE_APP_BATTLE_DECK_TYPE(X) \
    X(PLAYER, 1) \
    X(ENEMY, 2)
DEFINE_ENUM(BATTLE_DECK_TYPE, DEFINE_APP_BATTLE_DECK_TYPE)

#define DEFINE_APP_CHARA_TYPE(X) \
    X(FINE, 1) \
    X(COOL, 2) \
    X(MEEK, 3) \
    X(MYSTERIOUS, 4)
DEFINE_ENUM(CHARA_TYPE, DEFINE_APP_CHARA_TYPE)

// Where a sort and filter choice is remembered.
#define DEFINE_APP_SORT_FILTER_SAVE_PLACE(X) \
    X(CARD_LIST, 0) \
    X(CARD_ENHANCE_EVOLVE, 1) \
    X(DECK_EDIT, 2) \
    X(DECK_AUTO, 3) \
    X(CARD_ALBUM, 4) \
    X(DEFAULT, 99)
DEFINE_ENUM(SORT_FILTER_SAVE_PLACE, DEFINE_APP_SORT_FILTER_SAVE_PLACE)

namespace CARD_AWAKENING {
#define DEFINE_APP_CARD_AWAKENING_TYPE(X) \
    X(EVOLVE, 1) \
    X(OVERLIMIT, 2)
// CARD_AWAKENING, LOGIN_BONUS and MISSION each declare a TYPE of their own, so keep the namespace
// in front when using it. The values are local as well: EVOLVE is 1 here and 9 in
// ITEM_CONSUME_CATEGORY.
DEFINE_ENUM(TYPE, DEFINE_APP_CARD_AWAKENING_TYPE)
const std::map<TYPE, std::string>& CARD_AWAKENING_NAME();
// These reward kinds are told apart by text, not by number. Comparing string views is exact and
// case-sensitive, so a differently spelled tag matches none of them. The views refer to string
// literals, which live for the whole run and can be kept without copying.
inline constexpr std::string_view EVOLVE_REWARD_TYPE_STORY = "card_story";
inline constexpr std::string_view EVOLVE_REWARD_TYPE_MOVIE = "card_movie";
inline constexpr std::string_view EVOLVE_REWARD_TYPE_ILLUST = "card_illust";
inline constexpr std::string_view EVOLVE_REWARD_TYPE_CHARA_COSTUME = "chara_costume";
// A pattern, not a finished sprite name: with 12 for {0} it becomes "icon_12_kaika". The overlimit
// pattern differs only in its ending, so taking the wrong one still yields a plausible name and
// shows up only when the sprite is looked up.
inline constexpr std::string_view EVOLVE_ICON_NAME = "icon_{0}_kaika";
inline constexpr std::string_view OVERLIMIT_ICON_NAME = "icon_{0}_shouka";
}  // namespace CARD_AWAKENING

// ---- missions, login bonuses, shops, notices, gachas ----

namespace LOGIN_BONUS {
#define DEFINE_APP_LOGIN_BONUS_TYPE(X) \
    X(DAY, 1) \
    X(MONTH, 2) \
    X(KEEP_COUNT, 3) \
    X(TMP_COUNT, 4) \
    X(COME_BACK, 5)
// DAY starts at 1, so 0 names no login bonus type.
DEFINE_ENUM(TYPE, DEFINE_APP_LOGIN_BONUS_TYPE)
#define DEFINE_APP_LOGIN_BONUS_CATEGORY(X) \
    X(MAIN, 1) \
    X(EVENT, 2)
DEFINE_ENUM(CATEGORY, DEFINE_APP_LOGIN_BONUS_CATEGORY)
// Item frame sprites.
inline constexpr std::string_view FORMAT_ITEM_BASE_WHITE = "item_thumb";
inline constexpr std::string_view FORMAT_ITEM_BASE_BLACK = "item_thumb_black";
// The three frame names share a beginning, and this one also begins with the whole black name.
// Compare complete names, since a prefix test for "item_thumb" accepts all three.
inline constexpr std::string_view FORMAT_ITEM_BASE_BLACK_VACANT = "item_thumb_black_vacant";
// Step numbers.
inline constexpr int32_t ITEM_OPEN = 1;
inline constexpr int32_t PANEL_CLOSE = 2;
// Animation trigger and state names.
inline constexpr std::string_view LOGIN_BONUS_TRIGGER = "LoginBonusTrigger";
// This is the text name of a state; the step number with the similar name is ITEM_OPEN. Their
// types differ, so one cannot replace the other.
inline constexpr std::string_view ITEM_OPEN_STATE = "ItemOpen";
inline constexpr std::string_view LOGIN_BONUS_PANE_ACTIVE_STATE = "LoginBonusActive";
}  // namespace LOGIN_BONUS

namespace EXCHANGE_SHOP {
#define DEFINE_APP_EXCHANGE_SHOP_TYPE(X) \
    X(NORMAL, 1) \
    X(START_DASH, 2) \
    X(SERIAL_CODE, 3)
DEFINE_ENUM(SHOP_TYPE, DEFINE_APP_EXCHANGE_SHOP_TYPE)
// Sprites that mask an item that cannot be bought.
inline constexpr std::string_view MASK_REASON_IMG_LIMIT = "shop_item_deadline";
inline constexpr std::string_view MASK_REASON_IMG_MAX = "shop_item_max";
// Not the same picture as "shop_item_max", whose name is the beginning of this one; a prefix
// comparison would confuse the two.
inline constexpr std::string_view MASK_REASON_IMG_BUY_MAX = "shop_item_max_buy";
inline constexpr std::string_view MASK_REASON_NOT_HAVE = "shop_item_not_have";
}  // namespace EXCHANGE_SHOP

namespace MISSION {
#define DEFINE_APP_MISSION_STATUS(X) \
    X(STILL, 0) \
    X(ACHIEVED, 1) \
    X(RECEIVED, 2)
// A test such as status != STILL holds for ACHIEVED and for RECEIVED alike, so code that must
// separate those two has to compare with one of them exactly. A zeroed status reads as STILL.
DEFINE_ENUM(STATUS, DEFINE_APP_MISSION_STATUS)
#define DEFINE_APP_MISSION_TYPE(X) \
    X(BEGINNER, 1) \
    X(DAY, 2) \
    X(NORMAL, 3) \
    X(EVENT, 4)
DEFINE_ENUM(TYPE, DEFINE_APP_MISSION_TYPE)
}  // namespace MISSION

// Notice categories.
namespace INFO {
#define DEFINE_APP_INFO_CATEGORY(X) \
    X(INFOMATION, 1) \
    X(GACHA, 2) \
    X(EVENT, 3) \
    X(BUG, 4) \
    X(MAINTENANCE, 5) \
    X(UPDATE, 6) \
    X(CAMPAIGN, 7) \
    X(IMPORTANT, 8)
// Categories run from 1 to 8. A 0 or a 9 is outside the list and so gets the white fallback
// described below.
DEFINE_ENUM(CATEGORY, DEFINE_APP_INFO_CATEGORY)
// The tag colour of a notice category; any number that is not a category
// gives opaque white.
define_types::Color GetCategoryColor(int32_t category);
// Convenience form for callers that already hold a CATEGORY; callers with a raw number use the
// integer overload directly. Both give the same colour, for example for BUG and for 4, because
// this one only forwards.
inline define_types::Color GetCategoryColor(CATEGORY category) {
    // The cast selects the int32_t overload. Passing category unchanged would match this function
    // again and recurse without end.
    return GetCategoryColor(static_cast<int32_t>(category));
}
}  // namespace INFO

namespace GACHA {
#define DEFINE_APP_GACHA_INFO_TAB(X) \
    X(PICKUP, 0) \
    X(LIST, 1) \
    X(ATTENTION, 2) \
    X(MAX, 3)
// MAX is an end marker equal to the number of real tabs: a loop from 0 while below MAX visits
// PICKUP, LIST and ATTENTION. Values are written out by hand, so a new tab takes 3 and MAX must be
// raised to 4 in the same edit. Being a row of the list, MAX also reaches the names, and code that
// walks them must leave it out.
DEFINE_ENUM(INFO_TAB, DEFINE_APP_GACHA_INFO_TAB)
const std::map<INFO_TAB, std::string>& GACHA_INFO_TITLE();
}  // namespace GACHA

namespace Gacha {
#define DEFINE_APP_GACHA_TYPE(X) \
    X(Item, 1) \
    X(Purchase, 2) \
    X(Tutorial, 99)
// Gacha and GACHA are two different namespaces, since C++ names are case-sensitive: the type is
// found here, the tabs are found in the other. Tutorial is 99, far from the others, so the values
// do not form an index.
DEFINE_ENUM(GachaType, DEFINE_APP_GACHA_TYPE)
inline constexpr std::string_view ASSET_PATH = "gacha/{0}";
}  // namespace Gacha

// Presentation bundles.
namespace AnimePackage {
inline constexpr std::string_view GACHA_PACKAGE_NAME_ID = "ga";
inline constexpr std::string_view EVENT_PACKAGE_NAME_ID = "ev";
// With 3 for {0}, the event patterns give "ev3.unity3d", "ev3.prefab" and
// "ev3_ranking_result.prefab". No width is given in the placeholder, so an id that needs leading
// zeros must arrive as padded text. The leading "ev" is typed into each pattern and does not
// follow a change of EVENT_PACKAGE_NAME_ID.
inline constexpr std::string_view EVENT_PACKAGE_ASSET_FORMAT = "ev{0}.unity3d";
inline constexpr std::string_view EVENT_PACKAGE_PREFAB_FORMAT = "ev{0}.prefab";
inline constexpr std::string_view EVENT_PACKAGE_RESULT_PREFAB_FORMAT = "ev{0}_ranking_result.prefab";
}  // namespace AnimePackage

namespace AVATAR {
#define DEFINE_APP_AVATAR_ANIMATION(X) \
    X(NEUTRAL, 0) \
    X(WALK, 1) \
    X(HOLDING, 2) \
    X(RELEASE, 3) \
    X(TURN, 4) \
    X(DANCE, 5) \
    X(SIGN, 6) \
    X(WAVE_ONE_HAND, 7) \
    X(WAVE_TWO_HAND, 8) \
    X(GLAD, 9) \
    X(ANGRY, 10) \
    X(SAD, 11) \
    X(ENJOY, 12) \
    X(SURPRISED, 13) \
    X(APPLAUSE, 14) \
    X(SHY, 15) \
    X(HAPPY, 16) \
    X(UNIQUE, 17) \
    X(OTHER, 18)
// The values run from 0 to 18 without gaps, and those from TURN (4) to UNIQUE (17) are repeated in
// the pose list below in the same order, so index 0 there is 4 and index 13 is 17. A new animation
// does not join that list by itself. To add a pose, raise the array size together with its
// entries: too many entries do not compile, while too few leave zeros at the end, which read as
// NEUTRAL.
DEFINE_ENUM(ANIMATION, DEFINE_APP_AVATAR_ANIMATION)
// The animations a character may play as a pose, in this order.
inline constexpr std::array<ANIMATION, 14> POSE_ANIMATION_LIST = {
    ANIMATION::TURN,     ANIMATION::DANCE, ANIMATION::SIGN,  ANIMATION::WAVE_ONE_HAND, ANIMATION::WAVE_TWO_HAND,
    ANIMATION::GLAD,     ANIMATION::ANGRY, ANIMATION::SAD,   ANIMATION::ENJOY,         ANIMATION::SURPRISED,
    ANIMATION::APPLAUSE, ANIMATION::SHY,   ANIMATION::HAPPY, ANIMATION::UNIQUE};
inline constexpr int32_t AVATAR_GRID_SIZE_HEIGHT = 6;
inline constexpr int32_t AVATAR_DISPLAY_HEIGHT = 240;
}  // namespace AVATAR

// ---- events ----

namespace Event {
#define DEFINE_APP_EVENT_STORY_TYPE(X) \
    X(PROLOGUE, 1) \
    X(NORMAL, 2) \
    X(EPILOGUE, 3)
// The numbers follow the order prologue, normal, epilogue, so sorting by value puts the parts in
// that order.
DEFINE_ENUM(STORY_TYPE, DEFINE_APP_EVENT_STORY_TYPE)
#define DEFINE_APP_EVENT_FADE_TYPE(X) \
    X(FADE_IN, 1) \
    X(FADE_OUT, 2) \
    X(NON_FADE_IN, 3) \
    X(NON_FADE_OUT, 4)
DEFINE_ENUM(FADE_TYPE, DEFINE_APP_EVENT_FADE_TYPE)
#define DEFINE_APP_EVENT_TYPE(X) X(EVENT_TYPE_01, 1)
DEFINE_ENUM(EVENT_TYPE, DEFINE_APP_EVENT_TYPE)

inline constexpr std::string_view ASSET_PACKAGE_PATH = "event/package/{0}";
inline constexpr std::string_view ASSET_TILESET_PATH = "event/tileset/{0}";
// No placeholder pads its number: hour 9 and minute 5 come out as "9:5". Pass texts that are
// already padded where two digits are wanted.
inline constexpr std::string_view DATE_FORMAT = "{0}/{1}/{2} {3}:{4}";
// Each end of the period is a single argument, so a date has to be turned into text before it is
// placed here.
inline constexpr std::string_view OPEN_CLOSE_DATE_FORMAT = "開催期間:{0} 〜 {1}";
inline constexpr std::string_view EVENT_FOCUS_CHARA_NAME_FORMAT = "";
// Placeholder {0} is the amount and {1} the text size of the unit: 1500 and 25 give "1500<size=25>
// PT</size>", where only the unit gets the special size. The size is an argument because the
// screens below use different unit sizes.
inline constexpr std::string_view POINT_FORMAT = "{0}<size={1}> PT</size>";
inline constexpr std::string_view RANKING_FORMAT = "{0}<size={1}> 位</size>";
// The dashes take the place of the value, so the size moves to {0}. Passing the arguments of
// RANKING_FORMAT unchanged would put the rank into the size tag: rank 3 would give a unit of size
// 3.
inline constexpr std::string_view RANKING_NOJOIN_FORMAT = "--<size={0}> 位</size>";
inline constexpr std::string_view RANKING_TOP_DIFF_FORMAT = "--<size={0}> 位</size>";
inline constexpr std::string_view POINT_END_FORMAT = "--<size={0}> PT</size>";
inline constexpr std::string_view RANKING_AGGREGATE_TEXT = "<size={0}>ランキング集計中</size>";
// The D2 in the placeholder pads a number to two digits, so event type 1 leads to the folder
// "EventType01". Pass the integer value and not its name.
inline constexpr std::string_view PREFAB_RESULT_REWARD_VIEW_PATH =
    "Prefabs/Parts/Event/EventType{0:D2}/ResultRewardView";

// The one event type.
namespace EventType01 {
#define DEFINE_APP_EVENT_INFO01_RESOURCES(X) \
    X(NONE, 0) \
    X(POINT_AREA_TITLE, 1) \
    X(RANKING_AREA_TITLE, 2) \
    X(RANKING_AREA_BG, 3) \
    X(POINT_AREA_BG, 4) \
    X(POINT_STORY_BG, 5) \
    X(RANKING_AREA_BUTTON, 6) \
    X(POINT_AREA_BUTTON, 7) \
    X(POINT_STORY_BUTTON, 8) \
    X(QUEST_BUTTON, 9) \
    X(GACHA_BUTTON, 10) \
    X(MISSION_BUTTON, 11) \
    X(EXCHANGE_BUTTON, 12)
// The point and ranking entries do not alternate regularly: the titles are point 1 and ranking 2,
// but the backgrounds are ranking 3 and point 4. Choose entries by name and never by adding an
// offset.
DEFINE_ENUM(EventInfo01Resources, DEFINE_APP_EVENT_INFO01_RESOURCES)
// Picture names of the panel's resources (none for NONE).
const std::map<EventInfo01Resources, std::string>& panelResourceFileName();

// Text sizes in points and texts of the event screens.
namespace Top {
// Top, Reward and Ranking each have their own RANKING_UNIT_SIZE and POINT_UNIT_SIZE. The point
// size is 25 here and 22 in the other two, so name the namespace; importing two of them with
// using-directives makes the short name ambiguous.
inline constexpr int32_t RANKING_UNIT_SIZE = 25;
inline constexpr int32_t POINT_UNIT_SIZE = 25;
inline constexpr int32_t SUB_POINT_UNIT_SIZE = 20;
inline constexpr int32_t RANKING_AGGREGATE_SIZE = 44;
inline constexpr std::string_view REWARD_RANKING_MODAL_TITLE = "ランキング報酬付与";
inline constexpr std::string_view REWARD_RANKING_MODAL_UP_MESSAGE = "{0}位入賞おめでとうございます。";
// One text with a line break inside, so the label showing it needs room for at least two lines.
inline constexpr std::string_view REWARD_RANKING_MODAL_BOTTOM_MESSAGE =
    "ランキング報酬を獲得しました。\n報酬はプレゼントに送られます。";
// The event's page address, the player's game id and the event's unique code.
inline constexpr std::string_view WINNING_REWARD_URL_FORMAT = "{0}?game_id={1}&unique_key{2}";
}  // namespace Top

namespace Reward {
inline constexpr int32_t RANKING_UNIT_SIZE = 25;
inline constexpr int32_t POINT_UNIT_SIZE = 22;
inline constexpr int32_t SUB_POINT_UNIT_SIZE = 20;
// Three shapes of a rank span: 1 and 10 give "1位〜10位" here, an open end uses the next pattern
// ("101位〜"), and a single rank uses the one after it ("5位"). The caller has to choose, because
// equal bounds put in here would read "5位〜5位".
inline constexpr std::string_view REWARD_RANKING_FROMTO_FORMAT = "{0}位〜{1}位";
inline constexpr std::string_view REWARD_RANKING_FROM_FORMAT = "{0}位〜";
inline constexpr std::string_view REWARD_RANKING_EQUAL_FORMAT = "{0}位";
inline constexpr std::string_view REWARD_RANKING_NOW_EXPLAIN = "現在の順位";
inline constexpr std::string_view REWARD_RANKING_NEXT_EXPLAIN = "次の報酬まで";
}  // namespace Reward

namespace Ranking {
inline constexpr int32_t RANKING_UNIT_SIZE = 25;
inline constexpr int32_t POINT_UNIT_SIZE = 22;
inline constexpr int32_t SUB_RANKING_UNIT_SIZE = 20;
inline constexpr int32_t SUB_POINT_UNIT_SIZE = 20;
inline constexpr int32_t RANKING_TAB_NUM = 4;
// The name arrives in two pieces: the first is shown in red, the second in size 20. Whoever splits
// it must cut between whole characters; in UTF-8 a Japanese character takes several bytes, and a
// cut inside one leaves both pieces invalid.
inline constexpr std::string_view CHARA_NAME_FORMAT = "<color=red>{0}</color><size=20>{1}</size>";
inline constexpr std::string_view RANKING_TAB_NAME_FORMAT = "〜{0}位";
inline constexpr std::string_view RANKING_TAB_NAME_MY_AROUND = "自分の周囲";
inline constexpr std::string_view RANKING_TAB_NAME_BORDER = "報酬ボーダー";
inline constexpr std::string_view NO_DATA_VIEW_TEXT = "<color=red>ラ</color>ンキングは現在集計中です";
// A fixed text of five full-width question marks. In UTF-8 each takes three bytes, so size() is
// 15, not 5.
inline constexpr std::string_view NO_DATA_CHARA_NAME = "？？？？？";
}  // namespace Ranking
}  // namespace EventType01
}  // namespace Event

// ---- tutorial ----

namespace TUTORIAL {
inline constexpr int32_t TUTORIAL_AREA_ID = 99;
inline constexpr int32_t TUTORIAL_QUEST_SPOT_TYPE = 4;

// Command words of tutorial steps.
namespace COMMAND {
inline constexpr std::string_view PLAY_MOVIE = "movie";
inline constexpr std::string_view CHARA_VIEW = "chara_view";
inline constexpr std::string_view PLAY_ADV = "adv";
inline constexpr std::string_view TUTORIAL_MODAL = "modal";
inline constexpr std::string_view MASK = "mask";
inline constexpr std::string_view API = "api";
inline constexpr std::string_view PAGE_TRANSITION_NEXT_STEP = "page_transition_next_step";
inline constexpr std::string_view EXPLAIN = "explain";
// COMMAND::END is a word, while STEP::END is the number 9999.
inline constexpr std::string_view END = "end";
// "none" is a word of its own: an empty command text does not compare equal to it.
inline constexpr std::string_view DUMMY_NONE = "none";
}  // namespace COMMAND

// Step numbers and step names; each name constant holds its own name.
namespace STEP {
inline constexpr int32_t FIRST = 0;
// Not an index of the last name below: there are 23 names, so counting from FIRST up to END does
// not walk through them.
inline constexpr int32_t END = 9999;
// The # operator turns the argument into text, so the row for TUTORIAL_END defines TUTORIAL_END
// with the value "TUTORIAL_END". Renaming a row therefore changes the text as well, and data
// holding the old word stops matching. The helper is undefined after the last row so that it does
// not leak into files that include this header.
#define DEFINE_APP_TUTORIAL_STEP_NAME_(name) inline constexpr std::string_view name = #name;
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_FIRST_MOVIE)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_FIRST_DL_MOVIE)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_ADV_1_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_QUEST_BATTLE)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_CHARA_SELECT)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_ADV_2_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_USER_NAME)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_ADV_3_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_GACHA_SELECT)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_GACHA_TOP)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_GACHA_RESULT)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_QUEST_SELECT)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_QUEST_TOP)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_DECK_EDIT)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_QUEST_PREPARA)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_QUEST_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_ADV_4_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_SECOND_MOVIE)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_SECOND_DL_MOVIE)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_ADV_5_START)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_STEP_MISSION)
DEFINE_APP_TUTORIAL_STEP_NAME_(TUTORIAL_END)
#undef DEFINE_APP_TUTORIAL_STEP_NAME_
}  // namespace STEP
}  // namespace TUTORIAL

// ---- voices ----

namespace VOICE {
// Which voice situation.
#define DEFINE_APP_VOICE_PLAY_TYPE(X) \
    X(NONE, 0) \
    X(LOGIN_BOUNS, 1) \
    X(POWER_UP, 2) \
    X(OVER_LIMIT, 3) \
    X(AROUSAL, 4) \
    X(HOME_SCREEN_R, 100) \
    X(HOME_SCREEN_SR, 101) \
    X(HOME_MORMING, 102) \
    X(HOME_AFTERMOON, 103) \
    X(HOME_NIGHT, 104) \
    X(HOME_TOUCH, 105) \
    X(HOME_TOUCH_HEAD, 106) \
    X(HOME_TOUCH_CHEST, 107) \
    X(HOME_TOUCH_BODY, 108) \
    X(LIVE_MENU, 200) \
    X(LIVE_START, 201) \
    X(LIVE_RESULT_SS, 202) \
    X(LIVE_RESULT_S, 203) \
    X(LIVE_RESULT_A, 204) \
    X(LIVE_RESULT_B, 205) \
    X(LIVE_RESULT_C, 206)
// Values fall into blocks: 1 to 4, the HOME entries from 100 and the LIVE entries from 200.
// PLAY_TYPE_ELEMENT below is a separate numbering. LOGIN_BOUNS happens to be 1 in both, but
// LIVE_START is 201 here and 3 there, so a situation must be mapped to its bank and not cast.
DEFINE_ENUM(PLAY_TYPE, DEFINE_APP_VOICE_PLAY_TYPE)

// Which voice bank.
#define DEFINE_APP_VOICE_PLAY_TYPE_ELEMENT(X) \
    X(NONE, 0) \
    X(LOGIN_BOUNS, 1) \
    X(HOME, 2) \
    X(LIVE_START, 3) \
    X(LIVE_RESULT, 4) \
    X(ETC, 5)
DEFINE_ENUM(PLAY_TYPE_ELEMENT, DEFINE_APP_VOICE_PLAY_TYPE_ELEMENT)

// Cue-sheet file of each bank; "{0:D4}" is the character id in four digits.
const std::map<PLAY_TYPE_ELEMENT, std::string>& VOICE_ACB_FILE_NAME_FORMAT();
}  // namespace VOICE

}  // namespace DEFINE_APP

// These lines stand outside the namespaces, so each passes the namespace as its first argument.
// The list must be the one given to DEFINE_ENUM for the same type, or the names would describe
// other values. For this reason the list macros stay defined down to here, and a new enumeration
// needs a line in both places.
DEFINE_ENUM_NAMES(DEFINE_APP::COMMON, AGREEMENT_TYPE, DEFINE_APP_AGREEMENT_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::COMMON, ATTRIBUTE, DEFINE_APP_ATTRIBUTE)
DEFINE_ENUM_NAMES(DEFINE_APP::COMMON, CARD_RARITY, DEFINE_APP_CARD_RARITY)
DEFINE_ENUM_NAMES(DEFINE_APP::COMMON, SORT_ORDER, DEFINE_APP_SORT_ORDER)
DEFINE_ENUM_NAMES(DEFINE_APP::COMMON, PARAMETER_TYPE, DEFINE_APP_PARAMETER_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::COMMON, GAME_BREAK_TYPE, DEFINE_APP_GAME_BREAK_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, ITEM_TYPE, DEFINE_APP_ITEM_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, ITEM_DISPLAY_TYPE, DEFINE_APP_ITEM_DISPLAY_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, ITEM_CONSUME_CATEGORY, DEFINE_APP_ITEM_CONSUME_CATEGORY)
DEFINE_ENUM_NAMES(DEFINE_APP, CONSUME_MODAL_TYPE, DEFINE_APP_CONSUME_MODAL_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, CARD_SKILL_TYPE, DEFINE_APP_CARD_SKILL_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, CARD_SKILL_TARGET_TYPE, DEFINE_APP_CARD_SKILL_TARGET_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, CARD_SKILL_TARGET_ATTR, DEFINE_APP_CARD_SKILL_TARGET_ATTR)
DEFINE_ENUM_NAMES(DEFINE_APP, CARD_SKILL_TARGET_PRIORITY, DEFINE_APP_CARD_SKILL_TARGET_PRIORITY)
DEFINE_ENUM_NAMES(DEFINE_APP, CARD_WEAPON_EFFECT, DEFINE_APP_CARD_WEAPON_EFFECT)
DEFINE_ENUM_NAMES(DEFINE_APP, ENEMY_WEAPON_EFFECT, DEFINE_APP_ENEMY_WEAPON_EFFECT)
DEFINE_ENUM_NAMES(DEFINE_APP, DECK_CARD_JOB_TYPE, DEFINE_APP_DECK_CARD_JOB_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, BATTLE_DECK_TYPE, DEFINE_APP_BATTLE_DECK_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, CHARA_TYPE, DEFINE_APP_CHARA_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP, SORT_FILTER_SAVE_PLACE, DEFINE_APP_SORT_FILTER_SAVE_PLACE)
DEFINE_ENUM_NAMES(DEFINE_APP::CARD_AWAKENING, TYPE, DEFINE_APP_CARD_AWAKENING_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::LOGIN_BONUS, TYPE, DEFINE_APP_LOGIN_BONUS_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::LOGIN_BONUS, CATEGORY, DEFINE_APP_LOGIN_BONUS_CATEGORY)
DEFINE_ENUM_NAMES(DEFINE_APP::EXCHANGE_SHOP, SHOP_TYPE, DEFINE_APP_EXCHANGE_SHOP_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::MISSION, STATUS, DEFINE_APP_MISSION_STATUS)
DEFINE_ENUM_NAMES(DEFINE_APP::MISSION, TYPE, DEFINE_APP_MISSION_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::INFO, CATEGORY, DEFINE_APP_INFO_CATEGORY)
DEFINE_ENUM_NAMES(DEFINE_APP::GACHA, INFO_TAB, DEFINE_APP_GACHA_INFO_TAB)
DEFINE_ENUM_NAMES(DEFINE_APP::Gacha, GachaType, DEFINE_APP_GACHA_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::AVATAR, ANIMATION, DEFINE_APP_AVATAR_ANIMATION)
DEFINE_ENUM_NAMES(DEFINE_APP::Event, STORY_TYPE, DEFINE_APP_EVENT_STORY_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::Event, FADE_TYPE, DEFINE_APP_EVENT_FADE_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::Event, EVENT_TYPE, DEFINE_APP_EVENT_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::Event::EventType01, EventInfo01Resources, DEFINE_APP_EVENT_INFO01_RESOURCES)
DEFINE_ENUM_NAMES(DEFINE_APP::VOICE, PLAY_TYPE, DEFINE_APP_VOICE_PLAY_TYPE)
DEFINE_ENUM_NAMES(DEFINE_APP::VOICE, PLAY_TYPE_ELEMENT, DEFINE_APP_VOICE_PLAY_TYPE_ELEMENT)
