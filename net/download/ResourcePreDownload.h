#pragma once
// The pre-download set a display option owns, as the request layer builds
// it: a download set with the size check on and no finish action, which the
// view hands to the scene's request queue before it shows.

#include <memory>
#include <string>
#include <vector>

#include "frame/nav/PreDownload.h"

class ResourcePreDownload : public IPreDownload {
public:
    ResourcePreDownload();
    static std::shared_ptr<IPreDownload> Make() { return std::make_shared<ResourcePreDownload>(); }

    void AddUnityAsset(const std::string& name) override;
    void AddUnityAsset(const NeedAssets& assets) override;
    void AddAcb(const std::string& name, int32_t bindType, bool isBackground) override;
    void AddMustFiles() override;

    std::vector<std::string> neetAcbFileList() const override;
    bool isDoing() const override;
    bool isBackgroundDoing() const override;
    std::shared_ptr<ResourceDownLoad> keeper() override { return set_; }

private:
    std::shared_ptr<ResourceDownLoad> set_;
};
