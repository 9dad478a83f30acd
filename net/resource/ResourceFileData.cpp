/*
 * Reads one row of the resource list into typed fields and answers which size, MD5 value and
 * platform count for this run. Size and MD5 follow the server's encryption switch.
 */
#include "net/resource/ResourceFileData.h"

#include "data/define/DefineApp.h"
#include "data/define/DefineAppServerType.h"
#include "data/master/MasterRecords.h"

ResourceFileData::ResourceFileData(const AppDataPtr& row) {
    file_name = MasterRow::Text(row, "file_name", file_name);
    resource_type = MasterRow::Int(row, "resource_type", resource_type);
    file_size = MasterRow::Int(row, "file_size", file_size);
    file_size_encrypt = MasterRow::Int(row, "file_size_encrypt", file_size_encrypt);
    md5_value = MasterRow::Text(row, "md5_value", md5_value);
    md5_value_encrypt = MasterRow::Text(row, "md5_value_encrypt", md5_value_encrypt);
    os_type = MasterRow::Int(row, "os_type", os_type);
    front_remove_flg = MasterRow::Flag(row, "front_remove_flg", front_remove_flg);
    updated_at = MasterRow::Text(row, "updated_at", updated_at);
}

// Sizes stay 0 and os_type stays 0, so a file made this way passes isSelfOS on every platform.
ResourceFileData::ResourceFileData(DEFINE_APP::FILE::RESOURCE_TYPE type, std::string fileName)
    : file_name(std::move(fileName)), resource_type(static_cast<int32_t>(type)) {}

int32_t ResourceFileData::fileSize() const {
    return DEFINE_APP::ACCESS::GetResourceSwitches().isResourceEncrypted ? file_size_encrypt : file_size;
}

const std::string& ResourceFileData::md5Value() {
    // The first non-empty answer is kept, so a later change of the switch or the MD5 fields is not
    // seen.
    if (!md5Cache_.empty()) return md5Cache_;
    bool encrypted = DEFINE_APP::ACCESS::GetResourceSwitches().isResourceEncrypted &&
                     DEFINE_APP::FILE::GetResourceCodeType(resourceType()) == DEFINE_APP::FILE::CODE_TYPE::AES;
    md5Cache_ = encrypted ? md5_value_encrypt : md5_value;
    return md5Cache_;
}

bool ResourceFileData::isSelfOS() const {
    // os_type is a bit mask, 0 meaning every platform. If the current platform is 2, then 3
    // matches (3 & 2 = 2) and 1 does not.
    return os_type == 0 || (os_type & static_cast<int32_t>(DEFINE_APP::currentOSType)) != 0;
}
