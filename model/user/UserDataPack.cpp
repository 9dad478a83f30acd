#include "model/user/UserDataPack.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/AppDebug.h"
#include "data/prefs/UserPrefs.h"
#include "data/sqlite/MyAppSqlite.h"
#include "engine/platform/AppPreferences.h"
#include "frame/clock/AppDateTime.h"
#include "model/user/UserRow.h"

namespace {

// Never destroyed, so a Reset from another static's destructor at exit
// finds the slot alive.
std::unique_ptr<UserDataPack>& PackSlot() {
    static auto* pack = new std::unique_ptr<UserDataPack>();
    return *pack;
}

// The key column of a row: a row without it fails the merge.
int32_t KeyInt(const AppDataPtr& row, const char* key) {
    if (!row) UserRow::ThrowNoKey(key);
    return UserRow(*row).KeyInt(key);
}

template <class F>
void EachRow(const AppDataPtr& rows, F&& f) {
    if (!rows || !rows->isArray()) return;
    // By position: the same child nodes as an enumeration gives, without
    // its per-step bookkeeping.
    const int32_t count = rows->Count().value_or(0);
    for (int32_t i = 0; i < count; ++i) f(rows->Item(i));
}

// The rows as records read them. The rows of a parsed answer are read where
// they lie in its list: a child node for each would cost an allocation and
// two counted references a row, on tables of thousands.
template <class F>
void EachUserRow(const AppDataPtr& rows, F&& f) {
    if (!rows || !rows->isArray()) return;
    if (typeid(*rows) == typeid(MiniJsonData)) {
        for (const AppValue& cell : *rows->storedValue()->list()) f(UserRow::Parsed(cell));
        return;
    }
    EachRow(rows, [&](const AppDataPtr& row) { f(UserRow(*row)); });
}

// Where key k belongs in an ordered table. A whole table mostly comes in
// key order, so the end is tried before a search of the tree.
template <class M>
typename M::iterator Slot(M& table, const typename M::key_type& k) {
    if (table.empty() || std::prev(table.end())->first < k) return table.end();
    return table.lower_bound(k);
}

// table[k] = v, with the same walk as Slot.
template <class M>
void Put(M& table, const typename M::key_type& k, typename M::mapped_type v) {
    auto at = Slot(table, k);
    if (at != table.end() && at->first == k) {
        at->second = std::move(v);
    } else {
        table.emplace_hint(at, k, std::move(v));
    }
}

// The common keyed pattern: in place through `update`, or a new record.
template <class T, class Update>
void MergeKeyed(UserDataPack::Table<T>& table, const AppDataPtr& rows, bool isClear, const char* key, Update update) {
    if (isClear) table.clear();
    EachRow(rows, [&](const AppDataPtr& row) {
        const int32_t k = KeyInt(row, key);
        auto it = table.find(k);
        if (it != table.end()) {
            update(*it->second, row);
        } else {
            table.emplace(k, std::make_shared<T>(row));
        }
    });
}

// The records a block of rows makes into an empty table, side by side in
// one allocation that they share: each record's pointer aliases the
// block's own count. A whole table of thousands then costs one allocation
// and one free rather than one of each a record. A record a holder keeps
// keeps its block's memory with it, until the last one is let go.
template <class T>
class RecordBlock {
public:
    explicit RecordBlock(const AppDataPtr& rows) : block_(std::make_shared<std::vector<T>>()) {
        if (rows && rows->isArray()) block_->reserve(static_cast<size_t>(rows->Count().value_or(0)));
    }

