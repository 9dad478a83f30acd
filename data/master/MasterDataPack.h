#pragma once
// The in-memory view of the master tables: each property reads its table
// file on first use, shapes it by the record's primary keys and keeps it
// until Reset. The record types of the game data model add their tables
// here as further properties over the same shaping operations.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/master/DataPack.h"
#include "data/master/MasterRecords.h"

class AppSqlite;

class MasterDataPack : public DataPack {
public:
    MasterDataPack();
    ~MasterDataPack() override;
    static MasterDataPack& instance();
    // Drops the pack; every table is read again on its next use.
    static void Reset();
    // Changes whenever a pack is made or dropped. A table, once read, stays
    // until its pack is dropped (but for a group dropped on its own, such as
    // the quests), so an answer kept from it outside the pack holds while
    // this is the same. Reading it costs a plain load.
    static uint64_t generation() { return generation_.load(std::memory_order_relaxed); }

    JsonParseType jsonParseType() const override { return JsonParseType::ROW_LIST; }
    AppSqlite& db();

    // "admin_table_management": table name -> row, in table order.
    Slot<KV<std::string, AdminTableManagement>> tableManagement();
    // "m_config": config_key -> row.
    Slot<KV<std::string, MstConfigData>> config();

    int32_t termsVersion() const { return termsVersion_; }
    int32_t policyVersion() const { return policyVersion_; }
    void SetTermsVersion(int32_t v) { termsVersion_ = v; }
    void SetPolicyVersion(int32_t v) { policyVersion_ = v; }

    // Groups of tables that higher layers keep in this pack: one object of
    // each type X, constructed as X(pack) on first use and dropped with the
    // pack, so that Reset makes their tables read again too.
    template <class X>
    X
    &Extension() {
        static const size_t index = NextExtensionIndex();
        if (index < extensions_.size() && extensions_[index]) return *static_cast < X
        * > (extensions_[index].get());
        // Made before its place is taken: a group's constructor may ask for
        // other groups, which can grow the list.
        auto made = std::make_shared < X
        > (*this);
        if (index >= extensions_.size()) extensions_.resize(index + 1);
        extensions_[index] = made;
        return *made;
    }

private:
    // Each group type's place in extensions_, handed out on its first use:
    // the groups are asked for in the inner loops of screens, where hashing
    // a type's name on every call showed.
    static size_t NextExtensionIndex();
    static inline std::atomic<uint64_t> generation_{0};
    std::vector<std::shared_ptr<void>> extensions_;
    Slot<KV<std::string, AdminTableManagement>> tableManagement_;
    Slot<KV<std::string, MstConfigData>> config_;
    int32_t termsVersion_ = 0;
    int32_t policyVersion_ = 0;
};

// The system data pack: only the info version that requests report.
class SystemDataPack : public DataPack {
public:
    static SystemDataPack& instance();
    static void Reset();
    void Init() {}
    int32_t versionInfo = -1;
};

class LocalDataPack : public DataPack {
public:
    static LocalDataPack& instance();
    AppSqlite& db();
};
