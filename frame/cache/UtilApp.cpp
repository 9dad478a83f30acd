/*
 * Wraps engine templates as cached assets and builds unlock messages. GetPreLoadPrefab gives the
 * cache a loader that checks the registry and wraps the path; the asset keeps only that path, and
 * Instantiate looks the template up again on each call. With no current engine the loader yields
 * an empty handle, while Instantiate throws TemplateNotFound.
 */
#include "frame/cache/UtilApp.h"

#include "base/text/Format.h"
#include "engine/frame/Engine.h"
#include "frame/core/IMstUnlockInfo.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/cache/Cache.h"

// The base is initialised first and gets a copy; moving the string there would leave templatePath_
// without it.
PrefabAsset::PrefabAsset(std::string templatePath)
    : Asset(AssetType::Template, templatePath), templatePath_(std::move(templatePath)) {}

SceneObject* PrefabAsset::Instantiate(SceneObject* parent) const {
    Engine* engine = Engine::current();
    if (engine == nullptr) throw TemplateNotFound(templatePath_);
    return engine->templates().Instantiate(templatePath_, parent);
}

Handle<PrefabAsset> UtilApp::GetPreLoadPrefab(const std::string& path) {
    auto load = [&path]() -> Handle<EngineObject> {
        Engine* engine = Engine::current();
        if (engine == nullptr || !engine->templates().Contains(path)) return {};
        return Handle<EngineObject>(MakeAsset<PrefabAsset>(path));
    };
    return Cache::GetUnityObject(path, load).Cast<PrefabAsset>();
}

std::string UtilApp::GetUnlockCharaReleaseMessage(const IMstUnlockInfo* unlock) {
    if (unlock == nullptr) return {};
    std::string message = unlock->releaseMessage();
    if (!message.empty()) return message;
    return Format("{0}が解放されました。", unlock->description());
}

// The second argument only selects this overload; its value is not read.
std::optional<std::string> UtilApp::GetUnlockCharaReleaseMessage(const IMstUnlockInfo* unlock, int64_t) {
    if (unlock == nullptr) return std::nullopt;
    return unlock->releaseMessage();
}
