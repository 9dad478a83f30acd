/*
 * Turns a bundle's JSON record into typed room assets and answers lookups by name on the result.
 * The small readers at the top each check one kind of value and end in Fail, so a bad record
 * surfaces as a RoomAssetsError naming the bundle and the field, and no half-filled object is
 * returned. The bundle overload of Load only fetches the record and supplies a resolver; the other
 * one does the parsing and resolves each name through it. Optional fields that are missing or null
 * leave their member unset.
 */
#include "room/space/RoomAssets.h"

#include <cmath>

#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/AssetBundle.h"
#include "room/space/RoomCollider.h"

namespace {

[[noreturn]] void Fail(const std::string& bundle, const std::string& what) {
    throw RoomAssetsError("room assets of " + bundle + ": " + what);
}

// A value that is not a map gives null, the same as a missing key. Callers can therefore pass the
// result straight to Int, Text or List, which report null under the field's own name.
const AppValue* Field(const AppValue& map, std::string_view key) {
    return map.isMap() ? map.map()->find(key) : nullptr;
}

// Missing and explicit null count as the same, which is what makes a field optional in Load.
bool IsNull(const AppValue* v) { return !v || v->isNothing(); }

// Accepts any of the four numeric kinds a value may hold, so 2 and 2.0 read alike; null falls
// through to the failure.
double Number(const std::string& bundle, const AppValue* v, std::string_view what) {
    if (v) {
        if (auto* i = v->int32()) return *i;
        if (auto* l = v->int64()) return static_cast<double>(*l);
        if (auto* f = v->float32()) return *f;
        if (auto* d = v->float64()) return *d;
    }
    Fail(bundle, std::string(what) + " is not a number");
}

int Int(const std::string& bundle, const AppValue* v, std::string_view what) {
    const double d = Number(bundle, v, what);
    // 2.0 passes and 2.5 fails. NaN differs from its own floor and infinity exceeds the limit, so
    // both are refused here and the cast below stays within the range of int.
    if (d != std::floor(d) || std::fabs(d) > 1e6) Fail(bundle, std::string(what) + " is not a small integer");
    return static_cast<int>(d);
}

// The reference points into the parsed tree and is valid only while that tree lives.
const std::string& Text(const std::string& bundle, const AppValue* v, std::string_view what) {
    if (!v || !v->text()) Fail(bundle, std::string(what) + " is not a name");
    return *v->text();
}

const AppList& List(const std::string& bundle, const AppValue* v, std::string_view what) {
    if (!v || !v->isList()) Fail(bundle, std::string(what) + " is not a list");
    return *v->list();
}

// Resolves a name and insists on a live handle of type T, so a name that is present in the record
// but cannot be resolved is an error, unlike a null field.
template <class T>
AssetRef<T> Named(const std::string& bundle, const RoomAssets::Resolver& find, const std::string& name,
                  std::string_view what) {
    auto asset = find(name).Cast<T>();
    if (!asset.IsAlive()) Fail(bundle, std::string(what) + " \"" + name + "\" is not in the bundle");
    return asset;
}

}  // namespace

SpriteData::SpriteData(AssetRef<Sprite> s, bool generatePath) : sprite(std::move(s)) {
    if (sprite.IsAlive() && generatePath) GenerateSpritePath();
}

void SpriteData::GenerateSpritePath() {
    // Old paths are dropped first, so a sprite without outlines ends with absent paths, not with
    // an empty list.
    paths.reset();
    if (!sprite.IsAlive() || sprite->outlines().empty()) return;
    // The same corners that a collider traced from the sprite keeps.
    std::vector<std::vector<Vector2>> reduced = OptimizePolygonCollider2D::ReducePaths(sprite->outlines());
    paths.emplace();
    int index = 0;
    // Indices count from 0 in the order of the reduced outlines.
    for (auto& outline : reduced) paths->push_back({index++, std::move(outline)});
}

RoomAssets RoomAssets::Load(AssetBundle& bundle, const std::string& assetName) {
    const std::string& name = bundle.bundleName();
    auto record = bundle.LoadAsset<DataAsset>(assetName);
    if (!record.IsAlive()) Fail(name, "no record \"" + assetName + "\"");
    // The resolver holds the bundle by reference, which is enough because Load uses it only during
    // this call.
    return Load(name, *record.Get(), [&bundle](const std::string& n) { return bundle.LoadAsset(n); });
}

