#pragma once
// What AppData::GetInt and AppData::GetDate answer for a cell that is
// present in a node that keeps its objects (GetString answers the cell's
// TextForm), for readers that find the cell themselves.

#include <cstdint>

#include "base/text/DateTime.h"
#include "data/tree/AppValue.h"

namespace AppCell {

// A cell that is no number: its text parsed.
int32_t IntOfText(const AppValue& cell, int32_t defaultValue);

// Inline: a record reads thousands of number cells in a row.
inline int32_t Int(const AppValue& cell, int32_t defaultValue) {
    // A number's text form is its decimal text: read the number itself.
    if (const int32_t* i = cell.int32()) return *i;
    if (const int64_t* i = cell.int64()) return *i >= INT32_MIN && *i <= INT32_MAX ? int32_t(*i) : defaultValue;
    return IntOfText(cell, defaultValue);
}
DateTime Date(const AppValue& cell, DateTime defaultValue);

}  // namespace AppCell
