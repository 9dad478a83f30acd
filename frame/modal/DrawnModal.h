#pragma once
// The drawn form of the common message dialog, shared by every template
// that is one (the one- and two-button modals, the request layer's dialogs):
// a dark veil that is the curtain button, a light panel with a title bar,
// the title and message in the CJK font and one or two buttons (CANCEL on
// the left, DONE on the right). Message glyphs in a colour that cannot be
// read on the light panel are drawn in the title bar's colour.

class ModalController;
class SceneObject;

namespace DrawnModal {
// The template's root: a screen canvas above the pages.
SceneObject* Root(const char* name, SceneObject* parent);
// Builds the panel and fills the controller's parts; answers the panel.
SceneObject* Fill(ModalController& ctrl, SceneObject* root, bool twoButtons);
}  // namespace DrawnModal
