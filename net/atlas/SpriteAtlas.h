#pragma once
// Named sprite sets on stored templates, and the component that shows one
// sprite of a set on an image widget or a sprite renderer by name. Sets are
// found in the registry first, then through the memory caches (panel, page,
// scene), else in the built-in resources (then kept at PANEL).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "frame/core/ContentsBehaviour.h"

class SpriteAtlas : public Component {
public:
    std::string packingTag;
    std::vector<AssetRef<Sprite>> sprites;
    bool isRestoreAtlas = false;
    std::string path;
    int32_t counter = 0;

    // Built on the first call, never rebuilt; two sprites of one name throw
    // std::invalid_argument.
    AssetRef<Sprite> GetSprite(const std::string& spriteName);
    void Increment() { ++counter; }
    void Decrement();

    static SpriteAtlas* GetSpriteAtlas(const std::string& atlasName);
    static std::map<std::string, Handle<SpriteAtlas>>& spriteAtlas();
    // A set drawn by the client itself, kept across scenes and registered
    // under `name` (its packing tag too).
    static SpriteAtlas* RegisterKept(const std::string& name, std::vector<AssetRef<Sprite>> sprites);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpriteAtlas)

private:
    std::optional<std::unordered_map<std::string, AssetRef<Sprite>>> spriteDic_;
};

class SpriteAtlasUV : public ContentsBehaviour {
public:
    std::string atlasPathName;

    SpriteAtlas* spriteAtlas();
    void setSpriteAtlas(SpriteAtlas* atlas);
    const std::optional<std::string>& spriteName() const { return spriteName_; }
    void setSpriteName(const std::string& name);
    Image* image();
    SpriteRenderer* spriteRenderer();
    const AssetRef<Sprite>& sprite() const { return sprite_; }

    void SetSprite();
    void SetSprite(const AssetRef<Sprite>& sprite);
    void SetTexture(const AssetRef<Texture2D>& texture);
    AssetRef<Sprite> GetSprite(const std::string& name);
    void SetImageColor(Color color);
    void SetImageFillAmount(float amount);
    Vector2 GetImageSize();
    void SetImageSize(Vector2 size);
    void SetNativeSize();

    void OnCreated() override;
    void OnDestroyed() override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpriteAtlasUV)

private:
    Handle<SpriteAtlas> spriteAtlas_;
    std::optional<std::string> spriteName_;
    Handle<Image> image_;
    Handle<SpriteRenderer> spriteRenderer_;
    bool imageLooked_ = false, rendererLooked_ = false;
    AssetRef<Sprite> sprite_;
};

// Groups sprite sets by their packing tag (for the tools that author them).
class SpriteAtlasEditorManager : public ContentsBehaviour {
public:
    std::vector<Handle<SpriteAtlas>> spriteAtlases;
    std::vector<std::string> packingTags;
    // Packing tag -> sets in list order, absent entries skipped; built once.
    const std::map<std::string, std::vector<SpriteAtlas*>>& spriteAtlasList();

private:
    std::optional<std::map<std::string, std::vector<SpriteAtlas*>>> _spriteAtlasList;
};

// Marks the objects that show a blurred silhouette; no behaviour of its own.
class BuldBlourTexture : public Component {};
