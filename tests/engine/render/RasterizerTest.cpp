#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Sampler.h"
#include "engine/render/Texture2D.h"

namespace {

RasterVertex V(float x, float y, Color32 c = {255, 255, 255, 255}, float u = 0, float v = 0) { return {x, y, u, v, c}; }

int CountWhere(const PixelBuffer& p, Color32 c) {
    int n = 0;
    for (Color32 q : p.pixels) n += q == c;
    return n;
}

TEST(Rasterizer, SharedEdgesAreDrawnExactlyOnce) {
    // A fan and a grid of awkward, non-integer triangles. With additive
    // drawing of 1 unit each, a pixel covered twice shows 2 and a gap 0.
    PixelBuffer target(40, 40, {0, 0, 0, 0});
    Rasterizer r(target);
    std::vector<RasterVertex> verts;
    std::vector<uint32_t> idx;
    const Color32 one{1, 1, 1, 255};
    const float cx = 19.37f, cy = 20.81f;
    verts.push_back(V(cx, cy, one));
    const int spokes = 13;
    for (int i = 0; i <= spokes; ++i) {
        double a = 2 * 3.14159265358979 * i / spokes;
        verts.push_back(
            V(cx + 17.3f * static_cast<float>(std::cos(a)), cy + 16.1f * static_cast<float>(std::sin(a)), one));
    }
    for (uint32_t i = 1; i <= static_cast<uint32_t>(spokes); ++i) idx.insert(idx.end(), {0, i, i + 1});
    DrawState add;
    add.blend = BlendMode::Additive;
    r.DrawTriangles(verts, idx, add);
    for (Color32 p : target.pixels) ASSERT_LE(p.r, 1);

    // Now a 4 x 4 grid of quads split along both diagonals over [2.5, 37.5].
    PixelBuffer grid(40, 40, {0, 0, 0, 0});
    Rasterizer g(grid);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            float x0 = 2.5f + i * 8.75f, y0 = 2.5f + j * 8.75f, x1 = x0 + 8.75f, y1 = y0 + 8.75f;
            RasterVertex q[4] = {V(x0, y0, one), V(x1, y0, one), V(x1, y1, one), V(x0, y1, one)};
            if ((i + j) % 2) std::rotate(q, q + 1, q + 4);  // the other diagonal
            if (i % 3 == 0) std::reverse(q, q + 4);         // the other winding
            g.DrawQuad(q, add);
        }
    // Pixels whose centre lies in [2.5, 37.5): 2 .. 36 inclusive on both axes
    // (a centre on the left or bottom edge counts, one on the right or top
    // does not).
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            int expected = (x >= 2 && x <= 36 && y >= 2 && y <= 36) ? 1 : 0;
            EXPECT_EQ(grid.at(x, y).r, expected) << x << "," << y;
        }
}

