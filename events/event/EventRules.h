#pragma once
// The rules of the type-01 event screens apart from their views: the names
// of the event's commands and bundles, what the top and ranking replies say,
// which buttons work in which period, the next rewards, the reward bands and
// their texts, the rewards a quest newly reached and the winners' address.
// The panels call these; tests call them directly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"
#include "events/event/GameEvent.h"

class MstEventAccumulationReward;
class MstEventRankingReward;

namespace EventRules {

// ---- names ----

// "event/{0:D3}/top" of the event's type; none (logged) for a type outside
// 0 to 999, which would not name one of the event commands.
std::optional<std::string> TopCommand(int32_t eventType);
// "ev" + the id left-padded with "0" to 8 digits.
std::string PackageName(int32_t eventId);
// "event/package/ev00000007" with the bundle file suffix.
std::string PackageBundle(int32_t eventId);
// "event/tileset/<visual_type>" with the bundle file suffix; empty when the
// name is not a safe relative one.
std::string TilesetBundle(const std::string& visualType);
// A file or bundle name from master data as a relative name the file store
// can join under its root; empty (logged) when it would leave the root.
std::string RelativeName(const std::string& name);

// ---- the top reply ----

// The integer under a key of a map; `otherwise` when absent or no integer.
int64_t IntegerOr(const AppDataPtr& map, const char* key, int64_t otherwise);
// "my_rank": the decimal text as a number, -1 for no place, 0 when it is no number.
int32_t ParseRank(const AppDataPtr& value);
// Reads "action"."result" into the record, then the badges of
// "common"."badge" (the last element of each list decides).
void ReadTopReply(EventType01Data& record, const AppDataPtr& result, const AppDataPtr& badge);

// ---- the top's buttons ----

enum class ButtonMode { Unchanged, Bind, GreyIdle, Hide };
// What the period does to a button that may be greyed while the ranking is
// counted and hidden once its result is out.
ButtonMode ModeFor(EventOpenType period, bool greyWhileAggregating, bool hiddenAtResult);

// ---- the top's texts ----

// The place line: no place, the aggregating text, or the place.
std::string TopRankText(const EventType01Data& record);
// The next item or story reward the points have not reached.
struct NextReward {
    std::shared_ptr<MstEventAccumulationReward> row;  // null: none ahead
    std::string needText;
    std::string name;  // only while OPEN
};
NextReward NextItemReward(const EventType01Data& record);
NextReward NextStoryReward(const EventType01Data& record);
// "開催期間:2026/1/1 00:00 〜 2026/1/15 23:59".
std::string PeriodLine(DateTime open, DateTime finish);
// The band a rank falls in: the largest `target_rank_from` at most the rank
// (only "from" is compared); null (logged) when none.
std::shared_ptr<MstEventRankingReward> RankingRewardBand(int32_t eventId, int32_t rank);
// Whether an explanation's release condition names this event; a condition
// that is not such a JSON object releases nothing.
bool IsExplainReleased(const std::string& condition, int32_t eventId);
// The winners' page: `url` (https, or http to a loopback host, with no
// query or fragment of its own) followed by "?game_id=...&unique_key=..."
// with both values percent-encoded; none (logged) for anything else.
std::optional<std::string> WinnerAddress(const std::string& url, const std::string& gameId,
                                         const std::string& uniqueCode);

// ---- ranking ----

struct RankingUser {
    int32_t userEventRank = 0;
    std::string userName;
    int32_t userRank = 0;
    int32_t totalEventPoint = 0;
    int32_t cardId = 0;
    int32_t userId = 0;
    int32_t illust_type = 0;
};
// Pages in reply order, each with its entries in reply order.
using RankingPages = std::vector<std::pair<std::string, std::vector<RankingUser>>>;
RankingPages ReadRankingPages(const AppDataPtr& ranking);
// "自分の周囲" for "my", "報酬ボーダー" for "border", else "〜{key}位".
std::string TabLabel(const std::string& key);
// "<color=red>{first}</color><size=20>{rest}</size>".
std::string CharaName(const std::string& name);

// ---- rewards ----

// The event's point rewards, highest target first (ties keep table order).
std::vector<std::shared_ptr<MstEventAccumulationReward>> PointRewardsHighestFirst(int32_t eventId);
// The event's ranking bands, lowest "from" first.
std::vector<std::shared_ptr<MstEventRankingReward>> BandsLowestFirst(int32_t eventId);
// "{0}位", "{0}位〜" or "{0}位〜{1}位".
std::string BandLabel(int32_t from, int32_t to);
// The places to climb to the next better band, as text.
std::string NextBandDistance(int32_t rank, const std::vector<std::shared_ptr<MstEventRankingReward>>& bands);
// The point rewards in (total - gained, total], in table order.
std::vector<std::shared_ptr<MstEventAccumulationReward>> NewlyReached(int32_t eventId, int64_t total, int64_t gained);

}  // namespace EventRules
