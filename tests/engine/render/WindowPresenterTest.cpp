#include "engine/render/FrameOutput.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include "engine/render/PixelBuffer.h"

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

}  // namespace
