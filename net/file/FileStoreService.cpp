#include "net/file/FileStoreService.h"

#include "base/AppDebug.h"
#include "engine/platform/AppFile.h"
#include "frame/core/ContentsBehaviour.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"

FileStoreService& FileStoreService::instance() {
    static FileStoreService s;
    return s;
}

void FileStoreService::Install() {
    AppServices::SetFile(&instance());
    FileManager::Install();
}

void FileStoreService::StartInit(ContentsBehaviour* host) {
    if (!host) return;
    host->StartRoutine(FileManager::InitIE(FileManager::sharedInstance()));
}

bool FileStoreService::isReady() const { return FileManager::instance().isReady; }
bool FileStoreService::isError() const { return FileManager::instance().isError; }
std::string FileStoreService::tempRoot() const { return FileManager::TempRoot(); }

bool FileStoreService::DeleteAdminResource() {
    bool deleted = false;
    try {
        std::string path = DEFINE_APP::FILE::GetMasterRootPath(ResourceDataPack::TableName());
        deleted = AppFile::DeleteFile(path);
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string(e.what()), "File");
    }
    ResourceDataPack::Reset();
    return deleted;
}

void FileStoreService::SaveMd5Value() {
    try {
        FileManager::instance().SaveMd5Value();
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("MD5 map not saved: ") + e.what(), "File");
    }
}

void FileStoreService::ResetFileManager() { FileManager::ResetFileManager(); }

void FileStoreService::LocalFileDelete(const std::string& relativePath) {
    FileManager::instance().LocalFileDelete(FileManager::TempRoot(), relativePath, false);
}
