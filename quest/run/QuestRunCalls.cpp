/*
 * Turns the run's state into the server requests for start, map, continue and retire, and turns
 * the server's map data back into masses of the run. Each builder returns a path with a parameter
 * map and sends nothing itself; where an event run can form no path, the result is empty. The
 * context counts zones and waves from 0 and the server from 1, so the shift is made here in both
 * directions. Quest tokens are kept in the quest part of the break data, from where a later
 * request can take them up again.
 */
#include "quest/run/QuestRunCalls.h"

#include <cstdio>

#include "base/AppDebug.h"
#include "base/util/EnumTable.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/master/MstConfig.h"
#include "data/tree/ScalarText.h"
#include "frame/core/UtilEngine.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "quest/run/QuestContext.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using DEFINE_APP::QUEST::MASS_TYPE;

namespace QuestRunCalls {

namespace {

AppKvsBreak& Store() { return AppKvsBreak::instance(); }

void Set(AppValue& params, const char* key, AppValue value) { params.map()->set(key, std::move(value)); }

// Null or anything but a map adds nothing, so a request made outside a battle can pass null.
void AppendBattleParams(AppValue& params, const AppDataPtr& battleParams) {
    if (!battleParams || !battleParams->isMap()) return;
    for (const AppDataItem& item : battleParams) Set(params, item.key.c_str(), TreeData::getValue(item.value));
}

// The danger boss is tested first, so it reports 2 even when isBossBattle is set as well.
int32_t BossState(const QuestContext& context) {
    if (context.isDangerBossEncount()) return 2;
    return context.isBossBattle ? 1 : 0;
}

}  // namespace

// A normal run uses the tail as it is. An event run needs its mstEvent row loaded, since the event
// type forms the prefix; a type outside 0 to 999 gives no path, and the request builders then
// return none.
std::optional<std::string> CommandPath(const QuestContext& context, std::string_view tail) {
    if (!context.isEvent()) return std::string(tail);
    std::optional<std::string> path = EventPath(static_cast<int32_t>(context.mstEvent->event_type), tail);
    if (!path)
        AppDebug::LogError("[QuestRunCalls] event type " +
                               std::to_string(static_cast<int32_t>(context.mstEvent->event_type)) +
                               " forms no command path; " + std::string(tail) + " is not sent",
                           AppDebug::LogType::Develop);
    return path;
}

// Nests zone, wave and chosen mass, with the numbers as text keys. They go out as logged, without
// the + 1 that zone_index and wave get: mass 2 at zone 0, wave 1 becomes {"0": {"1": 2}}.
AppValue Route(const QuestContext& context) {
    AppValue route = AppValue::NewMap();
    for (const auto& [zone, waves] : context.selectPosLogs) {
        AppValue w = AppValue::NewMap();
        for (const auto& [wave, mass] : waves) w.map()->set(std::to_string(wave), AppValue(mass));
        route.map()->set(std::to_string(zone), std::move(w));
    }
    return route;
}

// A missing entry and a cleared one both come back as an empty string, which TokenFor takes as "no
// token".
std::string StoredToken(std::string_view key) {
    AppDataPtr node = Store().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, std::string(key));
    std::optional<std::string> text = AppData::ToString(node);
    return text.value_or(std::string());
}

// Reuses a stored token, so a request made again before ClearToken carries the same one. A new
// token is not stored here: without a StoreToken call, the next call draws another.
std::string TokenFor(std::string_view key) {
    std::string stored = StoredToken(key);
    return stored.empty() ? Util::GetTokenToken() : stored;
}

void StoreToken(std::string_view key, const std::string& token) {
    Store().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, AppDataPtr(TreeData::New(AppValue(token))),
                                      std::string(key));
}

// Overwrites the entry with an empty token, so the next TokenFor draws a new one.
void ClearToken(std::string_view key) {
    Store().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, AppDataPtr(TreeData::New(AppValue(std::string()))),
                                      std::string(key));
}

// Clears the whole quest part of the break data, stored tokens included, not just one key.
void ResetQuestBreakData() { Store().ClearTemporaryBreakData(GAME_BREAK_TYPE::QUEST); }

// Pads the type to three digits: type 7 with "quest/start" gives "event/007/quest/start". The
// range check keeps the number at three digits, so the prefix fits its buffer.
std::optional<std::string> EventPath(int32_t eventType, std::string_view tail) {
    if (eventType < 0 || eventType > 999) return std::nullopt;
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "event/%03d/", eventType);
    return std::string(prefix) + std::string(tail);
}

std::string SupportUserId(const QuestContext& context) {
    return context.supportUserParam ? context.supportUserParam->userId() : std::string("0");
}

