/*
 * Keeps the chosen timeout in an atomic and passes it on to SDL's screen saver switch once video
 * is initialised.
 */
#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

#include <atomic>

namespace ScreenSleep {

namespace {
std::atomic<int32_t> gTimeout{SystemSetting};
}

int32_t timeout() { return gTimeout.load(); }

void SetTimeout(int32_t value) {
    gTimeout.store(value);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (value == NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace ScreenSleep
