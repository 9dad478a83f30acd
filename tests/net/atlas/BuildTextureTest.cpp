#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "net/atlas/BuildTexture.h"

TEST(BuildTexture, KernelLengthAndWeights) {
    struct Case {
        float sig;
        size_t length;
    };
    for (Case k : {Case{1.0f, 7}, Case{0.5f, 5}, Case{2.0f, 13}, Case{0.1f, 3}}) {
        std::vector<float> kernel = BuildTexture::Kernel(k.sig);
        ASSERT_EQ(kernel.size(), k.length) << k.sig;
        const size_t c = (k.length - 1) / 2;
        EXPECT_NEAR(kernel[c], 1.0f / std::sqrt(2.0f * 3.14159265f * k.sig * k.sig), 1e-5f) << k.sig;
        for (size_t i = 0; i < c; ++i) EXPECT_FLOAT_EQ(kernel[i], kernel[k.length - 1 - i]) << k.sig;
    }
    // Not rescaled: the weights of sig 0.1 sum well above 1.
    float sum = 0;
    for (float v : BuildTexture::Kernel(0.1f)) sum += v;
    EXPECT_GT(sum, 3.0f);
}

TEST(BuildTexture, SeparablePassesMatchTheTwoDimensionalSum) {
    // A reference over the full product kernel, skipping samples outside.
    const int w = 9, h = 6;
    const float sig = 1.0f;
    std::vector<float> alpha(static_cast<size_t>(w * h));
    for (int i = 0; i < w * h; ++i) alpha[static_cast<size_t>(i)] = static_cast<float>((i * 37) % 11) / 10.0f;
    std::vector<float> kernel = BuildTexture::Kernel(sig);
    const int n = static_cast<int>(kernel.size()), c = (n - 1) / 2;
    std::vector<float> got = BuildTexture::BlurAlpha(alpha, w, h, sig);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float want = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    int sx = x + i - c, sy = y + j - c;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    want += kernel[static_cast<size_t>(i)] * kernel[static_cast<size_t>(j)] *
                            alpha[static_cast<size_t>(sy * w + sx)];
                }
            EXPECT_NEAR(got[static_cast<size_t>(y * w + x)], want, 1e-5f) << x << "," << y;
        }
}

TEST(BuildTexture, WhiteBlurOfOnePixelAndTheCache) {
    AssetRef<Texture2D> dot = Texture2D::Create(1, 1);
    dot->SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 1.0f));
    AssetRef<Texture2D> a = BuildTexture::CreateWhiteBlurTexture(dot, 1.0f, true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 1);
    Color p = a->GetPixel(0, 0);
    EXPECT_EQ(p.r, 1.0f);
    EXPECT_EQ(p.g, 1.0f);
    EXPECT_NEAR(p.a, 0.159f, 0.003f);  // 1 / sqrt(2 pi), applied in both passes

    EXPECT_TRUE(BuildTexture::CreateWhiteBlurTexture(dot, 1.0f, true) == a.Peek());
    AssetRef<Texture2D> uncached = BuildTexture::CreateWhiteBlurTexture(dot, 1.0f, false);
    EXPECT_FALSE(uncached == a.Peek());
    BuildTexture::Release();
    EXPECT_TRUE(a);  // forgotten, not destroyed
    EXPECT_FALSE(BuildTexture::CreateWhiteBlurTexture(dot, 1.0f, true) == a.Peek());
    BuildTexture::Release();

    AssetRef<Texture2D> locked = Texture2D::Create(2, 2);
    locked->setReadable(false);
    EXPECT_THROW(BuildTexture::CreateWhiteBlurTexture(locked, 1.0f, false), std::runtime_error);
}
