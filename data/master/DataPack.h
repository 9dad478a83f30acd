#pragma once
// Reading tables from the local file store and shaping them, once, into
// dictionaries keyed by each record's primary keys.
//
// A table file is "<temp root>json/<table>.json": one JSON object whose
// member "list" holds the rows. When the server setting stores resources
// encrypted, the file is AES ciphertext (ECB, no padding) of the UTF-8 text
// followed by filler up to the block boundary; reading decrypts it and
// cleans the filler off.
//
// Each shaping operation takes a cache slot that the calling pack owns (an
// empty shared_ptr until filled) and fills it once:
//  - ShapeList: nothing is cached while the file is missing or unreadable,
//    so the next call reads again. A stored file whose text is not JSON
//    (truncated, damaged on disk) is treated as missing: it is deleted and
//    its stored revision dropped, so the next table update fetches it again
//    instead of trusting it at every start.
//  - keyed shapes store their (empty) dictionary in the slot first, then
//    fill it. A missing or unreadable file makes that first call fail with
//    std::runtime_error and later calls answer the empty dictionary until the
//    pack is reset; so does a duplicate key (std::invalid_argument) or an
//    integer key that does not parse (std::invalid_argument), keeping the
//    rows before it.
//
// Record types are constructible from a row node (const AppDataPtr&) and
// implement IShapeMasterData.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/master/IShapeMasterData.h"
#include "data/master/MasterDict.h"
#include "data/master/TableRows.h"
#include "data/tree/AppData.h"
#include "data/tree/ScalarText.h"
#include "data/util/UtilAppData.h"

class DataPack {
public:
    enum class JsonParseType : int32_t { TABLE_KEYED = 0, COLUMNS_ROWS = 1, ROW_LIST = 2 };

    template <class T>
    using Rows = std::vector<std::shared_ptr<T>>;
    template <class K, class T>
    using KV = MasterDict<K, std::shared_ptr<T>>;
    template <class K, class T>
    using KVList = MasterDict<K, Rows<T>>;
    template <class K1, class K2, class T>
    using KKV = MasterDict<K1, KV<K2, T>>;
    template <class K1, class K2, class T>
    using KKVList = MasterDict<K1, KVList<K2, T>>;
    template <class K1, class K2, class K3, class T>
    using KKKV = MasterDict<K1, KKV<K2, K3, T>>;
    template <class K1, class K2, class K3, class T>
    using KKKVList = MasterDict<K1, KKVList<K2, K3, T>>;
    template <class R>
    using Slot = std::shared_ptr<R>;

    DataPack();
    virtual ~DataPack() = default;

    virtual JsonParseType jsonParseType() const { return JsonParseType::TABLE_KEYED; }
    std::string dummyDataPathFormat;

    // The table file's path under the temp root.
    static std::string TablePath(const std::string& tableName);
    bool Exists(const std::string& tableName) const;
    std::optional<std::string> GetJsonText(const std::string& tableName) const;
    // None for a missing file, and for one that cannot be read or decrypted
    // (that is logged). GetJsonText then forgets the damaged table.
    static std::optional<std::string> LoadJsonText(const std::string& filePath);
    AppDataPtr GetJson(const std::string& tableName) const;
    // The text of a stored table parsed; none when it is not JSON, after
    // deleting the file and dropping its stored revision (logged).
    static AppDataPtr ParseTable(const std::string& tableName, const std::string& text);
    // A stored table that cannot be used is treated as missing: the file is
    // deleted and its stored revision dropped (-1), so that the next table
    // update fetches it again. Logged with the reason.
    static void ForgetDamagedTable(const std::string& tableName, const std::string& reason);

    template <class T>
    Slot<Rows<T>> ShapeList(const std::string& tableName, Slot<Rows<T>>& slot) const {
        if (slot) return slot;
        std::optional<std::string> text = GetJsonText(tableName);
        if (!text || text->empty()) return nullptr;
        auto rows = std::make_shared<Rows<T>>();
        // Rows straight from the parser's document where it can be read so;
        // the value tree otherwise (which also tells a damaged file).
        if (TableRow::ForEach(*text, [&](const AppDataPtr& row) { rows->push_back(std::make_shared<T>(row)); })) {
            slot = rows;
            return slot;
        }
        rows->clear();
        AppDataPtr doc = ParseTable(tableName, *text);
        if (!doc) return nullptr;
        if (doc && doc->isMap() && doc->ContainsKey("list")) {
            AppDataPtr list = doc->Item("list");
            const AppValue* stored = list ? list->storedValue() : nullptr;
            if (stored && stored->list()) {
                // Rows straight from the reader's objects: one read-only node each.
                rows->reserve(stored->list()->size());
                for (const AppValue& row : *stored->list()) {
                    if (row.isMap())
                        rows->push_back(std::make_shared<T>(AppDataPtr(std::make_shared<MiniJsonData>(row))));
                }
            } else if (list && list->isArray()) {
                for (const AppDataItem& e : list) {
                    if (e.value && e.value->isMap()) rows->push_back(std::make_shared<T>(e.value));
                }
            }
        }
        slot = rows;
        return slot;
    }