    template <class... A>
    std::shared_ptr<T> Make(A&&... args) {
        // Never past the room reserved: a record must not move once made.
        if (block_->size() == block_->capacity()) return std::make_shared<T>(std::forward<A>(args)...);
        block_->emplace_back(std::forward<A>(args)...);
        return std::shared_ptr<T>(block_, &block_->back());
    }

private:
    std::shared_ptr<std::vector<T>> block_;
};

// Replaced by an updated copy, so holders of the old record keep it. A new
// record comes from `block` where the table was empty before the rows.
template <class T>
std::shared_ptr<T> MergeCopy(UserDataPack::Table<T>& table, int32_t k, const UserRow& row,
                             std::optional<RecordBlock<T>>& block) {
    auto at = Slot(table, k);
    if (at != table.end() && at->first == k) {
        auto copy = std::make_shared<T>(*at->second);
        copy->SetData(row);
        at->second = copy;
        return copy;
    }
    return table.emplace_hint(at, k, block ? block->Make(row) : std::make_shared<T>(row))->second;
}

// A record block for the rows where the table is empty, none otherwise:
// rows that mostly update records would leave most of a block unused.
template <class T, class M>
std::optional<RecordBlock<T>> BlockIfEmpty(const M& table, const AppDataPtr& rows) {
    if (!table.empty()) return std::nullopt;
    return RecordBlock<T>(rows);
}

using RoomItems = std::map<std::string, std::shared_ptr<UserRoomItemData>>;
using RoomItemCounts = std::map<std::string, int32_t>;
using RoomStoredItems = std::map<std::string, std::vector<std::shared_ptr<UserRoomItemData>>>;

// The pieces of each kind: how many, and the stored ones in id order. Kept
// by hash (the records hold the kinds' texts meanwhile), then one entry a
// kind in the ordered tables: walking those once a piece was a good part of
// taking in a large room.
struct KindTally {
    int32_t count = 0;
    std::vector<std::shared_ptr<UserRoomItemData>> stored;
    // Whether the master data knows the kind, once asked.
    std::optional<bool> known;

    void Add(const std::shared_ptr<UserRoomItemData>& rec) {
        ++count;
        if (rec->isStorage()) stored.push_back(rec);
    }
};
using KindTallies = std::unordered_map<std::string_view, KindTally>;

KindTallies TallyKinds(const RoomItems& items) {
    KindTallies kinds;
    for (const auto& [id, rec] : items) kinds[rec->room_item_id()].Add(rec);
    return kinds;
}

void StoreTallies(KindTallies& kinds, RoomItemCounts* counts, RoomStoredItems& stored) {
    if (counts) counts->clear();
    stored.clear();
    for (auto& [kind, tally] : kinds) {
        // A kind without pieces was dropped.
        if (tally.count == 0) continue;
        if (counts) counts->emplace(std::string(kind), tally.count);
        if (!tally.stored.empty()) stored.emplace(std::string(kind), std::move(tally.stored));
    }
}

// Fills an empty furniture table at once: the records in row order, then
// put in the table in id order, each at its end. A whole table is thousands
// of pieces, and a search of the tree for each was a good part of taking it
// in. Ids given twice and rows without one are left to the row-by-row way
// (false, the table still empty), which settles them as it always has.
bool FillItems(RoomItems& items, RoomItemCounts& counts, RoomStoredItems& stored, const AppDataPtr& rows,
               const std::function<bool(const std::string&)>& known) {
    std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>> staged;
    if (rows && rows->isArray()) staged.reserve(static_cast<size_t>(rows->Count().value_or(0)));
    RecordBlock<UserRoomItemData> block(rows);
    bool whole = true;
    EachUserRow(rows, [&](const UserRow& row) {
        if (!whole || !row.ContainsKey("id")) {
            whole = false;
            return;
        }
        auto rec = block.Make(row);
        // The record's id is the row's text, as the key column reads it.
        staged.emplace_back(rec->id().value_or(""), std::move(rec));
    });
    if (!whole) return false;
    // Sorted by the first eight bytes of each id as one number (the same
    // order as the texts') and by the whole text only on a tie: comparing
    // the texts themselves, every step a call of memcmp, took longer than
    // the searches it saves. A merge sort, since ids in row order come in
    // long ascending runs ("p1000" to "p4999"), which it takes whole where a
    // quicksort compared half as often again as a random order needs. Equal
    // ids leave the block to the row-by-row way, so how a sort orders them
    // does not matter.
    struct Order {
        uint64_t head;
        uint32_t at;
    };
    std::vector<Order> order(staged.size());
    for (size_t i = 0; i < staged.size(); ++i) {
        const std::string& id = staged[i].first;
        uint64_t head = 0;
        for (size_t b = 0; b < 8 && b < id.size(); ++b)
            head |= uint64_t{static_cast<unsigned char>(id[b])} << (56 - 8 * b);
        order[i] = {head, static_cast<uint32_t>(i)};
    }
    auto idOf = [&](const Order& o) -> const std::string& { return staged[o.at].first; };
    std::stable_sort(order.begin(), order.end(), [&](const Order& a, const Order& b) {
        return a.head != b.head ? a.head < b.head : idOf(a) < idOf(b);
    });
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i].head == order[i - 1].head && idOf(order[i]) == idOf(order[i - 1])) return false;
    KindTallies kinds;
    for (const Order& o : order) {
        auto& [id, rec] = staged[o.at];
        KindTally& tally = kinds[rec->room_item_id()];
        // A kind the master data does not know is dropped; each kind is
        // asked once.
        if (!tally.known) tally.known = known(rec->room_item_id());
        if (!*tally.known) continue;
        tally.Add(rec);
        items.emplace_hint(items.end(), std::move(id), std::move(rec));
    }
    // While the dropped records still hold their kinds' texts.
    StoreTallies(kinds, &counts, stored);
    return true;
}

