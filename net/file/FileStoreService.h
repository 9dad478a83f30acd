#pragma once
// The file store as the app frame and the request layer see it: one object
// for the life of the process that forwards to the current FileManager (which
// a reset replaces), so the service slots that name it never go stale. The
// frame gets the start-up preparation, the ready and error flags and the few
// store operations it calls; the request layer the content versions, the
// master update and the stored files.

#include <string>

#include "frame/core/FrameServices.h"
#include "net/access/NetServices.h"

class FileStoreService : public IAppFileStore, public IAccessFileStore, public IAccessLocalStore {
public:
    static FileStoreService& instance();

    // IAccessFileStore
    void SetVersion(const AppDataPtr& common) override;
    void UpdateDatabase(std::function<void(std::optional<AppError>)> callback, bool enabled,
                        DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                        std::optional<std::vector<std::string>> needResourceNames) override;
    // IAccessLocalStore
    std::optional<AccessBytes> GetPreLoadResource(const std::string& fileName) override;
    void AddPreLoadResource(const std::string& fileName, const AccessBytes& bytes) override;
    bool LocalFileIsIn(const std::string& localPath, const std::string& fileName) override;
    std::optional<AccessBytes> LocalFileRead(const std::string& localPath, const std::string& fileName) override;
    void LocalFileWrite(const std::string& localPath, const std::string& fileName, const AccessBytes& bytes,
                        std::function<void()> done) override;

    // IAppFileStore

    void StartInit(ContentsBehaviour* host) override;
    bool isReady() const override;
    bool isError() const override;
    std::string tempRoot() const override;
    bool DeleteAdminResource() override;
    void SaveMd5Value() override;
    void ResetFileManager() override;
    void LocalFileDelete(const std::string& relativePath) override;
};
