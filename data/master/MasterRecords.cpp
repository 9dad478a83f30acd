/*
 * Turns a table row into the typed fields of a record. The readers Text, Int, Flag and Date first
 * try FindCell, which looks at the row's cells directly, and go through the row's nodes with Cell
 * only when the row does not allow that. Each SetData hands a field's present value to its reader
 * as the fallback, so a row may carry only some of the columns; the dates take no fallback.
 */
#include "data/master/MasterRecords.h"

#include <optional>
#include <utility>

#include "data/define/DefineAppServerType.h"
#include "data/master/TableRows.h"
#include "data/tree/ScalarText.h"

namespace MasterRow {

namespace {

// A present cell: its text where it lies when it is one, the integer of a
// row read in place, else its stored object.
struct Found {
    // FindCell sets at most one of text and number; when neither is set, value holds the cell. The
    // text is only a view, good as long as whatever holds its characters.
    std::optional<std::string_view> text;
    std::optional<int64_t> number;
    AppValue value;
};

// The cell of a column when the row keeps its cells (a row read from the
// parser's document, or the stored object of the JSON reader's rows): read
// without making nodes. viewable tells that the row was read so, so that
// an absent column is known absent.
bool FindCell(const AppDataPtr& row, std::string_view key, Found& found, bool& viewable) {
    // A false result has two meanings. With viewable true the column is absent and the caller
    // stops there; with viewable false the row could not be looked into and the caller turns to
    // Cell, which also answers for a null row.
    viewable = false;
    if (!row) return false;
    if (const TableRow* read = TableRow::Of(row)) {
        viewable = true;
        const ptrdiff_t pos = read->find(key);
        if (pos < 0) return false;
        const TableCell& cell = read->cellAt(static_cast<size_t>(pos));
        if (cell.kind == TableCell::Kind::Text) {
            found.text = cell.text;
        } else if (cell.kind == TableCell::Kind::Int) {
            found.number = cell.number;
        } else {
            found.value = read->valueAt(static_cast<size_t>(pos));
        }
        return true;
    }
    const AppValue* stored = row->storedValue();
    if (!stored || !stored->map()) return false;
    viewable = true;
    const AppValue* v = stored->map()->find(key);
    if (!v) return false;
    if (auto text = v->textView()) {
        found.text = text;
    } else {
        found.value = *v;
    }
    return true;
}

AppDataPtr Cell(const AppDataPtr& row, std::string_view key) {
    if (!row || !row->ContainsKey(key)) return nullptr;
    return row->Item(key);
}

// A number that does not fit is refused instead of cut: a plain cast would turn 4294967297 into 1,
// while here the current value stays.
int32_t IntOf(int64_t i, int32_t current) { return i >= INT32_MIN && i <= INT32_MAX ? int32_t(i) : current; }

int32_t IntOf(const AppValue& v, int32_t current) {
    if (const int64_t* i = v.int64()) return IntOf(*i, current);
    if (const int32_t* i = v.int32()) return *i;
    if (v.isNothing()) return current;
    if (auto t = v.textView()) return ScalarText::ParseInt32(*t).value_or(current);
    // Other kinds of value are read by way of their text form; one without a text form becomes an
    // empty text.
    return ScalarText::ParseInt32(v.TextForm().value_or("")).value_or(current);
}

int32_t IntOf(const Found& c, int32_t current) {
    if (c.text) return ScalarText::ParseInt32(*c.text).value_or(current);
    return c.number ? IntOf(*c.number, current) : IntOf(c.value, current);
}

// The stored object of a cell that is no text.
const AppValue& ValueOf(Found& c) {
    // Moves the number into value and clears it, so that value alone describes the cell
    // afterwards. Callers must have dealt with a text cell before, since its value was not filled.
    if (c.number) c.value = AppValue(*std::exchange(c.number, std::nullopt));
    return c.value;
}

bool FlagOf(const Found& c) {
    if (c.text) {
        if (auto b = ScalarText::ParseBool(*c.text)) return *b;
    } else if (const bool* b = c.value.boolean()) {
        return *b;
    }
    // What is no bool is read as an integer with 0 as the fallback: 1 gives true, while 2 or
    // nothing gives false. The record's current value plays no part once the column is present.
    return IntOf(c, 0) == 1;
}

}  // namespace

std::string Text(const AppDataPtr& row, std::string_view key, const std::string& current) {
    Found c;
    bool viewable;
    if (FindCell(row, key, c, viewable)) return c.text ? std::string(*c.text) : ValueOf(c).TextForm().value_or("");
    if (viewable) return current;
    AppDataPtr cell = Cell(row, key);
    if (!cell) return current;
    // A null cell counts as present and empties the text, whereas Int keeps the current number for
    // a null.
    return cell->isNull() ? std::string() : cell->String().value_or("");
}

int32_t Int(const AppDataPtr& row, std::string_view key, int32_t current) {
    Found c;
    bool viewable;
    if (FindCell(row, key, c, viewable)) return IntOf(c, current);
    if (viewable) return current;
    AppDataPtr cell = Cell(row, key);
    if (!cell || cell->isNull()) return current;
    if (const AppValue* v = cell->storedValue()) return IntOf(*v, current);
    return ScalarText::ParseInt32(cell->String().value_or("")).value_or(current);
}

bool Flag(const AppDataPtr& row, std::string_view key, bool current) {
    Found c;
    bool viewable;
    if (FindCell(row, key, c, viewable)) return FlagOf(c);
    if (viewable) return current;
    AppDataPtr cell = Cell(row, key);
    if (!cell) return current;
    if (const AppValue* v = cell->storedValue()) {
        // The view points into the cell's stored object, which cell keeps alive until FlagOf has
        // read it.
        c.text = v->textView();
        if (!c.text) c.value = *v;
    } else {
        // The string is stored in c.value before it is viewed, as a view of the temporary would
        // dangle by the time FlagOf runs.
        c.value = AppValue(cell->String());
        c.text = c.value.textView();
    }
    return FlagOf(c);
}

DateTime Date(const AppDataPtr& row, std::string_view key) {
    Found c;
    bool viewable;
    // The text where it lies when the cell is one.
    std::optional<std::string_view> text;
    // Owns a text that had to be built. It stands outside the branches because text points into it
    // until the parse at the end.
    std::optional<std::string> made;
    if (FindCell(row, key, c, viewable)) {
        if (c.text) {
            text = c.text;
        } else if (!ValueOf(c).isNothing()) {
            // Relies on the ValueOf call in the condition above, which has already moved a number
            // into c.value.
            made = c.value.TextForm();
        }
    } else if (!viewable) {
        AppDataPtr cell = Cell(row, key);
        if (cell && !cell->isNull()) made = cell->String();
    }
    if (made) text = *made;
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

// The switch is read on every call, so a change of it shows without reading the row again.
int32_t AdminTableManagement::fileSize() const {
    return DEFINE_APP::ACCESS::GetResourceSwitches().isResourceEncrypted ? file_size_encrypt : file_size;
}

void MstConfigData::SetData(const AppDataPtr& row) {
    config_key = MasterRow::Text(row, "config_key", config_key);
    config_value = MasterRow::Text(row, "config_value", config_value);
    custom_value = MasterRow::Text(row, "custom_value", custom_value);
    // A row without these columns sets both dates to the earliest one, even over earlier values.
    // The window then contains no moment, and MST_CONFIG::GetValue answers with the normal value.
    open_at = MasterRow::Date(row, "open_at");
    closed_at = MasterRow::Date(row, "closed_at");
}
