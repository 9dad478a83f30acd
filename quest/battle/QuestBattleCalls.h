#pragma once
// What a quest battle says to the game server and what it is fought with:
// the battle report of a normal battle (with its one-use token, kept in the
// quest break document from before the send until the answer), the quest
// report of a boss battle, the enemies, enemy state, round limit, music and
// voices of each kind of battle, and what the answers carry (trust gains,
// a treasure).
//
// The builders are pure so that what is sent can be checked without a
// server; the battle panel hands the result to the request queue.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/replay/BattleLog.h"
#include "quest/run/QuestRunCalls.h"
#include "quest/run/QuestSound.h"
#include "teams/CharaTrustResponseData.h"

class QuestContext;

namespace QuestBattleCalls {

using Request = QuestRunCalls::Request;

// The break-document entry of the pending battle report's token.
constexpr const char* BATTLE_TOKEN_KEY = "quest_battle_api";
// The user tables a quest report outside the tutorial asks to be sent back.
constexpr const char* RESULT_USER_TABLES = "user_quest,user_deck,user_card";

// "quest/battle" (tutorial "tutorial/quest/battle", event runs
// "event/NNN/quest/battle"): quest_id, zone_index, wave, mass, the seven
// statistics, quest_token, then event_id in event runs. None when an event
// run's type forms no path.
std::optional<Request> BattleRequest(const QuestContext& context, const BattleLog& log, const std::string& token,
                                     bool isTutorial);
// "quest/result" (tutorial "tutorial/step/update", event runs
// "event/NNN/quest/result"): quest_id, route, alive, the seven statistics,
// then event_id in event runs. No token.
std::optional<Request> ResultRequest(const QuestContext& context, const BattleLog& log, bool isTutorial);
// 1 when every member of the party stands and the run has not continued.
int32_t Alive(const QuestContext& context);

// The answer's result node ("action" → "result", or the node itself).
AppDataPtr ResultOf(const AppDataPtr& answer);
// The treasure the answer grants: an integer above 0, else none.
std::optional<int32_t> TreasureOf(const AppDataPtr& answer);
// The "chara_trust" map: character id (decimal text) → trust change. Keys
// that are no number are logged and skipped.
std::vector<CharaTrustResponseData> TrustOf(const AppDataPtr& answer);

// What one battle is fought with.
struct BattleSetup {
    std::vector<int32_t> enemyIds;
    int32_t enemyState = 1;
    int32_t maxRound = 0;
    QuestSound::BGM_PLAY_TYPE bgm = QuestSound::BGM_PLAY_TYPE::BATTLE;
    std::string startVoice;
    std::string winVoice;
    std::string loseVoice;
};
// A normal battle fights `questEnemyIds` at state 1 for the zone's
// battle_turn; a boss battle the quest's boss and its companions that the
// enemy table holds, at state 2 for boss_battle_turn_state1 rounds when the
// run stands at a danger zone's end, else at state 1 for
// boss_battle_turn_state2 rounds. Ids the enemy table lacks at that state
// are logged and left out.
BattleSetup SetupFor(const QuestContext& context, const std::vector<int32_t>& questEnemyIds, bool isBoss);

}  // namespace QuestBattleCalls
