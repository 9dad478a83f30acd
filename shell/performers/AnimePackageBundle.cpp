/*
 * Fetches a bundle through the asset bundle manager and turns one of its JSON templates into scene
 * objects. Load passes the bundle to its caller, who hands it to Build; while Build runs, the
 * engine's template registry asks a resolver that reads from that same bundle. A failed download,
 * a missing template or an exception during the build is logged and comes back as an empty handle
 * or null.
 */
#include "shell/performers/AnimePackageBundle.h"

#include <map>

#include "base/AppDebug.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bundle/DataAsset.h"
#include "engine/core/FieldValue.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "net/bundle/AssetBundleManager.h"

namespace AnimePackageBundle {

void Load(const std::string& bundleName, std::function<void(const AssetRef<AssetBundle>&)> done) {
    AssetBundleManager::instance().LoadAssetBundle(
        bundleName, [done](const AssetRef<AssetBundle>& bundle) { done(bundle); },
        [done, bundleName] {
            AppDebug::Log("the package bundle " + bundleName + " did not load", AppDebug::LogType::Develop);
            done({});
        },
        true, Cache::CACHE_TYPE::PANEL);
}

SceneObject* Build(const AssetRef<AssetBundle>& bundle, const std::string& templateName, SceneObject* parent) {
    AssetBundle* b = bundle.Get();
    Engine* engine = parent != nullptr ? parent->engine() : Engine::current();
    if (b == nullptr || engine == nullptr) return nullptr;
    auto data = b->LoadAsset(templateName, AssetType::Template).Cast<DataAsset>();
    if (!data) {
        AppDebug::Log(b->bundleName() + " holds no package template " + templateName, AppDebug::LogType::Develop);
        return nullptr;
    }
    // Controllers come as data; the parsed ones live through the build, and
    // then in the animators that took them.
    std::map<std::string, AssetRef<AnimatorController>> controllers;
    TemplateRegistry& templates = engine->templates();
    // The resolver holds a raw bundle pointer and a reference to the local map, so it must be
    // taken out of the registry before this function returns.
    templates.SetAssetResolver([b, &controllers](const std::string& name, const std::string& type) -> EngineObject* {
        if (type != "AnimatorController") return b->LoadAsset(name).Get();
        // A name asked for twice gets the same controller; one that failed to load stays as an
        // empty entry and is not tried again.
        auto [it, fresh] = controllers.try_emplace(name);
        if (fresh) {
            auto text = b->LoadAsset(name, AssetType::AnimatorController).Cast<DataAsset>();
            if (text) it->second = AnimatorController::FromJson(text->json());
        }
        return it->second.Get();
    });
    SceneObject* root = nullptr;
    try {
        root = templates.Build(TemplateNode::FromJson(FieldValue::ParseJson(data->json())), parent);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the package " + templateName + " of " + b->bundleName() + " could not be built", e,
                             AppDebug::LogType::Develop);
    }
    // Reached after a caught exception too, with root still null.
    templates.SetAssetResolver({});
    return root;
}

}  // namespace AnimePackageBundle
