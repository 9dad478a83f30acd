#pragma once
// The client's window events: SDL's event queue, read once a frame into the
// input layer (mouse, fingers, keys, text), with Escape as the device's back
// key and a closed window as a quit. The mouse is a finger there (the input
// layer makes its primary button touch 0).
//
// The walks press the mouse by putting SDL mouse events on that same queue,
// so a walk's tap, hold and drag take the path a player's click takes.
// Without a window the display-less video driver stands in for a display.

#include <string>

#include "engine/core/Math.h"

class Engine;
class SceneObject;

namespace WindowEvents {

// Starts SDL's event queue for a run without a window of its own: on the
// display-less video driver ("offscreen", else "dummy"), else the queue
// alone. False, with the reason, when SDL cannot start at all.
bool StartWithoutDisplay(std::string* error);

// Hands the queued events to the input layer; run in the frame's input phase.
void Pump(Engine& engine);

// The primary mouse button at a screen point (pixels, y growing upwards, as
// the input layer counts them): pressed, moved while pressed, released. The
// events reach the input at the next pump.
void MouseDown(Vector2 at);
void MouseMove(Vector2 at);
void MouseUp(Vector2 at);

// The object a press at that screen point lands on first (the top hit of
// the interface's ray casters), or none.
SceneObject* FirstHitAt(Vector2 at);

}  // namespace WindowEvents
