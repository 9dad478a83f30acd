#pragma once
// Shared parts of the menus' drawn modals: the dark curtain (a tap acts as
// the option's curtain button), a window with its title bar, and the close
// button bound to the option's cancel button.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class ModalController;
class SceneObject;
class ScrollRect;

namespace MenuViewKit {
// Adds the animator, the curtain and the window to `root` (a modal canvas);
// with `closeButton`, a close button under the window bound to CANCEL. An
// empty title shows the option's "title".
// Answers the window.
SceneObject* ModalFrame(ModalController& ctrl, SceneObject* root, float width, float height, const std::string& title,
                        bool closeButton = true);
// A vertical scroll view of `size` at `pos` (from the parent's centre) whose
// content, anchored at the top, grows with what its vertical layout holds:
// children are laid out top down by their preferred sizes, centred. Answers
// the content; `scrollOut` receives the scroll view when given.
SceneObject* ScrollColumn(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, float spacing,
                          Handle<ScrollRect>* scrollOut);
}  // namespace MenuViewKit
