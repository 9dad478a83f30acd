/*
 * Collects master table names and read-badge records in two lists and turns the badge list into
 * the nested value that a request can carry. The single instance sits in a function-local slot,
 * made on first use, and both lists live in it. UpdateTable and AddReadBadge fill them without
 * repeats, GetReadBadgeList reads without clearing, and Reset empties both.
 */
#include "net/access/AppStackManager.h"

#include <algorithm>

namespace {
std::unique_ptr<AppStackManager>& Slot() {
    static std::unique_ptr<AppStackManager> s;
    return s;
}
}  // namespace

AppStackManager& AppStackManager::instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<AppStackManager>();
    return *s;
}

// Drops the pending lists with the object. A reference taken from instance() earlier dangles
// afterwards; the next instance() call builds a fresh, empty one.
void AppStackManager::Destory() { Slot().reset(); }

void AppStackManager::UpdateTable(const std::string& tableName) {
    if (std::find(updateTableNameList.begin(), updateTableNameList.end(), tableName) == updateTableNameList.end())
        updateTableNameList.push_back(tableName);
}

void AppStackManager::AddReadBadge(std::shared_ptr<IUserBadgeData> record) {
    if (!record) return;
    // Compares pointers, not ids: the same object is kept once, while two objects with the same id
    // both stay.
    if (std::find(badgeReadList.begin(), badgeReadList.end(), record) == badgeReadList.end())
        badgeReadList.push_back(std::move(record));
}

void AppStackManager::Reset() {
    updateTableNameList.clear();
    badgeReadList.clear();
}

// Groups by table in first-seen order. Records A/5, B/3, A/7 give {A: {column: [5, 7]}, B:
// {column: [3]}}.
AppValue AppStackManager::GetReadBadgeList() const {
    if (badgeReadList.empty()) return AppValue();
    // One identifying column per table, taken from its first record; a record
    // naming another column is filed under that one, so no id is lost.
    struct Table {
        std::string name, column;
        std::vector<int64_t> ids;
    };
    std::vector<Table> tables;
    for (const auto& record : badgeReadList) {
        std::string name = record->tableName();
        auto it = std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.name == name; });
        if (it == tables.end()) {
            tables.push_back(Table{name, record->uniqueColumnName(), {}});
            // push_back may reallocate the vector, so the iterator is taken again before use.
            it = std::prev(tables.end());
        }
        it->ids.push_back(record->uniqueID());
    }
    AppValue result = AppValue::NewMap();
    for (const Table& t : tables) {
        AppValue ids = AppValue::NewList();
        for (int64_t id : t.ids) ids.list()->emplace_back(id);
        AppValue columns = AppValue::NewMap();
        columns.map()->set(t.column, std::move(ids));
        result.map()->set(t.name, std::move(columns));
    }
    return result;
}
