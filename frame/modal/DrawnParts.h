#pragma once
// The drawn parts of the client's built-in views (dialogs, the placeholder
// page, the page cover): a canvas over the 1200 x 750 screen, panels, labels
// in the CJK font and buttons with a caption. The parts carry the modal
// widgets' drawn forms: a ModalLabel shows its text on the Text beside it, a
// ModalButton its caption and its enabled state on the Button beside it.

#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Layout.h"

class SceneObject;
class ModalLabel;
class ModalButton;

namespace DrawnParts {

inline constexpr float kScreenWidth = 1200.0f;
inline constexpr float kScreenHeight = 750.0f;

// A screen-covering root canvas drawn in `sortingOrder` (higher on top).
SceneObject* Canvas(const std::string& name, SceneObject* parent, int sortingOrder);
// A full-parent rect with a plain colour (a veil, a backdrop).
SceneObject* Fill(const std::string& name, SceneObject* parent, Color color);
// A centred panel of the given size, offset from the parent's centre.
SceneObject* Panel(const std::string& name, SceneObject* parent, float x, float y, float width, float height,
                   Color color);
// A text label; its ModalLabel pushes text into the drawn Text.
ModalLabel* Label(const std::string& name, SceneObject* parent, float x, float y, float width, float height,
                  int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with a caption; its ModalButton binds the click and the caption.
ModalButton* Button(const std::string& name, SceneObject* parent, float x, float y, float width, float height,
                    Color color);

}  // namespace DrawnParts
