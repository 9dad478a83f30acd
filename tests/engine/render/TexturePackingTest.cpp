/*
 * Packs small solid-colour textures into one atlas and reads pixels back through the returned
 * rects, then loads a texture and a sprite by path from a temporary resource folder. The first
 * test reuses one atlas throughout, so its later refusals can be checked against the earlier size.
 */
#include "engine/render/TexturePacking.h"

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "engine/register/BuiltinRenderTypes.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/template/BuiltinResources.h"
#include "engine/platform/AppFile.h"

#include <filesystem>

namespace {

TEST(TexturePacking, PacksWithoutOverlapAndCopiesPixels) {
    auto a = SolidTexture(30, 10, {255, 0, 0, 255});
    auto b = SolidTexture(10, 20, {0, 255, 0, 255});
    auto c = SolidTexture(5, 5, {0, 0, 255, 255});
    auto atlas = Texture2D::Create(1, 1);
    auto rects = TexturePacking::PackTextures(*atlas.Get(), {a.Get(), b.Get(), c.Get()}, 2, 1024);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(atlas->width(), 64);  // the smallest power of two that holds them
    std::vector<RectInt> px;
    // Rects are fractions of the atlas, in input order. Sixty-fourths are exact in float, so 30 /
    // 64 = 0.46875 scales back to 30 and the cast loses nothing.
    for (const RectF& r : rects)
        px.push_back({static_cast<int>(r.x * 64), static_cast<int>(r.y * 64), static_cast<int>(r.width * 64),
                      static_cast<int>(r.height * 64)});
    EXPECT_EQ(px[0].width, 30);
    EXPECT_EQ(px[1].height, 20);
    for (size_t i = 0; i < px.size(); ++i)
        for (size_t j = i + 1; j < px.size(); ++j) EXPECT_TRUE(px[i].Intersect(px[j]).empty()) << i << " " << j;
    EXPECT_EQ(atlas->GetPixel32(px[0].x + 3, px[0].y + 3), (Color32{255, 0, 0, 255}));
    // Reading the rect's very corner catches an origin that is off by even one pixel.
    EXPECT_EQ(atlas->GetPixel32(px[2].x, px[2].y), (Color32{0, 0, 255, 255}));

    // Too large for the maximum, or unreadable: nothing, atlas unchanged.
    EXPECT_TRUE(TexturePacking::PackTextures(*atlas.Get(), {a.Get()}, 0, 16).empty());
    // One unreadable input must fail the whole call, even though a is still readable.
    b->setReadable(false);
    EXPECT_TRUE(TexturePacking::PackTextures(*atlas.Get(), {a.Get(), b.Get()}, 0, 1024).empty());
    EXPECT_EQ(atlas->width(), 64);
}

TEST(BuiltinRenderTypes, LoadsTexturesAndSpritesByPath) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("h8_builtin_" + std::to_string(::getpid()));
    fs::create_directories(root / "Textures");
    AppFile::WriteAllBytes((root / "Textures/white.png").string(),
                           ImageCodec::EncodePng(PixelBuffer(4, 2, {255, 255, 255, 255})));
    AppFile::WriteAllText((root / "Textures/broken.png").string(), "not a picture");
    BuiltinResources res(root.string());
    RegisterBuiltinRenderTypes(res);
    auto tex = res.Load<Texture2D>("Textures/white", "Texture2D");
    ASSERT_TRUE(tex.IsAlive());
    EXPECT_EQ(tex->width(), 4);
    auto sprite = res.Load<Sprite>("Textures/white", "Sprite");
    ASSERT_TRUE(sprite.IsAlive());
    EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.5f}));
    // The 4 pixel width becomes 0.04 units, which is 100 pixels per unit.
    EXPECT_EQ(sprite->bounds().width, 0.04f);
    EXPECT_FALSE(res.Load<Texture2D>("Textures/missing", "Texture2D").IsAlive());
    // A missing file gives a dead reference, but one that exists and cannot be decoded throws.
    EXPECT_ANY_THROW(res.Load<Texture2D>("Textures/broken", "Texture2D"));
    fs::remove_all(root);
}

}  // namespace
