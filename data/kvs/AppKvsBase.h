#pragma once
// A key-value store: one JSON document in one row (key name, tag) of l_kvs,
// loaded once into a mutable value tree. Typed getters read its top-level
// keys and fall back to the store's defaults; typed setters change one key
// and, when asked, write the whole document back. A setter given the value
// already held (or the default, when nothing is stored) writes nothing.
//
// Stored form: every scalar as a JSON string, booleans as "1" and "0",
// none and the empty text as null. Reads parse those texts on every get; a
// stored text that does not parse as the getter's type raises
// AppDataParseError from the getter.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "data/sqlite/AppSqlite.h"
#include "data/tree/AppData.h"

class AppKvsBase {
public:
    // Values the typed getters of the stores answer for a key that neither
    // the document nor the defaults hold.
    static constexpr int32_t ABSENT_INT = std::numeric_limits<int32_t>::min();
    static constexpr int64_t ABSENT_LONG = std::numeric_limits<int64_t>::min();
    static constexpr float ABSENT_FLOAT = -std::numeric_limits<float>::max();

    // Stores the three and loads the row (FE11205 when the database fails).
    AppKvsBase(AppSqlite& sqlite, std::string keyName, std::string kvsTagName);
    virtual ~AppKvsBase() = default;
    AppKvsBase(const AppKvsBase&) = delete;
    AppKvsBase& operator=(const AppKvsBase&) = delete;

    void Init();
    // The store's defaults as a map node; null (the base's answer) for a
    // store without any.
    virtual TreeDataPtr GetDefaultData();

    const TreeDataPtr& kvsData() const { return kvsData_; }
    void setKvsData(TreeDataPtr data) { kvsData_ = std::move(data); }
    TreeDataPtr defaultData;
    AppSqlite* sqlite = nullptr;
    std::string keyName;
    std::string kvsTagName;

    // The document's node for the key, else the default's, else none.
    TreeDataPtr GetAppData(std::string_view key);
    int32_t GetInt(std::string_view key, int32_t def);
    int64_t GetLong(std::string_view key, int64_t def);
    float GetFloat(std::string_view key, float def);
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> def);
    TreeDataPtr GetTreeData(std::string_view key, TreeDataPtr def);
    // The node's integer (ABSENT_INT when none): ABSENT_INT gives def,
    // otherwise true exactly for 1.
    bool GetBool(std::string_view key, bool def);

    bool SetInt(std::string_view key, int32_t val, bool isAutoSave = true);
    bool SetLong(std::string_view key, int64_t val, bool isAutoSave = true);
    bool SetFloat(std::string_view key, float val, bool isAutoSave = true);
    bool SetBool(std::string_view key, bool val, bool isAutoSave = true);
    bool SetString(std::string_view key, std::optional<std::string> val, bool isAutoSave = true);
    bool SetTreeData(std::string_view key, TreeDataPtr val, bool isAutoSave = true);
    bool SetValue(std::string_view key, AppValue val, bool isAutoSave = true);
    bool SetValue(std::string_view key, const TreeDataPtr& data, bool isAutoSave = true);
    bool SetValue(std::string_view key, const AppDataPtr& data, const std::string& tag, bool isAutoSave = true);

    // Writes the whole document as the row (FE11204 on failure; memory keeps
    // the new values).
    bool SaveKvs();
    // Removes the key from memory; the row changes with the next save.
    bool RemoveKey(std::string_view key);

    // Parsing of stored scalars, shared with the stores' own readers. A
    // present null node reads -1 (numbers) or none (text).
    static int32_t NodeInt(const AppDataPtr& node);
    static int64_t NodeLong(const AppDataPtr& node);
    static float NodeFloat(const AppDataPtr& node);
    static std::optional<std::string> NodeString(const AppDataPtr& node);

protected:
    // For derived stores: everything but the load, which the most derived
    // constructor runs with Init() once its defaults are complete.
    struct DeferLoad {};
    AppKvsBase(AppSqlite& sqlite, std::string keyName, std::string kvsTagName, DeferLoad);

private:
    // The stored value for the key: the document's, else the default's, else
    // null. Valid until the store next changes.
    const AppValue* Find(std::string_view key);
    bool Put(std::string_view key, AppValue value, bool isAutoSave);
    TreeDataPtr kvsData_;
};