TEST(Rasterizer, CoverageFollowsPixelCentres) {
    struct Case {
        float x0, y0, x1, y1;
        int pixels;
    } cases[] = {
        {2, 3, 12, 8, 50},        // integer edges
        {2.5f, 3, 12.5f, 8, 50},  // centres exactly on left and right edges: the left one counts
        {2.6f, 3, 12.4f, 8, 45},  // both just miss
        {2, 2.5f, 4, 4.5f, 4},    // centres on the bottom edge count, on the top edge not
        {0, 0, 0.4f, 10, 0},      // thinner than any centre
        {-5, -5, 3, 2, 6},        // partly outside the target
    };
    for (const auto& c : cases) {
        PixelBuffer t(16, 16, {0, 0, 0, 255});
        Rasterizer r(t);
        RasterVertex q[4] = {V(c.x0, c.y0), V(c.x1, c.y0), V(c.x1, c.y1), V(c.x0, c.y1)};
        r.DrawQuad(q, {});
        EXPECT_EQ(CountWhere(t, {255, 255, 255, 255}), c.pixels) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(Rasterizer, ClipRectangleBoundsEveryDraw) {
    PixelBuffer t(20, 20, {0, 0, 0, 255});
    Rasterizer r(t);
    DrawState s;
    s.clipEnabled = true;
    s.clip = {5, 6, 4, 3};
    RasterVertex q[4] = {V(-10, -10), V(30, -10), V(30, 30), V(-10, 30)};
    r.DrawQuad(q, s);
    EXPECT_EQ(CountWhere(t, {255, 255, 255, 255}), 12);
    EXPECT_EQ(t.at(5, 6), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(t.at(8, 8), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(t.at(9, 8), (Color32{0, 0, 0, 255}));
    s.clip = {50, 50, 4, 4};  // outside: nothing
    r.DrawQuad(q, s);
    EXPECT_EQ(CountWhere(t, {255, 255, 255, 255}), 12);
}

TEST(Rasterizer, BlendModes) {
    struct Case {
        BlendMode mode;
        Color32 dst, src, expected;
    } cases[] = {
        {BlendMode::Alpha, {0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
        {BlendMode::Alpha, {0, 0, 255, 255}, {255, 0, 0, 0}, {0, 0, 255, 255}},
        {BlendMode::Alpha, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {BlendMode::Alpha, {0, 0, 0, 0}, {255, 255, 255, 64}, {64, 64, 64, 64}},  // onto a clear target
        {BlendMode::Additive, {200, 10, 0, 255}, {100, 100, 100, 255}, {255, 110, 100, 255}},
        {BlendMode::Opaque, {1, 2, 3, 4}, {9, 8, 7, 6}, {9, 8, 7, 6}},
    };
    for (const auto& c : cases) {
        PixelBuffer t(2, 2, c.dst);
        Rasterizer r(t);
        DrawState s;
        s.blend = c.mode;
        RasterVertex q[4] = {V(0, 0, c.src), V(2, 0, c.src), V(2, 2, c.src), V(0, 2, c.src)};
        r.DrawQuad(q, s);
        EXPECT_EQ(t.at(1, 1), c.expected) << static_cast<int>(c.mode) << " src a=" << int(c.src.a);
    }
}

TEST(Rasterizer, TexelsMapOneToOneAndColoursInterpolate) {
    auto tex = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color(x * 60 / 255.0f, y * 60 / 255.0f, 0, 1));
    tex->setFilterMode(FilterMode::Point);
    PixelBuffer t(4, 4, {0, 0, 0, 255});
    Rasterizer r(t);
    DrawState s;
    s.texture = tex.Get();
    RasterVertex q[4] = {{0, 0, 0, 0, {255, 255, 255, 255}},
                         {4, 0, 1, 0, {255, 255, 255, 255}},
                         {4, 4, 1, 1, {255, 255, 255, 255}},
                         {0, 4, 0, 1, {255, 255, 255, 255}}};
    r.DrawQuad(q, s);
    EXPECT_EQ(t.pixels, tex->buffer().pixels);
    // Bilinear sampling at texel centres gives the same picture.
    tex->setFilterMode(FilterMode::Bilinear);
    r.DrawQuad(q, s);
    EXPECT_EQ(t.pixels, tex->buffer().pixels);

    // A horizontal gradient of vertex colours: monotonic, ends near the
    // corner colours.
    PixelBuffer g(64, 1, {0, 0, 0, 255});
    Rasterizer rg(g);
    RasterVertex gq[4] = {V(0, 0, {0, 0, 0, 255}), V(64, 0, {255, 0, 0, 255}), V(64, 1, {255, 0, 0, 255}),
                          V(0, 1, {0, 0, 0, 255})};
    rg.DrawQuad(gq, {});
    EXPECT_LE(g.at(0, 0).r, 3);
    EXPECT_GE(g.at(63, 0).r, 252);
    for (int x = 1; x < 64; ++x) EXPECT_GE(g.at(x, 0).r, g.at(x - 1, 0).r);
}

TEST(Rasterizer, MaterialColourAndEffects) {
    struct Case {
        const char* effect;
        const char* prop;
        float value;
        Color32 expected;
    } cases[] = {
        {"Default", nullptr, 0, {200, 100, 50, 255}},
        {"NoSuchEffect", nullptr, 0, {200, 100, 50, 255}},  // unknown names draw plainly
        {"GrayScale", nullptr, 0, {124, 124, 124, 255}},    // full grey by default
        {"GrayScale", "_GrayScale_Fade_1", 0.0f, {200, 100, 50, 255}},
        {"GrayScale", "_GrayScale_Fade_1", 0.5f, {162, 112, 87, 255}},
        {"ColorGrading", "saturation", 0.0f, {124, 124, 124, 255}},
        {"Tint", nullptr, 0, {200, 100, 50, 255}},  // defaults change nothing
    };
    for (const auto& c : cases) {
        PixelBuffer t(2, 2, {0, 0, 0, 255});
        Rasterizer r(t);
        Material m(c.effect);
        if (c.prop) m.SetFloat(c.prop, c.value);
        DrawState s;
        s.material = &m;
        Color32 col{200, 100, 50, 255};
        RasterVertex q[4] = {V(0, 0, col), V(2, 0, col), V(2, 2, col), V(0, 2, col)};
        r.DrawQuad(q, s);
        Color32 got = t.at(0, 0);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.effect;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.effect;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.effect;
    }
    // _Color multiplies.
    PixelBuffer t(2, 2, {0, 0, 0, 255});
    Rasterizer r(t);
    Material m("Default");
    m.SetColor("_Color", Color(0.5f, 1, 1, 1));
    DrawState s;
    s.material = &m;
    RasterVertex q[4] = {V(0, 0), V(2, 0), V(2, 2), V(0, 2)};
    r.DrawQuad(q, s);
    EXPECT_EQ(t.at(1, 1), (Color32{128, 255, 255, 255}));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_GrayScale_Fade_1"));
    EXPECT_TRUE(Material("GrayScale").HasProperty("_GrayScale_Fade_1"));
}

TEST(Rasterizer, FastRowsGiveTheSameBytesAsTheGeneralPath) {
    // A fully opaque mask changes nothing but sends every pixel down the
    // general path; the two pictures must be identical to the byte.
    auto tex = Texture2D::Create(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            tex->mutableBuffer().at(x, y) = {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 30), 90,
                                             static_cast<uint8_t>((x * 37 + y * 11) % 256)};
    auto opaque = Texture2D::Create(1, 1);
    opaque->mutableBuffer().at(0, 0) = {255, 255, 255, 255};
    AlphaMaskLayer all{opaque.Get(), {0, 0, 1, 1}, {-1, -1, 100, 100}};
    for (TextureWrapMode wrap : {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror})
        for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
            for (Color32 tint : {Color32{255, 255, 255, 255}, Color32{200, 120, 255, 180}}) {
                tex->setFilterMode(filter);
                tex->setWrapMode(wrap);
                PixelBuffer fast(61, 37, {10, 200, 30, 128}), slow = fast;
                DrawState s;
                s.texture = tex.Get();
                auto draw = [&](PixelBuffer& target, bool masked) {
                    DrawState st = s;
                    if (masked) st.masks = std::span<const AlphaMaskLayer>(&all, 1);
                    Rasterizer r(target);
                    RasterVertex q[4] = {{1.3f, 2.7f, 0.02f, 0.05f, tint},
                                         {58.6f, 0.4f, 0.97f, 0, tint},
                                         {55.1f, 35.9f, 1, 0.96f, tint},
                                         {3.2f, 33.3f, 0, 1, tint}};
                    r.DrawQuad(q, st);
                    // Reaching past the texture: wrapped or clamped samples.
                    RasterVertex over[4] = {{5, 5, -0.3f, -0.2f, tint},
                                            {40, 8, 1.4f, -0.2f, tint},
                                            {44, 30, 1.4f, 1.3f, tint},
                                            {7, 28, -0.3f, 1.3f, tint}};
                    r.DrawQuad(over, st);
                };
                draw(fast, false);
                draw(slow, true);
                EXPECT_EQ(fast.pixels, slow.pixels) << "wrap " << static_cast<int>(wrap) << " filter "
                                                    << static_cast<int>(filter) << " tint a=" << int(tint.a);
            }
}

TEST(Rasterizer, BadInputDrawsNothingAndDoesNotCrash) {
    PixelBuffer t(8, 8, {0, 0, 0, 255});
    Rasterizer r(t);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<RasterVertex> verts = {V(0, 0), V(8, 0), V(8, 8), V(nan, 1), V(inf, 2), V(1e30f, -1e30f)};
    std::vector<uint32_t> idx = {0, 1,  3, 0, 4, 2, 0,
                                 1, 99, 0, 0, 0, 0, 1};  // NaN, infinity, bad index, degenerate, short
    r.DrawTriangles(verts, idx, {});
    EXPECT_EQ(CountWhere(t, {255, 255, 255, 255}), 0);
    std::vector<uint32_t> huge = {0, 1, 5};  // finite but enormous: clipped, no overflow
    r.DrawTriangles(verts, huge, {});
    RasterVertex slivers[3] = {{0, 0, -1e9f, 1e9f, {}}, {8, 0.001f, 1e9f, -1e9f, {}}, {8, 0.0011f, 0, 0, {}}};
    uint32_t tri[3] = {0, 1, 2};
    auto tex = Texture2D::Create(2, 2);
    DrawState s;
    s.texture = tex.Get();
    r.DrawTriangles(slivers, tri, s);
    // Degenerate or non-finite mask rectangles hide, they do not crash.
    for (RectF bad : {RectF{0, 0, 1e-30f, 5}, RectF{nan, 0, 4, 4}, RectF{0, 0, inf, 4}}) {
        AlphaMaskLayer m{tex.Get(), {0, 0, 2, 2}, bad};
        DrawState ms = s;
        ms.masks = std::span<const AlphaMaskLayer>(&m, 1);
        RasterVertex full[4] = {V(0, 0), V(8, 0), V(8, 8), V(0, 8)};
        r.DrawQuad(full, ms);
        EXPECT_EQ(CountWhere(t, {255, 255, 255, 255}), 0);
    }
    // A destroyed texture or material is harmless.
    DestroyAsset(tex);
    RasterVertex q[4] = {V(0, 0), V(8, 0), V(8, 8), V(0, 8)};
    r.DrawQuad(q, s);
    EXPECT_EQ(t.at(4, 4), (Color32{255, 255, 255, 255}));  // drawn untextured
}

TEST(Rasterizer, RandomScenesGiveTheSameBytesOnEveryPathAndTheGeneralOne) {
    // Each seed draws a handful of quads, upright, turned and stretched, with
    // coordinates inside and beyond the texture (in every wrap mode, and rows
    // of one v whose two texel rows wrap), over a translucent target;
    // some lie on the 1/16 pixel grid with power-of-two sides, so that both
    // triangles of a quad give every pixel the same values and its rows are
    // drawn across both at once. Drawn plainly on each vector path, one by
    // one and as a batch in one to four bands, and through the general path
    // (an opaque mask changes no pixel but takes every one there), all the
    // pictures must agree to the byte with the general path's drawing of
    // each triangle on its own.
    const std::vector<RasterPath> paths = Rasterizer::AvailablePaths();
    const RasterPath before = Rasterizer::path();
    auto opaque = Texture2D::Create(1, 1);
    opaque->mutableBuffer().at(0, 0) = {255, 255, 255, 255};
    AlphaMaskLayer all{opaque.Get(), {0, 0, 1, 1}, {-1, -1, 200, 200}};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        auto num = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto byte = [&] { return static_cast<uint8_t>(pick(0, 255)); };
        // Every tenth texture is wide, so that texel columns need more than
        // the low bits of the sums; every fifth has a width that is a power
        // of two, so that quads on the grid can step whole texels (drawn at
        // the texture's size, at half of it, or at a third).
        const bool evenWidth = seed % 5 == 3;
        // Some scenes draw untextured or from a single texel (one colour a
        // span), some replace the target instead of blending over it.
        const bool untextured = seed % 9 == 4, oneTexel = seed % 9 == 7;
        const BlendMode blend = seed % 6 == 5 ? BlendMode::Opaque : BlendMode::Alpha;
        auto tex = oneTexel ? Texture2D::Create(1, 1)
                            : Texture2D::Create(evenWidth ? 1 << pick(3, 6) : pick(1, 40) + (seed % 10 == 0 ? 600 : 0),
                                                pick(1, 40));
        for (Color32& c : tex->mutableBuffer().pixels)
            c = {byte(), byte(), byte(), pick(0, 3) == 0 ? uint8_t{255} : (pick(0, 5) == 0 ? uint8_t{0} : byte())};
        if (seed % 4 == 2) {
            // Patches wholly clear or wholly opaque, as sprites have: rows
            // that leave the target unread or overwrite it.
            PixelBuffer& b = tex->mutableBuffer();
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x)
                    if (const int patch = (x / 6 + y / 5) % 3; patch < 2) b.at(x, y).a = patch ? 255 : 0;
        }
        tex->setFilterMode(pick(0, 3) ? FilterMode::Bilinear : FilterMode::Point);
        const TextureWrapMode wraps[] = {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror};
        tex->setWrapMode(wraps[pick(0, 2)]);
        PixelBuffer backdrop(pick(8, 90), pick(8, 60));
        for (Color32& c : backdrop.pixels) c = {byte(), byte(), byte(), byte()};
        struct Draw {
            RasterVertex q[4];
        };
        std::vector<Draw> draws(static_cast<size_t>(pick(1, 6)));
        for (Draw& d : draws) {
            const Color32 tint = pick(0, 1)        ? Color32{255, 255, 255, 255}
                                 : pick(0, 4) == 0 ? Color32{byte(), byte(), byte(), 0}
                                                   : Color32{byte(), byte(), byte(), byte()};
            if (pick(0, 2) == 0) {
                // On the grid: both triangles share every value.
                auto grid = [&](int lo, int hi) { return static_cast<float>(pick(lo * 16, hi * 16)) / 16; };
                const float x = grid(-10, backdrop.width), y = grid(-10, backdrop.height);
                const float w = static_cast<float>(1 << pick(0, 6)), h = static_cast<float>(1 << pick(0, 5));
                const float u0 = static_cast<float>(pick(-4, 4)) / 4, v0 = static_cast<float>(pick(-4, 4)) / 4;
                const float span = evenWidth && pick(0, 2) ? w * static_cast<float>(pick(1, 3)) / tex->width()
                                                           : static_cast<float>(pick(1, 8)) / 4;
                const float u1 = u0 + span, v1 = v0 + static_cast<float>(pick(1, 8)) / 4;
                const bool flip = pick(0, 1);  // the other diagonal
                RasterVertex q[4] = {{x, y, u0, v0, tint},
                                     {x + w, y, u1, v0, tint},
                                     {x + w, y + h, u1, v1, tint},
                                     {x, y + h, u0, v1, tint}};
                if (flip) std::rotate(q, q + 1, q + 4);
                std::copy(q, q + 4, d.q);
                continue;
            }
            const float x = num(-10, backdrop.width), y = num(-10, backdrop.height);
            const float w = num(1, 70), h = pick(0, 3) ? num(1, 40) : num(0.1f, 2);
            const float turn = pick(0, 2) ? 0 : num(-0.8f, 0.8f);
            const float u0 = pick(0, 2) ? 0 : num(-1.5f, 1), v0 = pick(0, 2) ? 0 : num(-1.5f, 1);
            const float u1 = pick(0, 2) ? 1 : num(-1, 2.5f), v1 = pick(0, 2) ? 1 : num(-1, 2.5f);
            const float c = std::cos(turn), sn = std::sin(turn);
            auto at = [&](float dx, float dy, float u, float v) {
                return RasterVertex{x + dx * c - dy * sn, y + dx * sn + dy * c, u, v, tint};
            };
            d = {{at(0, 0, u0, v0), at(w, 0, u1, v0), at(w, h, u1, v1), at(0, h, u0, v1)}};
        }
        // apart: each triangle in a draw of its own, so no row is drawn
        // across both.
        auto render = [&](bool masked, int bands, bool apart = false) {
            PixelBuffer target = backdrop;
            Rasterizer r(target);
            if (bands > 0) r.BeginBatch(bands);
            DrawState st;
            st.texture = untextured ? nullptr : tex.Get();
            st.blend = blend;
            if (masked) st.masks = std::span<const AlphaMaskLayer>(&all, 1);
            static constexpr uint32_t kFirst[3] = {0, 1, 2}, kSecond[3] = {2, 3, 0};
            for (const Draw& d : draws) {
                if (!apart) {
                    r.DrawQuad(d.q, st);
                    continue;
                }
                r.DrawTriangles(d.q, kFirst, st);
                r.DrawTriangles(d.q, kSecond, st);
            }
            r.EndBatch();
            return target;
        };
        ASSERT_TRUE(Rasterizer::SetPath(RasterPath::Sse2));
        const PixelBuffer general = render(true, 0, true);
        for (RasterPath path : paths) {
            ASSERT_TRUE(Rasterizer::SetPath(path));
            for (int bands = 0; bands <= 4; ++bands)
                ASSERT_EQ(render(false, bands).pixels, general.pixels)
                    << "seed " << seed << " path " << static_cast<int>(path) << " bands " << bands;
            ASSERT_EQ(render(false, 0, true).pixels, general.pixels)
                << "seed " << seed << " path " << static_cast<int>(path) << " triangles apart";
        }
        ASSERT_EQ(render(true, 0).pixels, general.pixels) << "seed " << seed << " general path";
        ASSERT_EQ(render(true, 3).pixels, general.pixels) << "seed " << seed << " general path in bands";
    }
    Rasterizer::SetPath(before);
}

TEST(Rasterizer, ABatchIsDrawnBeforeTheTargetIsReadOrClearedAndCountsItsPixels) {
    const Color32 red{255, 0, 0, 255}, half{0, 0, 255, 128}, grey{9, 9, 9, 255};
    RasterVertex full[4] = {V(0, 0, red), V(16, 0, red), V(16, 300, red), V(0, 300, red)};
    RasterVertex over[4] = {V(4, 0, half), V(12, 0, half), V(12, 300, half), V(4, 300, half)};
    PixelBuffer once(16, 300), kept(16, 300);
    Rasterizer a(once), b(kept);
    a.DrawQuad(full, {});
    a.DrawQuad(over, {});
    b.BeginBatch(4);
    b.DrawQuad(full, {});
    EXPECT_EQ(kept.at(8, 299), Color32{}) << "kept, not drawn yet";
    EXPECT_EQ(b.target().at(8, 299), red) << "drawn when the target is asked for";
    b.DrawQuad(over, {});
    b.EndBatch();
    EXPECT_EQ(kept.pixels, once.pixels);
    EXPECT_EQ(b.pixelsDrawn(), a.pixelsDrawn());
    // A clear inside a batch comes after the draws before it.
    b.BeginBatch(3);
    b.DrawQuad(full, {});
    b.Clear(grey);
    b.DrawQuad(over, {});
    {
        Rasterizer c(kept);
        c.BeginBatch(2);
        c.DrawQuad(over, {});
    }  // a batch still open is drawn when its rasteriser ends
    b.EndBatch();
    EXPECT_EQ(kept.at(0, 0), grey);
    PixelBuffer expect(16, 300);
    Rasterizer e(expect);
    e.Clear(grey);
    e.DrawQuad(over, {});
    e.DrawQuad(over, {});
    EXPECT_EQ(kept.pixels, expect.pixels);
}

// A batch leaves alone the pixels that a later draw overwrites without
// reading them. Each seed stacks overlapping draws over a translucent
// target: upright sprites from textures with opaque and clear patches (u
// running either way, point and bilinear, every wrap, rows whose texel rows
// wrap), sheared and turned mappings, one-colour draws, an effect material,
// every blend, opaque and translucent tints. In any number of bands the batch must give
// the bytes of the draws made one by one, which skip nothing.
TEST(Rasterizer, PixelsCoveredByLaterDrawsAreSkippedWithoutChangingAByte) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        auto num = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto byte = [&] { return static_cast<uint8_t>(pick(0, 255)); };
        // An effect that cuts pixels out: opaque texels need not give opaque pixels.
        auto burn = Material::Create(MaterialEffects::kGrayScaleBurn);
        burn->SetFloat("_Burn_Value_1", 0.5f);
        std::vector<AssetRef<Texture2D>> textures;
        for (int k = 0; k < 3; ++k) {
            auto tex = k == 2 ? Texture2D::Create(1, 1) : Texture2D::Create(pick(1, 24), pick(1, 24));
            const int px = pick(1, 7), py = pick(1, 7);
            PixelBuffer& b = tex->mutableBuffer();
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) {
                    const int patch = (x / px + y / py + k) % 4;
                    b.at(x, y) = {byte(), byte(), byte(),
                                  patch == 3 ? byte() : (patch == 2 ? uint8_t{0} : uint8_t{255})};
                }
            tex->setFilterMode(pick(0, 2) ? FilterMode::Bilinear : FilterMode::Point);
            const TextureWrapMode wraps[] = {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror};
            tex->setWrapMode(wraps[pick(0, 2)]);
            textures.push_back(tex);
        }
        PixelBuffer backdrop(pick(8, 70), pick(8, 70));
        for (Color32& c : backdrop.pixels) c = {byte(), byte(), byte(), byte()};
        struct Draw {
            RasterVertex q[4];
            DrawState state;
        };
        std::vector<Draw> draws(static_cast<size_t>(pick(2, 10)));
        for (Draw& d : draws) {
            const int kind = pick(0, 9);
            d.state.texture = kind == 0 ? nullptr : textures[static_cast<size_t>(kind == 1 ? 2 : pick(0, 1))].Get();
            const int blend = pick(0, 9);
            d.state.blend = blend == 0 ? BlendMode::Opaque : (blend == 1 ? BlendMode::Additive : BlendMode::Alpha);
            if (kind == 9) d.state.material = burn.Get();
            const Color32 tint = pick(0, 3) ? Color32{255, 255, 255, 255}
                                            : Color32{byte(), byte(), byte(), pick(0, 1) ? uint8_t{255} : byte()};
            const bool grid = pick(0, 1);
            auto at = [&](float lo, float hi) { return grid ? std::round(num(lo, hi) * 16) / 16 : num(lo, hi); };
            const float x = at(-8, static_cast<float>(backdrop.width)), y = at(-8, static_cast<float>(backdrop.height));
            const float w = at(1, 50), h = at(1, 50);
            float u0 = num(-1, 1), u1 = num(-1, 2), v0 = num(-1, 1), v1 = num(-1, 2);
            if (pick(0, 1)) u0 = 0, u1 = 1, v0 = 0, v1 = 1;
            if (pick(0, 3) == 0) std::swap(u0, u1);  // mirrored
            d.q[0] = {x, y, u0, v0, tint};
            d.q[1] = {x + w, y, u1, v0, tint};
            d.q[2] = {x + w, y + h, u1, v1, tint};
            d.q[3] = {x, y + h, u0, v1, tint};
            if (pick(0, 4) == 0)  // sheared: v moves along the rows, or u along the columns
                (pick(0, 1) ? d.q[1].v : d.q[3].u) += num(-1, 1);
            if (pick(0, 5) == 0) {  // turned
                const float turn = num(-0.8f, 0.8f), c = std::cos(turn), sn = std::sin(turn);
                for (RasterVertex& v : d.q) {
                    const float dx = v.x - x, dy = v.y - y;
                    v.x = x + dx * c - dy * sn;
                    v.y = y + dx * sn + dy * c;
                }
            }
        }
        PixelBuffer one = backdrop;
        {
            Rasterizer r(one);
            for (const Draw& d : draws) r.DrawQuad(d.q, d.state);
        }
        for (int bands = 1; bands <= 4; ++bands) {
            PixelBuffer batch = backdrop;
            Rasterizer r(batch);
            r.BeginBatch(bands);
            for (const Draw& d : draws) r.DrawQuad(d.q, d.state);
            r.EndBatch();
            ASSERT_EQ(batch.pixels, one.pixels) << "seed " << seed << " bands " << bands;
        }
    }
}

// Marks are numbered on from batch to batch and cleared when the numbers
// run out: batches of many small draws, each half under an opaque one,
// give the bytes of drawing one by one however many came before.
TEST(Rasterizer, CoveringHoldsAcrossBatchesOfManyDraws) {
    auto tex = Texture2D::Create(4, 4);
    for (Color32& c : tex->mutableBuffer().pixels) c = {90, 120, 150, 200};
    PixelBuffer one(64, 64, {10, 20, 30, 255});
    PixelBuffer batch = one;
    Rasterizer a(one), b(batch);
    for (int round = 0; round < 4; ++round) {
        b.BeginBatch(2);
        for (int k = 0; k < 9000; ++k) {
            const float x = static_cast<float>((k * 7 + round) % 60), y = static_cast<float>((k * 13) % 60);
            const Color32 c{static_cast<uint8_t>(k), static_cast<uint8_t>(round * 60), 40, 255};
            RasterVertex under[4] = {V(x, y, {255, 255, 255, 255}, 0, 0), V(x + 4, y, {255, 255, 255, 255}, 1, 0),
                                     V(x + 4, y + 4, {255, 255, 255, 255}, 1, 1),
                                     V(x, y + 4, {255, 255, 255, 255}, 0, 1)};
            RasterVertex over[4] = {V(x + 1, y + 1, c), V(x + 3, y + 1, c), V(x + 3, y + 3, c), V(x + 1, y + 3, c)};
            DrawState textured;
            textured.texture = tex.Get();
            for (Rasterizer* r : {&a, &b}) {
                r->DrawQuad(under, textured);
                r->DrawQuad(over, {});
            }
        }
        b.EndBatch();
        ASSERT_EQ(batch.pixels, one.pixels) << "round " << round;
    }
}

// A tall scene of every kind of draw: turned, textured quads across many
// rows, thin slivers, vertex-coloured fans, clipped and masked draws, an
// effect material and additive blending, drawn over several batches.
// With `rows`, every batch draws on those rows only.
PixelBuffer DrawTallScene(uint32_t seed, int bands, uint64_t* pixels = nullptr,
                          const std::vector<RowSpan>* rows = nullptr) {
    std::mt19937 rng(seed);
    auto num = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto byte = [&] { return static_cast<uint8_t>(pick(0, 255)); };
    auto tex = Texture2D::Create(37, 23);
    for (Color32& c : tex->mutableBuffer().pixels) c = {byte(), byte(), byte(), byte()};
    tex->setWrapMode(TextureWrapMode::Repeat);
    auto grey = Material::Create("GrayScale");
    grey->SetFloat("_GrayScale_Fade_1", 0.6f);
    auto maskTex = Texture2D::Create(8, 8);
    for (Color32& c : maskTex->mutableBuffer().pixels) c = {0, 0, 0, byte()};
    const AlphaMaskLayer mask{maskTex.Get(), {0, 0, 8, 8}, {10, 100, 80, 420}};
    PixelBuffer target(97, 701, {20, 30, 40, 255});
    Rasterizer r(target);
    for (int batch = 0; batch < 3; ++batch) {
        if (rows) r.BeginBatch(*rows, bands);
        else r.BeginBatch(bands);
        for (int k = 0; k < 40; ++k) {
            DrawState st;
            const int kind = pick(0, 5);
            if (kind != 2) st.texture = tex.Get();
            if (kind == 3) st.material = grey.Get();
            if (kind == 4) st.masks = std::span<const AlphaMaskLayer>(&mask, 1);
            if (kind == 5) st.blend = BlendMode::Additive;
            if (pick(0, 3) == 0) {
                st.clipEnabled = true;
                st.clip = {pick(0, 50), pick(0, 600), pick(5, 60), pick(5, 300)};
            }
            const Color32 tint{byte(), byte(), byte(), byte()};
            if (kind == 2) {  // a fan of coloured triangles
                std::vector<RasterVertex> fan{V(num(0, 97), num(0, 701), tint)};
                std::vector<uint32_t> idx;
                for (uint32_t i = 1; i <= 8; ++i) {
                    fan.push_back(V(num(-20, 117), num(-50, 750), {byte(), byte(), byte(), byte()}));
                    if (i > 1) idx.insert(idx.end(), {0, i - 1, i});
                }
                r.DrawTriangles(fan, idx, st);
                continue;
            }
            const float x = num(-20, 90), y = num(-60, 700), w = num(2, 80);
            const float h = pick(0, 4) ? num(20, 500) : num(0.2f, 3);
            const float turn = num(-1.2f, 1.2f), c = std::cos(turn), sn = std::sin(turn);
            auto at = [&](float dx, float dy, float u, float v) {
                return RasterVertex{x + dx * c - dy * sn, y + dx * sn + dy * c, u, v, tint};
            };
            RasterVertex q[4] = {at(0, 0, 0, 0), at(w, 0, 2, 0), at(w, h, 2, 3), at(0, h, 0, 3)};
            if (pick(0, 2) == 0)  // upright, on the grid: rows drawn across both triangles
                for (RasterVertex& v : q) {
                    v = {std::round(x) + (v.u > 0 ? std::round(w) : 0), std::round(y) + (v.v > 0 ? std::round(h) : 0),
                         v.u, v.v, tint};
                }
            r.DrawQuad(q, st);
        }
        r.EndBatch();
    }
    if (pixels) *pixels = r.pixelsDrawn();
    return target;
}

TEST(Rasterizer, AnyNumberOfBandsGivesTheBytesOfOneBand) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        uint64_t onePixels = 0;
        const PixelBuffer one = DrawTallScene(seed, 1, &onePixels);
        for (int bands : {2, 3, 4, 7, 64}) {
            uint64_t pixels = 0;
            ASSERT_EQ(DrawTallScene(seed, bands, &pixels).pixels, one.pixels) << "seed " << seed << " bands " << bands;
            EXPECT_EQ(pixels, onePixels) << "seed " << seed << " bands " << bands;
        }
    }
}

