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
    ASSERT_TRUE(copy.IsAlive());
    ASSERT_TRUE(asBase.IsAlive());

    DestroyAsset(tex);
    DestroyAsset(tex);  // idempotent

    EXPECT_FALSE(tex.IsAlive());
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_FALSE(static_cast<bool>(asBase));
    EXPECT_EQ(copy.Get(), nullptr);
    // The storage is still there while handles hold it: calls are harmless
    // no-ops, even after the end-of-frame collection.
    ObjectTable::instance().Collect();
    Texture2D* zombie = copy.Peek();
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->width(), 0);
    zombie->SetPixel(0, 0, Color::white());
    EXPECT_EQ(zombie->GetPixel32(0, 0), Color32());
    EXPECT_TRUE(copy == tex);
}

TEST(Asset, CheckedCastAnswersEmptyForWrongType) {
    auto mat = Material::Create("Default");
    AssetRef<Asset> base = mat;
    EXPECT_TRUE(base.Cast<Material>().IsAlive());
    EXPECT_FALSE(base.Cast<Texture2D>().IsAlive());
    EXPECT_EQ(base->assetType(), AssetType::Material);
}

TEST(Asset, UnloadUnusedDestroysOnlyWhatNothingHolds) {
    AssetRegistry::instance().UnloadUnusedAssets();
    auto kept = Texture2D::Create(2, 2);
    Texture2D* spriteTexture = nullptr;
    Sprite* looseSprite = nullptr;
    AssetRef<Texture2D> held;
    {
        held = Texture2D::Create(2, 2);
        auto other = Texture2D::Create(8, 8);
        spriteTexture = other.Get();
        // A sprite holds its texture: when the sprite goes, the texture is
        // unreferenced too and must go in the same pass.
        looseSprite = Sprite::Create(other, {0, 0, 8, 8}, {0.5f, 0.5f}).Get();
    }
    EXPECT_FALSE(spriteTexture->isDestroyed());
    size_t destroyed = AssetRegistry::instance().UnloadUnusedAssets();
    EXPECT_EQ(destroyed, 2u);  // the sprite and its texture
    EXPECT_TRUE(looseSprite->isDestroyed());
    EXPECT_TRUE(spriteTexture->isDestroyed());
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_TRUE(held.IsAlive());
    ObjectTable::instance().Collect();  // frees the two

    // Already destroyed assets are not counted again.
    DestroyAsset(kept);
    EXPECT_EQ(AssetRegistry::instance().UnloadUnusedAssets(), 0u);
    EXPECT_TRUE(held.IsAlive());
}

TEST(Asset, WhiteTextureSurvivesUnload) {
    Texture2D::whiteTexture();
    AssetRegistry::instance().UnloadUnusedAssets();
    auto w = Texture2D::whiteTexture();
    ASSERT_TRUE(w.IsAlive());
    EXPECT_EQ(w->GetPixel32(0, 0), (Color32{255, 255, 255, 255}));
}

}  // namespace
