/*
 * Holds a texture's pixels in a CPU buffer and offers reads, writes, decoding, encoding and
 * resizing on it. Pixel reads and encoding first pass the readable check, and single-pixel reads
 * map outside coordinates by the wrap mode. Methods that change the pixels raise version_, by
 * which a drawing memo can tell that the content is new. ReadPixels works from outside the class,
 * through mutableBuffer() and Apply().
 */
#include "engine/render/Texture2D.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/ImageCodec.h"

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Asset(AssetType::Texture, std::move(name)), pixels_(width, height), format_(format) {}

Texture2D::Texture2D(PixelBuffer pixels, std::string name)
    : Asset(AssetType::Texture, std::move(name)), pixels_(std::move(pixels)) {}

// Lets a derived texture register under its own asset type, as RenderTexture does.
Texture2D::Texture2D(AssetType type, int width, int height, std::string name)
    : Asset(type, std::move(name)), pixels_(width, height) {}

AssetRef<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, std::string name) {
    return MakeAsset<Texture2D>(width, height, format, std::move(name));
}

AssetRef<Texture2D> Texture2D::FromImage(std::span<const uint8_t> bytes, std::string name) {
    // An exception from the decoder reaches the caller here, whereas LoadImage turns a
    // runtime_error into false.
    return MakeAsset<Texture2D>(ImageCodec::Decode(bytes), std::move(name));
}

// Callers all share this one texture, so writing to it would change it for everyone.
AssetRef<Texture2D> Texture2D::whiteTexture() {
    // Held by a handle for the whole process, so no unload pass frees it.
    static AssetRef<Texture2D> white(
        ObjectTable::instance().Create<Texture2D>(PixelBuffer(1, 1, {255, 255, 255, 255}), "white"));
    return white;
}

void Texture2D::OnDestroy() {
    pixels_ = PixelBuffer();
    // Losing the pixels is a change of content too, so the version moves on.
    ++version_;
}

void Texture2D::CheckReadable() const {
    if (!readable_) throw std::runtime_error("texture \"" + name() + "\" is not readable");
}

namespace {
// Maps a coordinate into 0..size-1. The size must be above zero, since two of the modes divide by
// it; GetPixel32 returns early for an empty buffer.
int WrapCoord(int v, int size, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return v < 0 ? 0 : (v >= size ? size - 1 : v);
        case TextureWrapMode::Mirror: {
            int period = 2 * size;
            // The remainder of a negative number is negative in C++, so the period is added and
            // the remainder taken again. With size 4 the period is 8: 5 maps to 2, and -1 becomes
            // 7 and maps to 0, so the edge texel appears twice in a row.
            int m = ((v % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Repeat: break;
    }
    // The same double remainder: -1 with size 4 gives 3, the texel at the opposite edge.
    return ((v % size) + size) % size;
}
}  // namespace

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (DeadCall("GetPixel")) return {};
    CheckReadable();
    if (pixels_.empty()) return {};
    return pixels_.at(WrapCoord(x, pixels_.width, wrap_), WrapCoord(y, pixels_.height, wrap_));
}

Color Texture2D::GetPixel(int x, int y) const { return Color::FromColor32(GetPixel32(x, y)); }

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width(), height()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
    if (DeadCall("GetPixels")) return {};
    CheckReadable();
    // The block must lie wholly inside, as no wrapping is done here; an empty block is allowed.
    // The result runs row by row from y upwards, the layout SetPixels expects.
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width() || y + bh > height())
        throw std::out_of_range("GetPixels block outside texture \"" + name() + "\"");
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(bw) * bh);
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) out.push_back(Color::FromColor32(pixels_.at(x + i, y + j)));
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (DeadCall("GetPixels32")) return {};
    CheckReadable();
    return pixels_.pixels;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (DeadCall("GetPixelBilinear")) return {};
    CheckReadable();
    if (pixels_.empty()) return {};
    // Texel centres lie at half coordinates, hence the shift by 0.5. With width 4, u = 0.5 gives
    // fx = 1.5, an equal mix of texels 1 and 2.
    float fx = u * width() - 0.5f, fy = v * height() - 0.5f;
    // A plain cast would round -0.5 to 0 and make the weight negative. floor gives -1 with weight
    // 0.5, and GetPixel32 then wraps the -1: Clamp reads texel 0 and Repeat the last one.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto px = [&](int x, int y) { return Color::FromColor32(GetPixel32(x, y)); };
    Color a = px(x0, y0), b = px(x0 + 1, y0), c = px(x0, y0 + 1), d = px(x0 + 1, y0 + 1);
    auto lerp = [](float p, float q, float t) { return p + (q - p) * t; };
    // Blends along x in the lower and upper rows first, then between the rows along y.
    auto mix = [&](float pa, float pb, float pc, float pd) { return lerp(lerp(pa, pb, tx), lerp(pc, pd, tx), ty); };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (DeadCall("SetPixel")) return;
    // Unlike a read, a write outside the texture is not wrapped but dropped, and the version stays
    // as it was.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_.at(x, y) = c.ToColor32();
    ++version_;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
    if (DeadCall("SetPixels")) return;
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width() || y + bh > height())
        throw std::out_of_range("SetPixels block outside texture \"" + name() + "\"");
    // Both checks come before the first write, so a rejected call leaves pixels and version
    // untouched. Surplus colours are ignored.
    if (colors.size() < static_cast<size_t>(bw) * bh) throw std::invalid_argument("SetPixels: too few colours");
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) pixels_.at(x + i, y + j) = colors[static_cast<size_t>(j) * bw + i].ToColor32();
    ++version_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) { SetPixels32(0, 0, width(), height(), colors); }

