/*
 * Holds fixed names, texts and colours for quests, with small rules that rate map squares and pick
 * fog colours. Each table is a function-local static, built on the first call and returned by
 * const reference, so callers may keep the reference and look up with find or at, not operator[].
 * The spot tables go through BySpot and cover the same four spot types. The two rules on squares
 * compare the numbers behind MASS_TYPE, so renumbering that enum would change their results.
 */
#include "model/master/DefineAppQuest.h"

#include <stdexcept>

#include "data/define/DefineAppSound.h"

namespace DEFINE_APP::QUEST {
namespace {

using define_types::ConvertColor;

// Spot tables: the tutorial's spots are drawn as main ones.
template <class V>
std::map<SPOT_TYPE, V> BySpot(V main, V extra, V event) {
    // The tutorial gets a copy of main's value, so a change to main reaches it as well. A further
    // spot type needs a row here to appear in the spot tables.
    return {{SPOT_TYPE::MAIN, main}, {SPOT_TYPE::EXTRA, extra}, {SPOT_TYPE::EVENT, event}, {SPOT_TYPE::TUTORIAL, main}};
}

}  // namespace

const std::map<SPOT_TYPE, std::string>& QUEST_SPOT_FRAME() {
    // std::string is named explicitly because plain literals would make V a const char*, and the
    // map would no longer fit the return type.
    static const auto t = BySpot<std::string>("map_icon_normal", "map_icon_special", "map_icon_event");
    return t;
}
const std::map<SPOT_TYPE, std::string>& QUEST_SPOT_NAME_PLATE() {
    static const auto t = BySpot<std::string>("map_plate", "map_special_plate", "map_event_plate");
    return t;
}
const std::map<SPOT_TYPE, Color>& QUEST_SELECT_BG_COLOR() {
    // Main and event share one colour here, as in the three colour tables below; extra is the one
    // that differs.
    static const auto t =
        BySpot(ConvertColor(51, 108, 116, 192), ConvertColor(74, 65, 120, 192), ConvertColor(51, 108, 116, 192));
    return t;
}
const std::map<SPOT_TYPE, Color>& QUEST_SELECT_FILTER_COLOR() {
    static const auto t =
        BySpot(ConvertColor(0, 225, 225, 255), ConvertColor(233, 125, 255, 255), ConvertColor(0, 225, 225, 255));
    return t;
}
const std::map<SPOT_TYPE, Color>& QUEST_GUIDE_FRAME_COLOR() {
    static const auto t =
        BySpot(ConvertColor(0, 43, 48, 255), ConvertColor(43, 26, 58, 255), ConvertColor(0, 43, 48, 255));
    return t;
}
const std::map<SPOT_TYPE, Color>& SELECT_MARKER_COLOR() {
    static const auto t =
        BySpot(ConvertColor(146, 244, 255, 255), ConvertColor(234, 146, 255, 255), ConvertColor(146, 244, 255, 255));
    return t;
}

const std::map<QUEST_CLEAR_STATUS, std::string>& QUEST_CLEAR_MESSAGE() {
    static const std::map<QUEST_CLEAR_STATUS, std::string> t{{QUEST_CLEAR_STATUS::NON, "未クリア"},
                                                             {QUEST_CLEAR_STATUS::CLEAR, "クリア"},
                                                             {QUEST_CLEAR_STATUS::DANGER_CLEAR, "デンジャークリア"},
                                                             {QUEST_CLEAR_STATUS::COMPLETE, "コンプリート"}};
    return t;
}
const std::map<QUEST_CLEAR_STATUS, Color>& QUEST_CLEAR_COLOR() {
    static const std::map<QUEST_CLEAR_STATUS, Color> t{
        {QUEST_CLEAR_STATUS::NON, ConvertColor(81, 81, 81, 255)},
        {QUEST_CLEAR_STATUS::CLEAR, ConvertColor(38, 69, 141, 255)},
        {QUEST_CLEAR_STATUS::DANGER_CLEAR, ConvertColor(113, 15, 15, 255)},
        {QUEST_CLEAR_STATUS::COMPLETE, ConvertColor(132, 123, 34, 255)}};
    return t;
}

const std::map<QUEST_CAMPAIGN_TYPE, std::string>& QUEST_CAMPAIGN_MESSAGE() {
    // The texts with {0} need a multiplier filled in before they are shown; the two stamina texts
    // are complete as they stand.
    static const std::map<QUEST_CAMPAIGN_TYPE, std::string> t{
        {QUEST_CAMPAIGN_TYPE::STAMINA_HALVE, "スタミナ半減"},
        {QUEST_CAMPAIGN_TYPE::STAMINA_FIXED, "スタミナ固定"},
        {QUEST_CAMPAIGN_TYPE::USER_EXP_UP, "獲得EXP×<color=white>{0}</color>"},
        {QUEST_CAMPAIGN_TYPE::GOLD_UP, "獲得GOLD×<color=white>{0}</color>"},
        {QUEST_CAMPAIGN_TYPE::TRUST_UP, "獲得親密度×<color=white>{0}</color>"},
        {QUEST_CAMPAIGN_TYPE::CARD_EXP_UP, "フォトメモEXP×<color=white>{0}</color>"}};
    return t;
}

const std::map<PROGRESS_TYPE, std::string>& PROGRESS_PREFAB() {
    // The three rows hold the same default prefab, so the lookup gives one name whichever of them
    // is asked for.
    static const std::map<PROGRESS_TYPE, std::string> t{
        {PROGRESS_TYPE::NORMAL, std::string(PROGRESS_PREFAB_DEFAULT)},
        {PROGRESS_TYPE::ITEM_GET, std::string(PROGRESS_PREFAB_DEFAULT)},
        {PROGRESS_TYPE::ENEMY_KILL, std::string(PROGRESS_PREFAB_DEFAULT)}};
    return t;
}

const std::map<STATUS_EFFECT, std::string>& STATUS_EFFECT_ICON() {
    static const std::map<STATUS_EFFECT, std::string> t{{STATUS_EFFECT::CONFUSION, "confusion_icon"},
                                                        {STATUS_EFFECT::DARKNESS, "darkness_icon"},
                                                        {STATUS_EFFECT::BARRIER, "barrier_icon"},
                                                        {STATUS_EFFECT::CLAIRVOYANCE, "clairvoyance_icon"}};
    return t;
}

// Rates a square by its number, from 80 for treasure boxes down to 10 for damage traps. The ranges
// do not overlap, so the order of the tests does not affect the result. For example, 25 falls in
// 20 to 29 and gives 70.
int32_t GetAutoPlayPriorityMassType(MASS_TYPE massType) {
    const int32_t v = static_cast<int32_t>(massType);
    if (v >= 10 && v <= 15) return 80;  // treasure boxes, the trapped one included
    if (v >= 20 && v <= 29) return 70;  // recovery
    if (v == 61 || v == 62) return 60;  // barrier, clairvoyance
    if (v == 0 || v == 2 || v == 90) return 50;
    if (v == 91) return 40;             // random
    if (v >= 30 && v <= 33) return 30;  // battles
    if (v == 51 || v == 52) return 20;  // confusion and darkness traps
    if (v >= 40 && v <= 49) return 10;  // damage traps
    if (v == 1) return -1;              // cannot be entered
    // Numbers not listed above, such as 16 or 60, get 0, which is still higher than the -1 of a
    // square that cannot be entered.
    return 0;
}

bool BarrierEffectiveMassType(MASS_TYPE gimmickType) {
    const int32_t v = static_cast<int32_t>(gimmickType);
    // True for battles, damage traps, the confusion and darkness traps and the trapped treasure
    // box: 15 passes, while the other boxes, 10 to 14, do not.
    return (v >= 30 && v <= 33) || (v >= 40 && v <= 49) || v == 51 || v == 52 || v == 15;
}

Color GetFogColor(FOG_TYPE fogType) {
    switch (fogType) {
        case FOG_TYPE::NONE: return Color{0, 0, 0, 0};
        case FOG_TYPE::TMP: return COLOR::zoneEndFogWhite;
        case FOG_TYPE::NORMAL_ZONE_END: return COLOR::zoneEndFogRed;
        case FOG_TYPE::DANGER_ZONE_END: return COLOR::zoneEndFogPurple;
    }
    // Reached when fogType holds a number outside the four cases, for instance after a cast from
    // an integer. There is no fallback colour, so a caller passes a listed type or handles the
    // exception.
    throw std::out_of_range("fogType");
}

}  // namespace DEFINE_APP::QUEST
