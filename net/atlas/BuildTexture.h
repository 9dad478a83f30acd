#pragma once
// Textures computed at run time: a white silhouette whose transparency is a
// Gaussian blur of another texture's transparency (soft glows and shadows).
// The blur is separable, so each pixel costs n multiplications per pass
// instead of n squared.

#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

class BuildTexture {
public:
    // A new w x h texture of colour (1, 1, 1, blurred alpha). With isCache,
    // the texture built for this source before is answered instead.
    static AssetRef<Texture2D> CreateWhiteBlurTexture(const AssetRef<Texture2D>& source, float sig, bool isCache);
    // Forgets the cache; the textures in it are not destroyed.
    static void Release();

    // The kernel of length 2 * ceil(3 * sig) + 1, not rescaled to sum to 1.
    static std::vector<float> Kernel(float sig);
    // Both passes over a row-by-row alpha plane; samples outside are skipped.
    static std::vector<float> BlurAlpha(const std::vector<float>& alpha, int w, int h, float sig);

private:
    struct Entry {
        AssetRef<Texture2D> source;  // held so the key cannot be reused
        AssetRef<Texture2D> built;
    };
    static std::unordered_map<const Texture2D*, Entry>& textureCache();
};
