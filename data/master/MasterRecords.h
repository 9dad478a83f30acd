#pragma once
// The two master records the data foundation itself reads: the registry of
// table revisions and the configuration rows. Records read a row key by key;
// a key absent from the row keeps the record's current value.

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/master/IShapeMasterData.h"
#include "data/tree/AppData.h"

namespace MasterRow {
// Readers of one column; the current value when the column is absent or
// does not convert.
std::string Text(const AppDataPtr& row, std::string_view key, const std::string& current);
int32_t Int(const AppDataPtr& row, std::string_view key, int32_t current);
// True for 1 (or a JSON true), false for any other present value.
bool Flag(const AppDataPtr& row, std::string_view key, bool current);
// A date text; the earliest date when it is missing, empty or unreadable.
DateTime Date(const AppDataPtr& row, std::string_view key);
}  // namespace MasterRow

// A row of "admin_table_management".
class AdminTableManagement : public IShapeMasterData {
public:
    AdminTableManagement() = default;
    explicit AdminTableManagement(const AppDataPtr& row) { SetData(row); }
    virtual ~AdminTableManagement() = default;

    virtual void SetData(const AppDataPtr& row);
    std::vector<AppValue> primaryKeys() const override { return {AppValue(table_name)}; }

    // The encrypted size when the server setting stores resources encrypted.
    int32_t fileSize() const;
    bool isFrontNeed() const { return front_need_flg && !cache_create_date.empty(); }

    std::string table_name;
    int32_t revision = 0;
    bool front_need_flg = false;
    std::string cache_create_date;
    int32_t file_size = 0;
    int32_t file_size_encrypt = 0;
};

// A row of "m_config".
class MstConfigData : public IShapeMasterData {
public:
    MstConfigData() = default;
    explicit MstConfigData(const AppDataPtr& row) { SetData(row); }
    virtual ~MstConfigData() = default;

    virtual void SetData(const AppDataPtr& row);
    std::vector<AppValue> primaryKeys() const override { return {AppValue(config_key)}; }

    std::string config_key;
    std::string config_value;
    std::string custom_value;
    DateTime open_at = DateTime::MinValue;
    DateTime closed_at = DateTime::MinValue;
};
