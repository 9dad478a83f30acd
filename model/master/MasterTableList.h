#pragma once
// Every master table the client reads: its keys in key order with their
// types, its shape in memory and the record class of its rows. The tables
// of the game data model's later families are listed here too, ahead of
// their records.

#include <string_view>
#include <vector>

namespace MasterTableList {

enum class KeyType {
    Int,        // an integer key
    IntAsText,  // an integer key that the record declares as its decimal text
    Text,       // a text key
};

enum class Shape {
    KV,          // one record per key
    KVList,      // records grouped by the key, in file order
    KKV,         // two nested keys
    KKKV,        // three nested keys
    ColumnList,  // the columns-and-rows form, grouped by the key column
};

struct Key {
    std::string_view column;
    KeyType type = KeyType::Int;
};

struct Table {
    std::string_view name;
    std::vector<Key> keys;
    Shape shape = Shape::KV;
    std::string_view record;
};

// In the order of the families.
const std::vector<Table>& All();
// The entry of a table; null for a name the client does not read.
const Table* Find(std::string_view name);

}  // namespace MasterTableList
