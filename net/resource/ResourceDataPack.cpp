/*
 * Holds the resource list as one shared pack, read from its table on the first question and then
 * kept until Reset. InitResourceFile sorts the rows into files to use and files to remove, and
 * indexes the former by name. The other queries call it first, so a list that was not ready is
 * simply tried again next time.
 */
#include "net/resource/ResourceDataPack.h"

#include <exception>

#include "base/AppDebug.h"
#include "net/access/DefineAppAccess.h"

namespace {
std::unique_ptr<ResourceDataPack>& Slot_() {
    static std::unique_ptr<ResourceDataPack> pack;
    return pack;
}
}  // namespace

ResourceDataPack& ResourceDataPack::instance() {
    auto& p = Slot_();
    if (!p) p = std::make_unique<ResourceDataPack>();
    return *p;
}

// Destroys the pack, so references from instance() and list pointers obtained earlier must not be
// used afterwards. The next instance() starts empty and reads the table again.
void ResourceDataPack::Reset() { Slot_().reset(); }

std::string ResourceDataPack::TableName() {
    try {
        return DEFINE_APP::ACCESS::serverPathSetting().adminResourceTableName;
    } catch (const std::exception&) {
        return "admin_resource";
    }
}

// Everything is built in local variables and moved into the members at the end, with loaded_ set
// last. An exception or an early return therefore leaves the pack unloaded, never half filled.
void ResourceDataPack::InitResourceFile() {
    if (loaded_) return;
    std::string table = TableName();
    try {
        if (!Exists(table)) return;
        Slot<Rows<ResourceFileData>> slot;
        ShapeList(table, slot);
        if (!slot) return;  // unreadable: try again with the next question
        RowList all, remove, must;
        std::unordered_map<std::string, std::shared_ptr<ResourceFileData>> byName;
        // These entries come from a fixed list rather than from table rows, so they start from a
        // type and a name alone.
        for (const auto& m : DEFINE_APP::FILE::FILE_NAME::MUST_FILES())
            must.push_back(std::make_shared<ResourceFileData>(m.type, m.fileName));
        for (const auto& row : *slot) {
            if (!row || row->resourceType() == DEFINE_APP::FILE::RESOURCE_TYPE::MASTER) continue;
            // Tested before the OS filter, so removals marked for another OS are listed too.
            // Removed rows never enter the name index.
            if (row->front_remove_flg) {
                remove.push_back(row);
                continue;
            }
            if (!row->isSelfOS()) continue;
            // A name listed twice keeps its first row.
            if (!byName.emplace(row->file_name, row).second) {
                AppDebug::LogWarning("resource list names a file twice: " + row->file_name, "File");
                continue;
            }
            all.push_back(row);
        }
        rows_ = std::move(slot);
        fileAllList_ = std::move(all);
        fileRemoveList_ = std::move(remove);
        fileMustList_ = std::move(must);
        resourceFileData_ = std::move(byName);
        loaded_ = true;
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("resource list could not be read: ") + e.what(), "File");
    }
}

// nullptr covers both an unlisted name and a list that is not loaded.
std::shared_ptr<ResourceFileData> ResourceDataPack::GetResourceFileOne(const std::string& fileName) {
    InitResourceFile();
    if (!loaded_) return nullptr;
    auto it = resourceFileData_.find(fileName);
    return it == resourceFileData_.end() ? nullptr : it->second;
}

std::optional<std::string> ResourceDataPack::GetResourceFileMd5Value(const std::string& fileName) {
    if (fileName.empty()) return std::nullopt;
    auto row = GetResourceFileOne(fileName);
    if (!row) return std::nullopt;
    return row->md5Value();
}

// nullptr means the list could not be read yet, while an empty list means it was read and holds
// nothing. Callers should keep the two apart.
const ResourceDataPack::RowList* ResourceDataPack::fileAllList() {
    InitResourceFile();
    return loaded_ ? &fileAllList_ : nullptr;
}
const ResourceDataPack::RowList* ResourceDataPack::fileMustList() {
    InitResourceFile();
    return loaded_ ? &fileMustList_ : nullptr;
}
const ResourceDataPack::RowList* ResourceDataPack::fileRemoveList() {
    InitResourceFile();
    return loaded_ ? &fileRemoveList_ : nullptr;
}
