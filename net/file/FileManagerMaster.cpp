// The master-table update that follows every successful server answer.

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "engine/platform/AppFile.h"
#include "net/access/AccessMonoManager.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"
#include "net/resource/MasterAccess.h"
#include "net/resource/ResourceDataPack.h"

namespace {
using Done = std::function<void(std::optional<AppError>)>;

// The hook, when set, takes the place of the app's own reboot. With neither a hook nor an app the
// call does nothing.
void RebootToTitle() {
    auto& h = FileManager::hooks();
    if (h.reboot) {
        h.reboot();
        return;
    }
    if (auto& app = NetServices::Get().app) app->Reboot();
}

// Building the path and checking the file may both throw. A throw counts as a missing file, which
// makes UpdateDatabase fetch the table again.
bool TableFileExists(const std::string& table) {
    try {
        return AppFile::FileExists(DEFINE_APP::FILE::GetMasterRootPath(table));
    } catch (const std::exception&) {
        return false;
    }
}

// Hands a set to the request queue ahead of the waiting sets. Without a
// queue an empty set still finishes; a set with files fails.
void QueueSet(const std::shared_ptr<ResourceDownLoad>& set, DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
              const Done& onFail) {
    auto& h = FileManager::hooks();
    if (h.queueSet) {
        h.queueSet(set, loaderType);
        return;
    }
    if (auto* q = AccessMonoManager::Current()) {
        q->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(set), loaderType, true, {});
        return;
    }
    if (set->accessOrder().empty()) {
        set->Commit();
        set->Finish();
        return;
    }
    AppDebug::LogError("master tables cannot be fetched: no request queue", "File");
    if (onFail)
        onFail(AppError("FILE_STORE_NO_QUEUE", "エラー", "データの取得に失敗しました。", AppError::Type::Reboot));
}
}  // namespace

// Works in two rounds, because the registry table decides which other tables are fetched. The
// first set brings the registry and the resource table, and its success step starts UpdateTables
// for the rest. When disabled, it reports success at once and touches neither files nor versions.
void FileManager::UpdateDatabase(Done callback, bool enabled, DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                 std::optional<std::vector<std::string>> needResourceNames) {
    if (!enabled) {
        if (callback) callback(std::nullopt);
        return;
    }
    const std::string registry = MasterAccess::VERSION_TABLE_NAME;
    const std::string resource = ResourceDataPack::TableName();
    auto& kvs = AppKvsLocal::instance();
    // Equal versions are not enough: with version 7 both stored and announced but the file gone,
    // the table still counts as changed.
    bool registryChanged = versionMaster != kvs.GetTableVersion(registry) || !TableFileExists(registry);
    bool resourceChanged = versionResource != kvs.GetTableVersion(resource) || !TableFileExists(resource);

    // A weak pointer, so that a queued set does not keep alive a manager that a reset has
    // replaced.
    std::weak_ptr<FileManager> weak = sharedInstance();
    auto set = ResourceDownLoad::Create(
        [weak, registry, resource, registryChanged, resourceChanged, callback, loaderType,
         needResourceNames](const std::shared_ptr<ResourceDownLoad>&) {
            auto self = weak.lock();
            if (!self) return;
            // The packs were reset before the download too, but a read in the meantime could have
            // filled them from the old files, and UpdateTables is about to read the registry.
            if (registryChanged) MasterDataPack::Reset();
            if (resourceChanged) ResourceDataPack::Reset();
            AppKvsLocal::instance().SetTableVersion(registry, self->versionMaster);
            AppKvsLocal::instance().SetTableVersion(resource, self->versionResource);
            self->UpdateTables(callback, loaderType, needResourceNames);
        },
        [](const std::shared_ptr<Access>&) { RebootToTitle(); }, true);
    if (registryChanged) {
        MasterDataPack::Reset();
        set->AddMaster(registry);
    }
    if (resourceChanged) {
        ResourceDataPack::Reset();
        set->AddMaster(resource);
    }
    // With both tables up to date the set is empty but is queued all the same, because its success
    // step is the way into UpdateTables.
    QueueSet(set, loaderType, callback);
}

void FileManager::UpdateTables(Done callback, DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                               std::optional<std::vector<std::string>> needResourceNames) {
    auto set = ResourceDownLoad::Create(
        [callback](const std::shared_ptr<ResourceDownLoad>&) {
            // The versions are saved at the end of the second round, not where they are set, so a
            // second set that fails does not reach this save.
            AppKvsLocal::instance().SaveTableVersion();
            if (callback) callback(std::nullopt);
        },
        [](const std::shared_ptr<Access>&) { RebootToTitle(); }, true);
    AddResourceDLUpdateTabe(*set, needResourceNames);
    QueueSet(set, loaderType, callback);
}

void FileManager::AddResourceDLUpdateTabe(ResourceDownLoad& set, const std::optional<std::vector<std::string>>& names) {
    DataPack::Slot<DataPack::KV<std::string, AdminTableManagement>> regs;
    try {
        regs = MasterDataPack::instance().tableManagement();
    } catch (const std::exception& e) {
        // An unreadable registry adds no tables. The set stays empty and the update still ends
        // through its success step.
        AppDebug::LogWarning(std::string("registry not readable: ") + e.what(), "File");
        return;
    }
    if (!regs) return;
    for (const auto& [table, row] : *regs) {
        if (!row) continue;
        // The name comes from table data and becomes part of a file path, so it is checked before
        // anything else uses it.
        if (!IsSafeTableName(table)) {
            AppDebug::LogWarning("master table name refused: " + table, "File");
            continue;
        }
        if (!IsUpdateTableRevision(table) || !row->isFrontNeed()) continue;
        // No list means no filter, while an empty list lets nothing through. With only "a" in the
        // list and both "a" and "b" due, just "a" is added.
        if (names && std::find(names->begin(), names->end(), table) == names->end()) continue;
        set.AddMaster(table);
    }
}
