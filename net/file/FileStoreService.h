#pragma once
// The file store as the app frame sees it (AppServices::file()): the
// start-up preparation on the root object, the ready and error flags, and
// the few store operations the frame calls. Install() registers it; the
// application's start-up calls that once.

#include <string>

#include "frame/core/AppServices.h"

class FileStoreService : public IAppFileStore {
public:
    static FileStoreService& instance();
    // Registers the store with the frame and the request layer.
    static void Install();

    void StartInit(ContentsBehaviour* host) override;
    bool isReady() const override;
    bool isError() const override;
    std::string tempRoot() const override;
    bool DeleteAdminResource() override;
    void SaveMd5Value() override;
    void ResetFileManager() override;
    void LocalFileDelete(const std::string& relativePath) override;
};
