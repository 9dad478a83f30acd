/*
 * Turns event path formats into finished command paths and owns the table and command lists the
 * header declares. Each list is a static inside its function, built on the first call and then
 * returned by reference, so it is ready even for a caller that runs during static initialisation.
 */
#include "net/access/DefineAppApi.h"

#include "base/text/Format.h"

namespace DEFINE_APP::API {

// With 12, "event/{0:D3}/quest/map" becomes "event/012/quest/map"; a four-digit number keeps all
// its digits.
std::string EventPath(const char* format, int32_t eventId) { return Format(format, eventId); }

const std::vector<std::string>& FIRST_NEED_MASTER_TABLES() {
    static const std::vector<std::string> v = {"m_config",
                                               "m_user_rank",
                                               "m_card",
                                               "m_chara",
                                               "m_item_consume",
                                               "m_mission",
                                               "m_front_transition",
                                               "m_front_tutorial_transition",
                                               "m_tutorial_step",
                                               "m_front_tutorial_action",
                                               "m_front_tutorial_explain"};
    return v;
}

const std::vector<std::string>& IGNORE_SERVER_TIME_API() {
    // Built from the constant, so the entry follows when that path changes.
    static const std::vector<std::string> v = {MASTER};
    return v;
}

const std::vector<std::string>& BEFORE_DL_NEED_MASTER_TABLES() {
    static const std::vector<std::string> v = {
        "m_config", "m_front_panel", "m_front_tutorial_action", "m_front_tutorial_explain", "m_front_transition",
        "m_chara",  "m_card",        "m_item_consume"};
    return v;
}

const std::vector<std::string>& SSL_LIST() {
    // Left empty: no command is listed.
    static const std::vector<std::string> v;
    return v;
}

}  // namespace DEFINE_APP::API