void InstallLoginSource() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    UserPrefs::SetLoginSource([]() -> std::optional<UserPrefs::LoginInfo> {
        UserDataPack& pack = UserDataPack::instance();
        if (!pack.isLogined()) return std::nullopt;
        return UserPrefs::LoginInfo{pack.param().gameId(), pack.param().userName()};
    });
}

}  // namespace

const std::array<const char*, UserDataPack::TABLE_COUNT> UserDataPack::updateTableNames = {
    "user_chara",         "user_growboard_sheet", "user_card",          "user_story_main",
    "user_story_chara",   "user_story_event",     "user_deck",          "user_param_leader",
    "user_item",          "user_chara_costume",   "user_room",          "user_room_deck",
    "user_room_item",     "user_room_status",     "user_room_favorite", "user_passport",
    "user_favorite_deck", "user_home_bg",         "user_quest",         "user_quest_treasure",
};

UserDataPack::UserDataPack() = default;

UserDataPack& UserDataPack::instance() {
    auto& slot = PackSlot();
    if (!slot) {
        slot = std::make_unique<UserDataPack>();
        InstallLoginSource();
    }
    return *slot;
}

void UserDataPack::Reset() { PackSlot().reset(); }

AppSqlite& UserDataPack::db() { return UserSqlite::instance(); }

UserDataPack::Room& UserDataPack::room() {
    if (!room_) room_ = std::make_unique<Room>(*this);
    return *room_;
}

// ---- the answer side -------------------------------------------------------

void UserDataPack::ApplyCommon(const AppDataPtr& common, const std::vector<std::string>& requestedTables,
                               std::vector<std::string>& needTableList) {
    if (!common || !common->isMap()) return;
    if (common->ContainsKey("user_data")) UpdateUserData(common->Item("user_data"), true);
    for (const auto& name : requestedTables) UpdateUserTableDic(name);
    if (common->ContainsKey("user_table_data")) UpdateUserTableData(common->Item("user_table_data"), true, nullptr);
    if (common->ContainsKey("user_table_data_insert"))
        UpdateUserTableData(common->Item("user_table_data_insert"), false, &needTableList);
    if (common->ContainsKey("user_table_data_update"))
        UpdateUserTableData(common->Item("user_table_data_update"), false, &needTableList);
    if (common->ContainsKey("entry_events")) UpdateEntryEventId(common->Item("entry_events"));
}

