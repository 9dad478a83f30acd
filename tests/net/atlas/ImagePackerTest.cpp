#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "net/atlas/ImagePacker.h"

using namespace ImagePack;

namespace {

AssetRef<Texture2D> Solid(int w, int h, Color32 c, const std::string& name) {
    AssetRef<Texture2D> t = Texture2D::Create(w, h, TextureFormat::RGBA32, name);
    t->mutableBuffer().Fill(c);
    return t;
}

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// Input deliberately not in sorted order: c, a, b.
std::vector<AssetRef<Texture2D>> Abc() {
    return {Solid(32, 32, kBlue, "c"), Solid(64, 64, kRed, "a"), Solid(64, 32, kGreen, "b")};
}

}  // namespace

TEST(ImagePacker, AtlasSizesAndPlacements) {
    struct Case {
        const char* what;
        bool pow2, square;
        int padding;
        int atlasW, atlasH;
        Rectangle a, b, c;
    };
    const std::vector<Case> cases = {
        {"plain", false, false, 0, 128, 64, {0, 0, 64, 64}, {64, 0, 64, 32}, {64, 32, 32, 32}},
        {"power of two and square", true, true, 0, 128, 128, {0, 0, 64, 64}, {64, 0, 64, 32}, {64, 32, 32, 32}},
        {"padding 2", false, false, 2, 100, 98, {0, 0, 64, 64}, {0, 66, 64, 32}, {66, 0, 32, 32}},
    };
    for (const Case& k : cases) {
        ImagePacker packer;
        AssetRef<Texture2D> atlas;
        RectangleMap map;
        ASSERT_EQ(packer.PackImage(Abc(), k.pow2, k.square, 256, 256, k.padding, atlas, map), 0) << k.what;
        ASSERT_TRUE(atlas) << k.what;
        EXPECT_EQ(atlas->width(), k.atlasW) << k.what;
        EXPECT_EQ(atlas->height(), k.atlasH) << k.what;
        EXPECT_EQ(atlas->name(), "image_packer");
        EXPECT_EQ(map["a"], k.a) << k.what;
        EXPECT_EQ(map["b"], k.b) << k.what;
        EXPECT_EQ(map["c"], k.c) << k.what;
        // Pixels landed where the map says.
        EXPECT_EQ(atlas->buffer().at(k.a.x, k.a.y), kRed) << k.what;
        EXPECT_EQ(atlas->buffer().at(k.b.x + 63, k.b.y + 31), kGreen) << k.what;
        EXPECT_EQ(atlas->buffer().at(k.c.x + 31, k.c.y), kBlue) << k.what;
        EXPECT_TRUE(packer.Release);
        packer.ReleaseTexture(atlas);
        EXPECT_FALSE(atlas);
    }
}

TEST(ImagePacker, PaddingStaysTransparentAndIsCutFromResults) {
    ImagePacker packer;
    AssetRef<Texture2D> atlas;
    SpriteList sprites;
    std::vector<AssetRef<Texture2D>> one = {Solid(30, 30, kRed, "only")};
    ASSERT_EQ(packer.PackImage(one, false, false, 256, 256, 2, atlas, sprites), 0);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->width(), 32);
    EXPECT_EQ(atlas->height(), 30);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->rect(), (RectF{0, 0, 30, 30}));
    EXPECT_EQ(sprites[0]->name(), "only");
    EXPECT_EQ(sprites[0]->pivot().x, 0.5f);
    EXPECT_EQ(sprites[0]->pixelsPerUnit(), 1.0f);
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(atlas->buffer().at(29, y), kRed);
        EXPECT_EQ(atlas->buffer().at(30, y), Color32(0, 0, 0, 0));
        EXPECT_EQ(atlas->buffer().at(31, y), Color32(0, 0, 0, 0));
    }
}

