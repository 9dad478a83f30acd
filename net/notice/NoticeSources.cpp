/*
 * Looks up story names, mission titles and rank caps by integer id in the stored master tables. A
 * lookup hands its table name and slot to NoticeTables::Find, which has the pack shape the table
 * into a dictionary and returns the row or null; the lookup then reads its columns from that row.
 * Current prefers an installed source over this one.
 */
#include "net/notice/NoticeSources.h"
#include "net/access/NetServices.h"

#include <exception>

#include "base/AppDebug.h"
#include "data/master/MasterDataPack.h"

namespace {

// One keyed row of a table: the integer key column and the text or numbers
// the feed reads.
template <const char* KeyColumn>
class KeyedRow : public IShapeMasterData {
public:
    // The key is read once, with 0 as the fallback for a null row.
    explicit KeyedRow(const AppDataPtr& row) : row_(row), key_(row ? row->GetInt(KeyColumn, 0) : 0) {}
    std::vector<AppValue> primaryKeys() const override { return {AppValue(key_)}; }
    const AppDataPtr& row() const { return row_; }

private:
    AppDataPtr row_;
    int32_t key_;
};

// Named arrays because a string literal cannot be a template argument.
constexpr char kMainStoryId[] = "main_story_id";
constexpr char kEventStoryId[] = "event_story_id";
constexpr char kMissionId[] = "mission_id";
constexpr char kRank[] = "rank";

using MainRow = KeyedRow<kMainStoryId>;
using EventRow = KeyedRow<kEventStoryId>;
using MissionRow = KeyedRow<kMissionId>;
using RankRow = KeyedRow<kRank>;

// The tables, kept in the master-data pack so that its reset reads them again.
class NoticeTables {
public:
    explicit NoticeTables(MasterDataPack& pack) : pack_(pack) {}
    // table and slot must belong together, as the slot holds that table's shaped rows. An
    // exception is logged and becomes null, so callers handle an unreadable table like a missing
    // row.
    template <class R>
    std::shared_ptr<R> Find(const char* table, DataPack::Slot<DataPack::KV<int32_t, R>>& slot, int32_t id) {
        try {
            auto dict = pack_.ShapeKV<int32_t, R>(table, slot);
            if (!dict) return nullptr;
            const std::shared_ptr<R>* found = dict->Find(id);
            // Returned as a shared pointer copy, so the row stays valid even if the dictionary is
            // dropped.
            return found ? *found : nullptr;
        } catch (const std::exception& e) {
            AppDebug::LogError(std::string("notice feed: table ") + table + " unreadable: " + e.what(),
                               AppDebug::LogType::Develop);
            return nullptr;
        }
    }
    DataPack::Slot<DataPack::KV<int32_t, MainRow>> main;
    DataPack::Slot<DataPack::KV<int32_t, EventRow>> event;
    DataPack::Slot<DataPack::KV<int32_t, MissionRow>> mission;
    DataPack::Slot<DataPack::KV<int32_t, RankRow>> rank;

private:
    MasterDataPack& pack_;
};

NoticeTables& Tables() { return MasterDataPack::instance().Extension<NoticeTables>(); }

// None means the column is absent; a column that is present but yields no string gives an empty
// text.
std::optional<std::string> TextOf(const AppDataPtr& row, const char* column) {
    if (!row || !row->isMap() || !row->ContainsKey(column)) return std::nullopt;
    return row->GetString(column).value_or("");
}

}  // namespace

INoticeSources& INoticeSources::Current() {
    static MasterTableNoticeSources tables;
    // Asked on each call, so a source installed or removed later takes effect at once.
    INoticeSources* current = NetServices::Get().noticeSources;
    return current != nullptr ? *current : tables;
}

std::optional<std::string> MasterTableNoticeSources::MainStoryName(int32_t id) {
    auto row = Tables().Find("m_story_main", Tables().main, id);
    return row ? TextOf(row->row(), "story_name") : std::nullopt;
}

std::optional<std::string> MasterTableNoticeSources::EventStoryName(int32_t id) {
    auto row = Tables().Find("m_story_event", Tables().event, id);
    return row ? TextOf(row->row(), "story_name") : std::nullopt;
}

std::optional<std::string> MasterTableNoticeSources::MissionTitle(int32_t id) {
    auto row = Tables().Find("m_mission", Tables().mission, id);
    return row ? TextOf(row->row(), "title") : std::nullopt;
}

std::optional<NoticeUserRankRow> MasterTableNoticeSources::UserRank(int32_t rank) {
    auto row = Tables().Find("m_user_rank", Tables().rank, rank);
    // Without a row the answer is none, not a pair of zeros; zero is only the fallback for a
    // single column.
    if (!row || !row->row()) return std::nullopt;
    return NoticeUserRankRow{row->row()->GetInt("stamina_max", 0), row->row()->GetInt("friend_max", 0)};
}
