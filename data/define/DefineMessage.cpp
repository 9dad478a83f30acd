/*
 * Builds the number-keyed label tables, each as a function-local static: filled once on the first
 * call, even with several threads, and returned by const reference that stays valid until static
 * destruction.
 */
#include "data/define/DefineMessage.h"

namespace DEFINE_MESSAGE {

namespace TITLE {
const std::map<int32_t, std::string>& MENU_BUTTON_TITLE_LIST() {
    static const std::map<int32_t, std::string> table = {
        {0, "キャッシュクリア"},
        {1, "お問い合わせ"},
    };
    return table;
}
}  // namespace TITLE

namespace CONFIG {
const std::map<int32_t, std::string>& txtTwoToggleDictionary() {
    static const std::map<int32_t, std::string> table = {{0, "ON"}, {1, "OFF"}};
    return table;
}

const std::map<int32_t, std::string>& txtSpeedDictionary() {
    static const std::map<int32_t, std::string> table = {{0, "通常"}, {1, "倍速"}, {2, "3倍速"}};
    return table;
}

// ON is 1 here but 0 in the toggle table, so keys don't carry over between them.
const std::map<int32_t, std::string>& txtSkillDictionary() {
    static const std::map<int32_t, std::string> table = {{0, "1日1回みる"}, {1, "ON"}, {2, "OFF"}};
    return table;
}
}  // namespace CONFIG

}  // namespace DEFINE_MESSAGE
