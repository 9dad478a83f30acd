/*
 * Turns a quest run and its battle log into a request, and reads the answer back into plain
 * values. Both request builders give up before filling anything when no path can be formed,
 * otherwise they fill one map and return it with the path. ResultOf finds the node that TreasureOf
 * and TrustOf read from, so both accept the same answer shapes. SetupFor collects the wanted enemy
 * ids first and then filters them through HasEnemy. Nothing is kept between calls.
 */
#include "quest/battle/QuestBattleCalls.h"

#include "base/AppDebug.h"
#include "battle/sim/BattleDeck.h"
#include "data/tree/ScalarText.h"
#include "model/master/MasterTables.h"
#include "model/master/MstQuestData.h"
#include "quest/run/QuestContext.h"

namespace QuestBattleCalls {

namespace {

// `params` must already hold a map, as map() is dereferenced unchecked; the builders pass one
// fresh from NewMap().
void Set(AppValue& params, const char* key, AppValue value) { params.map()->set(key, std::move(value)); }

void AppendEvent(AppValue& params, const QuestContext& context) {
    if (context.isEvent()) Set(params, "event_id", AppValue(context.eventId));
}

// Looks up by id, then by state. An unloaded table, a missing id, a missing state and an empty row
// all give false.
bool HasEnemy(int32_t id, int32_t state) {
    auto table = MasterTables::instance().questEnemy();
    const auto* states = table ? table->Find(id) : nullptr;
    const auto* row = states != nullptr ? states->Find(state) : nullptr;
    return row != nullptr && *row;
}

}  // namespace

std::optional<Request> BattleRequest(const QuestContext& context, const BattleLog& log, const std::string& token,
                                     bool isTutorial) {
    // The tutorial path is fixed and skips CommandPath, so only runs outside the tutorial can end
    // without a request here.
    std::optional<std::string> path = isTutorial ? std::optional<std::string>("tutorial/quest/battle")
                                                 : QuestRunCalls::CommandPath(context, "quest/battle");
    if (!path) return std::nullopt;
    AppValue params = AppValue::NewMap();
    Set(params, "quest_id", AppValue(context.questId));
    // Zone and wave go out one higher than the run holds them: index 0 and wave 2 are sent as 1
    // and 3. The position in "mass" is sent unchanged.
    Set(params, "zone_index", AppValue(context.nowZoneIndex + 1));
    Set(params, "wave", AppValue(context.nowWave + 1));
    Set(params, "mass", AppValue(context.selectPos));
    log.AppendTo(params);
    Set(params, "quest_token", AppValue(token));
    AppendEvent(params, context);
    return Request{*path, std::move(params)};
}

std::optional<Request> ResultRequest(const QuestContext& context, const BattleLog& log, bool isTutorial) {
    std::optional<std::string> path = isTutorial ? std::optional<std::string>("tutorial/step/update")
                                                 : QuestRunCalls::CommandPath(context, "quest/result");
    if (!path) return std::nullopt;
    AppValue params = AppValue::NewMap();
    Set(params, "quest_id", AppValue(context.questId));
    Set(params, "route", QuestRunCalls::Route(context));
    Set(params, "alive", AppValue(Alive(context)));
    log.AppendTo(params);
    AppendEvent(params, context);
    return Request{*path, std::move(params)};
}

// One continue gives 0 even if everyone stands. Otherwise the enabled slots decide: 3 alive of 3
// gives 1, 2 of 3 gives 0.
int32_t Alive(const QuestContext& context) {
    if (context.continueCount != 0) return 0;
    const BattleDeck* deck = context.battleDeck.Get();
    if (deck == nullptr) return 0;
    return deck->aliveCount() == deck->enableSlotCount() ? 1 : 0;
}

// Each wrapper is optional and opened at most once, so {"action":{"result":{...}}},
// {"result":{...}} and a bare map all work. Anything that does not end in a map gives null.
AppDataPtr ResultOf(const AppDataPtr& answer) {
    AppDataPtr node = answer;
    if (node && node->isMap() && node->ContainsKey("action")) node = node->Item("action");
    if (node && node->isMap() && node->ContainsKey("result")) node = node->Item("result");
    return node && node->isMap() ? node : nullptr;
}

std::optional<int32_t> TreasureOf(const AppDataPtr& answer) {
    AppDataPtr result = ResultOf(answer);
    AppDataPtr treasure = result && result->ContainsKey("treasure") ? result->Item("treasure") : nullptr;
    const AppValue* value = treasure ? treasure->storedValue() : nullptr;
    if (value == nullptr) return std::nullopt;
    // Both integer widths go through 64 bits so that the range is checked before narrowing:
    // 3000000000 is refused rather than wrapped. A number stored as text gives none.
    int64_t id = 0;
    if (const int32_t* i = value->int32()) id = *i;
    else if (const int64_t* l = value->int64()) id = *l;
    else return std::nullopt;
    if (id <= 0 || id > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(id);
}

std::vector<CharaTrustResponseData> TrustOf(const AppDataPtr& answer) {
    std::vector<CharaTrustResponseData> list;
    AppDataPtr result = ResultOf(answer);
    AppDataPtr trust = result && result->ContainsKey("chara_trust") ? result->Item("chara_trust") : nullptr;
    if (!trust || !trust->isMap()) return list;
    for (const AppDataItem& item : trust) {
        const std::optional<int32_t> id = ScalarText::ParseInt32(item.key);
        if (!id) {
            AppDebug::LogWarning("[QuestBattle] chara_trust key '" + item.key + "' is no character id; skipped",
                                 AppDebug::LogType::Develop);
            // A bad key costs only its own entry; the rest of the map is still read.
            continue;
        }
        list.emplace_back(*id, item.value);
    }
    return list;
}

BattleSetup SetupFor(const QuestContext& context, const std::vector<int32_t>& questEnemyIds, bool isBoss) {
    BattleSetup setup;
    std::vector<int32_t> wanted;
    auto quest = context.mstQuest();
    if (!isBoss) {
        setup.enemyState = 1;
        wanted = questEnemyIds;
        // The cast makes a negative index huge, so the one bound check refuses it too. Without a
        // zone record maxRound stays 0.
        const auto zone = static_cast<size_t>(context.nowZoneIndex);
        if (zone < context.mstQuestMapDataList.size() && context.mstQuestMapDataList[zone])
            setup.maxRound = context.mstQuestMapDataList[zone]->battle_turn;
        setup.bgm = QuestSound::BGM_PLAY_TYPE::BATTLE;
        setup.startVoice = "start_normal";
        setup.winVoice = "win_normal";
        setup.loseVoice = "lose_normal";
    } else {
        const bool danger = context.isDangerBossEncount();
        setup.enemyState = danger ? 2 : 1;
        if (quest) {
            // The decided reading of the two round limits: the state-1
            // column is the danger boss's.
            setup.maxRound = danger ? quest->boss_battle_turn_state1 : quest->boss_battle_turn_state2;
            wanted.push_back(quest->boss_enemy_id);
            // A companion id of 0 means none. Companions are checked here already, so one the
            // table lacks is dropped silently, while a missing boss reaches the error log below.
            for (int32_t companion : {quest->boss_with_enemy_id1, quest->boss_with_enemy_id2})
                if (companion != 0 && HasEnemy(companion, setup.enemyState)) wanted.push_back(companion);
        }
        setup.bgm =
            danger ? QuestSound::BGM_PLAY_TYPE::DANGER_BOSS_BATTLE : QuestSound::BGM_PLAY_TYPE::NORMAL_BOSS_BATTLE;
        setup.startVoice = "start_boss";
        setup.winVoice = "win_boss";
        setup.loseVoice = "lose_boss";
    }
    // Order and repeats are kept: 5, 5, 7 with 7 unknown gives 5, 5. The list may end up empty,
    // which BuildDecks takes as no battle.
    for (int32_t id : wanted) {
        if (HasEnemy(id, setup.enemyState)) {
            setup.enemyIds.push_back(id);
            continue;
        }
        AppDebug::LogError("[BattleDeckInfo] m_quest_enemyに存在しないキー enemy_id -> " + std::to_string(id),
                           AppDebug::LogType::Develop);
    }
    return setup;
}

}  // namespace QuestBattleCalls
