/*
 * Feeds scripted touches into SDL's event queue and passes that queue on to the engine's input.
 * The mouse functions only push events, and nothing reacts until Pump drains them, so a scripted
 * touch takes the same path as a real mouse.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

#include <cmath>

#include "app/ClientRuntime.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "frame/core/DeviceKeys.h"

namespace WindowEvents {

namespace {

// Sets the button state that motion events report. MouseDown raises it after its motion, so the
// pointer arrives with no button held; MouseUp drops it after its motion, so the last movement
// still belongs to the drag.
bool buttonHeld = false;

// The frame's pixels with y downwards, as a window reports its mouse.
void PushMouse(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(std::lround(at.x));
    // Turns y upside down: with a height of 1000, a point at y 200 is reported at 800.
    const int y = static_cast<int>(std::lround(ClientRuntime::kScreenHeight - at.y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = 0;
        e.motion.state = buttonHeld ? SDL_BUTTON_LMASK : 0;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

}  // namespace

// A video system already running is kept. When neither driver starts, the event subsystem alone is
// enough for the queue to work; `error` is written only if that fails too.
bool StartWithoutDisplay(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    for (const char* driver : {"offscreen", "dummy"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

void Pump(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine.RequestQuit();
            continue;
        }
        // Escape acts as the device's back key on release, and the event still goes on to Input
        // below.
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_ESCAPE)
            QueuedDeviceKeys::Default().Release(DeviceKey::Back);
        Input::instance().FeedSdlEvent(e, ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight);
    }
}

void MouseDown(Vector2 at) {
    PushMouse(SDL_MOUSEMOTION, at);  // the pointer comes to the spot first, as a hand moves it
    buttonHeld = true;
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
}

void MouseMove(Vector2 at) { PushMouse(SDL_MOUSEMOTION, at); }

void MouseUp(Vector2 at) {
    PushMouse(SDL_MOUSEMOTION, at);
    buttonHeld = false;
    PushMouse(SDL_MOUSEBUTTONUP, at);
}

// Asks the event system directly, without queueing an event. Null means that no event system is
// current or that nothing lies at the point.
SceneObject* FirstHitAt(Vector2 at) {
    EventSystem* events = EventSystem::current();
    if (events == nullptr) return nullptr;
    PointerEventData probe;
    probe.position = at;
    std::vector<RaycastResult> hits;
    events->RaycastAll(probe, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace WindowEvents