    template <class K, class T>
    Slot<KV<K, T>> ShapeKV(const std::string& tableName, Slot<KV<K, T>>& slot) const {
        if (slot) return slot;
        slot = std::make_shared<KV<K, T>>();
        Refusing(tableName, [&] {
            for (const auto& row : RowsForShape<T>(tableName)) slot->Add(GetKey<K>(KeyAt(*row, 0)), row);
        });
        return slot;
    }
    template <class K, class T>
    Slot<KVList<K, T>> ShapeKVList(const std::string& tableName, Slot<KVList<K, T>>& slot) const {
        if (slot) return slot;
        slot = std::make_shared<KVList<K, T>>();
        Refusing(tableName, [&] {
            for (const auto& row : RowsForShape<T>(tableName)) slot->GetOrAdd(GetKey<K>(KeyAt(*row, 0))).push_back(row);
        });
        return slot;
    }
    template <class K1, class K2, class T>
    Slot<KKV<K1, K2, T>> ShapeKKV(const std::string& tableName, Slot<KKV<K1, K2, T>>& slot) const {
        if (slot) return slot;
        slot = std::make_shared<KKV<K1, K2, T>>();
        Refusing(tableName, [&] {
            for (const auto& row : RowsForShape<T>(tableName))
                slot->GetOrAdd(GetKey<K1>(KeyAt(*row, 0))).Add(GetKey<K2>(KeyAt(*row, 1)), row);
        });
        return slot;
    }
    template <class K1, class K2, class T>
    Slot<KKVList<K1, K2, T>> ShapeKKVList(const std::string& tableName, Slot<KKVList<K1, K2, T>>& slot) const {
        if (slot) return slot;
        slot = std::make_shared<KKVList<K1, K2, T>>();
        Refusing(tableName, [&] {
            for (const auto& row : RowsForShape<T>(tableName))
                slot->GetOrAdd(GetKey<K1>(KeyAt(*row, 0))).GetOrAdd(GetKey<K2>(KeyAt(*row, 1))).push_back(row);
        });
        return slot;
    }
    template <class K1, class K2, class K3, class T>
    Slot<KKKV<K1, K2, K3, T>> ShapeKKKV(const std::string& tableName, Slot<KKKV<K1, K2, K3, T>>& slot) const {
        if (slot) return slot;
        slot = std::make_shared<KKKV<K1, K2, K3, T>>();
        Refusing(tableName, [&] {
            for (const auto& row : RowsForShape<T>(tableName))
                slot->GetOrAdd(GetKey<K1>(KeyAt(*row, 0)))
                    .GetOrAdd(GetKey<K2>(KeyAt(*row, 1)))
                    .Add(GetKey<K3>(KeyAt(*row, 2)), row);
        });
        return slot;
    }
    template <class K1, class K2, class K3, class T>
    Slot<KKKVList<K1, K2, K3, T>> ShapeKKKVList(const std::string& tableName,
                                                Slot<KKKVList<K1, K2, K3, T>>& slot) const {
        if (slot) return slot;
        slot = std::make_shared<KKKVList<K1, K2, K3, T>>();
        Refusing(tableName, [&] {
            for (const auto& row : RowsForShape<T>(tableName))
                slot->GetOrAdd(GetKey<K1>(KeyAt(*row, 0)))
                    .GetOrAdd(GetKey<K2>(KeyAt(*row, 1)))
                    .GetOrAdd(GetKey<K3>(KeyAt(*row, 2)))
                    .push_back(row);
        });
        return slot;
    }

    // The key of one level: a 32-bit integer parsed from the value's text
    // (white space and a sign allowed; std::invalid_argument otherwise), or
    // the value's text itself.
    template <class K>
    static K GetKey(const AppValue& keyValue) {
        // An integer key is its own text.
        if constexpr (std::is_same_v<K, int32_t>) {
            if (const int32_t* i = keyValue.int32()) return *i;
        } else if constexpr (std::is_same_v<K, int64_t>) {
            if (const int32_t* i = keyValue.int32()) return *i;
            if (const int64_t* i = keyValue.int64()) return *i;
        }
        std::string text = keyValue.TextForm().value_or("");
        if constexpr (std::is_same_v<K, int32_t>) {
            if (auto v = ScalarText::ParseInt32(text)) return *v;
            throw std::invalid_argument("key is not a 32-bit integer: \"" + text + "\"");
        } else if constexpr (std::is_same_v<K, int64_t>) {
            if (auto v = ScalarText::ParseInt64(text)) return *v;
            throw std::invalid_argument("key is not a 64-bit integer: \"" + text + "\"");
        } else {
            return K(text);
        }
    }