// A run without a support member, or whose support has no slot, sends 0.
int32_t SupportValue(const QuestContext& context) {
    if (!context.supportUserParam || !context.supportUserParam->slotInfo()) return 0;
    return context.supportUserParam->slotInfo()->slotPower();
}

// isTutorial counts only outside events, as an event run takes its path from CommandPath. The
// token is passed in ready-made; nothing is stored here.
std::optional<Request> StartRequest(const QuestContext& context, const std::string& token, bool isTutorial) {
    Request r{std::string(), AppValue::NewMap()};
    Set(r.params, "quest_id", AppValue(context.questId));
    Set(r.params, "wave_end", AppValue(MST_CONFIG::REQUESTED_QUEST_WAVE_NUM() + 1));
    Set(r.params, "deck_no", AppValue(context.deckNo));
    Set(r.params, "support_user_id", AppValue(SupportUserId(context)));
    Set(r.params, "support_val", AppValue(SupportValue(context)));
    Set(r.params, "quest_token", AppValue(token));
    if (context.isEvent()) {
        Set(r.params, "event_id", AppValue(context.eventId));
        std::optional<std::string> path = CommandPath(context, "quest/start");
        if (!path) return std::nullopt;
        r.path = *path;
    } else {
        r.path = isTutorial ? "tutorial/quest/start" : "quest/start";
    }
    return r;
}

// The window starts at the next wave in server counting and is not cut to the zone's length here.
// With nowWave 3 and a configured number of 5, it asks for waves 4 to 12.
std::optional<Request> MapRequest(const QuestContext& context) {
    Request r{std::string(), AppValue::NewMap()};
    const int32_t n = MST_CONFIG::REQUESTED_QUEST_WAVE_NUM();
    Set(r.params, "quest_id", AppValue(context.questId));
    Set(r.params, "zone_index", AppValue(context.nowZoneIndex + 1));
    Set(r.params, "wave_start", AppValue(context.nowWave + 1));
    Set(r.params, "wave_end", AppValue(context.nowWave + n + 4));
    if (context.isEvent()) Set(r.params, "event_id", AppValue(context.eventId));
    std::optional<std::string> path = CommandPath(context, "quest/map");
    if (!path) return std::nullopt;
    r.path = *path;
    return r;
}

// continue_count is the number this continue will have, so the first one sends 1; the context's
// own count is left alone. mass is sent as the context holds it, without a shift.
std::optional<Request> ContinueRequest(const QuestContext& context, const std::string& token,
                                       const AppDataPtr& battleParams) {
    Request r{std::string(), AppValue::NewMap()};
    Set(r.params, "quest_id", AppValue(context.questId));
    Set(r.params, "zone_index", AppValue(context.nowZoneIndex + 1));
    Set(r.params, "wave", AppValue(context.nowWave + 1));
    Set(r.params, "mass", AppValue(context.selectPos));
    Set(r.params, "continue_count", AppValue(context.continueCount + 1));
    Set(r.params, "boss_state", AppValue(BossState(context)));
    Set(r.params, "support_val", AppValue(SupportValue(context)));
    Set(r.params, "quest_token", AppValue(token));
    AppendBattleParams(r.params, battleParams);
    if (context.isEvent()) Set(r.params, "event_id", AppValue(context.eventId));
    std::optional<std::string> path = CommandPath(context, "quest/continue");
    if (!path) return std::nullopt;
    r.path = *path;
    return r;
}

// Event runs use this same path and send no event_id, so the path cannot fail and a plain Request
// is returned.
Request RetireRequest(const QuestContext& context, RETIRE_REASON_TYPE reason, const AppDataPtr& battleParams) {
    Request r{"quest/retire", AppValue::NewMap()};
    Set(r.params, "quest_id", AppValue(context.questId));
    Set(r.params, "zone_index", AppValue(context.nowZoneIndex + 1));
    Set(r.params, "wave", AppValue(context.nowWave + 1));
    Set(r.params, "mass", AppValue(context.selectPos));
    Set(r.params, "route", Route(context));
    Set(r.params, "reason_id", AppValue(static_cast<int32_t>(reason)));
    Set(r.params, "is_danger", AppValue(context.isDangerBossEncount() ? 1 : 0));
    AppendBattleParams(r.params, battleParams);
    return r;
}

// A coin price of 0 means the quest has no continue at all, while a count of 0 means no limit.
// With a limit of 3, counts 0 to 2 may continue and 3 may not.
bool IsContinueAllowed(const MstQuestData& quest, int32_t continueCount) {
    if (quest.continue_coin == 0) return false;
    return quest.continue_count == 0 || continueCount < quest.continue_count;
}

