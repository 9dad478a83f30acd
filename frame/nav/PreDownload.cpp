/*
 * Supplies each option's pre-download set from the factory registered in the frame services, or a
 * LocalPreDownload when there is no factory or it returns null.
 */
#include "frame/nav/PreDownload.h"
#include "frame/core/FrameServices.h"

#include <utility>

namespace {
IPreDownload::Factory& FactorySlot() { return FrameServices::Get().preDownloadFactory; }

std::string FileNameOnly(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::shared_ptr<IPreDownload> IPreDownload::Create() {
    if (const Factory& factory = FactorySlot()) {
        if (std::shared_ptr<IPreDownload> made = factory()) return made;
    }
    return std::make_shared<LocalPreDownload>();
}

// Merges into what earlier calls recorded: a repeated asset name in the same bundle takes the
// newer type.
void LocalPreDownload::AddUnityAsset(const NeedAssets& assets) {
    for (const auto& [bundle, names] : assets) {
        auto& mine = needAssets[bundle];
        for (const auto& [name, type] : names) mine[name] = type;
    }
}

void LocalPreDownload::AddAcb(const std::string& name, int32_t bindType, bool isBackground) {
    if (name.empty()) return;
    acbFiles.push_back({name, bindType, isBackground});
}

std::vector<std::string> LocalPreDownload::neetAcbFileList() const {
    std::vector<std::string> names;
    // Entries with BIND_NONE are recorded but not listed; "bgm/a" is listed as "a", and duplicates
    // stay.
    for (const AcbEntry& e : acbFiles)
        if (e.bindType != BIND_NONE) names.push_back(FileNameOnly(e.name));
    return names;
}
