/*
 * Finds sprite sets by name and shows one sprite of a set on the image or sprite renderer beside
 * the component. A change of set or sprite name ends in SetSprite, which looks the name up in the
 * set's lazily built table and hands the result to both targets. Sets are shared through one
 * static registry and carry a use count: GetSpriteAtlas adds a use and Decrement gives it back.
 */
#include "net/atlas/SpriteAtlas.h"

#include <stdexcept>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/cache/Cache.h"

std::map<std::string, Handle<SpriteAtlas>>& SpriteAtlas::spriteAtlas() {
    static std::map<std::string, Handle<SpriteAtlas>> registry;
    return registry;
}

AssetRef<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) {
    if (!spriteDic_) {
        // The table is filled in a local and moved in only when complete, so a duplicate name that
        // throws leaves it unbuilt and the next call tries again. Sprites added to the list after
        // a successful build are not found.
        std::unordered_map<std::string, AssetRef<Sprite>> dic;
        for (const auto& s : sprites) {
            Sprite* p = s.Get();
            if (p == nullptr) continue;
            if (!dic.emplace(p->name(), s).second)
                throw std::invalid_argument("SpriteAtlas: two sprites named \"" + p->name() + "\"");
        }
        spriteDic_ = std::move(dic);
    }
    auto it = spriteDic_->find(spriteName);
    return it == spriteDic_->end() ? AssetRef<Sprite>() : it->second;
}

void SpriteAtlas::Decrement() {
    --counter;
    // The entry goes only when the count lands exactly on zero, and it is looked up by path.
    if (counter == 0) spriteAtlas().erase(path);
}

// On success the caller holds one use of the set and gives it back with Decrement; a nullptr
// result takes none.
SpriteAtlas* SpriteAtlas::GetSpriteAtlas(const std::string& atlasName) {
    SpriteAtlas* found = nullptr;
    auto& registry = spriteAtlas();
    // A registry entry whose handle yields null counts as missing, and the cache is asked instead.
    if (auto it = registry.find(atlasName); it != registry.end()) found = it->second.Get();
    if (found == nullptr) {
        Handle<EngineObject> object = Cache::GetUnityObject(atlasName, "SpriteAtlas");
        if (EngineObject* o = object.Get()) {
            // The cached object may be the set itself or a scene object that carries it as a
            // component.
            found = dynamic_cast<SpriteAtlas*>(o);
            if (found == nullptr)
                if (auto* so = dynamic_cast<SceneObject*>(o)) found = so->GetComponent<SpriteAtlas>();
        }
    }
    if (found == nullptr) return nullptr;
    found->Increment();
    return found;
}

SpriteAtlas* SpriteAtlas::RegisterKept(const std::string& name, std::vector<AssetRef<Sprite>> sprites) {
    SceneObject* holder = SceneObject::Create(name);
    holder->SetKeepAcrossScenes(true);
    auto* atlas = holder->AddComponent<SpriteAtlas>();
    atlas->packingTag = name;
    atlas->sprites = std::move(sprites);
    // Replaces an earlier entry of the same name. The count stays at 0 here, since registering is
    // not a use.
    spriteAtlas()[name] = Handle<SpriteAtlas>(atlas);
    return atlas;
}

SpriteAtlas* SpriteAtlasUV::spriteAtlas() {
    // The lookup runs only while the handle yields nothing, so repeated calls do not add further
    // uses. A failed lookup is not remembered, and the next call tries again.
    if (spriteAtlas_.Get() == nullptr) {
        if (SpriteAtlas* a = SpriteAtlas::GetSpriteAtlas(atlasPathName)) spriteAtlas_ = Handle<SpriteAtlas>(a);
    }
    return spriteAtlas_.Get();
}

void SpriteAtlasUV::setSpriteAtlas(SpriteAtlas* atlas) {
    if (spriteAtlas_.Get() == atlas) return;
    spriteAtlas_ = Handle<SpriteAtlas>(atlas);
    // The old name belongs to the previous set, so it is dropped before the first sprite of the
    // new set is chosen. If the new set is empty the name stays unset and SetSprite clears what is
    // shown.
    spriteName_.reset();
    if (atlas != nullptr && !atlas->sprites.empty())
        if (Sprite* first = atlas->sprites.front().Get()) spriteName_ = first->name();
    SetSprite();
}

void SpriteAtlasUV::setSpriteName(const std::string& name) {
    // The name is kept even if the set has no such sprite; the targets then receive an empty
    // reference.
    spriteName_ = name;
    SetSprite();
}

Image* SpriteAtlasUV::image() {
    // The flag records that the search was made, even if it found nothing, so an object without an
    // Image is searched once. It stays unset while there is no object yet. An Image added after
    // the search is not noticed.
    if (!imageLooked_ && object() != nullptr) {
        image_ = Handle<Image>(object()->GetComponent<Image>());
        imageLooked_ = true;
    }
    return image_.Get();
}