TEST(ImagePacker, SpritesComeBackWidestFirstAndRegionsAreHonoured) {
    ImagePacker packer;
    AssetRef<Texture2D> atlas;
    SpriteList sprites;
    ASSERT_EQ(packer.PackImage(Abc(), false, false, 256, 256, 0, atlas, sprites), 0);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name(), "a");
    EXPECT_EQ(sprites[1]->name(), "b");
    EXPECT_EQ(sprites[2]->name(), "c");
    EXPECT_TRUE(sprites[0]->texture() == atlas.Peek());

    // A region of a larger source: only that block is copied.
    AssetRef<Texture2D> sheet = Solid(8, 8, kRed, "sheet");
    sheet->SetPixel(2, 3, Color(0, 0, 1, 1));
    std::vector<PackerInfo> infos = {PackerInfo(sheet, "dot", 2, 3, 2, 2)};
    RectangleMap map;
    ASSERT_EQ(packer.PackImage(infos, false, false, 64, 64, 0, atlas, map), 0);
    EXPECT_EQ(atlas->width(), 2);
    EXPECT_EQ(atlas->height(), 2);
    EXPECT_EQ(atlas->buffer().at(0, 0), kBlue);
    EXPECT_EQ(atlas->buffer().at(1, 1), kRed);
}

TEST(ImagePacker, FailuresGiveNoAtlas) {
    ImagePacker packer;
    AssetRef<Texture2D> atlas = Solid(1, 1, kRed, "stale");
    RectangleMap map{{"stale", Rectangle(1, 1, 1, 1)}};
    std::vector<AssetRef<Texture2D>> big = {Solid(300, 10, kRed, "big")};
    EXPECT_EQ(packer.PackImage(big, false, false, 256, 256, 0, atlas, map),
              static_cast<int>(FailCode::FailedToPackImage));
    EXPECT_FALSE(atlas);
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(packer.Release);

    // A source that cannot be read: the atlas cannot be filled.
    AssetRef<Texture2D> locked = Solid(4, 4, kRed, "locked");
    locked->setReadable(false);
    EXPECT_EQ(packer.PackImage(std::vector<AssetRef<Texture2D>>{locked}, false, false, 64, 64, 0, atlas, map),
              static_cast<int>(FailCode::FailedToSaveImage));
    EXPECT_FALSE(atlas);

    // Nothing to pack: the search settles at 0 x 0, which no texture can be.
    EXPECT_EQ(packer.PackImage(std::vector<AssetRef<Texture2D>>{}, false, false, 64, 64, 2, atlas, map),
              static_cast<int>(FailCode::FailedToSaveImage));

    std::vector<AssetRef<Texture2D>> twins = {Solid(4, 4, kRed, "x"), Solid(8, 8, kRed, "x")};
    EXPECT_THROW(packer.PackImage(twins, false, false, 64, 64, 0, atlas, map), std::invalid_argument);
}

TEST(ImagePacker, SlicingAndReleaseAndPowerOfTwo) {
    ImagePacker packer;
    AssetRef<Texture2D> sheet = Solid(16, 16, kRed, "sheet");
    std::vector<PackerInfo> cuts = {PackerInfo(sheet, "left", 0, 0, 8, 16), PackerInfo(sheet, "right", 8, 0, 8, 16)};
    AssetRef<Texture2D> out;
    SpriteList sprites;
    ASSERT_EQ(packer.PackImage(cuts, out, sprites), 0);
    EXPECT_TRUE(out == sheet.Peek());
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->rect(), (RectF{8, 0, 8, 16}));
    EXPECT_EQ(packer.PackImage(std::vector<PackerInfo>{}, out, sprites), 0);
    EXPECT_FALSE(out);
    EXPECT_TRUE(sprites.empty());

    // A packer that never made an atlas does not destroy what it is given.
    packer.ReleaseTexture(sheet);
    EXPECT_TRUE(sheet);

    const int pow2[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1000, 1024}, {-5, 0}};
    for (auto [k, want] : pow2) EXPECT_EQ(ImagePacker::FindNextPowerOfTwo(k), want) << k;
}

TEST(ImagePacker, EnginePackerProcedure) {
    ImagePacker packer;
    AssetRef<Texture2D> atlas;
    SpriteList sprites;
    RectangleMap map;
    std::vector<PackerInfo> infos;
    for (auto& t : Abc()) infos.emplace_back(t, t->name(), 0, 0, t->width(), t->height());
    ASSERT_EQ(packer.PackImageProc2(infos, true, true, 256, 256, 4, true, atlas, sprites, map), 0);
    ASSERT_TRUE(atlas);
    EXPECT_FALSE(packer.Release);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map["a"].width, 64);
    EXPECT_EQ(map["c"].height, 32);
    for (const auto& [n1, r1] : map)
        for (const auto& [n2, r2] : map)
            if (n1 != n2) {
                EXPECT_FALSE(r1.IntersectsWith(r2)) << n1 << " " << n2;
            }
}