void UserDataPack::UpdateUserData(const AppDataPtr& userData, bool isApplyUserParams) {
    if (!userData || !userData->isMap() || !userData->ContainsKey("user_param")) return;
    param_.SetData(userData->Item("user_param"));
    if (isApplyUserParams) param_.SetViewParams();
}

void UserDataPack::UpdateUserTableData(const AppDataPtr& userData, bool isClear,
                                       std::vector<std::string>* needTableList) {
    if (!userData || !userData->isMap()) return;
    for (const char* name : updateTableNames) {
        if (!userData->ContainsKey(name)) continue;
        AppDataPtr rows = userData->Item(name);
        // Rows that are not a list would empty a whole table for nothing.
        if (!rows || !rows->isArray()) {
            AppDebug::LogError(std::string("user table block is not a list: ") + name, AppDebug::LogType::Develop);
            continue;
        }
        if (isClear || !IsNeedUserTable(name)) {
            TableMerge merge = GetUpdateTableDelgate(name);
            merge(rows, isClear);
            UpdateUserTableDic(name);
        } else if (needTableList) {
            needTableList->push_back(name);
        }
    }
}

bool UserDataPack::IsNeedUserTable(const std::string& tableName) const {
    auto it = userTableDic.find(tableName);
    return it == userTableDic.end() || !it->second;
}

UserDataPack::TableMerge UserDataPack::GetUpdateTableDelgate(const std::string& name) {
    using Self = UserDataPack;
    static const std::map<std::string, void (Self::*)(const AppDataPtr&, bool)> own = {
        {"user_chara", &Self::SetUserCharaData},
        {"user_growboard_sheet", &Self::SetUserGrowboardSheetData},
        {"user_card", &Self::SetUserCardData},
        {"user_story_main", &Self::SetUserStoryMainData},
        {"user_story_chara", &Self::SetUserStoryCharaData},
        {"user_story_event", &Self::SetUserStoryEventData},
        {"user_deck", &Self::SetUserDeckData},
        {"user_param_leader", &Self::SetLeaderParamData},
        {"user_item", &Self::SetUserItemDictionary},
        {"user_chara_costume", &Self::SetUserCharaCostume},
        {"user_passport", &Self::SetUserPassport},
        {"user_favorite_deck", &Self::SetUserFavoriteDeckData},
        {"user_home_bg", &Self::SetUserHomeBg},
        {"user_quest", &Self::SetUserQuestData},
        {"user_quest_treasure", &Self::SetUserQuestTreasureData},
    };
    static const std::map<std::string, void (Room::*)(const AppDataPtr&, bool)> rooms = {
        {"user_room", &Room::SetUserRoomData},
        {"user_room_deck", &Room::SetUserRoomDeckData},
        {"user_room_item", &Room::SetUserRoomItemData},
        {"user_room_status", &Room::SetUserRoomStatusData},
        {"user_room_favorite", &Room::SetUserRoomFavoriteData},
    };
    if (auto it = own.find(name); it != own.end()) {
        auto fn = it->second;
        return [this, fn](const AppDataPtr& rows, bool isClear) { (this->*fn)(rows, isClear); };
    }
    if (auto it = rooms.find(name); it != rooms.end()) {
        auto fn = it->second;
        return [this, fn](const AppDataPtr& rows, bool isClear) { (room().*fn)(rows, isClear); };
    }
    return nullptr;
}

std::vector<std::string> UserDataPack::UniqueTableNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& n : names) {
        if (seen.insert(n).second) out.push_back(n);
    }
    return out;
}

// ---- merges ----------------------------------------------------------------

