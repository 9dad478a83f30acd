#pragma once
// What the user key-value store holds for a key, read straight from its
// database row, as text (numbers in their decimal form); none when absent.

#include <optional>
#include <string>

#include "data/sqlite/MyAppSqlite.h"
#include "data/tree/AppJson.h"

namespace card_test {

inline std::optional<std::string> StoredUserValue(const std::string& key) {
    AppDataPtr row =
        UserSqlite::instance().GetDataBySQL("SELECT value FROM l_kvs WHERE \"key\" = ? AND tag = ?", {}, {"user", ""});
    if (!row || !row->ContainsKey("value")) return std::nullopt;
    const AppValue doc = AppJson::Parse(row->Item("value")->String().value_or(""));
    const AppValue* v = doc.map() ? doc.map()->find(key) : nullptr;
    if (v == nullptr) return std::nullopt;
    if (v->text()) return *v->text();
    if (v->int32()) return std::to_string(*v->int32());
    if (v->int64()) return std::to_string(*v->int64());
    return std::nullopt;
}

}  // namespace card_test