SpriteRenderer* SpriteAtlasUV::spriteRenderer() {
    if (!rendererLooked_ && object() != nullptr) {
        spriteRenderer_ = Handle<SpriteRenderer>(object()->GetComponent<SpriteRenderer>());
        rendererLooked_ = true;
    }
    return spriteRenderer_.Get();
}

void SpriteAtlasUV::SetSprite() {
    AssetRef<Sprite> s;
    if (SpriteAtlas* a = spriteAtlas(); a != nullptr && spriteName_) s = a->GetSprite(*spriteName_);
    SetSprite(s);
}

// Leaves spriteName_ alone, so after a direct call the name may not match the sprite shown, and a
// later SetSprite() without arguments returns to the named one.
void SpriteAtlasUV::SetSprite(const AssetRef<Sprite>& s) {
    if (Image* img = image()) img->SetSprite(s);
    if (SpriteRenderer* sr = spriteRenderer()) sr->SetSprite(s);
    sprite_ = s;
}

void SpriteAtlasUV::SetTexture(const AssetRef<Texture2D>& texture) {
    Texture2D* t = texture.Get();
    if (t == nullptr) {
        SetSprite(AssetRef<Sprite>());
        return;
    }
    // The new sprite covers the whole texture: one of 256 x 128 gives the region (0, 0, 256, 128).
    SetSprite(Sprite::Create(texture, RectF{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                             Vector2{0.5f, 0.5f}, 100.0f));
}

AssetRef<Sprite> SpriteAtlasUV::GetSprite(const std::string& name) {
    SpriteAtlas* a = spriteAtlas();
    return a != nullptr ? a->GetSprite(name) : AssetRef<Sprite>();
}

void SpriteAtlasUV::SetImageColor(Color color) {
    if (Image* img = image()) img->SetColor(color);
}

void SpriteAtlasUV::SetImageFillAmount(float amount) {
    if (Image* img = image()) img->SetFillAmount(amount);
}

Vector2 SpriteAtlasUV::GetImageSize() {
    Image* img = image();
    // Without an image or layout the answer is (1, 1), which a caller cannot tell from a real size
    // of 1 x 1.
    if (img == nullptr || img->rectTransform() == nullptr) return Vector2{1, 1};
    return img->rectTransform()->sizeDelta();
}

void SpriteAtlasUV::SetImageSize(Vector2 size) {
    if (Image* img = image())
        if (RectLayout* rt = img->rectTransform()) rt->SetSizeDelta(size);
}

void SpriteAtlasUV::SetNativeSize() {
    if (Image* img = image()) img->SetNativeSize();
}

void SpriteAtlasUV::OnCreated() {
    // A sprite that is already present is kept; the lookup by name only fills a gap.
    if (!sprite_) SetSprite();
}

void SpriteAtlasUV::OnDestroyed() {
    if (SpriteAtlas* a = spriteAtlas()) a->Decrement();
}

// The name table of a set is built on first use and its counter is the
// set's live use count: neither is copied.
const FieldTable& SpriteAtlas::Fields() {
    static const auto table = FieldTableOf<SpriteAtlas>("SpriteAtlas")
                                  .Add("packingTag", &SpriteAtlas::packingTag)
                                  .Add("sprites", &SpriteAtlas::sprites)
                                  .Add("isRestoreAtlas", &SpriteAtlas::isRestoreAtlas)
                                  .Add("path", &SpriteAtlas::path);
    return table;
}

// The image and sprite renderer are found again on the copy's own object.
const FieldTable& SpriteAtlasUV::Fields() {
    static const auto table = FieldTableOf<SpriteAtlasUV>("SpriteAtlasUV")
                                  .Add("atlasPathName", &SpriteAtlasUV::atlasPathName)
                                  .Add("spriteAtlas", &SpriteAtlasUV::spriteAtlas_)
                                  .Add("spriteName", &SpriteAtlasUV::spriteName_)
                                  .Add("sprite", &SpriteAtlasUV::sprite_);
    return table;
}

const std::map<std::string, std::vector<SpriteAtlas*>>& SpriteAtlasEditorManager::spriteAtlasList() {
    if (!_spriteAtlasList) {
        // The map is created before the loop, so even an empty result counts as built. Later
        // changes to the list or to a packing tag do not show up in it.
        _spriteAtlasList.emplace();
        for (const Handle<SpriteAtlas>& h : spriteAtlases)
            if (SpriteAtlas* a = h.Get()) (*_spriteAtlasList)[a->packingTag].push_back(a);
    }
    return *_spriteAtlasList;
}