RoomAssets RoomAssets::Load(const std::string& name, const DataAsset& record, const Resolver& find) {
    const std::string assetName = record.name();
    if (record.recordType() != "RoomAssets") Fail(name, "\"" + assetName + "\" is not a RoomAssets record");
    AppValue root;
    // Parse errors are turned into RoomAssetsError, so callers have one type to catch for a
    // malformed record.
    try {
        root = AppJson::Parse(record.json());
    } catch (const std::exception& e) {
        Fail(name, e.what());
    }
    if (!root.isMap()) Fail(name, "the record is not an object");

    RoomAssets assets;
    const AppValue* info = Field(root, "contentInfo");
    if (!info || !info->isMap()) Fail(name, "contentInfo is missing");
    assets.contentInfo.contentType =
        static_cast<DEFINE_APP::ROOM::CONTENT_TYPE>(Int(name, Field(*info, "contentType"), "contentType"));
    assets.contentInfo.rotationType =
        static_cast<DEFINE_APP::ROOM::ROTATION_TYPE>(Int(name, Field(*info, "rotationType"), "rotationType"));
    // All three coordinates are required; none falls back to 0. The size is read through the same
    // helper and then copied into its own type.
    auto axis = [&](std::string_view key) {
        const AppValue* v = Field(*info, key);
        if (!v || !v->isMap()) Fail(name, std::string(key) + " is missing");
        return RoomAxis{Int(name, Field(*v, "x"), "x"), Int(name, Field(*v, "y"), "y"), Int(name, Field(*v, "z"), "z")};
    };
    const RoomAxis size = axis("size");
    assets.contentInfo.size = {size.x, size.y, size.z};
    assets.contentInfo.offset = axis("offset");

    if (const AppValue* v = Field(root, "spinePrefab"); !IsNull(v)) {
        assets.spinePrefab = Named<DataAsset>(name, find, Text(name, v, "spinePrefab"), "spinePrefab");
    }
    if (const AppValue* v = Field(root, "spineAssetContainer"); !IsNull(v)) {
        assets.spineAssetContainer =
            Named<DataAsset>(name, find, Text(name, v, "spineAssetContainer"), "spineAssetContainer");
    }
    if (const AppValue* v = Field(root, "textureList"); !IsNull(v)) {
        // The list is created before its entries are read, so an empty JSON list gives a present
        // but empty list, while null leaves it absent.
        assets.textureList.emplace();
        for (const auto& t : List(name, v, "textureList")) {
            assets.textureList->push_back(Named<Texture2D>(name, find, Text(name, &t, "texture"), "texture"));
        }
    }
    if (const AppValue* v = Field(root, "spriteDataList"); !IsNull(v)) {
        assets.spriteDataList.emplace();
        for (const auto& entry : List(name, v, "spriteDataList")) {
            // The false flag keeps the constructor from tracing the sprite; the outlines come from
            // the record below.
            SpriteData data(Named<Sprite>(name, find, Text(name, Field(entry, "sprite"), "sprite"), "sprite"), false);
            if (const AppValue* paths = Field(entry, "paths"); !IsNull(paths)) {
                data.paths.emplace();
                for (const auto& p : List(name, paths, "paths")) {
                    SpritePath sp{Int(name, Field(p, "index"), "index"), {}};
                    for (const auto& point : List(name, Field(p, "path"), "path")) {
                        const auto& xy = List(name, &point, "point");
                        // A point is a bare pair such as [3, 4.5], read as x = 3 and y = 4.5.
                        if (xy.size() != 2) Fail(name, "a point has not two numbers");
                        sp.path.emplace_back(static_cast<float>(Number(name, &xy[0], "x")),
                                             static_cast<float>(Number(name, &xy[1], "y")));
                    }
                    data.paths->push_back(std::move(sp));
                }
            }
            assets.spriteDataList->push_back(std::move(data));
        }
    }
    return assets;
}

// The first live texture of that name wins. The pointer is borrowed from the list, so callers must
// not release it.
Texture2D* RoomAssets::GetTexture(const std::string& targetName) const {
    if (!textureList) return nullptr;
    for (const auto& t : *textureList) {
        if (t.IsAlive() && t->name() == targetName) return t.Get();
    }
    return nullptr;
}

// The result points into spriteDataList itself and is invalid once that list is reset or grows.
const SpriteData* RoomAssets::GetSpriteData(const std::string& targetName) const {
    if (!spriteDataList) return nullptr;
    for (const auto& d : *spriteDataList) {
        if (d.sprite.IsAlive() && d.sprite->name() == targetName) return &d;
    }
    return nullptr;
}

// Lets go of the asset handles and both lists but keeps contentInfo, so kind, size and offset can
// still be read afterwards.
void RoomAssets::Initialize() {
    spinePrefab = {};
    spineAssetContainer = {};
    textureList.reset();
    spriteDataList.reset();
}
