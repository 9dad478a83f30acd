#include "engine/render/FrameOutput.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "engine/render/PixelBuffer.h"

// Lets a test take the window's surface away, as a driver that cannot make
// one does; every other call reaches the library's own.
static bool gSurfaceLost = false;
extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    using Real = SDL_Surface* (*)(SDL_Window*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_GetWindowSurface"));
    return gSurfaceLost ? nullptr : real(window);
}

namespace {

bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The walks' window on the display-less driver: it opens and shows frames,
// and loads no GL driver (which would leave its globals behind as leaks when
// video quits and unloads it).
TEST(WindowPresenter, ADisplayLessWindowIsDrawnWithoutAGlDriver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowPresenter window;
    if (!window.StartVideo() || window.videoDriver() != "offscreen") GTEST_SKIP() << "no offscreen video driver";
    EXPECT_TRUE(window.displayLess());
    std::string error;
    ASSERT_TRUE(window.Open("test", 64, 32, &error)) << error;
    window.Present(PixelBuffer(64, 32, Color32{10, 20, 30, 255}));
    for (const char* library : {"libEGL.so.1", "libGL.so.1", "libGLX.so.0"}) EXPECT_FALSE(Loaded(library)) << library;
    window.Close();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// Where no GPU draws, frames go straight into the window's surface: the
// frame's top row (our last) lands on the surface's first, in its format.
TEST(WindowPresenter, AWindowWithoutAGpuShowsTheFrameInItsSurface) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowPresenter window;
    if (!window.StartVideo() || window.videoDriver() != "offscreen") GTEST_SKIP() << "no offscreen video driver";
    std::string error;
    ASSERT_TRUE(window.Open("test", 5, 3, &error)) << error;
    ASSERT_TRUE(window.presentsThroughSurface());
    PixelBuffer frame(5, 3, Color32{0, 0, 0, 255});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            frame.at(x, y) = {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(100 + y), 7, 255};
    window.Present(frame);
    SDL_Surface* surface = SDL_GetWindowSurface(window.window());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 5);
    ASSERT_EQ(surface->h, 3);
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) {
            uint32_t v;
            std::memcpy(&v, static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch + x * 4, 4);
            uint8_t r, g, b;
            SDL_GetRGB(v, surface->format, &r, &g, &b);
            const Color32 want = frame.at(x, 2 - row);
            EXPECT_EQ((Color32{r, g, b, 255}), (Color32{want.r, want.g, want.b, 255})) << x << "," << row;
        }

    // A frame that did not change is not copied again, unless the window
    // was exposed meanwhile.
    auto* first = static_cast<uint8_t*>(surface->pixels);
    first[0] = first[1] = first[2] = 99;
    window.Present(frame, false);
    EXPECT_EQ(first[0], 99);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window.window());
    SDL_PushEvent(&exposed);
    SDL_FlushEvent(SDL_WINDOWEVENT);
    window.Present(frame, false);
    EXPECT_NE(first[0], 99);
    window.Close();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// A frame that changed on some rows only copies those rows, each to the
// window's row that shows it (the window's rows run top-down); rows outside
// the frame take the whole of it.
TEST(WindowPresenter, AFrameChangedOnSomeRowsCopiesOnlyThoseRows) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowPresenter window;
    if (!window.StartVideo() || window.videoDriver() != "offscreen") GTEST_SKIP() << "no offscreen video driver";
    std::string error;
    ASSERT_TRUE(window.Open("test", 3, 5, &error)) << error;
    ASSERT_TRUE(window.presentsThroughSurface());
    PixelBuffer frame(3, 5);
    auto paint = [&](uint8_t base) {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                frame.at(x, y) = {static_cast<uint8_t>(base + 10 * y), static_cast<uint8_t>(x), 7, 255};
    };
    paint(0);
    window.Present(frame);
    SDL_Surface* surface = SDL_GetWindowSurface(window.window());
    ASSERT_NE(surface, nullptr);
    auto red = [&](int x, int frameRow) {
        uint32_t v;
        std::memcpy(&v, static_cast<const uint8_t*>(surface->pixels) + (4 - frameRow) * surface->pitch + x * 4, 4);
        uint8_t r, g, b;
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        return r;
    };
    paint(100);
    const std::vector<RowSpan> changed{{0, 0}, {2, 3}};
    window.Present(frame, changed);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(red(x, y), (y == 1 || y == 4 ? 10 * y : 100 + 10 * y)) << x << "," << y;
    const std::vector<RowSpan> beyond{{3, 5}};
    window.Present(frame, beyond);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(red(1, y), 100 + 10 * y) << y;

    // A frame that never reached the window is sent whole by the next one,
    // even one that says nothing changed.
    paint(50);
    gSurfaceLost = true;
    window.Present(frame, changed);
    gSurfaceLost = false;
    window.Present(frame, std::vector<RowSpan>{});
    for (int y = 0; y < 5; ++y) EXPECT_EQ(red(1, y), 50 + 10 * y) << y;
    window.Close();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
