#include "net/atlas/BuildTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

std::unordered_map<const Texture2D*, BuildTexture::Entry>& BuildTexture::textureCache() {
    static std::unordered_map<const Texture2D*, Entry> cache;
    return cache;
}

std::vector<float> BuildTexture::Kernel(float sig) {
    const int n = 2 * static_cast<int>(std::ceil(3.0f * sig)) + 1;
    const float c = static_cast<float>(n - 1) / 2.0f;
    const float s = 2.0f * sig * sig;
    const float norm = std::sqrt(std::numbers::pi_v<float> * s);
    std::vector<float> kernel(static_cast<size_t>(n > 0 ? n : 1));
    for (int i = 0; i < static_cast<int>(kernel.size()); ++i) {
        const float d = static_cast<float>(i) - c;
        // sig 0 would divide 0 by 0: the kernel then keeps the centre sample.
        kernel[static_cast<size_t>(i)] = s > 0.0f ? std::exp(-(d * d) / s) / norm : (d == 0.0f ? 1.0f : 0.0f);
    }
    return kernel;
}

std::vector<float> BuildTexture::BlurAlpha(const std::vector<float>& alpha, int w, int h, float sig) {
    const std::vector<float> kernel = Kernel(sig);
    const int n = static_cast<int>(kernel.size());
    const int c = (n - 1) / 2;
    std::vector<float> vertical(alpha.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        const int j0 = std::max(0, c - y);
        const int j1 = std::min(n, h - y + c);
        float* out = &vertical[static_cast<size_t>(y) * w];
        for (int j = j0; j < j1; ++j) {
            const float k = kernel[static_cast<size_t>(j)];
            const float* in = &alpha[static_cast<size_t>(y + j - c) * w];
            for (int x = 0; x < w; ++x) out[x] += k * in[x];
        }
    }
    std::vector<float> result(alpha.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        const float* in = &vertical[static_cast<size_t>(y) * w];
        float* out = &result[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const int j0 = std::max(0, c - x);
            const int j1 = std::min(n, w - x + c);
            float sum = 0.0f;
            for (int j = j0; j < j1; ++j) sum += kernel[static_cast<size_t>(j)] * in[x + j - c];
            out[x] = sum;
        }
    }
    return result;
}

AssetRef<Texture2D> BuildTexture::CreateWhiteBlurTexture(const AssetRef<Texture2D>& source, float sig, bool isCache) {
    Texture2D* src = source.Get();
    if (src == nullptr) throw std::invalid_argument("CreateWhiteBlurTexture: the source texture is gone");
    auto& cache = textureCache();
    if (isCache) {
        auto it = cache.find(src);
        if (it != cache.end() && it->second.built) return it->second.built;
    }
    const int w = src->width();
    const int h = src->height();
    std::vector<Color32> pixels = src->GetPixels32();
    std::vector<float> alpha(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) alpha[i] = pixels[i].a / 255.0f;
    std::vector<float> blurred = BlurAlpha(alpha, w, h, sig);

    AssetRef<Texture2D> built = Texture2D::Create(w, h);
    std::vector<Color32> out(blurred.size());
    for (size_t i = 0; i < blurred.size(); ++i) out[i] = Color32(255, 255, 255, Color::ToByte(blurred[i]));
    built->SetPixels32(out);
    built->Apply();
    if (isCache) cache[src] = Entry{source, built};
    return built;
}

void BuildTexture::Release() { textureCache().clear(); }
