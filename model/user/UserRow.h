#pragma once
// One row of a user table as a record reads it, field by field: the row
// node's own keyed readers (the same answers as AppData::GetInt and the
// others), with lookups made for that order of reading. The cells of a
// server's row lie in the order its record reads them, so each lookup first
// tries the cell after the one last found, then that one again; only a miss
// asks the row's map.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/DateTime.h"
#include "base/util/UnalignedLoad.h"
#include "data/tree/AppCell.h"
#include "data/tree/AppData.h"

class UserRow {
public:
    // The node must outlive the reader.
    explicit UserRow(const AppData& node);
    // A row of a parsed answer's list read where it lies, with the readers
    // of the MiniJsonData node the list would give for it (no such node is
    // made). The cell must outlive the reader.
    static UserRow Parsed(const AppValue& cell) { return UserRow(cell); }

    // The key column of a row; a row without it fails with
    // AppDataKeyNotFound, and a cell that is no key with the node's own
    // Int or String failure.
    int32_t KeyInt(std::string_view key) const;
    std::string KeyText(std::string_view key) const;
    [[noreturn]] static void ThrowNoKey(std::string_view key);

    bool ContainsKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key,
                                         std::optional<std::string> defaultValue = std::nullopt) const;
    // Inline, with the lookup of the cell: a record reads most of its
    // fields this way, thousands of rows in a row.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const {
        if (!stored_) return node_->GetInt(key, defaultValue);
        const AppValue* cell = Cell(key);
        return cell ? AppCell::Int(*cell, defaultValue) : defaultValue;
    }
    // `text` becomes the key's GetString ("" when that has none); an absent
    // key leaves it as it was.
    void KeepText(std::string_view key, std::string& text) const;
    DateTime GetDate(std::string_view key, DateTime defaultValue) const;
    bool IsInt(std::string_view key) const;

private:
    explicit UserRow(const AppValue& cell);
    // The cell under the key, or null.
    const AppValue* Cell(std::string_view key) const {
        if (!map_) return nullptr;
        // The cell after the one last found, then that one again (a key
        // tested, then read). Keys are unique in a map, so a cell found
        // there is the one the map's own lookup finds. Before any, next_ - 1
        // is past every cell.
        for (const size_t pos : {next_, next_ - 1}) {
            if (pos < map_->size() && SameShortText(map_->at(pos).first, key)) {
                next_ = pos + 1;
                return &map_->at(pos).second;
            }
        }
        return FindCell(key);
    }
    // The same through the map's own lookup.
    const AppValue* FindCell(std::string_view key) const;

    // Null for a parsed row read in place.
    const AppData* node_;
    // Whether the node keeps its objects; if not, every reader asks the node.
    bool stored_;
    // Whether the row reads as a MiniJsonData node (its key column's rules).
    bool parsed_;
    // The row's cells (null for a node that is no map: it has no keys).
    const AppMap* map_;
    // The position after the cell last found.
    mutable size_t next_ = 0;
};
