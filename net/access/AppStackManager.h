#pragma once
// What the client reports to the server in the "common" block of the next
// request: master tables downloaded and badges read since the last
// successful answer. A success clears both lists; a failed, cancelled or
// given-up call clears nothing, so they go out again with the next one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppValue.h"

// Badge-carrying user records.
class IUserBadgeData {
public:
    virtual ~IUserBadgeData() = default;
    virtual std::string tableName() const = 0;
    virtual std::string uniqueColumnName() const = 0;
    virtual int64_t uniqueID() const = 0;
    virtual int64_t baseId1() const { return 0; }
    virtual int64_t baseId2() const { return 0; }
    virtual bool isBadge() const { return false; }
};

class AppStackManager {
public:
    static AppStackManager& instance();
    static void Destory();

    void UpdateTable(const std::string& tableName);
    void AddReadBadge(std::shared_ptr<IUserBadgeData> record);
    void Reset();

    // Nothing when no badge was read; else table -> {column -> [ids]}, the
    // column taken from the table's first record, ids in the order read.
    AppValue GetReadBadgeList() const;

    std::vector<std::string> updateTableNameList;
    std::vector<std::shared_ptr<IUserBadgeData>> badgeReadList;
};
