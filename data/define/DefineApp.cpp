/*
 * Holds the lookup tables and the panel key function behind the shared constants. Each table is a
 * function-local static: it is built on the first call, which avoids depending on initialisation
 * order between source files, and the returned reference stays valid afterwards.
 */
#include "data/define/DefineApp.h"

#include "base/util/UtilSystem.h"

namespace DEFINE_APP {

std::string PanelKeyName(PANEL_ID id) {
    // EnumName gives an empty text for a number without a member: 1100 becomes "HOME_TOP", while
    // 1105 becomes "1105".
    std::string_view name = EnumName(id);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int32_t>(id));
}

const std::map<FRIEND_SORT, std::string>& FRIEND_SORT_NAME() {
    static const std::map<FRIEND_SORT, std::string> table = {
        {FRIEND_SORT::POWER, "戦力"},
        {FRIEND_SORT::RANK, "レベル"},
        {FRIEND_SORT::LOGIN, "最終ログイン"},
    };
    return table;
}

const std::map<SE_ID, std::string>& SE_CUE_NAME() {
    static const std::map<SE_ID, std::string> table = {
        {SE_ID::DONE, "se_main_0139"},
        {SE_ID::CANCEL, "se_main_0140"},
        {SE_ID::SELECT, "se_main_0142"},
    };
    return table;
}

const CultureInfo& cultureInfo() {
    static const CultureInfo culture = UtilSystem::GetCultureInfo("ja-JP");
    return culture;
}

namespace SCENE {
const std::map<TYPE, std::string>& NAME() {
    static const std::map<TYPE, std::string> table = {{TYPE::MAIN, "Main"}};
    return table;
}
}  // namespace SCENE

namespace UGUI {
const std::map<ANCHOR, define_types::Vector2>& ANCHOR_VECTOR2() {
    // x runs from left to right and y from bottom to top, so the upper anchors have y 1.
    static const std::map<ANCHOR, define_types::Vector2> table = {
        {ANCHOR::UpperLeft, {0.0f, 1.0f}},  {ANCHOR::UpperCenter, {0.5f, 1.0f}},  {ANCHOR::UpperRight, {1.0f, 1.0f}},
        {ANCHOR::MiddleLeft, {0.0f, 0.5f}}, {ANCHOR::MiddleCenter, {0.5f, 0.5f}}, {ANCHOR::MiddleRight, {1.0f, 0.5f}},
        {ANCHOR::LowerLeft, {0.0f, 0.0f}},  {ANCHOR::LowerCenter, {0.5f, 0.0f}},  {ANCHOR::LowerRight, {1.0f, 0.0f}},
    };
    return table;
}
}  // namespace UGUI

namespace SETTING {
const std::map<SPEED, int32_t>& speedDictionary() {
    // The enum number is not the factor: DOUBLE is stored as 1 but plays at 2.
    static const std::map<SPEED, int32_t> table = {
        {SPEED::NORMAL, 1},
        {SPEED::DOUBLE, 2},
        {SPEED::TRIPLE, 3},
    };
    return table;
}
}  // namespace SETTING

}  // namespace DEFINE_APP
