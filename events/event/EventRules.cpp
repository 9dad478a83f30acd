/*
 * Turns server replies and event master rows into the values, texts, bundle names and addresses an
 * event screen shows. ReadTopReply fills the event record and ReadRankingPages builds the ranking
 * pages; the text and reward functions then work from a record, a rank or an event id and scan the
 * master tables for matching rows. No variables are kept between calls. A field missing from a
 * reply becomes 0, false or empty text, and a rank of -1 stands for no place.
 */
#include "events/event/EventRules.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/tree/AppJson.h"
#include "data/define/DefineAppGame.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/platform/UrlOpener.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/master/story/MstStoryData.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/DefineAppApi.h"
#include "net/file/FileManager.h"

namespace EventRules {

namespace Ev = DEFINE_APP::Event;
namespace Top = DEFINE_APP::Event::EventType01::Top;
namespace Rw = DEFINE_APP::Event::EventType01::Reward;

namespace {

// A copy of the scalar under a key of a map: the node a map hands out may
// be made for the call, so nothing may point into it afterwards.
std::optional<AppValue> Stored(const AppDataPtr& map, const char* key) {
    // No map, no such key and a node without a stored value all give nullopt, so callers have a
    // single case to test.
    if (!map || !map->isMap() || !map->ContainsKey(key)) return std::nullopt;
    // The node is held in a local so that the pointer taken from it below stays valid until the
    // value is copied.
    AppDataPtr node = map->Item(key);
    const AppValue* v = node ? node->storedValue() : nullptr;
    if (v == nullptr) return std::nullopt;
    return *v;
}

// Only a stored boolean counts. A number 1 gives nullopt, which ReadTopReply turns into false.
std::optional<bool> BoolAt(const AppDataPtr& map, const char* key) {
    const std::optional<AppValue> v = Stored(map, key);
    if (v && v->boolean()) return *v->boolean();
    return std::nullopt;
}

std::string TextAt(const AppDataPtr& map, const char* key) {
    const std::optional<AppValue> v = Stored(map, key);
    // A value of another type, such as a number, also reads as empty text; nothing is converted.
    return v && v->text() ? *v->text() : "";
}

// Reads the length of the first UTF-8 character from its lead byte: 0x41 gives 1, 0xE5 gives 3.
// Bytes that cannot lead a character count as 1, so a non-empty string always yields at least one
// byte.
size_t FirstCharBytes(const std::string& s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    size_t need = 1;
    if (c >= 0xC2 && c <= 0xDF) need = 2;
    else if (c >= 0xE0 && c <= 0xEF) need = 3;
    else if (c >= 0xF0 && c <= 0xF4) need = 4;
    // A cut-off character counts as one byte: a lead byte asking for 3 in a string of 2 gives 1,
    // so the result never passes the end.
    return need > s.size() ? 1 : need;
}

// Leaves letters, digits and the four marks that need no escaping in a URL, and writes every other
// byte as a percent sign and two hex digits: "a b" becomes "a%20b".
std::string PercentEncode(const std::string& value) {
    std::string out;
    // The loop variable is unsigned because a negative char would widen to more than two hex
    // digits in the format below.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Collects the rows that `pick` accepts, skipping null ones; an unset table gives an empty list.
// Rows come out in table order, and the handling of ties further down relies on that. The rows are
// shared with the table, not copied.
template <class Row, class Table, class Pick>
std::vector<std::shared_ptr<Row>> RowsOf(const Table& table, Pick pick) {
    std::vector<std::shared_ptr<Row>> out;
    if (!table) return out;
    for (const auto& [id, row] : *table)
        if (row && pick(*row)) out.push_back(row);
    return out;
}

std::vector<std::shared_ptr<MstEventAccumulationReward>> PointRewards(int32_t eventId) {
    return RowsOf<MstEventAccumulationReward>(EventMasterTables::instance().eventAccumulationReward(),
                                              [eventId](const auto& r) { return r.event_id == eventId; });
}

std::vector<std::shared_ptr<MstEventRankingReward>> Bands(int32_t eventId) {
    return RowsOf<MstEventRankingReward>(EventMasterTables::instance().eventRankingReward(),
                                         [eventId](const auto& r) { return r.event_id == eventId; });
}

// The candidate of the lowest target above the points that `wanted` picks;
// the earlier row on a tie.
std::shared_ptr<MstEventAccumulationReward> LowestAhead(const EventType01Data& record, bool story) {
    std::shared_ptr<MstEventAccumulationReward> best;
    for (const auto& row : PointRewards(record.eventId)) {
        // A target equal to the current points is already reached and does not count as ahead.
        // With 500 points and targets of 500, 800 and 1000, the result is the 800 row.
        if (row->target_pt <= record.point) continue;
        // The flag decides which column must be filled: the story id for story rewards, the item
        // group for items. A row with both can be found by either search.
        if ((story ? row->event_story_id : row->item_group_id) == 0) continue;
        if (!best || row->target_pt < best->target_pt) best = row;
    }
    return best;
}

std::string NeedText(const EventType01Data& record, int64_t need, const std::string& grouped) {
    // The amount appears only while the event is open and something is still needed. `grouped`
    // must be the formatted form of `need`, since the test uses one and the text prints the other.
    if (record.openStatusType() == EventOpenType::OPEN && need != 0)
        return EventTexts::Point(grouped, Top::SUB_POINT_UNIT_SIZE);
    return EventTexts::NoPoint(Top::POINT_UNIT_SIZE);
}

}  // namespace

// ---- names ----

std::optional<std::string> TopCommand(int32_t eventType) {
    // The type becomes part of the command's name, so a number outside 0 to 999 is refused and the
    // caller has to handle nullopt.
    if (eventType < 0 || eventType > 999) {
        AppDebug::LogError("event type " + std::to_string(eventType) + " names no event command",
                           AppDebug::LogType::Develop);
        return std::nullopt;
    }
    return Format(DEFINE_APP::API::EVENT_TOP, eventType);
}

// The id is padded to eight digits: 12 gives "ev00000012".
std::string PackageName(int32_t eventId) { return "ev" + Format("{0:D8}", eventId); }

std::string PackageBundle(int32_t eventId) {
    return Format(Ev::ASSET_PACKAGE_PATH, PackageName(eventId)) + std::string(AssetBundleFiles::FILE_SUFFIX);
}

std::string TilesetBundle(const std::string& visualType) {
    // A refused or empty name comes back empty, and the result is then an empty string, not a path
    // with a hole in it.
    const std::string name = RelativeName(visualType);
    // A tile set is one name, not a path of its own.
    if (name.empty() || name.find('/') != std::string::npos) return "";
    return Format(Ev::ASSET_TILESET_PATH, name) + std::string(AssetBundleFiles::FILE_SUFFIX);
}

std::string RelativeName(const std::string& name) {
    if (name.empty()) return "";
    // SafeRelativeName reports a refused name by throwing. The exception is logged and turned into
    // an empty string, so callers need only test for that.
    try {
        return FileManager::SafeRelativeName(name);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("an event file name that leaves the store is not loaded", e);
        return "";
    }
}

// ---- the top reply ----

int64_t IntegerOr(const AppDataPtr& map, const char* key, int64_t otherwise) {
    const std::optional<AppValue> v = Stored(map, key);
    // Integers of either width are accepted. Digits stored as text are not, and give the fallback;
    // ParseRank is the reader that takes text as well.
    if (v && v->int32()) return *v->int32();
    if (v && v->int64()) return *v->int64();
    return otherwise;
}

int32_t ParseRank(const AppDataPtr& value) {
    const AppValue* v = value ? value->storedValue() : nullptr;
    // The rank may be an integer or digits in a string. Everything else, a missing value included,
    // continues as empty text, on which stoll throws, giving 0.
    if (v && v->int32()) return *v->int32();
    const std::string text = v && v->text() ? *v->text() : "";
    try {
        size_t used = 0;
        const long long n = std::stoll(text, &used);
        // The whole text must be a number that fits 32 bits: "12" gives 12, while "12a" uses 2 of
        // 3 characters and gives 0. "-1" passes and keeps its meaning of no place.
        if (used != text.size() || n < INT32_MIN || n > INT32_MAX) return 0;
        return static_cast<int32_t>(n);
    } catch (const std::exception&) {
        return 0;
    }
}

// Fields absent from the result are reset to their defaults, so nothing from an earlier reply
// survives in them. The two badge flags differ: they keep their value when the badge data is
// missing or its array is empty.
void ReadTopReply(EventType01Data& record, const AppDataPtr& result, const AppDataPtr& badge) {
    record.point = IntegerOr(result, "event_pt", 0);
    record.rank =
        ParseRank(result && result->isMap() && result->ContainsKey("my_rank") ? result->Item("my_rank") : nullptr);
    record.nextRewardPoint = IntegerOr(result, "next_reward_pt", 0);
    record.nextStoryPoint = IntegerOr(result, "next_story_pt", 0);
    record.isExtra = BoolAt(result, "is_extra").value_or(false);
    record.openStatus = static_cast<int32_t>(IntegerOr(result, "event_period", 0));
    record.isFirst = BoolAt(result, "is_first_entry").value_or(false);
    record.isReward = BoolAt(result, "is_reward").value_or(false);
    record.url = TextAt(result, "url");
    record.unique_code = TextAt(result, "unique_code");
    record.coin = static_cast<int32_t>(IntegerOr(result, "event_coin", 0));
    // Each element overwrites the flag: the last one decides.
    if (badge && badge->isMap()) {
        // Counts of 0 and then 3 leave the flag true, 3 and then 0 leave it false. An element
        // without a value counts as false.
        if (AppDataPtr missions =
                badge->ContainsKey("event_mission_count") ? badge->Item("event_mission_count") : nullptr;
            missions && missions->isArray())
            for (const AppDataItem& e : missions) record.isMissionBadge = e.value && e.value->Long() > 0;
        if (AppDataPtr stories = badge->ContainsKey("is_event_story") ? badge->Item("is_event_story") : nullptr;
            stories && stories->isArray())
            for (const AppDataItem& e : stories) record.isStoryBadge = e.value && e.value->Bool();
    }
}

// ---- buttons ----

ButtonMode ModeFor(EventOpenType period, bool greyWhileAggregating, bool hiddenAtResult) {
    // Each flag matters in one period only: greying while results are aggregated, hiding once they
    // are out. Any other period gives Unchanged.
    switch (period) {
        case EventOpenType::OPEN: return ButtonMode::Bind;
        case EventOpenType::CLOSE_AGGREGATE: return greyWhileAggregating ? ButtonMode::GreyIdle : ButtonMode::Bind;
        case EventOpenType::CLOSE_RESULT: return hiddenAtResult ? ButtonMode::Hide : ButtonMode::Bind;
        default: return ButtonMode::Unchanged;
    }
}

// ---- texts ----

std::string TopRankText(const EventType01Data& record) {
    // Tested before the period, so a player without a place sees the no-place text even while
    // results are aggregated.
    if (record.rank == -1) return EventTexts::NoPlace(Top::RANKING_UNIT_SIZE);
    if (record.openStatusType() == EventOpenType::CLOSE_AGGREGATE)
        return EventTexts::Aggregating(Top::RANKING_AGGREGATE_SIZE);
    return EventTexts::Place(record.rank, Top::RANKING_UNIT_SIZE);
}

NextReward NextItemReward(const EventType01Data& record) {
    NextReward next;
    // The master row decides whether an item reward is still ahead, while the amount printed comes
    // from the server's reply. With no row left, the text says no points and the name stays empty.
    next.row = LowestAhead(record, false);
    if (!next.row) {
        next.needText = EventTexts::NoPoint(Top::POINT_UNIT_SIZE);
        return next;
    }
    next.needText = NeedText(record, record.nextRewardPoint, record.dispNextRewardPoint());
    // The item's name is looked up only while the event is open; the row itself is returned in
    // every period.
    if (record.openStatusType() == EventOpenType::OPEN)
        if (auto groups = MasterTables::instance().itemGroupInfo())
            if (const auto* info = groups->Find(next.row->item_group_id); info && *info) next.name = (*info)->title;
    return next;
}

NextReward NextStoryReward(const EventType01Data& record) {
    NextReward next;
    next.row = LowestAhead(record, true);
    if (!next.row) {
        next.needText = EventTexts::NoPoint(Top::POINT_UNIT_SIZE);
        return next;
    }
    next.needText = NeedText(record, record.nextStoryPoint, record.dispNextStoryPoint());
    // The story must also belong to this event; otherwise the name stays empty although the row is
    // returned.
    if (record.openStatusType() == EventOpenType::OPEN)
        if (auto stories = StoryMasterTables::instance().storyEvent())
            if (const auto* story = stories->Find(next.row->event_story_id);
                story && *story && (*story)->event_id == record.eventId)
                next.name = (*story)->story_name;
    return next;
}

std::string PeriodLine(DateTime open, DateTime finish) {
    auto bound = [](DateTime t) {
        // Hour and minute are padded to two digits before they go in, so 9:05 supplies "09" and
        // "05". Year, month and day are passed as plain numbers.
        return Format(Ev::DATE_FORMAT, t.Year(), t.Month(), t.Day(), Format("{0:D2}", t.Hour()),
                      Format("{0:D2}", t.Minute()));
    };
    return Format(Ev::OPEN_CLOSE_DATE_FORMAT, bound(open), bound(finish));
}

std::shared_ptr<MstEventRankingReward> RankingRewardBand(int32_t eventId, int32_t rank) {
    std::shared_ptr<MstEventRankingReward> best;
    // Takes the band with the highest start that is not beyond the rank: with starts 1, 11 and
    // 101, rank 50 gets the band from 11. target_rank_to plays no part. If no start fits, as for
    // -1 with these bands, the result is null and an error is logged.
    for (const auto& band : Bands(eventId))
        if (band->target_rank_from <= rank && (!best || band->target_rank_from > best->target_rank_from)) best = band;
    if (!best) AppDebug::LogError("EventRankingReward is null", AppDebug::LogType::Develop);
    return best;
}

// True only for a JSON object whose event_id is an integer equal to the given id. Text that does
// not parse is logged; a document without such an id quietly gives false.
bool IsExplainReleased(const std::string& condition, int32_t eventId) {
    try {
        const AppValue doc = AppJson::Parse(condition);
        const AppMap* m = doc.map();
        const AppValue* id = m ? m->find("event_id") : nullptr;
        if (id && id->int32()) return *id->int32() == eventId;
        if (id && id->int64()) return *id->int64() == eventId;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("an explanation condition that is no JSON releases nothing", e);
    }
    return false;
}

std::optional<std::string> WinnerAddress(const std::string& url, const std::string& gameId,
                                         const std::string& uniqueCode) {
    // Besides the address and origin checks, the url may hold no query or fragment. The parameters
    // are appended with a "?" below: a second one would garble the query, and after a "#" they
    // would not be sent to the server at all.
    const bool plain = LocalUrlOpener::IsAllowedUrl(url) && DEFINE_APP::ACCESS::IsAllowedOrigin(url) &&
                       url.find_first_of("?#") == std::string::npos;
    if (!plain) {
        AppDebug::LogError(
            "the winners' page is not opened: not an https address (" + LocalUrlOpener::RedactForLog(url) + ")",
            AppDebug::LogType::Develop);
        return std::nullopt;
    }
    // Both values are encoded so that an "&" or "=" inside them cannot begin another parameter:
    // "a&b" travels as "a%26b".
    return url + "?game_id=" + PercentEncode(gameId) + "&unique_key=" + PercentEncode(uniqueCode);
}

// ---- ranking ----

RankingPages ReadRankingPages(const AppDataPtr& ranking) {
    // Pages and users keep the order in which the reply's maps are walked. A page whose value is
    // not a map is still added, with no users, so its tab exists and shows an empty list.
    RankingPages pages;
    if (!ranking || !ranking->isMap()) return pages;
    for (const AppDataItem& page : ranking) {
        std::vector<RankingUser> users;
        if (page.value && page.value->isMap())
            for (const AppDataItem& entry : page.value) {
                RankingUser u;
                // The player's place is the entry's key, not a field. "15" gives 15, while "15x"
                // and an empty key give 0, and the user is kept either way.
                try {
                    size_t used = 0;
                    const long place = std::stol(entry.key, &used);
                    u.userEventRank = used == entry.key.size() ? static_cast<int32_t>(place) : 0;
                } catch (const std::exception&) {
                    u.userEventRank = 0;
                }
                u.totalEventPoint = static_cast<int32_t>(IntegerOr(entry.value, "pt", 0));
                u.userId = static_cast<int32_t>(IntegerOr(entry.value, "user_id", 0));
                u.userName = TextAt(entry.value, "nickname");
                u.userRank = static_cast<int32_t>(IntegerOr(entry.value, "rank", 0));
                u.cardId = static_cast<int32_t>(IntegerOr(entry.value, "leader_chara_image_card_id", 0));
                u.illust_type = static_cast<int32_t>(IntegerOr(entry.value, "leader_main_card_illust_type", 0));
                users.push_back(std::move(u));
            }
        pages.emplace_back(page.key, std::move(users));
    }
    return pages;
}

std::string TabLabel(const std::string& key) {
    namespace Rk = DEFINE_APP::Event::EventType01::Ranking;
    // Two keys have fixed captions; any other key is placed into the caption format as it came.
    if (key == "my") return std::string(Rk::RANKING_TAB_NAME_MY_AROUND);
    if (key == "border") return std::string(Rk::RANKING_TAB_NAME_BORDER);
    return Format(Rk::RANKING_TAB_NAME_FORMAT, key);
}

std::string CharaName(const std::string& name) {
    // The format takes the first character and the rest separately. The cut is made at a
    // character's end: a 9-byte name of three 3-byte characters splits into 3 and 6 bytes. An
    // empty name gives two empty parts.
    const size_t n = FirstCharBytes(name);
    return Format(DEFINE_APP::Event::EventType01::Ranking::CHARA_NAME_FORMAT, name.substr(0, n), name.substr(n));
}

// ---- rewards ----

std::vector<std::shared_ptr<MstEventAccumulationReward>> PointRewardsHighestFirst(int32_t eventId) {
    auto rows = PointRewards(eventId);
    // Targets 100, 500 and 300 come out as 500, 300, 100, with equal targets left in table order.
    // The sorted list is this function's own, so the table is not reordered.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->target_pt > b->target_pt; });
    return rows;
}

std::vector<std::shared_ptr<MstEventRankingReward>> BandsLowestFirst(int32_t eventId) {
    auto rows = Bands(eventId);
    // Lowest means the smallest starting number, so the band from rank 1 comes first and the one
    // for the weakest places last.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->target_rank_from < b->target_rank_from; });
    return rows;
}

std::string BandLabel(int32_t from, int32_t to) {
    // 1 to 1 uses the single-place form and 11 to 100 the range form. A 0 at either end means the
    // band is not closed, and only `from` is printed.
    if (from != 0 && to != 0)
        return from == to ? Format(Rw::REWARD_RANKING_EQUAL_FORMAT, from)
                          : Format(Rw::REWARD_RANKING_FROMTO_FORMAT, from, to);
    return Format(Rw::REWARD_RANKING_FROM_FORMAT, from);
}

// Finds the nearest better band and tells how many places away its last rank is. No rank, or no
// band ahead, gives the no-place text.
std::string NextBandDistance(int32_t rank, const std::vector<std::shared_ptr<MstEventRankingReward>>& bands) {
    std::shared_ptr<MstEventRankingReward> next;
    // A band must end strictly above the player's place, and open bands (end 0) are passed over.
    // For rank 150 and ends 10, 100 and 0 the next is 100, giving 50. At rank 100 that band is
    // already reached, so 10 is next, giving 90.
    if (rank != -1)
        for (const auto& band : bands)
            if (band->target_rank_to != 0 && band->target_rank_to < rank &&
                (!next || band->target_rank_to > next->target_rank_to))
                next = band;
    if (!next) return EventTexts::NoPlace(Rw::RANKING_UNIT_SIZE);
    return EventTexts::Place(static_cast<int64_t>(rank) - next->target_rank_to, Rw::RANKING_UNIT_SIZE);
}

std::vector<std::shared_ptr<MstEventAccumulationReward>> NewlyReached(int32_t eventId, int64_t total, int64_t gained) {
    std::vector<std::shared_ptr<MstEventAccumulationReward>> out;
    for (const auto& row : PointRewards(eventId))
        if (row->target_pt > total - gained && row->target_pt <= total) out.push_back(row);
    return out;
}

}  // namespace EventRules
