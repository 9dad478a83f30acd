#pragma once
// A packed archive ("cri_cpk/"): once stored it is mounted (a fresh download
// unmounts the old mount first). The access succeeds only when the mount
// does; a failed mount fails it with "cpk bind error", which leads to the
// download set's retry dialog.

#include <functional>
#include <memory>
#include <string>

#include "net/resource/ResourceAccess.h"
#include "net/sound/CriFileManager.h"

class CriCpkAccess : public ResourceAccess {
public:
    static std::shared_ptr<CriCpkAccess> Create(const std::string& fileName, SuccessCallback success, Callback giveup,
                                                CriFileManager::BIND_TYPE bindType);

    CriFileManager::BIND_TYPE bindType = CriFileManager::BIND_TYPE::NONE;

    // The archive name: the file name without the archive directory.
    std::string cpkFileName() const;
    void Bind(std::function<void(bool)> callback = {});
    void SetResultVirtual() override;
    void ReadFileBackground() override;

protected:
    CriCpkAccess(const std::string& fileName, SuccessCallback success, Callback giveup,
                 CriFileManager::BIND_TYPE bindType);
    friend class Access;
};
