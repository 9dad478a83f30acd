#include "engine/render/FrameOutput.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"

FrameOutput::FrameOutput(Engine& engine, int width, int height)
    : engine_(engine), screen_(width, height, {0, 0, 0, 255}) {
    handler_ = engine_.AddPhaseHandler(FramePhase::Render, "render", [this] {
        bool drawScreen = everyFrame_ || requested_;
        requested_ = false;
        RenderNow(drawScreen);
    });
}

FrameOutput::~FrameOutput() { engine_.RemovePhaseHandler(handler_); }

void FrameOutput::Resize(int width, int height) {
    screen_ = PixelBuffer(width, height, {0, 0, 0, 255});
    memo_.Forget();
}

void FrameOutput::RenderNow(bool drawScreen) {
    if (!drawScreen) {
        SceneRenderer::RenderChanged(engine_, nullptr, memo_);
        return;
    }
    lastChanged_ = SceneRenderer::RenderChanged(engine_, &screen_, memo_);
    ++drawn_;
    if (lastChanged_) ++changed_;
    if (onScreenDrawn) onScreenDrawn(screen_);
}

void WriteScreenshot(const PixelBuffer& frame, const std::string& path) { ImageCodec::WritePngFile(frame, path); }

namespace {

// Whether a renderer draws on a GPU. SDL counts every GL renderer as
// accelerated, but on a machine without a GPU its GL is a software one.
bool DrawsOnGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return true;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return true;
    const std::string gl = reinterpret_cast<const char*>(text);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (gl.find(software) != std::string::npos) return false;
    return true;
}

// Our rows in RGBA bytes to rows of a 32-bit format with red and blue
// swapped (the usual format of a window surface).
inline uint32_t SwapRedBlue(uint32_t v) { return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16); }

// Rows [lo, hi] of the frame, flipped to top-down rows, into pixels of a
// 32-bit format (`pixels` is where row hi goes).
void CopyFlipped(const PixelBuffer& frame, RowSpan rows, void* pixels, int pitch, uint32_t format) {
    const bool swapped = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    for (int y = rows.lo; y <= rows.hi; ++y) {
        const Color32* src = &frame.pixels[static_cast<size_t>(y) * frame.width];
        uint8_t* out = static_cast<uint8_t*>(pixels) + static_cast<size_t>(rows.hi - y) * pitch;
        if (format == SDL_PIXELFORMAT_RGBA32) {
            std::memcpy(out, src, rowBytes);
        } else if (swapped) {
            // Copied whole, then swapped in place as the words they are
            // there: a loop the compiler runs several pixels at a time.
            std::memcpy(out, src, rowBytes);
            auto* words = reinterpret_cast<uint32_t*>(out);
            for (int x = 0; x < frame.width; ++x) words[x] = SwapRedBlue(words[x]);
        } else {
            SDL_ConvertPixels(frame.width, 1, SDL_PIXELFORMAT_RGBA32, src, frame.width * 4, format, out, pitch);
        }
    }
}

void CopyFlipped(const PixelBuffer& frame, SDL_Surface* into, std::span<const RowSpan> rows) {
    const bool locked = SDL_MUSTLOCK(into) && SDL_LockSurface(into) == 0;
    for (const RowSpan& r : rows)
        CopyFlipped(frame, r,
                    static_cast<uint8_t*>(into->pixels) + static_cast<size_t>(frame.height - 1 - r.hi) * into->pitch,
                    into->pitch, into->format->format);
    if (locked) SDL_UnlockSurface(into);
}

// The window's rectangle (top-down) of the frame's rows [lo, hi].
SDL_Rect RectOfRows(const PixelBuffer& frame, RowSpan rows) {
    return {0, frame.height - 1 - rows.hi, frame.width, rows.hi - rows.lo + 1};
}

}  // namespace

WindowPresenter::~WindowPresenter() { Close(); }

