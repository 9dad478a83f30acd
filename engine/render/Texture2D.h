#pragma once
// A texture: a CPU RGBA buffer with the sampling settings the renderer reads.
// Pixel rows count from the bottom. Pixel writes are visible at once; Apply()
// only counts versions, since there is no GPU copy to refresh.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/render/Color.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderMath.h"

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class FilterMode { Point = 0, Bilinear = 1 };
// Storage is always 8-bit RGBA; the format is kept as the caller asked.
enum class TextureFormat { RGBA32, ARGB32 };

class Texture2D : public Asset {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, std::string name = {});
    Texture2D(PixelBuffer pixels, std::string name = {});

    static AssetRef<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                      std::string name = {});
    // Decodes PNG or JPEG bytes into a new texture; throws std::runtime_error
    // for bytes that are not an image.
    static AssetRef<Texture2D> FromImage(std::span<const uint8_t> bytes, std::string name = {});
    // A 1 x 1 opaque white texture shared by every caller.
    static AssetRef<Texture2D> whiteTexture();

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    TextureFormat format() const { return format_; }
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode m) { wrap_ = m; }
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f) { filter_ = f; }
    int anisoLevel() const { return aniso_; }
    void setAnisoLevel(int level) { aniso_ = level; }
    bool isReadable() const { return readable_; }
    void setReadable(bool r) { readable_ = r; }
    uint64_t version() const { return version_; }

    // Reads throw std::runtime_error on a texture that is not readable; out
    // of range coordinates follow the wrap mode for GetPixel and throw
    // std::out_of_range for the block forms.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32() const;
    Color GetPixelBilinear(float u, float v) const;

    void SetPixel(int x, int y, Color c);  // outside the texture: ignored
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    void SetPixels32(const std::vector<Color32>& colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors);
    void Apply() { ++version_; }

    // Replaces size and pixels with the decoded image; false (texture kept)
    // when the bytes are not an image.
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    // Changes the size; the contents are undefined afterwards (cleared).
    bool Reinitialize(int width, int height);
    // Replaces the pixels with a resized copy (the worker-thread form is
    // ResizePixels on a copy of buffer()).
    void Resize(int width, int height, ResizeFilter filter);
    void SetBuffer(PixelBuffer pixels);

    // Direct access for the renderer and for jobs; no readability check.
    const PixelBuffer& buffer() const { return pixels_; }
    PixelBuffer& mutableBuffer() { return pixels_; }

protected:
    Texture2D(AssetType type, int width, int height, std::string name);
    void OnDestroy() override;
    void CheckReadable() const;

private:
    PixelBuffer pixels_;
    TextureFormat format_ = TextureFormat::RGBA32;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    FilterMode filter_ = FilterMode::Bilinear;
    int aniso_ = 1;
    bool readable_ = true;
    uint64_t version_ = 0;
};

// A texture the renderer draws into; ReadPixels copies a block back.
class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height, int depthBits = 0, std::string name = {});
    static AssetRef<RenderTexture> Create(int width, int height, int depthBits = 0);
    int depth() const { return depth_; }

private:
    int depth_;
};

// Copies `source` (a block of a render target, rows from the bottom) into
// `destination` at (destX, destY); parts outside either image are skipped.
void ReadPixels(const PixelBuffer& source, RectInt block, Texture2D& destination, int destX, int destY);

// In-place resizes of a texture, as the game code calls them.
namespace TextureScale {
void Bilinear(Texture2D& texture, int width, int height);
void Point(Texture2D& texture, int width, int height);
}  // namespace TextureScale
