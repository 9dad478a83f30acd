#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "frame/cache/Cache.h"
#include "net/atlas/SpriteAtlas.h"

namespace {

AssetRef<Sprite> Named(const AssetRef<Texture2D>& t, const std::string& name) {
    return Sprite::Create(t, RectF{0, 0, 2, 2}, Vector2{0.5f, 0.5f}, 100.0f, name);
}

}  // namespace

TEST(SpriteAtlas, LookupsAndTheShownSprite) {
    Engine engine;
    Cache::ResetCacheAll();
    AssetRef<Texture2D> tex = Texture2D::Create(4, 4);
    auto* atlas = SceneObject::Create("icons")->AddComponent<SpriteAtlas>();
    atlas->sprites = {Named(tex, "star"), AssetRef<Sprite>(), Named(tex, "moon")};
    atlas->path = "icons";
    EXPECT_TRUE(atlas->GetSprite("moon"));
    EXPECT_FALSE(atlas->GetSprite("sun"));
    atlas->sprites.push_back(Named(tex, "late"));
    EXPECT_FALSE(atlas->GetSprite("late"));  // the table is built once

    SceneObject* holder = SceneObject::Create("icon");
    Image* img = holder->AddComponent<Image>();
    auto* uv = holder->AddComponent<SpriteAtlasUV>();
    uv->setSpriteAtlas(atlas);
    EXPECT_EQ(uv->spriteName(), std::optional<std::string>("star"));
    EXPECT_TRUE(img->sprite() == atlas->GetSprite("star").Peek());
    uv->setSpriteName("moon");
    EXPECT_TRUE(img->sprite() == atlas->GetSprite("moon").Peek());
    uv->setSpriteName("missing");
    EXPECT_FALSE(img->sprite());

    auto* empty = SceneObject::Create("empty")->AddComponent<SpriteAtlas>();
    uv->setSpriteAtlas(empty);
    EXPECT_FALSE(uv->spriteName().has_value());
    EXPECT_FALSE(uv->sprite());

    auto* bare = SceneObject::Create("bare")->AddComponent<SpriteAtlasUV>();
    EXPECT_EQ(bare->GetImageSize().x, 1.0f);
    EXPECT_EQ(bare->GetImageSize().y, 1.0f);

    auto* twins = SceneObject::Create("twins")->AddComponent<SpriteAtlas>();
    twins->sprites = {Named(tex, "x"), Named(tex, "x")};
    EXPECT_THROW(twins->GetSprite("x"), std::invalid_argument);
}

TEST(SpriteAtlas, RegistryCountsUsersAndForgetsTheLast) {
    Engine engine;
    Cache::ResetCacheAll();
    auto* atlas = SceneObject::Create("set")->AddComponent<SpriteAtlas>();
    atlas->path = "ui/set";
    SpriteAtlas::spriteAtlas()["ui/set"] = Handle<SpriteAtlas>(atlas);
    EXPECT_EQ(SpriteAtlas::GetSpriteAtlas("ui/set"), atlas);
    EXPECT_EQ(SpriteAtlas::GetSpriteAtlas("ui/set"), atlas);
    EXPECT_EQ(atlas->counter, 2);
    atlas->Decrement();
    EXPECT_EQ(SpriteAtlas::spriteAtlas().count("ui/set"), 1u);
    atlas->Decrement();
    EXPECT_EQ(SpriteAtlas::spriteAtlas().count("ui/set"), 0u);

    // Through the caches: a cached template object carrying the set.
    SceneObject* stored = SceneObject::Create("stored");
    auto* cached = stored->AddComponent<SpriteAtlas>();
    Cache::AddUnityObject("atlas/cached", Handle<EngineObject>(stored), Cache::CACHE_TYPE::PAGE);
    EXPECT_EQ(SpriteAtlas::GetSpriteAtlas("atlas/cached"), cached);
    EXPECT_EQ(SpriteAtlas::GetSpriteAtlas("atlas/none"), nullptr);
    Cache::ResetCacheAll();
}

TEST(SpriteAtlas, AClonedFaceShowsItsSpriteAndFollowsNewNamesOnItsOwnImage) {
    Engine engine;
    Cache::ResetCacheAll();
    AssetRef<Texture2D> tex = Texture2D::Create(4, 4);
    auto* atlas = SceneObject::Create("icons")->AddComponent<SpriteAtlas>();
    atlas->sprites = {Named(tex, "star"), Named(tex, "moon")};
    SceneObject* holder = SceneObject::Create("icon");
    Image* img = holder->AddComponent<Image>();
    auto* uv = holder->AddComponent<SpriteAtlasUV>();
    uv->setSpriteAtlas(atlas);
    uv->setSpriteName("moon");

    SceneObject* copy = ObjectCloner::Clone(holder);
    auto* twin = copy->GetComponent<SpriteAtlasUV>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->spriteAtlas(), atlas);  // outside the copied tree: shared
    EXPECT_EQ(twin->spriteName(), std::optional<std::string>("moon"));
    EXPECT_TRUE(copy->GetComponent<Image>()->sprite() == atlas->GetSprite("moon").Peek());
    twin->setSpriteName("star");
    EXPECT_TRUE(copy->GetComponent<Image>()->sprite() == atlas->GetSprite("star").Peek());
    EXPECT_TRUE(img->sprite() == atlas->GetSprite("moon").Peek());  // the original is untouched

    // A set cloned with its sprites finds them by name in the copy.
    auto* set = ObjectCloner::Clone(atlas->object())->GetComponent<SpriteAtlas>();
    EXPECT_TRUE(set->GetSprite("star").Peek() == atlas->GetSprite("star").Peek());
}

TEST(SpriteAtlas, EditorGroupsSetsByPackingTagSkippingAbsentOnes) {
    Engine engine;
    auto make = [](const char* name, const char* tag) {
        auto* a = SceneObject::Create(name)->AddComponent<SpriteAtlas>();
        a->packingTag = tag;
        return a;
    };
    SpriteAtlas* a = make("a", "ui");
    SpriteAtlas* b = make("b", "room");
    SpriteAtlas* c = make("c", "ui");
    auto* editor = SceneObject::Create("editor")->AddComponent<SpriteAtlasEditorManager>();
    editor->spriteAtlases = {Handle<SpriteAtlas>(a), Handle<SpriteAtlas>(), Handle<SpriteAtlas>(b),
                             Handle<SpriteAtlas>(c)};
    const auto& groups = editor->spriteAtlasList();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("ui"), (std::vector<SpriteAtlas*>{a, c}));
    EXPECT_EQ(groups.at("room"), (std::vector<SpriteAtlas*>{b}));
}
