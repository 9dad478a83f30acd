#pragma once
// Whether an active skill's cut-in is shown in full, by the player's setting
// GAME_EFFECT_SKILL: always (ON), never (OFF), or once a day per skill
// (LIMITED), the day turning at the configured reset time on the server's
// clock. Every asked skill id is recorded as seen today, also under OFF and
// for the enemy's skills; an unknown setting shows the cut-in and records
// nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/DateTime.h"

class BattleSkillCutInShowChecker {
public:
    // DEFINE_APP.SETTING.SKILL.
    enum class SKILL : int32_t { LIMITED = 0, ON = 1, OFF = 2 };
    // How "SKILL_CUT_IN_SAW_DATE" is written: "MM/dd/yyyy HH:mm:ss".
    static constexpr const char* SAW_DATE_FORMAT = "MM/dd/yyyy HH:mm:ss";

    // Loads the ids seen today from the user store.
    BattleSkillCutInShowChecker();

    bool IsShowSkillCutIn(int32_t skillId);

    const std::vector<std::string>& sawSkillIdList() const { return sawSkillIdList_; }

    static std::optional<DateTime> ParseSawDate(std::string_view text);

private:
    std::vector<std::string> sawSkillIdList_;
};
