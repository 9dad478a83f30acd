/*
 * Answers whether a skill's cut-in plays by keeping a comma-separated list of the ids asked about
 * today. The constructor reads the list from the user store; IsShowSkillCutIn then empties it on a
 * new day, adds the id and applies the setting. The list in memory and the stored text change
 * together, and the stored date tells the next question which day the list belongs to.
 */
#include "battle/replay/BattleSkillCutInShowChecker.h"

#include <algorithm>
#include <charconv>

#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/master/MstConfig.h"
#include "frame/clock/AppDateTime.h"

namespace {

// Empty pieces are dropped, so an empty text gives no ids and "12,,7" gives "12" and "7".
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) ids.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) {
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

// A fixed-width number at text[pos..pos+width).
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    const char* begin = text.data() + pos;
    const auto [end, ec] = std::from_chars(begin, begin + width, value);
    // from_chars stops quietly at a character that is no digit, so "1:" would read as 1; comparing
    // the end makes such a field fail.
    if (ec != std::errc() || end != begin + width) return std::nullopt;
    return value;
}

}  // namespace

std::optional<DateTime> BattleSkillCutInShowChecker::ParseSawDate(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    // Year and month are tested first, so DaysInMonth is reached only when both are in range.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DateTime::DaysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return DateTime(*year, *month, *day, *hour, *minute, *second);
}

BattleSkillCutInShowChecker::BattleSkillCutInShowChecker() {
    sawSkillIdList_ = SplitIds(AppKvsUser::instance().sawSkillCutInIds().value_or(""));
}

bool BattleSkillCutInShowChecker::IsShowSkillCutIn(int32_t skillId) {
    const int32_t setting = AppKvsOption::instance().skillCut();
    if (setting < static_cast<int32_t>(SKILL::LIMITED) || setting > static_cast<int32_t>(SKILL::OFF)) return true;

    AppKvsUser& user = AppKvsUser::instance();
    const double reset = static_cast<double>(MST_CONFIG::RESET_DATE_TIMESTAMP());
    const DateTime now = AppDateTime::Now();
    DateTime sawDay = DateTime::MinValue;
    if (auto saw = ParseSawDate(user.skillCutInSawDate().value_or(""))) {
        // A reset time past the stored moment's start of time leaves the earliest date.
        sawDay = saw->Ticks() >= static_cast<int64_t>(reset * TimeSpan::TicksPerSecond) ? saw->AddSeconds(-reset)
                                                                                        : DateTime::MinValue;
    }
    // Both moments are moved back by the reset time before their dates are compared. With a reset
    // of 14400 s, 03:30 on the 2nd counts as the 1st and 04:10 as the 2nd, so the list is cleared.
    // A missing or unreadable date is MinValue and clears it too.
    if (sawDay.Date() != now.AddSeconds(-reset).Date()) {
        sawSkillIdList_.clear();
        user.setSawSkillCutInIds(std::string());
    }
    const std::string id = std::to_string(skillId);
    // Looked up before the id is added; otherwise LIMITED would never show a cut-in.
    const bool seen = std::find(sawSkillIdList_.begin(), sawSkillIdList_.end(), id) != sawSkillIdList_.end();
    if (!seen) {
        sawSkillIdList_.push_back(id);
        user.setSawSkillCutInIds(JoinIds(sawSkillIdList_));
    }
    // Without this the next question would find an old day and clear the list again.
    user.setSkillCutInSawDate(now.ToString(SAW_DATE_FORMAT));

    switch (static_cast<SKILL>(setting)) {
        case SKILL::ON: return true;
        case SKILL::OFF: return false;
        case SKILL::LIMITED: return !seen;
    }
    return true;
}
