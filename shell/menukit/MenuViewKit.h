#pragma once
// Shared parts of the menus' drawn modals: the dark curtain (a tap acts as
// the option's curtain button), a window with its title bar, and the close
// button bound to the option's cancel button.

#include <string>

class ModalController;
class SceneObject;

namespace MenuViewKit {
// Adds the animator, the curtain and the window to `root` (a modal canvas);
// with `closeButton`, a close button under the window bound to CANCEL. An
// empty title shows the option's "title".
// Answers the window.
SceneObject* ModalFrame(ModalController& ctrl, SceneObject* root, float width, float height, const std::string& title,
                        bool closeButton = true);
}  // namespace MenuViewKit
