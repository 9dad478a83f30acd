/*
 * Turns PNG or JPEG bytes into a PixelBuffer and a PixelBuffer into PNG bytes, through SDL2_image.
 * Decoding reads the size the header claims before handing the bytes to SDL, then converts the
 * loaded surface to RGBA and copies its rows. Encoding goes the other way and gathers the output
 * in a vector through custom SDL_RWops callbacks. Both directions flip the rows, because
 * PixelBuffer starts at the bottom row.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/platform/AppFile.h"

namespace {

void EnsureImageInit() {
    // Callers on several threads may get here together: one runs IMG_Init, the others wait until
    // it has finished.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Lets SurfacePtr free its surface on every way out, including the throws in Decode and EncodePng.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A growable in-memory write target for IMG_SavePNG_RW.
struct VectorSink {
    std::vector<uint8_t>* out;
};

size_t SinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* sink = static_cast<VectorSink*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    sink->out->insert(sink->out->end(), p, p + size * num);
    // SDL expects the number of objects written, not bytes; a smaller number would read as a
    // failed write.
    return num;
}
Sint64 SinkSize(SDL_RWops* ctx) {
    return static_cast<Sint64>(static_cast<VectorSink*>(ctx->hidden.unknown.data1)->out->size());
}
Sint64 SinkSeek(SDL_RWops* ctx, Sint64, int whence) {
    // libpng only ever appends; report the end so that tell() works.
    if (whence == RW_SEEK_CUR || whence == RW_SEEK_END) return SinkSize(ctx);
    return -1;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SinkClose(SDL_RWops* ctx) {
    // Frees only the SDL_RWops; the sink and its vector are locals of EncodePng.
    SDL_FreeRW(ctx);
    return 0;
}

// Pictures larger than this are refused before decoding (a small file can
// claim an enormous size).
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;  // 8192 x 8192

uint32_t Be32(const uint8_t* p) {
    // Widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit an int.
    // Bytes 00 00 01 00 give 256.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The size a PNG or JPEG header claims; false when it cannot be told (the
// decoder then has the last word).
bool ClaimedSize(std::span<const uint8_t> b, uint64_t& w, uint64_t& h) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so width sits at
    // 16 and height at 20; 24 bytes cover both.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0) {
        w = Be32(&b[16]);
        h = Be32(&b[20]);
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        // Walks the JPEG segments from just after the start marker until a frame header gives the
        // size.
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return false;
            uint8_t marker = b[i + 1];
            if (marker == 0xFF) {  // fill byte
                ++i;
                continue;
            }
            size_t len = (size_t{b[i + 2]} << 8) | b[i + 3];
            // C4, C8 and CC lie in the frame header range but carry no picture size.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof && i + 9 <= b.size()) {
                h = (uint64_t{b[i + 5]} << 8) | b[i + 6];
                w = (uint64_t{b[i + 7]} << 8) | b[i + 8];
                return true;
            }
            if (len < 2) return false;
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 ends at 20, where the next marker starts.
            i += 2 + len;
        }
    }
    return false;
}

}  // namespace

namespace ImageCodec {

PixelBuffer Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) throw std::runtime_error("image decode: no bytes");
    uint64_t cw = 0, ch = 0;
    // Each side is below 2^32, so the product cannot overflow 64 bits. 8192 x 8192 still passes,
    // 8193 x 8192 does not.
    if (ClaimedSize(bytes, cw, ch) && (cw == 0 || ch == 0 || cw * ch > kMaxPixels))
        throw std::runtime_error("image decode: the picture claims " + std::to_string(cw) + " x " + std::to_string(ch) +
                                 " pixels, beyond the limit");
    EnsureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("image decode: ") + SDL_GetError());
    // The 1 makes SDL_image close the stream, so it needs no cleanup here.
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) throw std::runtime_error(std::string("image decode: ") + IMG_GetError());
    // RGBA32 means bytes in the order r, g, b, a on any machine, the layout of Color32, so whole
    // rows can be copied.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("image decode: ") + SDL_GetError());
    PixelBuffer out(rgba->w, rgba->h);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* base = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // The file's first row is the top; ours is the bottom.
        std::memcpy(&out.at(0, rgba->h - 1 - row), base + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return out;
}

std::vector<uint8_t> EncodePng(const PixelBuffer& image) {
    if (image.empty()) throw std::runtime_error("png encode: empty image");
    EnsureImageInit();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) throw std::runtime_error(std::string("png encode: ") + SDL_GetError());
    auto* base = static_cast<uint8_t*>(s->pixels);
    // Copied row by row, as the surface's pitch may exceed width * 4. With height 3, row 0 takes
    // image row 2.
    for (int row = 0; row < image.height; ++row)
        std::memcpy(base + static_cast<size_t>(row) * s->pitch,
                    &image.pixels[static_cast<size_t>(image.height - 1 - row) * image.width],
                    static_cast<size_t>(image.width) * 4);
    std::vector<uint8_t> out;
    VectorSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error(std::string("png encode: ") + SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    // The callbacks find the vector through this pointer, so sink and out must outlive the save
    // call.
    rw->hidden.unknown.data1 = &sink;
    if (IMG_SavePNG_RW(s.get(), rw, 1) != 0) throw std::runtime_error(std::string("png encode: ") + IMG_GetError());
    return out;
}

void WritePngFile(const PixelBuffer& image, const std::string& path) {
    // Encoded in full before the file is touched, so an encoding failure leaves an existing file
    // alone.
    auto bytes = EncodePng(image);
    AppFile::WriteAllBytes(path, bytes);
}

PixelBuffer ReadFile(const std::string& path) {
    auto bytes = AppFile::ReadAllBytes(path);
    return Decode(bytes);
}

}  // namespace ImageCodec
