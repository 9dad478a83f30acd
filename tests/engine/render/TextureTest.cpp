/*
 * Pins down how image bytes become pixels, textures and sprites: codec round trips and refusals,
 * pixel access at the edges, resizing, clipped copies and atlas lookup. Expected values are worked
 * out by hand from tiny images. Row 0 is the bottom row of a buffer, whereas image files start at
 * the top, so the codec has to flip. Each test builds its own buffers and textures, so their order
 * does not matter.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"

namespace {

// Gives every pixel its own colour, so a swapped row, column or channel shows up: (4, 2) becomes
// {160, 80, 6, 215}. Sizes up to 7 keep x * 40 and y * 40 within a byte.
PixelBuffer Gradient(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40), static_cast<uint8_t>(x + y),
                          static_cast<uint8_t>(255 - x * 10)};
    return p;
}

TEST(ImageCodec, PngRoundTripKeepsEveryByteAndPutsRowZeroAtTheBottom) {
    PixelBuffer img = Gradient(5, 3);
    auto png = ImageCodec::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    PixelBuffer back = ImageCodec::Decode(png);
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, img.pixels);

    // The file's first row is the image's top row (our row height-1).
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(s, nullptr);
    // RGBA32 means R, G, B, A in byte order on either endianness, so byte 1 is green: 80 for our
    // row 2, but 0 if the rows were not flipped.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* first = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(first[1], img.at(0, 2).g);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(ImageCodec, DecodesJpeg) {
    PixelBuffer img(8, 8, {200, 30, 30, 255});
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    std::memcpy(s->pixels, img.pixels.data(), 8 * 8 * 4);
    std::vector<uint8_t> jpg(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(jpg.data(), static_cast<int>(jpg.size()));
    // The 0 keeps the stream open, because its position afterwards is the only record of how many
    // bytes were written.
    ASSERT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0);
    jpg.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    PixelBuffer back = ImageCodec::Decode(jpg);
    ASSERT_EQ(back.width, 8);
    // JPEG is lossy, hence the tolerance; it stores no alpha, so the decoder must fill in 255.
    EXPECT_NEAR(back.at(3, 3).r, 200, 6);
    EXPECT_EQ(back.at(3, 3).a, 255);
}

TEST(ImageCodec, BadBytesGiveAClearError) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        // A PNG signature followed by garbage.
        {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2},
    };
    for (const auto& bytes : cases) {
        EXPECT_THROW(ImageCodec::Decode(bytes), std::runtime_error) << bytes.size();
    }
    // A valid small PNG whose header claims 100000 x 100000 pixels is refused
    // before anything is allocated.
    auto png = ImageCodec::EncodePng(PixelBuffer(2, 2, {1, 2, 3, 4}));
    // Width and height sit at bytes 16 to 23 of a PNG, after the signature, chunk length and type,
    // as big-endian integers: 0x000186A0 is 100000. The chunk's checksum is left stale, so the
    // search for "limit" below is what ties the error to the size check.
    const uint8_t huge[8] = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0};
    std::memcpy(&png[16], huge, 8);
    try {
        ImageCodec::Decode(png);
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos) << e.what();
    }
    auto tex = Texture2D::Create(3, 2);
    tex->SetPixel(1, 1, Color::white());
    // Unlike Decode, LoadImage reports bad bytes by returning false.
    EXPECT_FALSE(tex->LoadImage(cases[1]));
    EXPECT_EQ(tex->width(), 3);  // kept as it was
    EXPECT_EQ(tex->GetPixel32(1, 1), (Color32{255, 255, 255, 255}));
}

TEST(Texture, PixelBlocksAndBounds) {
    auto tex = Texture2D::Create(4, 3);
    std::vector<Color32> block = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
    // Blocks run row by row from the lowest y, so the third colour lands on (1, 2).
    tex->SetPixels32(1, 1, 2, 2, block);
    EXPECT_EQ(tex->GetPixel32(1, 1).r, 1);
    EXPECT_EQ(tex->GetPixel32(2, 1).r, 2);
    EXPECT_EQ(tex->GetPixel32(1, 2).r, 3);
    auto got = tex->GetPixels(1, 1, 2, 2);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_FLOAT_EQ(got[3].r, 4 / 255.0f);
    // Columns 3 and 4 are asked of a texture 4 wide; a block must fit entirely, while a single
    // SetPixel outside is dropped.
    EXPECT_THROW(tex->GetPixels(3, 0, 2, 1), std::out_of_range);
    EXPECT_THROW(tex->SetPixels32(0, 0, 2, 2, {{0, 0, 0, 0}}), std::invalid_argument);
    tex->SetPixel(9, 9, Color::white());  // outside: ignored
    tex->setReadable(false);
    EXPECT_THROW(tex->GetPixels32(), std::runtime_error);
}

TEST(Texture, GetPixelFollowsWrapMode) {
    auto tex = Texture2D::Create(3, 1);
    // Red becomes 10, 20, 30, so no source pixel can pass for an unset zero.
    for (int x = 0; x < 3; ++x) tex->SetPixel(x, 0, Color((x + 1) / 255.0f * 10, 0, 0, 1));
    // Mirror repeats the edge pixel: from x = 0 the sources run 0 1 2 2 1 0 0 1, so 7 reads 1.
    // Repeat at -1 must give 2, which a plain C++ remainder would not.
    struct Case {
        TextureWrapMode mode;
        int x;
        int expectedSource;
    } cases[] = {
        {TextureWrapMode::Repeat, 3, 0}, {TextureWrapMode::Repeat, -1, 2}, {TextureWrapMode::Clamp, 5, 2},
        {TextureWrapMode::Clamp, -4, 0}, {TextureWrapMode::Mirror, 3, 2},  {TextureWrapMode::Mirror, -1, 0},
        {TextureWrapMode::Mirror, 7, 1},
    };
    for (const auto& c : cases) {
        tex->setWrapMode(c.mode);
        EXPECT_EQ(tex->GetPixel32(c.x, 0).r, (c.expectedSource + 1) * 10) << static_cast<int>(c.mode) << " x=" << c.x;
    }
}

TEST(Texture, ResizeNearestAndBilinear) {
    PixelBuffer two(2, 1);
    two.at(0, 0) = {0, 0, 0, 255};
    two.at(1, 0) = {200, 100, 0, 255};

    PixelBuffer nearest = ResizePixels(two, 4, 2, ResizeFilter::Nearest);
    ASSERT_EQ(nearest.width, 4);
    EXPECT_EQ(nearest.at(1, 1).r, 0);
    EXPECT_EQ(nearest.at(2, 0).r, 200);

    // Bilinear on pixel centres: the outer pixels clamp to the source
    // pixels, the inner ones lie a quarter of the way across.
    PixelBuffer bil = ResizePixels(two, 4, 1, ResizeFilter::Bilinear);
    EXPECT_EQ(bil.at(0, 0).r, 0);
    // Centre 1 maps to (1 + 0.5) * 2 / 4 - 0.5 = 0.25, giving 200 * 0.25 = 50; centre 2 maps to
    // 0.75, giving 150.
    EXPECT_EQ(bil.at(1, 0).r, 50);
    EXPECT_EQ(bil.at(2, 0).r, 150);
    EXPECT_EQ(bil.at(3, 0).r, 200);
    EXPECT_EQ(bil.at(2, 0).g, 75);

    // Shrinking a uniform image stays uniform; degenerate sizes give nothing.
    PixelBuffer flat(7, 5, {9, 8, 7, 6});
    PixelBuffer small = ResizePixels(flat, 3, 2, ResizeFilter::Bilinear);
    for (Color32 c : small.pixels) EXPECT_EQ(c, (Color32{9, 8, 7, 6}));
    EXPECT_TRUE(ResizePixels(flat, 0, 3, ResizeFilter::Bilinear).empty());
    EXPECT_TRUE(ResizePixels(PixelBuffer(), 3, 3, ResizeFilter::Nearest).empty());

    auto tex = Texture2D::Create(7, 5);
    TextureScale::Bilinear(*tex.Get(), 14, 10);
    EXPECT_EQ(tex->width(), 14);
    EXPECT_EQ(tex->height(), 10);
}

TEST(Texture, ReadPixelsCopiesTheOverlapOnly) {
    PixelBuffer src = Gradient(4, 4);
    auto dst = Texture2D::Create(3, 3);
    // Only source pixels (2, 2) to (3, 3) exist, and they fill (1, 1) to (2, 2) of the target.
    ReadPixels(src, {2, 2, 4, 4}, *dst.Get(), 1, 1);  // reaches past both images
    EXPECT_EQ(dst->GetPixel32(1, 1), src.at(2, 2));
    EXPECT_EQ(dst->GetPixel32(2, 2), src.at(3, 3));
    EXPECT_EQ(dst->GetPixel32(0, 0), Color32());
}

TEST(Sprite, BoundsUvAndAtlasLookup) {
    auto tex = Texture2D::Create(200, 100);
    auto s = Sprite::Create(tex, {50, 0, 100, 50}, {0.5f, 0.0f}, 100.0f, "icon");
    // 100 x 50 pixels at 100 per unit is 1 x 0.5; the pivot, a fraction of the size, shifts x by
    // -0.5.
    EXPECT_EQ(s->bounds(), (RectF{-0.5f, 0.0f, 1.0f, 0.5f}));
    // The rectangle divided by the texture size: 50 / 200 = 0.25 and 50 / 100 = 0.5.
    EXPECT_EQ(s->uvRect(), (RectF{0.25f, 0.0f, 0.5f, 0.5f}));
    auto other = Sprite::Create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}, 100.0f, "icon");
    SpriteAtlasAsset atlas("ui", {s, other});
    EXPECT_TRUE(atlas.GetSprite("icon") == s);  // the first of a name wins
    EXPECT_FALSE(atlas.GetSprite("missing").IsAlive());
}

}  // namespace
