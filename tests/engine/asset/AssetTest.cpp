#include "engine/asset/Asset.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

TEST(Asset, DestroyIsSeenThroughEveryHandleAndStorageOutlivesIt) {
    auto tex = Texture2D::Create(4, 4);
    AssetRef<Texture2D> copy = tex;
    AssetRef<Asset> asBase = tex;
    ASSERT_TRUE(copy.alive());
    ASSERT_TRUE(asBase.alive());

    DestroyAsset(tex);
    DestroyAsset(tex);  // idempotent

    EXPECT_FALSE(tex.alive());
    EXPECT_FALSE(copy.alive());
    EXPECT_FALSE(static_cast<bool>(asBase));
    // The object is still there: calls are harmless no-ops.
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->width(), 0);
    copy->SetPixel(0, 0, Color::white());
    EXPECT_EQ(copy->GetPixel32(0, 0), Color32());
    EXPECT_TRUE(copy == tex);
}

TEST(Asset, CheckedCastAnswersEmptyForWrongType) {
    auto mat = Material::Create("Default");
    AssetRef<Asset> base = mat;
    EXPECT_TRUE(base.As<Material>().alive());
    EXPECT_EQ(base.As<Texture2D>().get(), nullptr);
    EXPECT_NE(mat->instanceId(), Texture2D::Create(1, 1)->instanceId());
}

TEST(Asset, UnloadUnusedDestroysOnlyWhatNothingHolds) {
    AssetRegistry::instance().UnloadUnusedAssets();
    auto kept = Texture2D::Create(2, 2);
    AssetRef<Texture2D> dropped;
    std::weak_ptr<Texture2D> spriteTexture;
    {
        auto t = Texture2D::Create(2, 2);
        dropped = t;
        auto other = Texture2D::Create(8, 8);
        spriteTexture = other.shared();
        // A sprite holds its texture: when the sprite goes, the texture is
        // unreferenced too and must go in the same pass.
        Sprite::Create(other, {0, 0, 8, 8}, {0.5f, 0.5f});
    }
    auto held = dropped;  // still held by two handles
    size_t destroyed = AssetRegistry::instance().UnloadUnusedAssets();
    EXPECT_EQ(destroyed, 2u);  // the sprite and its texture
    EXPECT_TRUE(spriteTexture.expired());
    EXPECT_TRUE(kept.alive());
    EXPECT_TRUE(held.alive());

    // A destroyed asset leaves the registry at the next pass without counting.
    DestroyAsset(kept);
    size_t before = AssetRegistry::instance().trackedCount();
    EXPECT_EQ(AssetRegistry::instance().UnloadUnusedAssets(), 0u);
    EXPECT_EQ(AssetRegistry::instance().trackedCount(), before - 1);
    EXPECT_TRUE(held.alive());
}

TEST(Asset, WhiteTextureSurvivesUnload) {
    Texture2D::whiteTexture();
    AssetRegistry::instance().UnloadUnusedAssets();
    auto w = Texture2D::whiteTexture();
    ASSERT_TRUE(w.alive());
    EXPECT_EQ(w->GetPixel32(0, 0), (Color32{255, 255, 255, 255}));
}

}  // namespace
