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

void AppStackManager::Destory() { Slot().reset(); }

void AppStackManager::UpdateTable(const std::string& tableName) {
    if (std::find(updateTableNameList.begin(), updateTableNameList.end(), tableName) == updateTableNameList.end())
        updateTableNameList.push_back(tableName);
}

void AppStackManager::AddReadBadge(std::shared_ptr<IUserBadgeData> record) {
    if (!record) return;
    if (std::find(badgeReadList.begin(), badgeReadList.end(), record) == badgeReadList.end())
        badgeReadList.push_back(std::move(record));
}

void AppStackManager::Reset() {
    updateTableNameList.clear();
    badgeReadList.clear();
}

AppValue AppStackManager::GetReadBadgeList() const {
    if (badgeReadList.empty()) return AppValue();
    AppValue result = AppValue::NewMap();
    AppMap& tables = *result.map();
    for (const auto& record : badgeReadList) {
        std::string table = record->tableName();
        AppValue* inner = tables.find(table);
        if (!inner) {
            AppValue map = AppValue::NewMap();
            map.map()->set(record->uniqueColumnName(), AppValue::NewList());
            tables.set(table, map);
            inner = tables.find(table);
        }
        // One identifying column per table: a record naming another column
        // is filed under the table's first one, so no id is lost.
        AppMap& columns = *inner->map();
        AppValue& ids = const_cast<AppValue&>(columns.at(0).second);
        ids.list()->push_back(record->uniqueID());
    }
    return result;
}