bool WindowPresenter::StartVideo(std::string* error) {
    if (videoStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    return true;
}

std::string WindowPresenter::videoDriver() const {
    const char* driver = videoStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

bool WindowPresenter::displayLess() const {
    const std::string name = videoDriver();
    return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

bool WindowPresenter::Open(const std::string& title, int width, int height, std::string* error) {
    if (window_) return true;
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (!StartVideo()) return fail("no display");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) return fail("cannot open a window");
    // The window's own surface must not be a GL texture either: for a
    // window nobody sees, GL would load the system's software GL driver,
    // whose globals stay behind as leaks once video quits and unloads it;
    // and where GL draws on the CPU, it costs far more than the copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!displayLess()) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ && !DrawsOnGpu(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        // A video driver without a surface of its own: a renderer, whatever
        // it draws with, is the only way to show.
        if (!displayLess()) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) return fail("cannot draw into the window");
    }
    SDL_AddEventWatch(&WindowPresenter::WatchEvent, this);
    if (renderer_) {
        // A resized window shows the frame scaled, and its mouse positions
        // come back in the frame's pixels, so a click lands where it is drawn.
        SDL_RenderSetLogicalSize(renderer_, width, height);
    } else {
        // Without a renderer nothing maps the mouse from a resized window
        // back to the frame's pixels: the window keeps the frame's size.
        SDL_SetWindowResizable(window_, SDL_FALSE);
    }
    return true;
}

int WindowPresenter::WatchEvent(void* self, SDL_Event* event) {
    auto* presenter = static_cast<WindowPresenter*>(self);
    if (event->type != SDL_WINDOWEVENT || !presenter->window_ ||
        event->window.windowID != SDL_GetWindowID(presenter->window_))
        return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: presenter->shown_ = false; break;  // the next frame is shown, new or not
        default: break;
    }
    return 0;
}

bool WindowPresenter::PresentToSurface(const PixelBuffer& frame, std::span<const RowSpan> rows) {
    // Asked for every frame: the window's surface is made anew after a
    // resize.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    const RowSpan whole{0, frame.height - 1};
    if (surface->w == frame.width && surface->h == frame.height) {
        CopyFlipped(frame, surface, rows);
        if (rows.size() == 1 && rows.front() == whole) return SDL_UpdateWindowSurface(window_) == 0;
        std::vector<SDL_Rect> rects;
        for (const RowSpan& r : rows) rects.push_back(RectOfRows(frame, r));
        return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
    }
    SDL_Surface* staging = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, surface->format->format);
    if (!staging) return false;
    CopyFlipped(frame, staging, std::span<const RowSpan>(&whole, 1));
    const bool blitted = SDL_BlitScaled(staging, nullptr, surface, nullptr) == 0;
    SDL_FreeSurface(staging);
    return SDL_UpdateWindowSurface(window_) == 0 && blitted;
}

bool WindowPresenter::PresentToTexture(const PixelBuffer& frame, std::span<const RowSpan> rows) {
    if (!texture_ || texWidth_ != frame.width || texHeight_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        if (!texture_) return false;
        texWidth_ = frame.width;
        texHeight_ = frame.height;
    }
    for (const RowSpan& r : rows) {
        const SDL_Rect rect = RectOfRows(frame, r);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return false;
        CopyFlipped(frame, r, pixels, pitch, SDL_PIXELFORMAT_RGBA32);
        SDL_UnlockTexture(texture_);
    }
    SDL_RenderClear(renderer_);
    const bool copied = SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0;
    SDL_RenderPresent(renderer_);
    return copied;
}

void WindowPresenter::Present(const PixelBuffer& frame, bool changed) {
    const RowSpan whole{0, frame.height - 1};
    Present(frame, changed ? std::span<const RowSpan>(&whole, 1) : std::span<const RowSpan>());
}

void WindowPresenter::Present(const PixelBuffer& frame, std::span<const RowSpan> changedRows) {
    if (!window_ || frame.empty()) return;
    const RowSpan whole{0, frame.height - 1};
    const bool same = shown_ && shownWidth_ == frame.width && shownHeight_ == frame.height;
    if (same && changedRows.empty()) return;
    // Rows outside the frame, or a window that needs the whole frame, take
    // all of it.
    std::span<const RowSpan> rows = changedRows;
    for (const RowSpan& r : rows)
        if (r.lo < 0 || r.hi >= frame.height || r.lo > r.hi) rows = {};
    if (!same || rows.empty()) rows = std::span<const RowSpan>(&whole, 1);
    // Only a frame that reached the window lets the next one send its
    // changed rows alone; after a failure the next one sends all of it.
    shown_ = renderer_ ? PresentToTexture(frame, rows) : PresentToSurface(frame, rows);
    shownWidth_ = frame.width;
    shownHeight_ = frame.height;
}

void WindowPresenter::Close() {
    if (window_) SDL_DelEventWatch(&WindowPresenter::WatchEvent, this);
    shown_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}
