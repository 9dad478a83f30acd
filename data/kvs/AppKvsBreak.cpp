/*
 * Keeps one record per suspend kind both in memory, under rootData, and as rows of the user
 * database. The constructor loads the rows that exist, a put changes the record in memory and
 * writes all of it to its row, and a clear empties both sides. Lookups of single entries bypass
 * rootData and query the database. The rows share one key name, and the kind's number as text
 * tells them apart.
 */
#include "data/kvs/AppKvsBreak.h"

#include "base/util/EnumTable.h"
#include "data/kvs/DataClock.h"
#include "base/AppDebug.h"
#include "data/sqlite/MyAppSqlite.h"

namespace {
std::string TagOf(AppKvsBreak::GAME_BREAK_TYPE t) { return std::to_string(static_cast<int32_t>(t)); }
}  // namespace

std::unique_ptr<AppKvsBreak>& AppKvsBreak::_instance() {
    static std::unique_ptr<AppKvsBreak> p;
    return p;
}

AppKvsBreak& AppKvsBreak::instance() {
    auto& p = _instance();
    if (!p) p = std::make_unique<AppKvsBreak>();
    return *p;
}

void AppKvsBreak::ResetInstance() {
    auto& p = _instance();
    if (!p) return;
    UserSqlite::instance().ResetDB();
    p.reset();
}

AppSqlite& AppKvsBreak::sqlite() { return UserSqlite::instance(); }

AppKvsBreak::AppKvsBreak() : rootData(TreeData::Map()) {
    for (const auto& entry : EnumNames<GAME_BREAK_TYPE>::entries) {
        TreeDataPtr record;
        // The row is checked first, so a kind without one skips the load and starts with an empty
        // record.
        if (IsGameTemporaryBreakData(entry.value)) {
            AppKvsBase stored(sqlite(), sqliteKeyName, TagOf(entry.value));
            record = stored.kvsData();
        }
        if (!record || !record->isMap()) record = TreeData::Map();
        rootData->SetItem(entry.name, AppDataPtr(record));
    }
}

bool AppKvsBreak::IsGameTemporaryBreakData(GAME_BREAK_TYPE breakType) {
    AppDataPtr row = sqlite().GetDataBySQL("SELECT * FROM l_kvs WHERE \"key\" = ? AND tag = ?", {"key", "tag"},
                                           {sqliteKeyName, TagOf(breakType)});
    return row && row->Count().value_or(0) > 0;
}

bool AppKvsBreak::IsGameTemporaryBreakData() {
    AppDataPtr rows = sqlite().GetListBySQL("SELECT * FROM l_kvs WHERE \"key\" = ?", {"key", "tag"}, {sqliteKeyName});
    // The result is indexed by key name, so a missing "break" entry means that no kind has a row.
    if (!rows || !rows->ContainsKey(sqliteKeyName)) return false;
    return rows->Item(sqliteKeyName)->Count().value_or(0) > 0;
}

AppKvsBreak::GAME_BREAK_TYPE AppKvsBreak::GetGameTemporaryBreakDataTag() {
    if (!IsGameTemporaryBreakData()) return GAME_BREAK_TYPE::NONE;
    AppDataPtr row = sqlite().GetDataBySQL("SELECT tag FROM l_kvs WHERE \"key\" = ?", {}, {sqliteKeyName});
    // The tag column holds the text made by TagOf, so "2" is parsed back to 2 and cast to the kind
    // with that number.
    int32_t tag = row && row->ContainsKey("tag") ? AppKvsBase::NodeInt(row->Item("tag")) : 0;
    return static_cast<GAME_BREAK_TYPE>(tag);
}

void AppKvsBreak::SetGameTemporaryBreakData(GAME_BREAK_TYPE breakType, const AppDataPtr& breakData,
                                            const std::optional<std::string>& key) {
    if (!key || key->empty()) {
        AppDebug::LogError("SetGameTemporaryBreakData:key IsNullOrEmpty", "Develop");
        return;
    }
    std::string name(EnumName(breakType));
    AppDataPtr record = rootData->Item(name);
    if (!record || !record->isMap()) {
        rootData->SetItem(name, AppDataPtr(TreeData::Map()));
        record = rootData->Item(name);
    }
    if (breakData) {
        record->SetItem(*key, breakData);
    } else {
        record->SetItem(*key, AppValue());
    }
    // The stamp goes in after the entry and replaces the whole "common" node, so an entry put
    // under that key does not survive.
    TreeDataPtr common = TreeData::Map();
    common->SetItem("create_date", AppValue(DataClock::Now().ToString("yyyy/MM/dd HH:mm")));
    record->SetItem("common", AppDataPtr(common));
    sqlite().SetKVS(sqliteKeyName, record, TagOf(breakType));
}

AppDataPtr AppKvsBreak::GetGameTemporaryBreakData(GAME_BREAK_TYPE breakType, const std::string& key) {
    AppKvsBase fresh(sqlite(), sqliteKeyName, TagOf(breakType));
    const TreeDataPtr& doc = fresh.kvsData();
    if (!doc || !doc->ContainsKey(key)) return nullptr;
    return doc->Item(key);
}

void AppKvsBreak::ClearTemporaryBreakData(GAME_BREAK_TYPE breakType) {
    sqlite().Query("DELETE FROM l_kvs WHERE \"key\" = ? AND tag = ?", {sqliteKeyName, TagOf(breakType)});
    // The record in memory must be emptied too, because the next put writes it whole and would
    // bring the deleted entries back into the row.
    rootData->SetItem(std::string(EnumName(breakType)), AppDataPtr(TreeData::Map()));
}
