#pragma once
// How a frame leaves the engine. Headless by default: render textures are
// drawn when their cameras run, but the screen is drawn only when asked (a
// screenshot, a window). FrameOutput hooks the engine's render phase;
// WriteScreenshot writes the screen as PNG; WindowPresenter shows it in an
// SDL window (the only place that starts SDL video).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"

class FrameOutput {
public:
    FrameOutput(Engine& engine, int width, int height);
    ~FrameOutput();
    FrameOutput(const FrameOutput&) = delete;
    FrameOutput& operator=(const FrameOutput&) = delete;

    // Draw the screen every frame (a window is open).
    void SetDrawEveryFrame(bool on) { everyFrame_ = on; }
    bool drawEveryFrame() const { return everyFrame_; }
    // Draw the screen at the next render phase only.
    void RequestFrame() { requested_ = true; }
    void Resize(int width, int height);

    const PixelBuffer& screen() const { return screen_; }
    int width() const { return screen_.width; }
    int height() const { return screen_.height; }
    // Screen frames made, and of them those whose pixels were drawn: a
    // frame that would draw what the screen already shows is left undrawn.
    uint64_t screenFramesDrawn() const { return drawn_; }
    uint64_t screenFramesChanged() const { return changed_; }
    // Whether the last screen frame made drew anything new.
    bool lastFrameChanged() const { return lastChanged_; }
    // The rows the last screen frame drew: all for a frame drawn whole,
    // only those that changed for one drawn in part, none when undrawn.
    const std::vector<RowSpan>& lastRowsDrawn() const { return memo_.rowsDrawn(); }
    // The first pass's leading items that the last frame did not draw but
    // took from pixels kept (SceneRenderer::FrameMemo::itemsKept).
    size_t lastItemsKept() const { return memo_.itemsKept(); }
    // Called after every screen frame made, changed or not (a presenter,
    // a walk's pictures).
    std::function<void(const PixelBuffer&)> onScreenDrawn;

    // The render phase's work, callable directly.
    void RenderNow(bool drawScreen);

private:
    Engine& engine_;
    PhaseHandlerId handler_ = 0;
    PixelBuffer screen_;
    SceneRenderer::FrameMemo memo_;
    bool everyFrame_ = false;
    bool requested_ = false;
    bool lastChanged_ = false;
    uint64_t drawn_ = 0;
    uint64_t changed_ = 0;
};

// Writes the frame as a PNG file. Throws std::runtime_error or
// std::filesystem::filesystem_error with the reason.
void WriteScreenshot(const PixelBuffer& frame, const std::string& path);

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class WindowPresenter {
public:
    WindowPresenter() = default;
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Starts SDL video (once); false with the reason when it cannot start.
    bool StartVideo(std::string* error = nullptr);
    // The video driver SDL chose ("x11", "wayland", "offscreen", ...); empty
    // before StartVideo.
    std::string videoDriver() const;
    // True when the video driver shows nothing to anyone ("offscreen",
    // "dummy", "evdev", or none started).
    bool displayLess() const;
    // Starts SDL video and opens a window of the frame's size; false with the
    // reason when there is no display.
    bool Open(const std::string& title, int width, int height, std::string* error = nullptr);
    bool isOpen() const { return window_ != nullptr; }
    // Shows the frame (scaled to the window). A frame that is not
    // `changed` since the last one shown is shown again only where the
    // window was exposed, resized or restored meanwhile. Event handling is
    // the input layer's: it pumps SDL events on the same thread.
    void Present(const PixelBuffer& frame, bool changed = true);
    // Shows a frame that differs from the last one shown only on
    // `changedRows` (sorted and apart, as FrameOutput::lastRowsDrawn gives
    // them): only those rows are copied and updated, unless the window
    // needs the whole frame again (exposed, resized, another frame size).
    void Present(const PixelBuffer& frame, std::span<const RowSpan> changedRows);
    void Close();
    SDL_Window* window() const { return window_; }
    // True when frames go straight into the window's own surface: where
    // nobody sees the window, or where the renderer SDL picks draws on the
    // CPU anyway (a software GL on a machine without a GPU), for which
    // streaming a texture through it costs many times the copy.
    bool presentsThroughSurface() const { return window_ && !renderer_; }

private:
    // Whether the rows reached the window.
    bool PresentToSurface(const PixelBuffer& frame, std::span<const RowSpan> rows);
    bool PresentToTexture(const PixelBuffer& frame, std::span<const RowSpan> rows);
    static int WatchEvent(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texWidth_ = 0, texHeight_ = 0;
    bool videoStarted_ = false;
    bool shown_ = false;                    // the window shows the last frame presented
    int shownWidth_ = 0, shownHeight_ = 0;  // that frame's size
};
