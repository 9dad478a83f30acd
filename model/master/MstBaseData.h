#pragma once
// The bases of the master records and the one way a table row becomes a
// record.
//
// A record declares its columns in a field table (engine/core/FieldTable.h):
// one public field per column, named exactly as the column. Its row
// constructor calls MstRowReader::Fill, which assigns every column the row
// carries to the field of the same name and then runs the table's
// after-read step:
//
//   class MstThingData : public MstBaseData {
//   public:
//       MstThingData() = default;
//       explicit MstThingData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
//       static const FieldTable& Fields();
//       std::vector<AppValue> primaryKeys() const override { return {AppValue(thing_id)}; }
//       int32_t thing_id = 0;
//   };
//
// Columns absent from the row keep the field's default; members without a
// field are ignored; a null leaves a number as it is and empties a text.
// Values are taken by the field's kind: numbers for number fields (a decimal
// text such as "12" is the number 12, an empty text leaves the default),
// JSON booleans or 0/1 for flags (any other integer is false), and any
// scalar's text form for text fields. Anything else (a word in a number
// column, a list or object in any column) throws FieldError naming the
// record type and the column, which fails the table's load.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AppDebug.h"
#include "base/text/DateTime.h"
#include "data/master/IShapeMasterData.h"
#include "data/master/MasterDict.h"
#include "data/tree/AppData.h"
#include "engine/core/FieldTable.h"

// The base of every master record and of the user records.
class BaseData {
public:
    virtual ~BaseData() = default;

    // Overridden only by records built from a value tree; nothing here.
    virtual void SetData(const AppDataPtr& data) { (void)data; }

    // For records built from a value tree: the key's value as a date when the
    // data is given and the key holds a date, else the earliest (GetMinDate)
    // or latest (GetMaxDate) representable date.
    static DateTime GetMinDate(const AppDataPtr& data, std::string_view key);
    static DateTime GetMaxDate(const AppDataPtr& data, std::string_view key);
    static DateTime GetMinMaxDate(const AppDataPtr& data, std::string_view key, bool isMin);
};

// The base of the master records.
class MstBaseData : public BaseData, public IShapeMasterData {
public:
    // ---- the date rules of date columns ----
    // "open-or-earliest": the parsed date; the earliest date for an empty text.
    static DateTime OpenOrEarliest(const std::string& text);
    // "close-or-latest": the parsed date; the latest date for an empty text.
    static DateTime CloseOrLatest(const std::string& text);
    // "strict": the text must be a date. All three throw std::invalid_argument
    // for a text that is not a date.
    static DateTime StrictDate(const std::string& text);
    // An open window: (no open date or now at or after it) and (no close date
    // or now not after it); both ends inclusive.
    static bool IsOpenWindow(const std::string& openText, const std::string& closeText, DateTime now);
    static bool IsOpenWindow(const std::string& openText, const std::string& closeText);
    // A within window: start at or before now, now before end.
    static bool IsWithIn(DateTime start, DateTime end, DateTime now) { return start <= now && now < end; }
    static bool IsWithIn(DateTime start, DateTime end);
    static bool IsFuture(DateTime date, DateTime now) { return date > now; }
    static bool IsFuture(DateTime date);
    // The application clock, which follows the server time.
    static DateTime Now();
};

namespace MstRowReader {

// Fills the record's fields from a row (a map node); a null or non-map row
// fills nothing. The table's after-read step runs once every column is read.
void Fill(const FieldTable& table, void* record, const AppDataPtr& row);
void Fill(const FieldTable& table, void* record, const AppValue& row);

template <class R>
void Fill(R& record, const AppDataPtr& row) {
    Fill(R::Fields(), &record, row);
}

}  // namespace MstRowReader

namespace MstLookup {

std::string KeyText(int32_t key);
inline std::string KeyText(const std::string& key) { return key; }

// A guarded lookup: the value under the key, or, when the table lacks it, an
// error line with the tag "Develop" (the message followed by the key) and an
// empty value.
template <class K, class V, class Key>
V Guarded(const MasterDict<K, V>* dict, const Key& key, std::string_view message) {
    if (dict) {
        if (const V* found = dict->Find(K(key))) return *found;
    }
    AppDebug::LogError(std::string(message) + KeyText(K(key)), AppDebug::LogType::Develop);
    return V{};
}

// The value under the key, or an empty value; nothing is logged.
template <class K, class V, class Key>
V Quiet(const MasterDict<K, V>* dict, const Key& key) {
    if (dict) {
        if (const V* found = dict->Find(K(key))) return *found;
    }
    return V{};
}

}  // namespace MstLookup
