#include "engine/render/FrameOutput.h"

#include <SDL.h>

#include <cstring>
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

void FrameOutput::Resize(int width, int height) { screen_ = PixelBuffer(width, height, {0, 0, 0, 255}); }

void FrameOutput::RenderNow(bool drawScreen) {
    // What no camera clears or draws this frame is black, not the last
    // frame's pixels: a scene moved aside leaves no trails behind.
    if (drawScreen) screen_.Fill({0, 0, 0, 255});
    SceneRenderer::Render(engine_, drawScreen ? &screen_ : nullptr);
    if (!drawScreen) return;
    ++drawn_;
    if (onScreenDrawn) onScreenDrawn(screen_);
}

void WriteScreenshot(const PixelBuffer& frame, const std::string& path) { ImageCodec::WritePngFile(frame, path); }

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
    // A window nobody sees is drawn in software, onto a window surface that
    // is not a GL texture either: GL there loads the system's software GL
    // driver, whose globals stay behind as leaks once video quits and
    // unloads it again.
    const bool software = displayLess();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    if (!renderer_) return fail("cannot draw into the window");
    // A resized window shows the frame scaled, and its mouse positions come
    // back in the frame's pixels, so a click lands where it is drawn.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return true;
}

void WindowPresenter::Present(const PixelBuffer& frame) {
    if (!renderer_ || frame.empty()) return;
    if (!texture_ || texWidth_ != frame.width || texHeight_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        if (!texture_) return;
        texWidth_ = frame.width;
        texHeight_ = frame.height;
    }
    // Our rows go bottom-up; the window's top-down.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    auto* dst = static_cast<uint8_t*>(pixels);
    for (int row = 0; row < frame.height; ++row)
        std::memcpy(dst + static_cast<size_t>(row) * pitch,
                    &frame.pixels[static_cast<size_t>(frame.height - 1 - row) * frame.width],
                    static_cast<size_t>(frame.width) * 4);
    SDL_UnlockTexture(texture_);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void WindowPresenter::Close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}