// A batch drawn on some rows gives those rows the bytes of the whole
// drawing and leaves every other row alone, in any number of bands, for
// spans that overlap, touch, reach past the target or hold a single row.
TEST(Rasterizer, ABatchOnSomeRowsDrawsThemAsTheWholeBatchDoes) {
    const PixelBuffer untouched(97, 701, {20, 30, 40, 255});
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const PixelBuffer whole = DrawTallScene(seed, 1);
        std::mt19937 rng(seed * 7919);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<RowSpan> rows;
        for (int i = pick(1, 6); i > 0; --i) {
            const int lo = pick(-20, 700);
            rows.push_back({lo, lo + (pick(0, 3) == 0 ? 0 : pick(0, 150))});
        }
        std::vector<bool> inside(701, false);
        for (const RowSpan& r : rows)
            for (int y = std::max(r.lo, 0); y <= std::min(r.hi, 700); ++y) inside[static_cast<size_t>(y)] = true;
        for (int bands : {1, 2, 3, 4, 7}) {
            const PixelBuffer part = DrawTallScene(seed, bands, nullptr, &rows);
            for (int y = 0; y < 701; ++y) {
                const PixelBuffer& want = inside[static_cast<size_t>(y)] ? whole : untouched;
                const auto row = [y](const PixelBuffer& b) {
                    return b.pixels.begin() + static_cast<ptrdiff_t>(y) * 97;
                };
                ASSERT_TRUE(std::equal(row(part), row(part) + 97, row(want)))
                    << "seed " << seed << " bands " << bands << " row " << y;
            }
        }
    }
}