void UserDataPack::SetUserCharaData(const AppDataPtr& rows, bool isClear) {
    if (isClear) chara_.clear();
    auto block = BlockIfEmpty<UserCharaData>(chara_, rows);
    EachUserRow(rows, [&](const UserRow& row) { MergeCopy(chara_, row.KeyInt("chara_id"), row, block); });
    UpdateDeck();
}

void UserDataPack::SetUserGrowboardSheetData(const AppDataPtr& rows, bool isClear) {
    if (isClear) growboardSheet_.clear();
    EachRow(rows, [&](const AppDataPtr& row) {
        auto& sheets = growboardSheet_[KeyInt(row, "chara_id")];
        const int32_t index = KeyInt(row, "sheet_index");
        auto it = sheets.find(index);
        if (it != sheets.end()) {
            it->second->SetData(row);
        } else {
            sheets.emplace(index, std::make_shared<UserGrowboardSheetData>(row));
        }
    });
}

void UserDataPack::SetUserCardData(const AppDataPtr& rows, bool isClear) {
    if (isClear) {
        card_.clear();
        charaCard_.clear();
    }
    auto block = BlockIfEmpty<UserCardData>(card_, rows);
    EachUserRow(rows, [&](const UserRow& row) {
        const int32_t k = row.KeyInt("card_id");
        auto rec = MergeCopy(card_, k, row, block);
        auto& ofChara = charaCard_[rec->chara_id()];
        Put(ofChara, k, std::move(rec));
    });
    UpdateDeck();
}

void UserDataPack::SetUserStoryMainData(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(storyMain_, rows, isClear, "main_story_id",
               [](UserStoryMainData& r, const AppDataPtr& row) { r.SetAppData(row); });
}

void UserDataPack::SetUserStoryCharaData(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(storyChara_, rows, isClear, "chara_story_id",
               [](UserStoryCharaData& r, const AppDataPtr& row) { r.SetAppData(row); });
}

void UserDataPack::SetUserStoryEventData(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(storyEvent_, rows, isClear, "event_story_id",
               [](UserStoryEventData& r, const AppDataPtr& row) { r.SetAppData(row); });
}

void UserDataPack::SetUserDeckData(const AppDataPtr& rows, bool isClear) {
    // Team views and edit states hold the team and slot objects, so a whole
    // table refills the teams it still has in place and drops only the rest.
    if (isClear) {
        std::set<int32_t> kept;
        EachRow(rows, [&](const AppDataPtr& row) { kept.insert(KeyInt(row, "deck_no")); });
        std::erase_if(deck_, [&](const auto& entry) { return !kept.count(entry.first); });
    }
    MergeKeyed(deck_, rows, false, "deck_no", [](UserDeckData& r, const AppDataPtr& row) { r.SetData(row); });
}

void UserDataPack::SetLeaderParamData(const AppDataPtr& rows, bool) {
    EachRow(rows, [&](const AppDataPtr& row) {
        if (!leaderCardPram_) {
            leaderCardPram_ = std::make_shared<LeaderCardData>(row);
        } else {
            leaderCardPram_->SetData(row);
        }
    });
}

void UserDataPack::SetUserItemDictionary(const AppDataPtr& rows, bool isClear) {
    if (isClear) userItemDic_.clear();
    EachRow(rows, [&](const AppDataPtr& row) {
        const int32_t k = row && row->ContainsKey("item_id") ? KeyInt(row, "item_id") : KeyInt(row, "item_consume_id");
        auto it = userItemDic_.find(k);
        if (it != userItemDic_.end()) {
            it->second->SetData(row);
        } else {
            userItemDic_.emplace(k, std::make_shared<ItemInfo>(row));
        }
    });
}

