#pragma once
// One row of a user table as a record reads it, field by field: the row
// node's own keyed readers (the same answers as AppData::GetInt and the
// others), with lookups made for that order of reading. The cells of a
// server's row lie in the order its record reads them, so each lookup first
// tries the cell last found and the one after it; only a miss asks the
// row's map.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"

class UserRow {
public:
    // The node must outlive the reader.
    explicit UserRow(const AppData& node);

    bool ContainsKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key,
                                         std::optional<std::string> defaultValue = std::nullopt) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    DateTime GetDate(std::string_view key, DateTime defaultValue) const;
    bool IsInt(std::string_view key) const;

private:
    // The cell under the key, or null.
    const AppValue* Cell(std::string_view key) const;

    const AppData& node_;
    // Whether the node keeps its objects; if not, every reader asks the node.
    bool stored_;
    // The row's cells (null for a node that is no map: it has no keys).
    const AppMap* map_;
    mutable size_t at_ = 0;
};
