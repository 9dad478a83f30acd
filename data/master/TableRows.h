#pragma once
// Rows of a stored table handed to the records straight from the JSON
// parser's document, without building the table's value tree first.
//
// Each row is a TableRow: a read-only node (a MiniJsonData) whose cells are
// viewed in the parser's document while the table is read. The master
// records' readers (MstRowReader, MasterRow) take their cells from it in
// place. Any other use of the node (an Item, an enumeration, storedValue)
// first turns the row into its stored object, the very map the value tree
// would hold (repeated keys keep their first place and take the later
// value), and from then on it is an ordinary MiniJsonData. A record that
// keeps its row node gets it so turned before the document goes.
//
// A cell is what the value tree would store for it: the same kinds, the
// same values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tree/AppData.h"

class FieldTable;

// One cell as the parser's document holds it.
struct TableCell {
    enum class Kind : uint8_t { Nothing, Text, Int, Float, Bool, Container };
    Kind kind = Kind::Nothing;
    bool flag = false;
    int64_t number = 0;
    double real = 0;
    std::string_view text;
    // Kind::Container: the position of the container among the row's own.
    uint32_t container = 0;
};

class TableRow final : public MiniJsonData {
public:
    struct Reading;

    // The row being read, when row is one; null otherwise.
    static TableRow* Of(const AppDataPtr& row) {
        return row && row.get() == tCurrent ? static_cast<TableRow*>(row.get()) : nullptr;
    }

    // Calls each with every row object of the table's "list" (the last such
    // member of the root object), in order; other elements are skipped, and
    // a "list" that is absent or no array has no rows. False, with each not
    // called, when the text is not read this way (AppJson::ReadDom) or its
    // root is no object: the caller then reads the text into a value tree.
    static bool ForEach(const std::string& text, const std::function<void(const AppDataPtr& row)>& each);

    size_t size() const { return cells_.size(); }
    std::string_view keyAt(size_t pos) const { return keys_[pos]; }
    const TableCell& cellAt(size_t pos) const { return cells_[pos]; }
    // The position of the key's value (its last occurrence), or -1.
    ptrdiff_t find(std::string_view key) const;
    // The cell as the value tree stores it.
    AppValue valueAt(size_t pos) const;
    // For each field of the table, the position of its column in this row
    // (the key's last occurrence), or -1; kept while rows repeat their keys.
    const std::vector<int32_t>& columnsOf(const FieldTable& table);

    // ---- the node: every other use reads the row's stored object ----
    std::optional<int32_t> Count() const override;
    bool isMap() const override { return true; }
    bool isArray() const override { return false; }
    bool isNull() const override { return false; }
    bool ContainsKey(std::string_view key) const override;
    using MiniJsonData::Item;
    AppDataPtr Item(std::string_view key) const override;
    AppDataPtr Item(int32_t index) const override;
    int32_t Int() const override;
    int64_t Long() const override;
    float Float() const override;
    double Double() const override;
    std::optional<std::string> String() const override;
    bool Bool() const override;
    const AppValue* storedValue() const override;
    std::unique_ptr<Iterator> newIterator() const override;
    AppDataItem Current(const Iterator* it) const override;
    bool MoveNext(Iterator* it) const override;
    void Reset(Iterator* it) const override;

    explicit TableRow(Reading* reading) : reading_(reading) {}

private:
    // Makes pair_dict the row's stored object, once.
    void Settle() const;

    // Viewed inline by Of, so it is defined here.
    static inline thread_local TableRow* tCurrent = nullptr;

    Reading* reading_;
    mutable bool settled_ = false;
    std::vector<std::string_view> keys_;
    std::vector<TableCell> cells_;
    friend struct Reading;
};