void UserDataPack::SetUserCharaCostume(const AppDataPtr& rows, bool isClear) {
    if (isClear) {
        charaCostume_.clear();
        costumeById_.clear();
    }
    EachRow(rows, [&](const AppDataPtr& row) {
        const int32_t costumeId = KeyInt(row, "chara_costume_id");
        std::shared_ptr<UserCharaCostumeData> rec;
        if (auto it = costumeById_.find(costumeId); it != costumeById_.end()) {
            rec = it->second;
            rec->SetData(row);
        } else {
            rec = std::make_shared<UserCharaCostumeData>(row);
            costumeById_.emplace(costumeId, rec);
        }
        auto& list = charaCostume_[rec->chara_id()];
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [costumeId](const auto& e) { return e->chara_costume_id() == costumeId; });
        // List entries are records of their own, never updated afterwards.
        if (!listed) list.push_back(std::make_shared<UserCharaCostumeData>(row));
    });
}

void UserDataPack::SetUserPassport(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(passport_, rows, isClear, "shop_bonus_id",
               [](UserPassport& r, const AppDataPtr& row) { r.SetData(row); });
}

void UserDataPack::SetUserFavoriteDeckData(const AppDataPtr& rows, bool) {
    EachRow(rows, [&](const AppDataPtr& row) {
        if (!favoriteDeck_) {
            favoriteDeck_ = std::make_shared<UserFavoriteDeckData>(row);
        } else {
            favoriteDeck_->SetData(row);
        }
    });
}

void UserDataPack::SetUserHomeBg(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(homeBg_, rows, isClear, "home_bg_id", [](UserHomeBgData& r, const AppDataPtr& row) { r.SetData(row); });
}

void UserDataPack::SetUserQuestData(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(quest_, rows, isClear, "quest_id", [](UserQuestData& r, const AppDataPtr& row) { r.SetData(row); });
}

void UserDataPack::SetUserQuestTreasureData(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(questTreasure_, rows, isClear, "treasure_id",
               [](UserQuestTreasureData& r, const AppDataPtr& row) { r.SetData(row); });
}

void UserDataPack::UpdateDeck() {
    for (auto& [no, deck] : deck_) deck->UpdateData();
}

// ---- room ------------------------------------------------------------------

void UserDataPack::Room::SetUserRoomData(const AppDataPtr& rows, bool isClear) {
    MergeKeyed(userRoomData_, rows, isClear, "room_id", [](UserRoomData& r, const AppDataPtr& row) { r.SetData(row); });
}

void UserDataPack::Room::SetUserRoomDeckData(const AppDataPtr& rows, bool isClear) {
    if (isClear) {
        roomDeckData_.clear();
        userRoomDeckData_.clear();
    }
    EachRow(rows, [&](const AppDataPtr& row) {
        const int32_t k = KeyInt(row, "room_id");
        std::shared_ptr<UserRoomDeckData> rec;
        if (auto it = roomDeckData_.find(k); it != roomDeckData_.end()) {
            rec = it->second;
            rec->SetData(row);
        } else {
            rec = std::make_shared<UserRoomDeckData>(row);
            roomDeckData_.emplace(k, rec);
        }
        const std::array<int32_t, 5> places{rec->slot_no1(), rec->slot_no2(), rec->slot_no3(), rec->slot_no4(),
                                            rec->slot_no5()};
        auto& arr = userRoomDeckData_[rec->room_id()];
        // The array object stays: whoever holds it sees the new places.
        if (arr) {
            *arr = places;
        } else {
            arr = std::make_shared<std::array<int32_t, 5>>(places);
        }
    });
}

void UserDataPack::Room::SetUserRoomItemData(const AppDataPtr& rows, bool isClear) {
    if (isClear) item_.clear();
    const auto known = UserMasterLookup::RoomItemKnown();
    if (!item_.empty() || !FillItems(item_, itemCount_, storageItem_, rows, known)) {
        EachUserRow(rows, [&](const UserRow& row) {
            std::string id = row.KeyText("id");
            // One walk of the tree for the lookup and the insertion both.
            auto at = item_.lower_bound(id);
            if (at != item_.end() && at->first == id) {
                auto copy = std::make_shared<UserRoomItemData>(*at->second);
                copy->SetData(row);
                at->second = copy;
                return;
            }
            auto rec = std::make_shared<UserRoomItemData>(row);
            // A kind the master data does not know is dropped.
            if (known(rec->room_item_id())) item_.emplace_hint(at, std::move(id), std::move(rec));
        });
        KindTallies kinds = TallyKinds(item_);
        StoreTallies(kinds, &itemCount_, storageItem_);
    }
}