void Texture2D::SetPixels32(int x, int y, int bw, int bh, const std::vector<Color32>& colors) {
    if (DeadCall("SetPixels32")) return;
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width() || y + bh > height())
        throw std::out_of_range("SetPixels32 block outside texture \"" + name() + "\"");
    if (colors.size() < static_cast<size_t>(bw) * bh) throw std::invalid_argument("SetPixels32: too few colours");
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) pixels_.at(x + i, y + j) = colors[static_cast<size_t>(j) * bw + i];
    ++version_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    if (DeadCall("LoadImage")) return false;
    try {
        // When decoding throws, the assignment has not happened, so the old picture and version
        // remain. On success the texture takes the size of the image.
        pixels_ = ImageCodec::Decode(bytes);
    } catch (const std::runtime_error&) {
        return false;
    }
    ++version_;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (DeadCall("EncodeToPNG")) return {};
    CheckReadable();
    return ImageCodec::EncodePng(pixels_);
}

bool Texture2D::Reinitialize(int w, int h) {
    if (DeadCall("Reinitialize")) return false;
    // A refused size leaves the current pixels in place; an accepted one discards them, where
    // Resize would carry the picture over.
    if (w <= 0 || h <= 0) return false;
    pixels_ = PixelBuffer(w, h);
    ++version_;
    return true;
}

void Texture2D::Resize(int w, int h, ResizeFilter filter) {
    if (DeadCall("Resize")) return;
    pixels_ = ResizePixels(pixels_, w, h, filter);
    ++version_;
}

void Texture2D::SetBuffer(PixelBuffer pixels) {
    if (DeadCall("SetBuffer")) return;
    pixels_ = std::move(pixels);
    ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture2D(AssetType::RenderTexture, width, height, std::move(name)), depth_(depthBits) {
    // Samples past the edge then repeat the border texels instead of bringing in the opposite
    // side.
    setWrapMode(TextureWrapMode::Clamp);
}

AssetRef<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
    return MakeAsset<RenderTexture>(width, height, depthBits);
}

// Copies a block texel by texel, skipping those that fall outside the source or the destination,
// so the block may hang over either. Skipped texels still take up their place: with block.x = -2,
// width 5 and destX = 0, source columns 0 to 2 land in columns 2 to 4, and columns 0 and 1 keep
// what they held.
void ReadPixels(const PixelBuffer& source, RectInt block, Texture2D& destination, int destX, int destY) {
    if (destination.isDestroyed()) return;
    PixelBuffer& dst = destination.mutableBuffer();
    for (int j = 0; j < block.height; ++j) {
        int sy = block.y + j, dy = destY + j;
        if (sy < 0 || sy >= source.height || dy < 0 || dy >= dst.height) continue;
        for (int i = 0; i < block.width; ++i) {
            int sx = block.x + i, dx = destX + i;
            if (sx < 0 || sx >= source.width || dx < 0 || dx >= dst.width) continue;
            dst.at(dx, dy) = source.at(sx, sy);
        }
    }
    // Writes through mutableBuffer() count as a change for RenderChanged once Apply() is called.
    destination.Apply();
}

namespace TextureScale {
// Both scale the texture in place, so its existing handles see the new size.
void Bilinear(Texture2D& texture, int width, int height) { texture.Resize(width, height, ResizeFilter::Bilinear); }
void Point(Texture2D& texture, int width, int height) { texture.Resize(width, height, ResizeFilter::Nearest); }
}  // namespace TextureScale
