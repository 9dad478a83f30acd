#include "model/master/MstBaseData.h"

#include <cstring>
#include <stdexcept>

#include "data/tree/AppFieldSource.h"
#include "data/tree/ScalarText.h"
#include "frame/clock/AppDateTime.h"

// ---- BaseData ----

DateTime BaseData::GetMinDate(const AppDataPtr& data, std::string_view key) { return GetMinMaxDate(data, key, true); }

DateTime BaseData::GetMaxDate(const AppDataPtr& data, std::string_view key) { return GetMinMaxDate(data, key, false); }

DateTime BaseData::GetMinMaxDate(const AppDataPtr& data, std::string_view key, bool isMin) {
    if (data && data->IsDate(key)) return AppData::ToDate(data->Item(key));
    return isMin ? DateTime::MinValue : DateTime::MaxValue;
}

// ---- date rules ----

DateTime MstBaseData::OpenOrEarliest(const std::string& text) {
    return text.empty() ? DateTime::MinValue : DateTime::Parse(text);
}

DateTime MstBaseData::CloseOrLatest(const std::string& text) {
    return text.empty() ? DateTime::MaxValue : DateTime::Parse(text);
}

DateTime MstBaseData::StrictDate(const std::string& text) { return DateTime::Parse(text); }

bool MstBaseData::IsOpenWindow(const std::string& openText, const std::string& closeText, DateTime now) {
    if (!openText.empty() && now < DateTime::Parse(openText)) return false;
    if (!closeText.empty() && now > DateTime::Parse(closeText)) return false;
    return true;
}

bool MstBaseData::IsOpenWindow(const std::string& openText, const std::string& closeText) {
    return IsOpenWindow(openText, closeText, Now());
}

bool MstBaseData::IsWithIn(DateTime start, DateTime end) { return IsWithIn(start, end, Now()); }

bool MstBaseData::IsFuture(DateTime date) { return IsFuture(date, Now()); }

DateTime MstBaseData::Now() { return AppDateTime::Now(); }

// ---- reading rows ----

namespace MstRowReader {

namespace {

bool IsNumberKind(FieldKind k) {
    return k == FieldKind::Int32 || k == FieldKind::Int64 || k == FieldKind::Float || k == FieldKind::Double;
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The cell as the field's kind wants it, or the cell itself when no
// conversion applies (the field reader then reports a wrong kind).
AppValue Coerce(const AppValue& cell, FieldKind kind) {
    const std::string* text = cell.text();
    if (IsNumberKind(kind)) {
        if (!text) return cell;
        if (IsBlank(*text)) return AppValue();
        if (kind == FieldKind::Int32 || kind == FieldKind::Int64) {
            if (auto v = ScalarText::ParseInt64(*text)) return AppValue(*v);
            return cell;
        }
        if (auto v = ScalarText::ParseDouble(*text)) return AppValue(*v);
        return cell;
    }
    if (kind == FieldKind::Bool) {
        if (const int64_t* i = cell.int64()) return AppValue(*i == 1);
        if (const int32_t* i = cell.int32()) return AppValue(*i == 1);
        if (text) {
            if (IsBlank(*text)) return AppValue();
            if (auto b = ScalarText::ParseBool(*text)) return AppValue(*b);
            if (auto i = ScalarText::ParseInt64(*text)) return AppValue(*i == 1);
        }
        return cell;
    }
    if (kind == FieldKind::String || kind == FieldKind::OptString) {
        if (cell.isScalar() && !text) return AppValue(cell.TextForm());
    }
    return cell;
}

std::string MessageOf(const FieldError& e) {
    std::string what = e.what();
    const std::string prefix = e.path() + ": ";
    if (what.compare(0, prefix.size(), prefix) == 0) what.erase(0, prefix.size());
    return what;
}

}  // namespace

void Fill(const FieldTable& table, void* record, const AppValue& row) {
    const AppMap* map = row.map();
    if (!map) return;
    for (const FieldInfo& f : table.fields()) {
        const AppValue* cell = map->find(f.name);
        if (!cell) continue;
        try {
            const AppFieldSource source(Coerce(*cell, f.kind()));
            FieldReader::FillValue(*f.type, f.In(record), source, nullptr, f.name);
        } catch (const FieldError& e) {
            throw FieldError(table.typeName() + "." + f.name, MessageOf(e));
        }
    }
    if (table.afterRead()) table.afterRead()(record);
}

void Fill(const FieldTable& table, void* record, const AppDataPtr& row) {
    if (!row || !row->isMap()) return;
    if (const AppValue* stored = row->storedValue()) {
        Fill(table, record, *stored);
        return;
    }
    Fill(table, record, TreeData::readAppData(*row));
}

}  // namespace MstRowReader

namespace MstLookup {

std::string KeyText(int32_t key) { return std::to_string(key); }

}  // namespace MstLookup
