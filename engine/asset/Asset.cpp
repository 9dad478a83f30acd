#include "engine/asset/Asset.h"

#include <algorithm>
#include <string>

#include "engine/platform/PlatformLog.h"

namespace {
std::atomic<uint64_t> g_nextId{1};
}

const char* AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Texture: return "texture";
    case AssetType::RenderTexture: return "render texture";
    case AssetType::Sprite: return "sprite";
    case AssetType::SpriteAtlas: return "atlas";
    case AssetType::Material: return "material";
    case AssetType::Mesh: return "mesh";
    case AssetType::AudioClip: return "audio clip";
    case AssetType::AnimatorController: return "animator controller";
    case AssetType::AnimationClip: return "animation clip";
    case AssetType::Template: return "template";
    case AssetType::Record: return "record";
    case AssetType::SkeletonData: return "skeleton data";
    case AssetType::AnimationReference: return "animation reference";
    case AssetType::Bundle: return "bundle";
    }
    return "asset";
}

Asset::Asset(AssetType type, std::string name)
    : type_(type), name_(std::move(name)), id_(g_nextId.fetch_add(1)) {}

Asset::~Asset() = default;

void Asset::Destroy() {
    bool expected = false;
    if (!destroyed_.compare_exchange_strong(expected, true)) return;
    OnDestroy();
}

bool Asset::DeadCall(std::string_view operation) const {
    if (!isDestroyed()) return false;
    PlatformLog::Warning(std::string(operation) + " called on destroyed " + AssetTypeName(type_) + " \"" + name_ + "\"");
    return true;
}

AssetRegistry& AssetRegistry::instance() {
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::Track(std::shared_ptr<Asset> asset) {
    if (!asset) return;
    std::lock_guard lock(mutex_);
    assets_.push_back(std::move(asset));
}

size_t AssetRegistry::UnloadUnusedAssets() {
    size_t destroyed = 0;
    for (;;) {
        std::vector<std::shared_ptr<Asset>> released;
        {
            std::lock_guard lock(mutex_);
            auto keep = std::stable_partition(assets_.begin(), assets_.end(), [](const std::shared_ptr<Asset>& a) {
                return !a->isDestroyed() && a.use_count() > 1;
            });
            released.assign(std::make_move_iterator(keep), std::make_move_iterator(assets_.end()));
            assets_.erase(keep, assets_.end());
        }
        if (released.empty()) break;
        for (auto& a : released) {
            if (!a->isDestroyed()) {
                a->Destroy();
                ++destroyed;
            }
        }
        // Dropping them here may release what they held; go round again.
    }
    return destroyed;
}

size_t AssetRegistry::trackedCount() const {
    std::lock_guard lock(mutex_);
    return assets_.size();
}
