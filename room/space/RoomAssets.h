#pragma once
// The record that every room item's bundle carries under "reference.asset":
// the item's kind, turning, size and offset, its images and sprites with
// their collision outlines, and for skeletal furniture the skeleton object
// and its assets, all named within the same bundle.
//
//   {"contentInfo": {"contentType": 100, "rotationType": 2,
//                    "size": {"x": 2, "y": 1, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}},
//    "spinePrefab": "Body" | null, "spineAssetContainer": "body" | null,
//    "textureList": ["floor", ...],
//    "spriteDataList": [{"sprite": "lf", "paths": [{"index": 0, "path": [[x, y], ...]}]}]}
//
// Lists that are absent stay absent; the lookups answer none for them.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/bundle/DataAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "room/space/RoomDefine.h"

class AssetBundle;

class RoomAssetsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContentInfo {
    DEFINE_APP::ROOM::CONTENT_TYPE contentType = DEFINE_APP::ROOM::CONTENT_TYPE::NONE;
    DEFINE_APP::ROOM::ROTATION_TYPE rotationType = DEFINE_APP::ROOM::ROTATION_TYPE::NONE;
    RoomSize size;
    RoomAxis offset;
};

struct SpritePath {
    int index = 0;
    std::vector<Vector2> path;
};

struct SpriteData {
    SpriteData() = default;
    // With the flag set the outline is taken from the sprite's physics shape
    // at once (authoring); at run time the stored paths are read instead.
    SpriteData(AssetRef<Sprite> s, bool generatePath);
    void GenerateSpritePath();

    AssetRef<Sprite> sprite;
    std::optional<std::vector<SpritePath>> paths;
};

class RoomAssets {
public:
    static constexpr const char* ASSET_NAME = "reference.asset";

    // Reads the record of an open bundle. RoomAssetsError when it is missing,
    // is not valid JSON of the form above, or names what the bundle lacks.
    static RoomAssets Load(AssetBundle& bundle, const std::string& assetName = ASSET_NAME);
    // The same over assets already taken out of the bundle: `find` answers
    // the asset of a name (an empty handle when there is none).
    using Resolver = std::function<AssetRef<Asset>(const std::string&)>;
    static RoomAssets Load(const std::string& bundleName, const DataAsset& record, const Resolver& find);

    Texture2D* GetTexture(const std::string& targetName) const;
    const SpriteData* GetSpriteData(const std::string& targetName) const;
    void Initialize();

    ContentInfo contentInfo;
    AssetRef<DataAsset> spinePrefab;
    AssetRef<DataAsset> spineAssetContainer;
    std::optional<std::vector<AssetRef<Texture2D>>> textureList;
    std::optional<std::vector<SpriteData>> spriteDataList;
};
