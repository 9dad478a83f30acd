/*
 * Gives sounds and interface colours one shared name each, so that callers do not repeat cue texts
 * or colour numbers. Everything is an inline constexpr constant: there is no state, no start-up
 * order to respect, and including the header in many files still yields one object per name. Cue
 * constants are plain text views handed to whatever plays the sound, while colours are built by
 * define_types::ConvertColor during compilation. The last array gathers four of the colours for
 * access by index and so depends on the constants above it.
 */
#pragma once
// Sound cue names and the named colours of the user interface, inside
// DEFINE_APP. Cue names must equal the cue names inside the downloaded cue
// sheets: the sound manager plays a cue by this name.

#include <array>
#include <string_view>

#include "data/define/DefineTypes.h"

namespace DEFINE_APP {

namespace ACB_CUE_NAME {
// Effect cues ("se_main_" and four digits). There is no GACHA_PERFORMER_06, and
// the two battle buff cues share one name.
inline constexpr std::string_view DONE = "se_main_0139";
inline constexpr std::string_view CANCEL = "se_main_0140";
inline constexpr std::string_view SELECT = "se_main_0142";
// The digits follow no rule that can be derived from the constant's name, and neighbours here may
// be far apart in number. Take the constant and do not compute a cue name.
inline constexpr std::string_view TITLE_IN = "se_main_0309";
inline constexpr std::string_view USER_RANK_UP = "se_main_0001";
inline constexpr std::string_view CARD_LV_UP = "se_main_0002";
inline constexpr std::string_view CARD_ENHANCE = "se_main_0003";
inline constexpr std::string_view QUEST_START = "se_main_0006";
inline constexpr std::string_view QUEST_FAILED = "se_main_0007";
inline constexpr std::string_view DANGER_ZONE_START = "se_main_0008";
inline constexpr std::string_view ENEMY_ENCOUNT = "se_main_0009";
inline constexpr std::string_view BATTLE_START = "se_main_0013";
inline constexpr std::string_view BOSS_BATTLE_START = "se_main_0014";
inline constexpr std::string_view BATTLE_WIN = "se_main_0015";
inline constexpr std::string_view NEXT_SPOT_OPEN = "se_main_0017";
inline constexpr std::string_view EPISODE_END = "se_main_0018";
inline constexpr std::string_view QUEST_CLEAR = "se_main_0019";
inline constexpr std::string_view NORMAL_GACHA_RESULT = "se_main_0020";
inline constexpr std::string_view TRUST_RANK_UP = "se_main_0159";
inline constexpr std::string_view ENHANCE_GREAT_SUCCESS = "se_main_0168";
inline constexpr std::string_view ENHANCE_SUPER_SUCCESS = "se_main_0169";
inline constexpr std::string_view LOGIN_BONUS_STAMP = "se_main_0141";
inline constexpr std::string_view GAUGE_UP = "se_main_0143";
inline constexpr std::string_view TREASURE_GET = "se_main_0145";
// The three recovery sizes are not consecutive: S is 0151, while M is 0214 and L is 0215. Adding
// one to the small cue does not give the medium one.
inline constexpr std::string_view RECOVER_S = "se_main_0151";
inline constexpr std::string_view CHARA_DIE = "se_main_0154";
inline constexpr std::string_view SUPPORT_SKILL_CUT_IN = "se_main_0157";
inline constexpr std::string_view ACTIVE_SKILL_CUT_IN_1 = "se_main_0158";
inline constexpr std::string_view POINT_GET = "se_main_0160";
inline constexpr std::string_view MISSION_CLEAR = "se_main_0161";
inline constexpr std::string_view TREASURE_OPEN = "se_main_0162";
inline constexpr std::string_view EPISODE_START = "se_main_0167";
// The exception among the attack pairs. From POKE to MUSIC the WHOLE cue is even and STRONG is the
// next number, as with 0182 and 0183, but SLASH pairs 0284 with 0181. The attack kinds match the
// seven names in CARD_WEAPON_EFFECT; FANG and SCRATCH of ENEMY_WEAPON_EFFECT have no ATTACK cue of
// their own name, so a mapping from that type must choose one for them.
inline constexpr std::string_view ATTACK_SLASH_WHOLE = "se_main_0284";
inline constexpr std::string_view ATTACK_SLASH_STRONG = "se_main_0181";
inline constexpr std::string_view ATTACK_POKE_WHOLE = "se_main_0182";
inline constexpr std::string_view ATTACK_POKE_STRONG = "se_main_0183";
inline constexpr std::string_view ATTACK_HIT_WHOLE = "se_main_0184";
inline constexpr std::string_view ATTACK_HIT_STRONG = "se_main_0185";
inline constexpr std::string_view ATTACK_GUN_WHOLE = "se_main_0186";
inline constexpr std::string_view ATTACK_GUN_STRONG = "se_main_0187";
inline constexpr std::string_view ATTACK_GUN_SHOT_WHOLE = "se_main_0188";
inline constexpr std::string_view ATTACK_GUN_SHOT_STRONG = "se_main_0189";
inline constexpr std::string_view ATTACK_GUN_MACHINE_WHOLE = "se_main_0190";
inline constexpr std::string_view ATTACK_GUN_MACHINE_STRONG = "se_main_0191";
inline constexpr std::string_view ATTACK_MUSIC_WHOLE = "se_main_0192";
inline constexpr std::string_view ATTACK_MUSIC_STRONG = "se_main_0193";
inline constexpr std::string_view GO_BOSS_BATTLE = "se_main_0198";
inline constexpr std::string_view NEXT_STAGE_OPEN = "se_main_0205";
inline constexpr std::string_view QUEST_SKIP = "se_main_0206";
inline constexpr std::string_view MASS_DISPLAY = "se_main_0207";
inline constexpr std::string_view BOSS_SKILL = "se_main_0211";
inline constexpr std::string_view RECOVER_M = "se_main_0214";
inline constexpr std::string_view RECOVER_L = "se_main_0215";
inline constexpr std::string_view BOSS_ENCOUNT = "se_main_0216";
// A different cue from BATTLE_BUFF_EFFECT further down, and here buff and debuff do have separate
// sounds, 0217 and 0218.
inline constexpr std::string_view BUFF_EFFECT = "se_main_0217";
inline constexpr std::string_view DEBUFF_EFFECT = "se_main_0218";
inline constexpr std::string_view SELECT_ROOM_ITEM = "se_main_0219";
inline constexpr std::string_view PURCHASE_COMPLETE = "se_main_0221";
inline constexpr std::string_view SALE_COMPLETE = "se_main_0222";
inline constexpr std::string_view CHARA_GIFT = "se_main_0224";
inline constexpr std::string_view GROW_PANEL_OPEN = "se_main_0225";
inline constexpr std::string_view GROW_SKILL_GET = "se_main_0226";
inline constexpr std::string_view EVOLVE_MODAL = "se_main_0227";
inline constexpr std::string_view ROOM_NICE = "se_main_0229";
inline constexpr std::string_view CONFUSION_EFFECT = "se_main_0237";
// The second cut-in is far from the first, which is 0158, so the suffix cannot be turned into a
// number by counting on.
inline constexpr std::string_view ACTIVE_SKILL_CUT_IN_2 = "se_main_0238";
// The six evolve cues are consecutive, suffix n standing for 238 + n, so 06 is 0244. The
// over-limit cues follow directly at 0245, and running one step too far plays the wrong sequence
// instead of failing.
inline constexpr std::string_view EVOLVE_PERFORMER_01 = "se_main_0239";
inline constexpr std::string_view EVOLVE_PERFORMER_02 = "se_main_0240";
inline constexpr std::string_view EVOLVE_PERFORMER_03 = "se_main_0241";
inline constexpr std::string_view EVOLVE_PERFORMER_04 = "se_main_0242";
inline constexpr std::string_view EVOLVE_PERFORMER_05 = "se_main_0243";
inline constexpr std::string_view EVOLVE_PERFORMER_06 = "se_main_0244";
inline constexpr std::string_view OVER_LIMIT_PERFORMER_01 = "se_main_0245";
inline constexpr std::string_view OVER_LIMIT_PERFORMER_02 = "se_main_0246";
inline constexpr std::string_view OVER_LIMIT_PERFORMER_03 = "se_main_0247";
inline constexpr std::string_view OVER_LIMIT_PERFORMER_04 = "se_main_0248";
inline constexpr std::string_view OVER_LIMIT_PERFORMER_05 = "se_main_0249";
inline constexpr std::string_view GACHA_PERFORMER_01 = "se_main_0250";
inline constexpr std::string_view GACHA_PERFORMER_02 = "se_main_0251";
inline constexpr std::string_view GACHA_PERFORMER_03 = "se_main_0252";
inline constexpr std::string_view GACHA_PERFORMER_04 = "se_main_0253";
inline constexpr std::string_view GACHA_PERFORMER_05 = "se_main_0254";
// The numbering keeps its place over the missing 06: from 01 to 19 the cue is 249 + n, which gives
// 0256 for 07. A loop over the suffixes has to skip 6, as no constant stands for 0255.
inline constexpr std::string_view GACHA_PERFORMER_07 = "se_main_0256";
inline constexpr std::string_view GACHA_PERFORMER_08 = "se_main_0257";
inline constexpr std::string_view GACHA_PERFORMER_09 = "se_main_0258";
inline constexpr std::string_view GACHA_PERFORMER_10 = "se_main_0259";
inline constexpr std::string_view GACHA_PERFORMER_11 = "se_main_0260";
inline constexpr std::string_view GACHA_PERFORMER_12 = "se_main_0261";
inline constexpr std::string_view GACHA_PERFORMER_13 = "se_main_0262";
inline constexpr std::string_view GACHA_PERFORMER_14 = "se_main_0263";
inline constexpr std::string_view GACHA_PERFORMER_15 = "se_main_0264";
inline constexpr std::string_view GACHA_PERFORMER_16 = "se_main_0265";
inline constexpr std::string_view GACHA_PERFORMER_17 = "se_main_0266";
inline constexpr std::string_view GACHA_PERFORMER_18 = "se_main_0267";
inline constexpr std::string_view GACHA_PERFORMER_19 = "se_main_0268";
// The regular run ends at 19. Continuing it would give 0269 for 20, and that is COMMON_CUT_IN; the
// real cues for 20 and 21 are 0287 and 0290.
inline constexpr std::string_view GACHA_PERFORMER_20 = "se_main_0287";
inline constexpr std::string_view GACHA_PERFORMER_21 = "se_main_0290";
inline constexpr std::string_view COMMON_CUT_IN = "se_main_0269";
inline constexpr std::string_view MASS_OPEN = "se_main_0272";
inline constexpr std::string_view CLAIRVOYANCE_01 = "se_main_0273";
inline constexpr std::string_view CLAIRVOYANCE_02 = "se_main_0274";
inline constexpr std::string_view ENEMY_DAMAGE = "se_main_0281";
inline constexpr std::string_view ENEMY_DIE = "se_main_0282";
inline constexpr std::string_view GROW_BOARD_OPEN = "se_main_0288";
inline constexpr std::string_view BATTLE_BUFF_EFFECT = "se_main_0289";
// As the text equals the buff cue, code that receives only the cue name cannot tell which of the
// two was meant.
inline constexpr std::string_view BATTLE_DEBUFF_EFFECT = "se_main_0289";
inline constexpr std::string_view CHARA_DAMAGE = "se_main_0292";
// Suffix n stands for 292 + n, up to 0299 for 07. The numbers on both sides are taken, by
// CHARA_DAMAGE at 0292 and EVENT_EXTRA_STAGE_OPEN at 0300, so an index outside 1 to 7 would play
// an unrelated sound.
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_01 = "se_main_0293";
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_02 = "se_main_0294";
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_03 = "se_main_0295";
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_04 = "se_main_0296";
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_05 = "se_main_0297";
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_06 = "se_main_0298";
inline constexpr std::string_view TUTORIAL_BATTLE_SKILL_07 = "se_main_0299";
inline constexpr std::string_view EVENT_EXTRA_STAGE_OPEN = "se_main_0300";
inline constexpr std::string_view EVENT_POINT_COUNT_UP = "se_main_0301";
inline constexpr std::string_view EVENT_COIN_COUNT_UP = "se_main_0302";
inline constexpr std::string_view EVENT_RANKING_RESULT_MESSAGE = "se_main_0306";
inline constexpr std::string_view EVENT_RANKING_RESULT_CHARACTER_MOVE = "se_main_0307";
inline constexpr std::string_view EVENT_RANKING_RESULT_RANK_DISPLAY = "se_main_0308";
// Declaration order is not number order: 0304 and 0305 stand after 0308. Search the whole list
// before assigning a number to a new constant.
inline constexpr std::string_view BATTLE_LOSE_END = "se_main_0304";
inline constexpr std::string_view BATTLE_LOSE_NEXT = "se_main_0305";

// Background-music cues.
inline constexpr std::string_view BGM_TTILE = "bgm_general_0002";
inline constexpr std::string_view BGM_STORY_SELECT = "bgm_general_0013";
inline constexpr std::string_view BGM_QUEST_RESULT = "bgm_general_0031";
// The start cue has the higher number, 0012, and the end cue 0011, so do not swap them to make
// them look sorted.
inline constexpr std::string_view BGM_GACHA_START = "bgm_general_0012";
inline constexpr std::string_view BGM_GACHA_END = "bgm_general_0011";
}  // namespace ACB_CUE_NAME

// Voices of the title and maintenance pages when no character voice applies.
namespace SYS_VOICE {
// These names have their own prefix and three digits, where the effect and music cues have four. A
// helper that pads to four digits would produce a name that differs from this one.
inline constexpr std::string_view PRESET_TITLE_VOICE = "preset_general_006";
inline constexpr std::string_view PRESET_MAINTENANCE_VOICE = "preset_general_007";
}  // namespace SYS_VOICE

// Named colours, given as 8-bit components.
namespace COLOR {
// Arguments are red, green, blue and alpha, each from 0 to 255, with 255 as fully opaque. Since
// the constant is constexpr, the conversion has to be possible at compile time.
inline constexpr define_types::Color white = define_types::ConvertColor(255, 255, 255, 255);
inline constexpr define_types::Color black = define_types::ConvertColor(0, 0, 0, 255);
// Much darker than the name suggests: 35 of 255, the same components as textBlack. For a visibly
// grey text there is textGray at 160.
inline constexpr define_types::Color gray = define_types::ConvertColor(35, 35, 35, 255);
inline constexpr define_types::Color red = define_types::ConvertColor(255, 0, 0, 255);
// Only slightly lighter than red, with 11 instead of 0 in green and blue, and equal to
// decreaseColor below. The two are separate constants, so changing one leaves the other as it was.
inline constexpr define_types::Color lightRed = define_types::ConvertColor(255, 11, 11, 255);
inline constexpr define_types::Color green = define_types::ConvertColor(0, 255, 0, 255);
inline constexpr define_types::Color blue = define_types::ConvertColor(0, 0, 255, 255);
inline constexpr define_types::Color yellow = define_types::ConvertColor(255, 255, 0, 255);
inline constexpr define_types::Color orange = define_types::ConvertColor(231, 143, 0, 255);
// Alpha 128 of 255 is about one half, so what lies behind remains visible.
inline constexpr define_types::Color halfBlack = define_types::ConvertColor(0, 0, 0, 128);
// Fully transparent white, whereas NoneColor is fully transparent black. Drawn with ordinary alpha
// blending both are invisible, but they are not equal and they fade differently: halfway to opaque
// white, this one is still white at half alpha, while NoneColor passes through a mid grey.
inline constexpr define_types::Color clear = define_types::ConvertColor(255, 255, 255, 0);
inline constexpr define_types::Color NoneColor = define_types::ConvertColor(0, 0, 0, 0);
inline constexpr define_types::Color gold = define_types::ConvertColor(175, 158, 78, 255);
inline constexpr define_types::Color baseGreen = define_types::ConvertColor(15, 100, 115, 255);
// With alpha 180, about 0.71, this colour and yellowGreen let the background through, so the shade
// on screen depends on what is behind them. The other colours with green in their names are
// opaque.
inline constexpr define_types::Color lightGreen = define_types::ConvertColor(0, 149, 158, 180);
inline constexpr define_types::Color yellowGreen = define_types::ConvertColor(109, 145, 14, 180);
inline constexpr define_types::Color emeraldGreen = define_types::ConvertColor(0, 222, 172, 255);
inline constexpr define_types::Color backgroundGreen = define_types::ConvertColor(77, 186, 186, 255);
// The three attr colours are close to the AttrCustomerColor set but not equal to it: sweet is 255,
// 82, 177 here and 255, 95, 176 there. Do not replace one set by the other or compare across them.
inline constexpr define_types::Color attrSweet = define_types::ConvertColor(255, 82, 177, 255);
inline constexpr define_types::Color attrBitter = define_types::ConvertColor(0, 152, 255, 255);
inline constexpr define_types::Color attrFresh = define_types::ConvertColor(255, 194, 0, 255);
inline constexpr define_types::Color emphasisRed = define_types::ConvertColor(255, 40, 66, 255);
inline constexpr define_types::Color textBlack = define_types::ConvertColor(35, 35, 35, 255);
inline constexpr define_types::Color textGray = define_types::ConvertColor(160, 160, 160, 255);
// White at alpha 51, exactly one fifth, so it brightens what is beneath instead of covering it.
inline constexpr define_types::Color dropDownBright = define_types::ConvertColor(255, 255, 255, 51);
inline constexpr define_types::Color btnInActive = define_types::ConvertColor(178, 178, 178, 255);
inline constexpr define_types::Color staminaCountStop = define_types::ConvertColor(255, 190, 0, 255);
inline constexpr define_types::Color sweetAttrCustomerColor = define_types::ConvertColor(255, 95, 176, 255);
inline constexpr define_types::Color bitterAttrCustomerColor = define_types::ConvertColor(0, 155, 255, 255);
inline constexpr define_types::Color freshAttrCustomerColor = define_types::ConvertColor(255, 192, 0, 255);
inline constexpr define_types::Color allAttrCustomerColor = define_types::ConvertColor(103, 204, 125, 255);
inline constexpr define_types::Color colorDefault = define_types::ConvertColor(65, 108, 223, 255);
// The percentages exist only in the names; whoever picks a colour also decides where each step
// begins and what happens on the boundary itself. The title colours below have the same three
// steps in darker tones, so a gauge and its title should use the same comparison to change
// together.
inline constexpr define_types::Color colorGauge100percentLeft = define_types::ConvertColor(0, 255, 0, 255);
inline constexpr define_types::Color colorGauge80percentLeft = define_types::ConvertColor(255, 230, 0, 255);
inline constexpr define_types::Color colorGauge20percentLeft = define_types::ConvertColor(255, 80, 0, 255);
inline constexpr define_types::Color colorTitle100percentLeft = define_types::ConvertColor(82, 145, 2, 255);
inline constexpr define_types::Color colorTitle80percentLeft = define_types::ConvertColor(185, 163, 0, 255);
inline constexpr define_types::Color colorTitle20percentLeft = define_types::ConvertColor(185, 0, 0, 255);
inline constexpr define_types::Color colorMiss = define_types::ConvertColor(183, 0, 0, 255);
inline constexpr define_types::Color achievedTextColor = define_types::ConvertColor(6, 70, 79, 255);
// Same components as white, but with its own name, so that the fog can be changed without touching
// other uses of white.
inline constexpr define_types::Color zoneEndFogWhite = define_types::ConvertColor(255, 255, 255, 255);
inline constexpr define_types::Color zoneEndFogRed = define_types::ConvertColor(255, 0, 0, 255);
inline constexpr define_types::Color zoneEndFogPurple =
    define_types::ConvertColor(123, 0, 0, 255);  // a dark red, not a purple tone
inline constexpr define_types::Color tabGreenColor = define_types::ConvertColor(0, 212, 123, 255);
inline constexpr define_types::Color tabYellowColor = define_types::ConvertColor(177, 187, 15, 255);
inline constexpr define_types::Color tabBlueColor = define_types::ConvertColor(10, 222, 255, 255);
// The order of these eight differs from the numbers in INFO::CATEGORY, where INFOMATION is 1 and
// UPDATE is 6. Match them by name, since position here says nothing about the category number.
inline constexpr define_types::Color infoColorUpdate = define_types::ConvertColor(21, 99, 111, 255);
inline constexpr define_types::Color infoColorEvent = define_types::ConvertColor(121, 92, 4, 255);
inline constexpr define_types::Color infoColorGacha = define_types::ConvertColor(62, 101, 8, 255);
inline constexpr define_types::Color infoColorBug = define_types::ConvertColor(141, 162, 0, 255);
inline constexpr define_types::Color infoColorInformation = define_types::ConvertColor(114, 4, 4, 255);
inline constexpr define_types::Color infoColorMaintenance = define_types::ConvertColor(41, 58, 142, 255);
inline constexpr define_types::Color infoColorCampaign = define_types::ConvertColor(157, 35, 112, 255);
inline constexpr define_types::Color infoColorImportant = define_types::ConvertColor(193, 0, 0, 255);
inline constexpr define_types::Color pickupTextColor = define_types::ConvertColor(248, 216, 99, 255);
// A set of three with decreaseColor and immutableColor: a green tone, a red one and a neutral grey
// with equal components.
inline constexpr define_types::Color increaseColor = define_types::ConvertColor(0, 218, 171, 255);
inline constexpr define_types::Color decreaseColor = define_types::ConvertColor(255, 11, 11, 255);
inline constexpr define_types::Color immutableColor = define_types::ConvertColor(136, 136, 136, 255);

// The position is the contract: 0 is sweet, 1 bitter, 2 fresh and 3 all, so reordering changes the
// colour for every caller that uses an index. COMMON::ATTRIBUTE does not fit as an index, because
// it starts at 1 and has five entries, and PURPLE (5) would lie past the end. The elements are
// copies of the constants above, so editing a constant changes the array too at the next
// compilation.
inline constexpr std::array<define_types::Color, 4> customerAttrColors = {
    sweetAttrCustomerColor, bitterAttrCustomerColor, freshAttrCustomerColor, allAttrCustomerColor};
}  // namespace COLOR

}  // namespace DEFINE_APP
