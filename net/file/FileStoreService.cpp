/*
 * Passes store calls on to whichever FileManager is current at the moment of the call. No
 * reference to it is kept between calls, so the first call after ResetFileManager already reaches
 * the replacement. Deleting the resource table is the one job done here directly, on the file and
 * on the pack in memory. Exceptions from that delete and from saving the MD5 map are logged and go
 * no further.
 */
#include "net/file/FileStoreService.h"

#include "base/AppDebug.h"
#include "engine/platform/AppFile.h"
#include "frame/core/ContentsBehaviour.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"

// Built on first use; the language guarantees a single construction even when several threads
// arrive together.
FileStoreService& FileStoreService::instance() {
    static FileStoreService s;
    return s;
}

void FileStoreService::SetVersion(const AppDataPtr& common) { FileManager::instance().SetVersion(common); }

void FileStoreService::UpdateDatabase(std::function<void(std::optional<AppError>)> callback, bool enabled,
                                      DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                      std::optional<std::vector<std::string>> needResourceNames) {
    FileManager::instance().UpdateDatabase(std::move(callback), enabled, loaderType, std::move(needResourceNames));
}

std::optional<AccessBytes> FileStoreService::GetPreLoadResource(const std::string& fileName) {
    return FileManager::instance().GetPreLoadResource(fileName);
}

void FileStoreService::AddPreLoadResource(const std::string& fileName, const AccessBytes& bytes) {
    FileManager::instance().AddPreLoadResource(fileName, bytes);
}

bool FileStoreService::LocalFileIsIn(const std::string& localPath, const std::string& fileName) {
    return FileManager::instance().LocalFileIsIn(localPath, fileName);
}

std::optional<AccessBytes> FileStoreService::LocalFileRead(const std::string& localPath, const std::string& fileName) {
    return FileManager::instance().LocalFileRead(localPath, fileName);
}

void FileStoreService::LocalFileWrite(const std::string& localPath, const std::string& fileName,
                                      const AccessBytes& bytes, std::function<void()> done) {
    FileManager::instance().LocalFileWrite(localPath, fileName, bytes, std::move(done));
}

// Without a host nothing is started. The routine is handed the shared pointer, so it can hold on
// to its own manager while it runs across frames.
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
    // Runs after a failed delete too, so the table in memory is dropped either way. Once the file
    // is gone, UpdateDatabase treats the table as changed even when its version matches.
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

// The root is fixed to the temp root, so callers pass only the part of the path below it.
void FileStoreService::LocalFileDelete(const std::string& relativePath) {
    FileManager::instance().LocalFileDelete(FileManager::TempRoot(), relativePath, false);
}
