/*
 * Looks up a scene's builder by name, destroys the current roots and runs the builder, either at
 * once in Load or for each pending load when CompletePending is called.
 */
#include "engine/scene/SceneManager.h"

#include "engine/frame/Engine.h"

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

void SceneManager::Load(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw SceneNotFound(name);
    // Copy: the builder may register scenes (rehashing the map).
    Builder builder = it->second;
    // The lookup above throws first, so an unknown name leaves the old scene standing.
    engine_.DestroySceneRoots();
    current_ = name;
    if (builder) builder(engine_);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(const std::string& name) {
    if (builders_.find(name) == builders_.end()) throw SceneNotFound(name);
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    pending_.push_back(load);
    return load;
}

void SceneManager::CompletePending() {
    if (pending_.empty()) return;
    // Loads requested while these complete wait for the next frame.
    std::vector<std::shared_ptr<SceneLoad>> ready;
    ready.swap(pending_);
    for (auto& load : ready) {
        Load(load->name_);
        // Set after Load returns, so a handle reports done only with the new contents in place.
        load->done_ = true;
    }
}
