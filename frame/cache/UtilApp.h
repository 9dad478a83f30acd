#pragma once
// View templates as cached assets. A template registered with the engine
// (built in, or made from a bundle's data form) is handed out as a
// PrefabAsset and kept in the asset cache at PANEL level, so a view that is
// loaded again while its panel lives reuses the same entry.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/asset/Asset.h"

class SceneObject;
class IMstUnlockInfo;

class PrefabAsset : public Asset {
public:
    explicit PrefabAsset(std::string templatePath);
    const std::string& templatePath() const { return templatePath_; }
    // A copy of the template under `parent` (null: a scene root). Throws
    // the engine's TemplateNotFound or TemplateError.
    SceneObject* Instantiate(SceneObject* parent) const;

private:
    std::string templatePath_;
};

class UtilApp {
public:
    // The cached template under the path; on first use, the engine's
    // template of that path, stored at PANEL. Empty when no template has the
    // path.
    static Handle<PrefabAsset> GetPreLoadPrefab(const std::string& path);
    // The record's own message, else "{0}が解放されました。" with its
    // description; empty for no record.
    static std::string GetUnlockCharaReleaseMessage(const IMstUnlockInfo* unlock);
    // The record's own message (perhaps empty); none without a record.
    static std::optional<std::string> GetUnlockCharaReleaseMessage(const IMstUnlockInfo* unlock, int64_t charaId);
};