TEST(Rasterizer, RowSpansJoinWhereTheyOverlapOrLieCloseEnough) {
    using Spans = std::vector<RowSpan>;
    struct Case {
        Spans in;
        int maxGap;
        Spans out;
    };
    const Case cases[] = {
        {{}, 0, {}},
        {{{5, 4}, {3, 2}}, 0, {}},                            // empty spans go
        {{{10, 12}, {0, 3}, {4, 6}}, 0, {{0, 6}, {10, 12}}},  // touching joins, sorted first
        {{{0, 9}, {2, 3}}, 0, {{0, 9}}},                      // one inside another
        {{{0, 3}, {11, 12}}, 7, {{0, 12}}},                   // seven rows between
        {{{0, 3}, {12, 12}}, 7, {{0, 3}, {12, 12}}},          // eight rows between
        {{{20, 30}, {0, 3}, {8, 8}, {4, 2}}, 7, {{0, 8}, {20, 30}}},
    };
    for (const Case& c : cases) {
        Spans spans = c.in;
        JoinRowSpans(spans, c.maxGap);
        EXPECT_EQ(spans, c.out) << "case with " << c.in.size() << " spans, gap " << c.maxGap;
    }
    EXPECT_EQ(RowCount(Spans{{0, 9}, {20, 20}}), 11);
}

