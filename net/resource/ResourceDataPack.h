#pragma once
// The resource list ("admin_resource" under "json/"), loaded once on the
// first question asked after its file exists. Rows of type MASTER are
// ignored; flagged rows go to the remove list whatever their platform; the
// other rows of this platform form the all list and the name map.
//
// A list that is missing, cannot be read or does not parse answers none to
// every question and is not marked as loaded (the next question tries again);
// the parse failure is logged. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/master/DataPack.h"
#include "net/resource/ResourceFileData.h"

class ResourceDataPack : public DataPack {
public:
    using RowList = std::vector<std::shared_ptr<ResourceFileData>>;

    static ResourceDataPack& instance();
    static void Reset();

    JsonParseType jsonParseType() const override { return JsonParseType::ROW_LIST; }
    // The server setting's adminResourceTableName.
    static std::string TableName();

    std::shared_ptr<ResourceFileData> GetResourceFileOne(const std::string& fileName);
    std::optional<std::string> GetResourceFileMd5Value(const std::string& fileName);
    // None while the list is not loaded.
    const RowList* fileAllList();
    const RowList* fileMustList();
    const RowList* fileRemoveList();
    bool isLoaded() const { return loaded_; }

private:
    void InitResourceFile();
    bool loaded_ = false;
    Slot<Rows<ResourceFileData>> rows_;
    std::unordered_map<std::string, std::shared_ptr<ResourceFileData>> resourceFileData_;
    RowList fileAllList_, fileMustList_, fileRemoveList_;
};
