#include "data/master/MasterRecords.h"

#include "data/define/DefineAppServerType.h"
#include "data/tree/ScalarText.h"

namespace MasterRow {

namespace {
AppDataPtr Cell(const AppDataPtr& row, std::string_view key) {
    if (!row || !row->ContainsKey(key)) return nullptr;
    return row->Item(key);
}
}  // namespace

std::string Text(const AppDataPtr& row, std::string_view key, const std::string& current) {
    AppDataPtr c = Cell(row, key);
    if (!c) return current;
    return c->isNull() ? std::string() : c->String().value_or("");
}

int32_t Int(const AppDataPtr& row, std::string_view key, int32_t current) {
    AppDataPtr c = Cell(row, key);
    if (!c || c->isNull()) return current;
    if (const AppValue* v = c->storedValue()) {
        if (const int64_t* i = v->int64()) return *i >= INT32_MIN && *i <= INT32_MAX ? int32_t(*i) : current;
        if (const int32_t* i = v->int32()) return *i;
    }
    return ScalarText::ParseInt32(c->String().value_or("")).value_or(current);
}

bool Flag(const AppDataPtr& row, std::string_view key, bool current) {
    AppDataPtr c = Cell(row, key);
    if (!c) return current;
    if (const AppValue* v = c->storedValue())
        if (const bool* b = v->boolean()) return *b;
    std::string text = c->String().value_or("");
    if (auto b = ScalarText::ParseBool(text)) return *b;
    return Int(row, key, 0) == 1;
}

DateTime Date(const AppDataPtr& row, std::string_view key) {
    AppDataPtr c = Cell(row, key);
    if (!c || c->isNull()) return DateTime::MinValue;
    return DateTime::TryParse(c->String().value_or("")).value_or(DateTime::MinValue);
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
