#pragma once
// What AppData::GetInt and AppData::GetDate answer for a cell that is
// present in a node that keeps its objects (GetString answers the cell's
// TextForm), for readers that find the cell themselves.

#include <cstdint>

#include "base/text/DateTime.h"
#include "data/tree/AppValue.h"

namespace AppCell {

int32_t Int(const AppValue& cell, int32_t defaultValue);
DateTime Date(const AppValue& cell, DateTime defaultValue);

}  // namespace AppCell
