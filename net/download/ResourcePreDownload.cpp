/*
 * Adapts one ResourceDownLoad set to the IPreDownload interface: the adders and state queries go
 * straight to the set made in the constructor, which has no error callback either.
 */
#include "net/download/ResourcePreDownload.h"

#include "net/download/ResourceDownLoad.h"

ResourcePreDownload::ResourcePreDownload() : set_(ResourceDownLoad::Create({}, true)) {}

void ResourcePreDownload::AddUnityAsset(const std::string& name) { set_->AddUnityAsset(name); }

void ResourcePreDownload::AddUnityAsset(const NeedAssets& assets) {
    // One bundle access per bundle; the accesses open the bundle into the
    // panel cache.
    for (const auto& [bundle, names] : assets) set_->AddUnityAsset(bundle);
}

void ResourcePreDownload::AddAcb(const std::string& name, int32_t bindType, bool isBackground) {
    // The number has to be a value of CRI_BIND_TYPE, for example 2 for TEMP; the cast does not
    // check it.
    set_->AddAcb(name, static_cast<CRI_BIND_TYPE>(bindType), isBackground);
}

void ResourcePreDownload::AddMustFiles() { set_->AddMustFiles(); }

std::vector<std::string> ResourcePreDownload::neetAcbFileList() const { return set_->neetAcbFileList(); }

bool ResourcePreDownload::isDoing() const { return set_->IsDoing(); }

bool ResourcePreDownload::isBackgroundDoing() const { return set_->isBackgroundDoing; }
