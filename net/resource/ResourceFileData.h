#pragma once
// One row of the resource list: a downloadable file with its type, sizes and
// MD5 values for the plain and the encrypted form, its platforms and the
// removal flag.

#include <cstdint>
#include <string>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "data/master/IShapeMasterData.h"
#include "data/tree/AppData.h"

class ResourceFileData : public IShapeMasterData {
public:
    ResourceFileData() = default;
    // From a list row (columns read by name; a missing column keeps its
    // default). front_remove_flg is set by 1 or true.
    explicit ResourceFileData(const AppDataPtr& row);
    // A must file: type and name only.
    ResourceFileData(DEFINE_APP::FILE::RESOURCE_TYPE type, std::string fileName);

    std::vector<AppValue> primaryKeys() const override { return {AppValue(file_name)}; }

    DEFINE_APP::FILE::RESOURCE_TYPE resourceType() const {
        return static_cast<DEFINE_APP::FILE::RESOURCE_TYPE>(resource_type);
    }
    // The stored form's size: encrypted when the server setting encrypts.
    int32_t fileSize() const;
    // The stored form's MD5 (cached on first use).
    const std::string& md5Value();
    bool isSelfOS() const;

    std::string file_name;
    int32_t resource_type = 0;
    int32_t file_size = 0;
    int32_t file_size_encrypt = 0;
    std::string md5_value;
    std::string md5_value_encrypt;
    int32_t os_type = 0;
    bool front_remove_flg = false;
    std::string updated_at;

private:
    std::string md5Cache_;
};
