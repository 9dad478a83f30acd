/*
 * Turns table rows into typed records, and supplies the date rules and key text that records
 * share. Fill accepts a row still in the parser's document, a stored value or another map node,
 * walks the record type's field table and hands the cells it finds to FillCell. Cells that already
 * fit their field are stored directly; the rest go through Coerce and CellSource to the field
 * reader, whose errors are rethrown with the record type and column. The table's after-read step
 * comes last, so it sees the columns already in place.
 */
#include "model/master/MstBaseData.h"

#include "data/master/TableRows.h"
#include "data/tree/AppFieldSource.h"

#include <stdexcept>

#include "data/tree/ScalarText.h"
#include "frame/clock/AppDateTime.h"

// ---- BaseData ----

DateTime BaseData::GetMinDate(const AppDataPtr& data, std::string_view key) { return GetMinMaxDate(data, key, true); }

DateTime BaseData::GetMaxDate(const AppDataPtr& data, std::string_view key) { return GetMinMaxDate(data, key, false); }

DateTime BaseData::GetMinMaxDate(const AppDataPtr& data, std::string_view key, bool isMin) {
    // The null test has to come first. A key that holds something other than a date ends at the
    // same bound as null data, with no error.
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
    // The close text is parsed only once the open test has passed, so before the open date a
    // malformed close date does not throw.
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

// An empty text counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// One scalar cell as the field reader sees it, viewed in place.
class CellSource final : public FieldSource {
public:
    explicit CellSource(const AppValue& v) : v_(v) {}
    Kind kind() const override { return AppFieldSource::KindOf(v_); }
    bool asBool() const override { return AppFieldSource::BoolOf(v_); }
    int64_t asInt() const override { return AppFieldSource::IntOf(v_); }
    double asDouble() const override { return AppFieldSource::DoubleOf(v_); }
    std::string asString() const override { return AppFieldSource::StringOf(v_); }
    // Containers are never read into a column: the reader reports their kind.
    size_t size() const override { return 0; }
    const FieldSource* at(size_t) const override { return nullptr; }
    const FieldSource* find(std::string_view) const override { return nullptr; }
    std::string_view keyAt(size_t) const override { return {}; }

private:
    // Held by reference, so the value must outlive the source; FillCell keeps the converted value
    // in a local for this.
    const AppValue& v_;
};

// The cell converted to what the field's kind wants, or nothing when the
// cell is read as it is (the field reader then reports a wrong kind).
std::optional<AppValue> Coerce(const AppValue& cell, FieldKind kind) {
    const std::string* text = cell.text();
    if (IsNumberKind(kind)) {
        if (!text) return std::nullopt;
        // An empty value acts as a null: the field keeps its default instead of failing on a blank
        // text.
        if (IsBlank(*text)) return AppValue();
        if (kind == FieldKind::Int32 || kind == FieldKind::Int64) {
            // Int32 fields are parsed at 64 bits too, so the field's width is not checked here. A
            // text that does not parse gives nothing, and the reader then meets a text in a number
            // field and reports it.
            if (auto v = ScalarText::ParseInt64(*text)) return AppValue(*v);
            return std::nullopt;
        }
        if (auto v = ScalarText::ParseDouble(*text)) return AppValue(*v);
        return std::nullopt;
    }
    if (kind == FieldKind::Bool) {
        if (const int64_t* i = cell.int64()) return AppValue(*i == 1);
        if (const int32_t* i = cell.int32()) return AppValue(*i == 1);
        if (text) {
            if (IsBlank(*text)) return AppValue();
            if (auto b = ScalarText::ParseBool(*text)) return AppValue(*b);
            // Reached only by text that ParseBool declines; it then follows the integer rule,
            // where 1 is true and any other number false.
            if (auto i = ScalarText::ParseInt64(*text)) return AppValue(*i == 1);
        }
        return std::nullopt;
    }
    if (kind == FieldKind::String || kind == FieldKind::OptString) {
        // Texts need no conversion and are read in place. Lists and objects are not scalars, so
        // they reach the reader unchanged and are reported there.
        if (cell.isScalar() && !text) return AppValue(cell.TextForm());
    }
    return std::nullopt;
}

// Cuts the error's own path off the front of its message, so that the rethrown error names one
// place only: with path "rate", "rate: wrong kind" becomes "wrong kind".
std::string MessageOf(const FieldError& e) {
    std::string what = e.what();
    const std::string prefix = e.path() + ": ";
    if (what.compare(0, prefix.size(), prefix) == 0) what.erase(0, prefix.size());
    return what;
}

void FillCell(const FieldTable& table, const FieldInfo& f, void* record, const AppValue& cell) {
    try {
        const std::optional<AppValue> converted = Coerce(cell, f.kind());
        // Both arms are lvalues of one type, so the source refers to the local or to the cell
        // itself, not to a temporary.
        const CellSource source(converted ? *converted : cell);
        FieldReader::FillValue(*f.type, f.In(record), source, nullptr, f.name);
    } catch (const FieldError& e) {
        throw FieldError(table.typeName() + "." + f.name, MessageOf(e));
    }
}

// The commonest cells (an integer into an integer, a text into a text, a
// null into a number) are put in their field directly; any other goes the
// general way, over the cell as the value tree stores it.
void FillCell(const FieldTable& table, const FieldInfo& f, void* record, const TableRow& row, size_t pos) {
    const TableCell& cell = row.cellAt(pos);
    const FieldKind kind = f.kind();
    switch (cell.kind) {
        case TableCell::Kind::Int:
            // The range test keeps a large number from being cut down by the cast: 3000000000 does
            // not fit an Int32 field and takes the general way below.
            if (kind == FieldKind::Int32 && cell.number >= INT32_MIN && cell.number <= INT32_MAX) {
                *static_cast<int32_t*>(f.In(record)) = static_cast<int32_t>(cell.number);
                return;
            }
            if (kind == FieldKind::Int64) {
                *static_cast<int64_t*>(f.In(record)) = cell.number;
                return;
            }
            break;
        case TableCell::Kind::Text:
            if (kind == FieldKind::String) {
                static_cast<std::string*>(f.In(record))->assign(cell.text);
                return;
            }
            break;
        case TableCell::Kind::Nothing:
            // Returning without a write keeps the default. A null for a text field is not caught
            // here, because it must empty the text.
            if (IsNumberKind(kind) || kind == FieldKind::Bool) return;
            break;
        default: break;
    }
    FillCell(table, f, record, row.valueAt(pos));
}

void FillRow(const FieldTable& table, void* record, const AppValue& row) {
    const AppMap* map = row.map();
    if (!map) return;
    // Rows usually list their columns in the record's order: try the member
    // after the last one found before searching the row.
    size_t next = 0;
    for (const FieldInfo& f : table.fields()) {
        const AppValue* cell = nullptr;
        if (next < map->size() && map->at(next).first == f.name) {
            cell = &map->at(next).second;
            ++next;
        } else {
            const ptrdiff_t pos = map->indexOf(f.name);
            // An absent column leaves next alone: with fields a, b, c and a row of a, c, the miss
            // on b keeps next at 1, where c then matches without a search.
            if (pos < 0) continue;
            cell = &map->at(static_cast<size_t>(pos)).second;
            next = static_cast<size_t>(pos) + 1;
        }
        FillCell(table, f, record, *cell);
    }
    if (table.afterRead()) table.afterRead()(record);
}

// A row read straight from the parser's document: the same cells, in place.
void FillRow(const FieldTable& table, void* record, TableRow& row) {
    // Runs parallel to the fields: entry i is the position of field i in this row, negative when
    // the row lacks that column.
    const std::vector<int32_t>& columns = row.columnsOf(table);
    const std::vector<FieldInfo>& fields = table.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (columns[i] >= 0) FillCell(table, fields[i], record, row, static_cast<size_t>(columns[i]));
    }
    if (table.afterRead()) table.afterRead()(record);
}

}  // namespace

void Fill(const FieldTable& table, void* record, const AppValue& row) { FillRow(table, record, row); }

void Fill(const FieldTable& table, void* record, const AppDataPtr& row) {
    // Tried first, so that a row from the parser's document is read in place without building
    // values for the whole row.
    if (TableRow* read = TableRow::Of(row)) {
        FillRow(table, record, *read);
        return;
    }
    if (!row || !row->isMap()) return;
    if (const AppValue* stored = row->storedValue()) {
        Fill(table, record, *stored);
        return;
    }
    // A map node with no stored value is converted to one first, then filled by the same code as a
    // stored row.
    Fill(table, record, TreeData::readAppData(*row));
}

}  // namespace MstRowReader

namespace MstLookup {

// Pairs with the text overload in the header, so that Guarded can append either kind of key to its
// message.
std::string KeyText(int32_t key) { return std::to_string(key); }

}  // namespace MstLookup
