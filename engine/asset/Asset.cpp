/*
 * Tracks assets from construction to destruction and destroys those that no handle holds. The set
 * therefore also contains destroyed assets that are not freed yet, which the unload pass skips.
 * Handle counts come from the object table, and OnDestroy hooks drop further handles between
 * rounds.
 */
#include "engine/asset/Asset.h"

#include <vector>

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

// The asset is registered but not yet unloadable; MakeAsset sets that flag, so the unload pass
// leaves assets built in other ways alone.
Asset::Asset(AssetType type, std::string name) : EngineObject(std::move(name)), type_(type) {
    AssetRegistry::instance().assets_.insert(this);
}

Asset::~Asset() { AssetRegistry::instance().assets_.erase(this); }

void Asset::Destroy() {
    if (isDestroyed()) return;
    EngineObject::Destroy();
    OnDestroy();
}

AssetRegistry& AssetRegistry::instance() {
    // Never destroyed: assets in static storage may outlive it otherwise.
    static AssetRegistry* registry = new AssetRegistry();
    return *registry;
}

size_t AssetRegistry::UnloadUnusedAssets() {
    size_t destroyed = 0;
    ObjectTable& table = ObjectTable::instance();
    for (;;) {
        // Candidates are gathered before the first Destroy, so no hook runs during the walk. For
        // an unheld sprite with the sole handle to its texture, round one takes the sprite, round
        // two the texture, round three finds nothing: the result is 2.
        std::vector<Asset*> unused;
        for (Asset* a : assets_)
            if (a->unloadable_ && !a->isDestroyed() && table.HandleCount(a->slot()) == 0) unused.push_back(a);
        if (unused.empty()) break;
        for (Asset* a : unused) {
            a->Destroy();
            ++destroyed;
        }
        // Destroying them let go of what they held; go round again.
    }
    return destroyed;
}