    // Tables in the columns-and-rows form ("cols", "rows", optional "pks"):
    // records in row order, or grouped by the key columns. The result is
    // stored only once built: a missing file fails on every call.
    template <class T>
    Slot<Rows<T>> LoadDataList(const std::string& tableName, Slot<Rows<T>>& slot) const {
        if (slot) return slot;
        AppDataPtr doc = RequireJson(tableName);
        auto rows = std::make_shared<Rows<T>>(UtilAppData::Simple::ReShapeList<T>(doc));
        slot = rows;
        return slot;
    }
    template <class K, class T>
    Slot<KVList<K, T>> LoadDataList(const std::string& tableName, Slot<KVList<K, T>>& slot,
                                    const std::vector<std::string>& pkNames) const {
        if (slot) return slot;
        if (pkNames.empty()) throw std::invalid_argument("table " + tableName + " names no key columns");
        AppDataPtr doc = RequireJson(tableName);
        auto out = std::make_shared<KVList<K, T>>();
        ForEachRow(doc, [&](const TreeDataPtr& row) {
            out->GetOrAdd(GetKey<K>(AppValue(CellText(row, pkNames[0]))))
                .push_back(std::make_shared<T>(AppDataPtr(row)));
        });
        slot = out;
        return slot;
    }
    template <class K, class T>
    Slot<KV<K, T>> LoadData(const std::string& tableName, Slot<KV<K, T>>& slot,
                            const std::optional<std::vector<std::string>>& pkNames = std::nullopt) const {
        if (slot) return slot;
        AppDataPtr doc = RequireJson(tableName);
        std::vector<std::string> names =
            pkNames ? *pkNames : UtilAppData::Simple::GetPKNames(doc).value_or(std::vector<std::string>{});
        if (names.empty()) throw std::invalid_argument("table " + tableName + " names no key columns");
        auto out = std::make_shared<KV<K, T>>();
        ForEachRow(doc, [&](const TreeDataPtr& row) {
            out->Add(GetKey<K>(AppValue(CellText(row, names[0]))), std::make_shared<T>(AppDataPtr(row)));
        });
        slot = out;
        return slot;
    }

    std::string GetDummyDataPath(const std::string& tableName) const;
    // The developer conversion of "<temp root>csv/<table>.csv" (header row,
    // one skipped row, data rows) into the pack's JSON form. Names and values
    // are written as JSON strings, escaped, so every value stays on one line.
    std::optional<std::string> JsonTextFromCsv(const std::string& tableName) const;

protected:
    // A table whose rows the shape refuses (a duplicate key, a key that does
    // not parse) is forgotten as a damaged one is, so that the next table
    // update fetches it again; the error still reaches the caller. Kept, it
    // would fail every start-up that reads it before that update could run.
    template <class Fill>
    static void Refusing(const std::string& tableName, Fill&& fill) {
        try {
            fill();
        } catch (const std::invalid_argument& e) {
            ForgetDamagedTable(tableName, std::string("its rows are refused: ") + e.what());
            throw;
        }
    }
    static void DropStoredRevision(const std::string& tableName, const std::string& reason);
    template <class T>
    Rows<T> RowsForShape(const std::string& tableName) const {
        Slot<Rows<T>> own;
        Slot<Rows<T>> rows = ShapeList<T>(tableName, own);
        if (!rows) throw std::runtime_error("master table " + tableName + " could not be read");
        return std::move(*rows);  // the list is this call's own
    }
    static AppValue KeyAt(const IShapeMasterData& row, size_t index) {
        std::vector<AppValue> keys = row.primaryKeys();
        if (index >= keys.size()) throw std::invalid_argument("record has fewer primary keys than its table's shape");
        return keys[index];
    }
    AppDataPtr RequireJson(const std::string& tableName) const {
        AppDataPtr doc = GetJson(tableName);
        if (!doc) throw std::runtime_error("master table " + tableName + " could not be read");
        return doc;
    }
    // Each row of a columns-and-rows document as a map, in row order.
    static void ForEachRow(const AppDataPtr& doc, const UtilAppData::Simple::RowAction& action);
    static std::string CellText(const TreeDataPtr& row, const std::string& column);
};