void UserDataPack::Room::SetUserRoomStatusData(const AppDataPtr& rows, bool) {
    userRoomStatusData_.reset();
    if (rows && rows->isArray() && rows->Count().value_or(0) > 0)
        userRoomStatusData_ = std::make_shared<UserRoomStatusData>(rows->Item(0));
}

void UserDataPack::Room::SetUserRoomFavoriteData(const AppDataPtr& rows, bool isClear) {
    if (isClear) favoriteData_.clear();
    EachRow(rows, [&](const AppDataPtr& row) {
        favoriteData_[KeyInt(row, "favorite_id")] = std::make_shared<UserRoomFavoriteData>(row);
    });
}

void UserDataPack::Room::UpdateStorageItemData() {
    KindTallies kinds = TallyKinds(item_);
    StoreTallies(kinds, nullptr, storageItem_);
}

void UserDataPack::Room::SellItem(const std::vector<std::string>& sellUserItemIds) {
    for (const auto& id : sellUserItemIds) {
        auto it = item_.find(id);
        if (it == item_.end()) continue;
        const std::string kind = it->second->room_item_id();
        item_.erase(it);
        if (auto c = itemCount_.find(kind); c != itemCount_.end()) {
            if (--c->second < 1) itemCount_.erase(c);
        }
        if (auto s = storageItem_.find(kind); s != storageItem_.end()) {
            auto& list = s->second;
            auto hit = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->id() == id; });
            if (hit != list.end()) list.erase(hit);
            if (list.empty()) storageItem_.erase(s);
        }
    }
}

// ---- device id -------------------------------------------------------------

std::string UserDataPack::GetUuid() {
    AppPreferences& prefs = AppPreferences::instance();
    std::string stored = prefs.GetString("uuid", "");
    if (!stored.empty()) return stored;
    std::string id = GetNewUUID();
    prefs.SetString("uuid", id);
    prefs.Save();
    newUuidFlg_ = 1;
    if (onCreateUser) onCreateUser();
    return id;
}

std::string UserDataPack::GetNewUUID() {
    AppDebug::Log("GetNewUUID", AppDebug::LogType::Develop);
    const std::string time = AppDateTime::Now().ToString("yyyy-MM-dd hh:mm:ss.fff");
    unsigned char g[16];
    if (RAND_bytes(g, sizeof g) != 1) throw std::runtime_error("device id: the secure random source failed");
    g[6] = static_cast<unsigned char>((g[6] & 0x0F) | 0x40);  // version 4
    g[8] = static_cast<unsigned char>((g[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* lower = "0123456789abcdef";
    std::string guid;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) guid += '-';
        guid += lower[g[i] >> 4];
        guid += lower[g[i] & 0x0F];
    }
    std::string reversed(guid.rbegin(), guid.rend());
    const std::string text = time + ":" + guid + reversed;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_sha512(), nullptr) != 1 || len != 64)
        throw std::runtime_error("device id: the digest failed");
    static const char* upper = "0123456789ABCDEF";
    std::string id;
    id.reserve(128);
    for (unsigned int i = 0; i < len; ++i) {
        id += upper[md[i] >> 4];
        id += upper[md[i] & 0x0F];
    }
    return id;
}

void UserDataPack::SetUuid(const std::string& uuid) {
    AppPreferences& prefs = AppPreferences::instance();
    prefs.SetString("uuid", uuid);
    prefs.Save();
}
