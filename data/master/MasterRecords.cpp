#include "data/master/MasterRecords.h"

#include <optional>

#include "data/define/DefineAppServerType.h"
#include "data/tree/ScalarText.h"

namespace MasterRow {

namespace {

// The stored object of a column when the row keeps its objects (the JSON
// reader's rows do): read without making nodes.
const AppValue* StoredCell(const AppDataPtr& row, std::string_view key, bool& viewable) {
    viewable = false;
    if (!row) return nullptr;
    const AppValue* stored = row->storedValue();
    if (!stored || !stored->map()) return nullptr;
    viewable = true;
    return stored->map()->find(key);
}

AppDataPtr Cell(const AppDataPtr& row, std::string_view key) {
    if (!row || !row->ContainsKey(key)) return nullptr;
    return row->Item(key);
}

std::optional<std::string> StoredText(const AppValue& v) {
    if (const std::string* t = v.text()) return *t;
    return v.TextForm();
}

}  // namespace

std::string Text(const AppDataPtr& row, std::string_view key, const std::string& current) {
    bool viewable;
    if (const AppValue* v = StoredCell(row, key, viewable)) return StoredText(*v).value_or("");
    if (viewable) return current;
    AppDataPtr c = Cell(row, key);
    if (!c) return current;
    return c->isNull() ? std::string() : c->String().value_or("");
}

static int32_t IntOf(const AppValue& v, int32_t current) {
    if (const int64_t* i = v.int64()) return *i >= INT32_MIN && *i <= INT32_MAX ? int32_t(*i) : current;
    if (const int32_t* i = v.int32()) return *i;
    if (v.isNothing()) return current;
    if (const std::string* t = v.text()) return ScalarText::ParseInt32(*t).value_or(current);
    return ScalarText::ParseInt32(v.TextForm().value_or("")).value_or(current);
}

int32_t Int(const AppDataPtr& row, std::string_view key, int32_t current) {
    bool viewable;
    if (const AppValue* v = StoredCell(row, key, viewable)) return IntOf(*v, current);
    if (viewable) return current;
    AppDataPtr c = Cell(row, key);
    if (!c || c->isNull()) return current;
    if (const AppValue* v = c->storedValue()) return IntOf(*v, current);
    return ScalarText::ParseInt32(c->String().value_or("")).value_or(current);
}

bool Flag(const AppDataPtr& row, std::string_view key, bool current) {
    bool viewable;
    const AppValue* v = StoredCell(row, key, viewable);
    AppValue held;
    if (!v) {
        if (viewable) return current;
        AppDataPtr c = Cell(row, key);
        if (!c) return current;
        held = c->storedValue() ? *c->storedValue() : AppValue(c->String());
        v = &held;
    }
    if (const bool* b = v->boolean()) return *b;
    if (const std::string* t = v->text())
        if (auto b = ScalarText::ParseBool(*t)) return *b;
    return IntOf(*v, 0) == 1;
}

DateTime Date(const AppDataPtr& row, std::string_view key) {
    bool viewable;
    std::optional<std::string> text;
    if (const AppValue* v = StoredCell(row, key, viewable)) {
        text = v->isNothing() ? std::nullopt : StoredText(*v);
    } else if (!viewable) {
        AppDataPtr c = Cell(row, key);
        if (c && !c->isNull()) text = c->String();
    }
    if (!text || text->empty()) return DateTime::MinValue;
    return DateTime::TryParse(*text).value_or(DateTime::MinValue);
}

}  // namespace MasterRow

void AdminTableManagement::SetData(const AppDataPtr& row) {
    table_name = MasterRow::Text(row, "table_name", table_name);
    revision = MasterRow::Int(row, "revision", revision);
    front_need_flg = MasterRow::Flag(row, "front_need_flg", front_need_flg);
    cache_create_date = MasterRow::Text(row, "cache_create_date", cache_create_date);
    file_size = MasterRow::Int(row, "file_size", file_size);
    file_size_encrypt = MasterRow::Int(row, "file_size_encrypt", file_size_encrypt);
}

int32_t AdminTableManagement::fileSize() const {
    return DEFINE_APP::ACCESS::GetResourceSwitches().isResourceEncrypted ? file_size_encrypt : file_size;
}

void MstConfigData::SetData(const AppDataPtr& row) {
    config_key = MasterRow::Text(row, "config_key", config_key);
    config_value = MasterRow::Text(row, "config_value", config_value);
    custom_value = MasterRow::Text(row, "custom_value", custom_value);
    open_at = MasterRow::Date(row, "open_at");
    closed_at = MasterRow::Date(row, "closed_at");
}