// Deleting an interrupted run comes before the player's own choice, so isSelectRetire is ignored
// there. isBossBattle matters only with battle parameters, and isZoneEnd only for a deletion
// without them: at the zone's end that counts as a boss battle, elsewhere as a plain quest break.
RETIRE_REASON_TYPE RetireReason(bool isBreakDelete, bool hasBattleParams, bool isBossBattle, bool isSelectRetire,
                                bool isZoneEnd) {
    using R = RETIRE_REASON_TYPE;
    if (isBreakDelete) {
        if (!hasBattleParams) return isZoneEnd ? R::QUEST_BOSS_BATTLE_BREAK_DELETE : R::QUEST_BREAK_DELETE;
        return isBossBattle ? R::QUEST_BOSS_BATTLE_BREAK_DELETE : R::QUEST_BATTLE_BREAK_DELETE;
    }
    if (!hasBattleParams) return isSelectRetire ? R::QUEST_RETIRE : R::QUEST_FAILED;
    if (isSelectRetire) return isBossBattle ? R::QUEST_BOSS_BATTLE_RETIRE : R::QUEST_BATTLE_RETIRE;
    return isBossBattle ? R::QUEST_BOSS_BATTLE_FAILED : R::QUEST_BATTLE_FAILED;
}

// Returns how many waves were stored; 0 means that there was no map or that no wave in it fitted
// the board. A bad zone or wave is skipped with a warning, and the rest is still read.
int32_t CreateMassInfoData(QuestContext& context, const AppDataPtr& mapData) {
    if (!mapData || !mapData->isMap()) return 0;
    int32_t stored = 0;
    for (const AppDataItem& zoneItem : mapData) {
        std::optional<int32_t> zone = ScalarText::ParseInt32(zoneItem.key);
        if (!zone || !zoneItem.value || !zoneItem.value->isMap()) {
            AppDebug::LogWarning("[QuestRunCalls] map_data zone \"" + zoneItem.key + "\" skipped",
                                 AppDebug::LogType::Develop);
            continue;
        }
        for (const AppDataItem& waveItem : zoneItem.value) {
            std::optional<int32_t> wave = ScalarText::ParseInt32(waveItem.key);
            // Server keys count from 1: zone "1", wave "3" becomes z 0, w 2. The zone is checked
            // before GetWaveLength is asked about it.
            const int32_t z = *zone - 1;
            if (!wave || z < 0 || z >= context.zoneCount() || *wave < 1 || *wave > context.GetWaveLength(z) ||
                !waveItem.value || !waveItem.value->isArray()) {
                AppDebug::LogWarning("[QuestRunCalls] map_data zone " + zoneItem.key + " wave \"" + waveItem.key +
                                         "\" lies outside the board; skipped",
                                     AppDebug::LogType::Develop);
                continue;
            }
            const int32_t w = *wave - 1;
            QuestContext::MassInfoList masses;
            const int32_t count = waveItem.value->Count().value_or(0);
            // Goes by the board's width, not the server's count, so each stored wave has
            // massNumInWave masses. Missing or malformed entries stay NONE without a parameter,
            // and surplus ones are ignored.
            for (int32_t i = 0; i < context.massNumInWave; ++i) {
                MASS_TYPE gimmick = MASS_TYPE::NONE;
                AppDataPtr param;
                AppDataPtr entry = i < count ? waveItem.value->Item(i) : nullptr;
                if (entry && entry->isArray() && entry->Count().value_or(0) >= 1) {
                    AppDataPtr type = entry->Item(0);
                    std::optional<int32_t> number =
                        type ? ScalarText::ParseInt32(type->String().value_or(std::string())) : std::nullopt;
                    std::optional<MASS_TYPE> known =
                        number ? EnumFromValue<MASS_TYPE>(*number) : std::optional<MASS_TYPE>();
                    if (known) gimmick = *known;
                    else
                        AppDebug::Log(
                            "[QuestRunCalls] undefined gimmick " + type->String().value_or("?") + " plays as NONE",
                            AppDebug::LogType::Develop);
                    // An entry is [type, parameter], and the parameter is optional. It is kept
                    // even when the type was undefined and the mass plays as NONE.
                    if (entry->Count().value_or(0) >= 2) param = entry->Item(1);
                }
                // The gimmick comes from the server, but the look comes from the master board at
                // the same place, so the two may differ.
                masses.emplace_back(gimmick, context.GetMstMassType(z, w, i), param);
            }
            context.SetWaveData(masses, z, w);
            ++stored;
        }
    }
    return stored;
}

}  // namespace QuestRunCalls