TEST(Rasterizer, RowSamplesAndRowShadingMatchThePixelByPixelOnes) {
    // Rows of samples that step steadily across many repeats (forwards,
    // backwards, in large and tiny steps, some far from the texture) and
    // rows that jump about, in every wrap mode and filter, on textures of
    // odd and power-of-two sizes, on every vector path.
    const RasterPath before = Rasterizer::path();
    for (RasterPath path : Rasterizer::AvailablePaths()) {
        ASSERT_TRUE(Rasterizer::SetPath(path));
        SCOPED_TRACE(path == RasterPath::Avx2 ? "AVX2" : "SSE2");
        std::mt19937 rng(7);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto byte = [&] { return static_cast<uint8_t>(pick(0, 255)); };
        int64_t reach = 5 * kUvOne;
        auto coordinate = [&] { return std::uniform_int_distribution<int64_t>(-reach, reach)(rng); };
        const TextureWrapMode wraps[] = {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror};
        constexpr int n = EffectShader::kMaxRun;
        int64_t u[n], v[n];
        for (int round = 0; round < 120; ++round) {
            auto tex = Texture2D::Create(round % 3 == 0 ? 1 << pick(0, 6) : pick(1, 45), pick(1, 30));
            for (Color32& c : tex->mutableBuffer().pixels) c = {byte(), byte(), byte(), byte()};
            tex->setWrapMode(wraps[round % 3]);
            tex->setFilterMode(round % 2 ? FilterMode::Bilinear : FilterMode::Point);
            const SamplerState sampler = SamplerState::Of(*tex.Get());
            const bool jumping = round % 5 == 4;
            reach = round % 7 == 6 ? int64_t{1} << 38 : 5 * kUvOne;  // beyond 32-bit texel positions
            int64_t u0 = coordinate(), v0 = coordinate();
            const int64_t du = coordinate() >> pick(4, 14), dv = coordinate() >> pick(4, 14);
            for (int i = 0; i < n; ++i) {
                u[i] = jumping ? coordinate() : u0 + du * i;
                v[i] = jumping ? coordinate() : v0 + dv * i;
            }
            const int m = round % 4 == 1 ? pick(1, n) : n;  // runs with tails
            Color32 row[n];
            sampler.SampleRow(m, u, v, row);
            for (int i = 0; i < m; ++i)
                ASSERT_EQ(row[i], sampler.Sample(u[i], v[i])) << "round " << round << " at " << i;
        }
        reach = 5 * kUvOne;
        // The colour rows give the bytes of their one-pixel forms.
        Color32 a[n], b[n], got[n];
        for (int i = 0; i < n; ++i) {
            a[i] = {byte(), byte(), byte(), byte()};
            // Runs of opaque and of clear colours first, then any.
            const uint8_t alpha = i < 40 ? 255 : i < 80 ? 0 : pick(0, 3) == 0 ? 255 : pick(0, 3) == 0 ? 0 : byte();
            b[i] = {byte(), byte(), byte(), alpha};
        }
        const int m = n - 3;
        const Color32 by{byte(), byte(), byte(), byte()};
        auto check = [&](const char* what, auto row, auto one) {
            std::copy(a, a + n, got);
            row(got);
            for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], i < m ? one(a[i], b[i]) : a[i]) << what << " at " << i;
        };
        check(
            "modulate", [&](Color32* c) { ColourRows::Modulate(m, c, b); },
            [](Color32 p, Color32 q) { return Modulate(p, q); });
        check(
            "modulate by one", [&](Color32* c) { ColourRows::Modulate(m, c, by); },
            [&](Color32 p, Color32) { return Modulate(p, by); });
        check(
            "overlay", [&](Color32* c) { ColourRows::Overlay(m, c, b); },
            [](Color32 p, Color32 q) { return ColourRows::Overlay(p, q); });
        auto blendPacked = [](Color32 p, Color32 q) {
            return std::bit_cast<Color32>(BlendPacked(std::bit_cast<uint32_t>(p), std::bit_cast<uint32_t>(q)));
        };
        check(
            "blend", [&](Color32* c) { ColourRows::BlendOver(m, c, b); }, blendPacked);
        for (const uint8_t alpha : {uint8_t{1}, uint8_t{127}, uint8_t{128}, uint8_t{254}, byte()}) {
            const Color32 one{byte(), byte(), byte(), alpha};
            check(
                "blend one colour", [&](Color32* c) { ColourRows::BlendOver(m, c, one); },
                [&](Color32 p, Color32) { return blendPacked(p, one); });
        }
        check(
            "fill", [&](Color32* c) { ColourRows::Fill(m, c, by); }, [&](Color32, Color32) { return by; });
        // Every built-in effect shades a run as it shades each pixel, the room
        // floor with its own textures sampled a run at a time.
        auto pattern = Texture2D::Create(24, 16), overlap = Texture2D::Create(32, 32);
        for (auto* t : {&pattern, &overlap})
            for (Color32& c : (*t)->mutableBuffer().pixels) c = {byte(), byte(), byte(), byte()};
        pattern->setWrapMode(TextureWrapMode::Repeat);
        for (const char* name : {MaterialEffects::kGrayScale, MaterialEffects::kGrayScaleBurn, MaterialEffects::kTint,
                                 MaterialEffects::kColorGrading, MaterialEffects::kRoomPlaneFloor})
            for (const Color colour : {Color{0.9f, 0.7f, 1, 0.8f}, Color::white()}) {
                auto material = Material::Create(name);
                material->SetColor("_Color", colour);
                material->SetFloat("_GrayScale_Fade_1", 0.4f);
                material->SetFloat("_Burn_Value_1", 0.5f);
                material->SetFloat("saturation", 1.7f);
                material->SetTexture("_Pattern", pattern);
                material->SetTextureScale("_Pattern", {3.5f, 2.25f});
                material->SetTextureOffset("_Pattern", {0.1f, -0.3f});
                material->SetTexture("_Overlap", overlap);
                const std::unique_ptr<EffectShader> shader = MaterialEffects::Find(name).Prepare(*material.Get());
                ASSERT_TRUE(shader) << name;
                Color32 texels[n], vertex[n], out[n];
                const int64_t du = coordinate() >> 8, dv = coordinate() >> 9, u0 = coordinate(), v0 = coordinate();
                for (int i = 0; i < n; ++i) {
                    texels[i] = {byte(), byte(), byte(), byte()};
                    vertex[i] = {byte(), byte(), byte(), byte()};
                    u[i] = u0 + du * i;
                    v[i] = v0 + dv * i;
                }
                shader->ShadeRow(n, texels, vertex, u, v, out);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(out[i], shader->Shade(texels[i], vertex[i], u[i], v[i])) << name << " at " << i;
            }
        // The floor's largest repeat (128 times over) on coordinates far
        // past the texture, as a sliver's far end reaches them: their
        // products with it do not fit in 64 bits.
        for (TextureWrapMode wrap : {TextureWrapMode::Repeat, TextureWrapMode::Clamp}) {
            pattern->setWrapMode(wrap);
            auto floor = Material::Create(MaterialEffects::kRoomPlaneFloor);
            floor->SetTexture("_Pattern", pattern);
            floor->SetTextureScale("_Pattern", {128, -128});
            const std::unique_ptr<EffectShader> shader =
                MaterialEffects::Find(MaterialEffects::kRoomPlaneFloor).Prepare(*floor.Get());
            Color32 texels[n], vertex[n], out[n];
            for (int i = 0; i < n; ++i) {
                texels[i] = vertex[i] = {byte(), byte(), byte(), byte()};
                u[i] = (i % 2 ? int64_t{1} : int64_t{-1}) * ((int64_t{1} << 40) + coordinate());
                v[i] = int64_t{INT32_MAX} - 100 + i;  // across the 32-bit edge
            }
            shader->ShadeRow(n, texels, vertex, u, v, out);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[i], shader->Shade(texels[i], vertex[i], u[i], v[i])) << "at " << i;
        }
    }
    Rasterizer::SetPath(before);
}

TEST(Rasterizer, TheWidestPathIsInUseAndOnlyAvailablePathsCanBeChosen) {
    const auto paths = Rasterizer::AvailablePaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), RasterPath::Sse2);
    EXPECT_EQ(Rasterizer::path(), paths.back());
    if (paths.size() == 1) {
        EXPECT_FALSE(Rasterizer::SetPath(RasterPath::Avx2));
        EXPECT_EQ(Rasterizer::path(), RasterPath::Sse2);
    }
}

}  // namespace
