#pragma once
// Utilities around the value tree: plain objects for the JSON writer
// (AppDataDump), trees from plain objects, file loading, parameter strings
// and the column-and-row table form (UtilAppData, UtilAppData::Simple).
//
// "Plain objects" are stored objects (AppValue): maps, lists, texts, nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/tree/AppData.h"

class AppDataDump {
public:
    // The node as plain objects: maps and lists recursively, a node that
    // isNull becomes nothing, any other scalar its text form (so every scalar
    // reaches the JSON writer as a JSON string: 5 as "5", true as "True").
    static AppValue GetObject(const AppDataPtr& node);

    // The logging entry for a tree; it does nothing.
    static void DumpData(const AppDataPtr& node, std::string_view tag, std::string_view logType);

    // Indented text for debugging: maps in braces with quoted keys, lists in
    // brackets, scalars in double quotes (no escaping), nothing as "".
    static std::string Dump(const AppDataPtr& node);
    static void SetDump(std::string& out, const AppDataPtr& node, int depth);
    // Whether the node is rendered as a quoted scalar.
    static bool IsString(const AppDataPtr& node);
    static std::string GetIndent(int depth);
    static void SetIndent(std::string& out, int depth);
};

class UtilAppData {
public:
    // No node when the file does not exist or does not parse (the parse
    // failure is logged); a failure to read an existing file throws
    // std::runtime_error.
    static AppDataPtr LoadJsonData(const std::string& filePath);
    static AppDataPtr LoadMiniMsgPackData(const std::string& filePath);

    // The String of each element of a list node, in order (an element holding
    // nothing gives an empty text); no result unless the node isArray.
    static std::optional<std::vector<std::string>> ConvertArray(const AppDataPtr& node);

    // A TreeData over a plain object: a list is rebuilt with its elements
    // converted the same way; any other object (a map included) is viewed
    // itself, without copying.
    static TreeDataPtr GetAppData(const AppValue& object);
    static TreeDataPtr GetAppData(const std::vector<std::string>& texts);

    // A deep copy into plain objects, as TreeData::readAppData.
    static AppValue ReadAppData(const AppDataPtr& node);

    // Parses "k=v<split>k2=v2..." into a map node: parts split at every
    // character of splitType, trimmed, empty parts skipped; the key is the
    // text before the first "=", the value the rest (untrimmed). When
    // arraySplitType is not empty and the value contains it, the value becomes
    // a list of texts split at every character of arraySplitType. A later part
    // with the same key replaces the value in place. An absent or empty param
    // gives a node holding nothing.
    static TreeDataPtr GetAppDataParameter(std::optional<std::string_view> param, std::string_view splitType,
                                           std::string_view arraySplitType);
    // The inverse: "key=value" pairs of a map node joined with "&", in order,
    // without escaping; an empty text for any other node.
    static std::string GetStringParameter(const AppDataPtr& node);

    // One element of a key path: a text key (a map member), an integer key
    // (a list index), or absent (the walk fails).
    using PathKey = std::variant<std::monostate, std::string, int32_t>;
    // Whether the path exists below the node.
    static bool ContentsKeys(const AppDataPtr& node, const std::vector<PathKey>& keys);

    class Simple;
};

class AppDataUtil {
public:
    static TreeDataPtr GetAppData(const AppValue& object) { return UtilAppData::GetAppData(object); }
};

// Integer keys of the typed reshapes; AppDataParseError when the text is no such integer.
int32_t ParseKeyInt32(const std::string& text);
int64_t ParseKeyInt64(const std::string& text);

// The table form of a document: "cols" (column names), "rows" (lists of
// values in column order) and optionally "pks" (key column names, outermost
// first). Malformed rows are logged and skipped.
class UtilAppData::Simple {
public:
    using Names = std::optional<std::vector<std::string>>;
    using RowAction = std::function<void(const TreeDataPtr& row)>;
    template <typename T>
    using RecordPtr = std::shared_ptr<T>;

    // The document's members; a read-only document without "rows" or "cols"
    // fails as any key read does.
    static AppDataPtr GetRows(const AppDataPtr& document);
    static Names GetColumn(const AppDataPtr& document);
    // An empty list when the document has no "pks".
    static Names GetPKNames(const AppDataPtr& document);

    // Row maps keyed by the key columns, one map level per key name; without
    // key names, the plain list of row maps. No result (null) when a key name
    // is not a column, or (without key names) when rows is not a list.
    static AppDataPtr ReShape(const AppDataPtr& document);
    static AppDataPtr ReShape(const AppDataPtr& rows, const Names& columns, const Names& keyNames);
    // The list of row maps, each handed to the action right after it is made;
    // no result (null) when rows is not a list.
    static TreeDataPtr ReShape(const AppDataPtr& rows, const Names& columns, const RowAction& rowAction);

    // The key for a text: parsed as a 32- or 64-bit integer for those key
    // types (AppDataParseError when it does not parse), else the text itself.
    template <typename K>
    static K CastKey(const std::string& text);
    // A new record from its constructor that takes one node.
    template <typename T>
    static RecordPtr<T> CreateInstance(const TreeDataPtr& row) {
        static_assert(std::is_constructible_v<T, const AppDataPtr&>,
                      "a record type read from a table needs a constructor taking one AppDataPtr");
        return std::make_shared<T>(AppDataPtr(row));
    }

