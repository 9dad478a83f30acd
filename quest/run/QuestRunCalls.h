#pragma once
// What a quest run says to the game server: the start, the wave fetch, the
// continue and the retirement, each as a command path with its parameters;
// the one-use tokens that make the start and the continue safe to resend
// (kept in the quest break document until the answer arrives); the dealt
// board read into the run; the continue limits and the retire reasons.
//
// The builders are pure so that what is sent can be checked without a
// server; the board panel and the run model hand the result to the request
// queue.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "data/tree/AppData.h"
#include "model/master/DefineAppQuest.h"

class MstQuestData;
class QuestContext;

namespace QuestRunCalls {

using RETIRE_REASON_TYPE = DEFINE_APP::QUEST::RETIRE_REASON_TYPE;

struct Request {
    std::string path;
    AppValue params;  // an ordered map
    // The status errors the caller answers itself; every other one gets the
    // request layer's default handling (the server's message with retry or
    // cancel). Empty: the caller answers every status error.
    std::vector<int32_t> ownStatuses = {};
};

// ---- tokens in the quest break document ----

// The stored token of `key`; empty when none is stored.
std::string StoredToken(std::string_view key);
// The stored token when it is not empty, else a new one (64 lowercase hex
// digits from 32 secure random bytes). Nothing is stored here.
std::string TokenFor(std::string_view key);
void StoreToken(std::string_view key, const std::string& token);
// Removes the entry (an empty text: the next request makes a new token).
void ClearToken(std::string_view key);
// Deletes the whole quest break document (record, tokens, mass choice,
// battle record).
void ResetQuestBreakData();

// ---- paths and parameters ----

// "event/{0:D3}/" + tail for an event type of 0 to 999; none otherwise, so
// a stray master value never forms another command.
std::optional<std::string> EventPath(int32_t eventType, std::string_view tail);
// `tail` for a plain run, its event form for an event run; none (logged)
// when the event's type forms no path.
std::optional<std::string> CommandPath(const QuestContext& context, std::string_view tail);
// The run's route log: zone number -> wave number -> chosen mass.
AppValue Route(const QuestContext& context);

// The start: none when the run is an event run whose type cannot form a path.
std::optional<Request> StartRequest(const QuestContext& context, const std::string& token, bool isTutorial);
std::optional<Request> MapRequest(const QuestContext& context);
// `battleParams` (a map, may be null) are appended after the run's own keys.
std::optional<Request> ContinueRequest(const QuestContext& context, const std::string& token,
                                       const AppDataPtr& battleParams);
// Always "quest/retire", event runs included.
Request RetireRequest(const QuestContext& context, RETIRE_REASON_TYPE reason, const AppDataPtr& battleParams);

// The supporter's user id as text ("0" without one) and its slot power (0).
std::string SupportUserId(const QuestContext& context);
int32_t SupportValue(const QuestContext& context);

// ---- rules ----

// A price of 0 never continues; a count limit of 0 is no limit.
bool IsContinueAllowed(const MstQuestData& quest, int32_t continueCount);

// `isBreakDelete`: the suspended run is thrown away rather than retired;
// `isZoneEnd`: it stands at its zone's end (the boss was in reach).
RETIRE_REASON_TYPE RetireReason(bool isBreakDelete, bool hasBattleParams, bool isBossBattle, bool isSelectRetire,
                                bool isZoneEnd);

// Stores the dealt board ("map_data": zone number -> wave number -> one
// [gimmick type, parameter] per mass) into the run. An undefined gimmick
// number plays as NONE; a zone or wave key that is no number or lies
// outside the board is logged and skipped; a mass entry that is not a list
// reads as NONE without a parameter. Answers the number of waves stored.
int32_t CreateMassInfoData(QuestContext& context, const AppDataPtr& mapData);

}  // namespace QuestRunCalls
