/*
 * Holds the master, system and local data packs and hands them out by reference. The first two are
 * made when first asked for and destroyed by Reset, so a reference taken before a Reset must not
 * be used after it. The local pack has no Reset here and stays for the rest of the run.
 */
#include "data/master/MasterDataPack.h"

#include <atomic>

#include "data/sqlite/MyAppSqlite.h"

namespace {
std::unique_ptr<MasterDataPack>& MasterSlot() {
    static std::unique_ptr<MasterDataPack> p;
    return p;
}
std::unique_ptr<SystemDataPack>& SystemSlot() {
    static std::unique_ptr<SystemDataPack> p;
    return p;
}
}  // namespace

// Dropping a pack and making the next moves the counter by two, so an answer kept under the old
// number does not match the new pack.
MasterDataPack::MasterDataPack() { generation_.fetch_add(1, std::memory_order_relaxed); }
MasterDataPack::~MasterDataPack() { generation_.fetch_add(1, std::memory_order_relaxed); }

MasterDataPack& MasterDataPack::instance() {
    auto& p = MasterSlot();
    if (!p) p = std::make_unique<MasterDataPack>();
    return *p;
}

void MasterDataPack::Reset() { MasterSlot().reset(); }

// A number is not given back by Reset, so a group type finds the same place in the next pack.
size_t MasterDataPack::NextExtensionIndex() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

AppSqlite& MasterDataPack::db() { return MasterSqlite::instance(); }

DataPack::Slot<DataPack::KV<std::string, AdminTableManagement>> MasterDataPack::tableManagement() {
    return ShapeKV<std::string, AdminTableManagement>("admin_table_management", tableManagement_);
}

DataPack::Slot<DataPack::KV<std::string, MstConfigData>> MasterDataPack::config() {
    return ShapeKV<std::string, MstConfigData>("m_config", config_);
}

SystemDataPack& SystemDataPack::instance() {
    auto& p = SystemSlot();
    if (!p) p = std::make_unique<SystemDataPack>();
    return *p;
}

void SystemDataPack::Reset() { SystemSlot().reset(); }

LocalDataPack& LocalDataPack::instance() {
    static LocalDataPack pack;
    return pack;
}

AppSqlite& LocalDataPack::db() { return LocalSqlite::instance(); }