    // Records in row order.
    template <typename T>
    static std::vector<RecordPtr<T>> ReShapeList(const AppDataPtr& document) {
        return ReShapeList<T>(GetRows(document), GetColumn(document));
    }
    template <typename T>
    static std::vector<RecordPtr<T>> ReShapeList(const AppDataPtr& rows, const Names& columns) {
        std::vector<RecordPtr<T>> out;
        ReShape(rows, columns, [&](const TreeDataPtr& row) { out.push_back(CreateInstance<T>(row)); });
        return out;
    }

    // The first key column's value -> the records with that value, in row order.
    template <typename K, typename T>
    static std::map<K, std::vector<RecordPtr<T>>> ReShapeList(const AppDataPtr& document) {
        return ReShapeList<K, T>(GetRows(document), GetColumn(document), GetPKNames(document));
    }
    template <typename K, typename T>
    static std::map<K, std::vector<RecordPtr<T>>> ReShapeList(const AppDataPtr& rows, const Names& columns,
                                                              const Names& keyNames) {
        std::map<K, std::vector<RecordPtr<T>>> out;
        ReShape(rows, columns,
                [&](const TreeDataPtr& row) { out[KeyOf<K>(row, keyNames, 0)].push_back(CreateInstance<T>(row)); });
        return out;
    }

    // One, two or three key levels down to one record; a second record under
    // the same final key throws std::invalid_argument.
    template <typename K, typename T>
    static std::map<K, RecordPtr<T>> ReShape(const AppDataPtr& document) {
        return ReShape<K, T>(GetRows(document), GetColumn(document), GetPKNames(document));
    }
    template <typename K, typename T>
    static std::map<K, RecordPtr<T>> ReShape(const AppDataPtr& rows, const Names& columns, const Names& keyNames) {
        std::map<K, RecordPtr<T>> out;
        ReShape(rows, columns,
                [&](const TreeDataPtr& row) { AddUnique(out, KeyOf<K>(row, keyNames, 0), CreateInstance<T>(row)); });
        return out;
    }
    template <typename K1, typename K2, typename T>
    static std::map<K1, std::map<K2, RecordPtr<T>>> ReShape(const AppDataPtr& document) {
        return ReShape<K1, K2, T>(GetRows(document), GetColumn(document), GetPKNames(document));
    }
    template <typename K1, typename K2, typename T>
    static std::map<K1, std::map<K2, RecordPtr<T>>> ReShape(const AppDataPtr& rows, const Names& columns,
                                                            const Names& keyNames) {
        std::map<K1, std::map<K2, RecordPtr<T>>> out;
        ReShape(rows, columns, [&](const TreeDataPtr& row) {
            K1 k1 = KeyOf<K1>(row, keyNames, 0);
            K2 k2 = KeyOf<K2>(row, keyNames, 1);
            AddUnique(out[std::move(k1)], std::move(k2), CreateInstance<T>(row));
        });
        return out;
    }
    template <typename K1, typename K2, typename K3, typename T>
    static std::map<K1, std::map<K2, std::map<K3, RecordPtr<T>>>> ReShape(const AppDataPtr& document) {
        return ReShape<K1, K2, K3, T>(GetRows(document), GetColumn(document), GetPKNames(document));
    }
    template <typename K1, typename K2, typename K3, typename T>
    static std::map<K1, std::map<K2, std::map<K3, RecordPtr<T>>>> ReShape(const AppDataPtr& rows, const Names& columns,
                                                                          const Names& keyNames) {
        std::map<K1, std::map<K2, std::map<K3, RecordPtr<T>>>> out;
        ReShape(rows, columns, [&](const TreeDataPtr& row) {
            K1 k1 = KeyOf<K1>(row, keyNames, 0);
            K2 k2 = KeyOf<K2>(row, keyNames, 1);
            K3 k3 = KeyOf<K3>(row, keyNames, 2);
            AddUnique(out[std::move(k1)][std::move(k2)], std::move(k3), CreateInstance<T>(row));
        });
        return out;
    }

private:
    // The row's text for the key column at `level`; throws when the level or
    // the column is missing or the value is nothing.
    static std::string KeyText(const TreeDataPtr& row, const Names& keyNames, size_t level);
    template <typename K>
    static K KeyOf(const TreeDataPtr& row, const Names& keyNames, size_t level) {
        return CastKey<K>(KeyText(row, keyNames, level));
    }
    template <typename M, typename K, typename V>
    static void AddUnique(M& map, K&& key, V&& value) {
        std::string shown;
        if constexpr (std::is_arithmetic_v<std::decay_t<K>>) {
            shown = std::to_string(key);
        } else if constexpr (std::is_convertible_v<const std::decay_t<K>&, std::string>) {
            shown = key;
        }
        if (!map.emplace(std::forward<K>(key), std::forward<V>(value)).second) {
            throw std::invalid_argument("table reshape: duplicate key \"" + shown + "\"");
        }
    }
};

template <typename K>
K UtilAppData::Simple::CastKey(const std::string& text) {
    if constexpr (std::is_same_v<K, int32_t>) {
        return ParseKeyInt32(text);
    } else if constexpr (std::is_same_v<K, int64_t>) {
        return ParseKeyInt64(text);
    } else {
        static_assert(std::is_constructible_v<K, const std::string&>, "key types are int32_t, int64_t or texts");
        return K(text);
    }
}
