#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/platform/AppFile.h"

namespace {

void EnsureImageInit() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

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
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

namespace ImageCodec {

PixelBuffer Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) throw std::runtime_error("image decode: no bytes");
    EnsureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("image decode: ") + SDL_GetError());
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) throw std::runtime_error(std::string("image decode: ") + IMG_GetError());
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
    for (int row = 0; row < image.height; ++row)
        std::memcpy(base + static_cast<size_t>(row) * s->pitch, &image.pixels[static_cast<size_t>(image.height - 1 - row) * image.width],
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
    rw->hidden.unknown.data1 = &sink;
    if (IMG_SavePNG_RW(s.get(), rw, 1) != 0) throw std::runtime_error(std::string("png encode: ") + IMG_GetError());
    return out;
}

void WritePngFile(const PixelBuffer& image, const std::string& path) {
    auto bytes = EncodePng(image);
    AppFile::WriteAllBytes(path, bytes);
}

PixelBuffer ReadFile(const std::string& path) {
    auto bytes = AppFile::ReadAllBytes(path);
    return Decode(bytes);
}

}  // namespace ImageCodec
