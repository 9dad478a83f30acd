#pragma once
// Building blocks the drawn templates of the rewards screens share: push
// buttons, item icons, scrolling row lists and the modal window frame, at
// the 1200 x 750 base.

#include <cstdint>
#include <string>

#include "cards/CardViewKit.h"
#include "data/define/DefineTypes.h"
#include "engine/core/Handle.h"

class ButtonComponent;
class DataViewListComponent;
class ItemInfoView;
class ModalController;
class ScrollRect;
class TemplateRegistry;
class Text;

namespace EventViewKit {

inline constexpr Color kWindow{0.98f, 0.96f, 0.92f, 1};
inline constexpr Color kRow{1, 1, 1, 1};
inline constexpr Color kTabColor{0.36f, 0.42f, 0.62f, 1};
inline constexpr Color kTabSelected{0.93f, 0.62f, 0.26f, 1};
inline constexpr Color kGo{0.91f, 0.45f, 0.33f, 1};
inline constexpr Color kPlain{0.45f, 0.45f, 0.52f, 1};
inline constexpr Color kMuted{0.42f, 0.42f, 0.48f, 1};

// A coloured plate with a white caption that is a button.
inline ButtonComponent* PushButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                                   const std::string& caption, Color color, int fontSize = 22) {
    return CardViewKit::FlatButton(name, parent, x, y, w, h, caption, color, fontSize);
}

// The card screens' kit holds the generic parts; the rewards screens use
// them under this namespace too.
using CardViewKit::ColorOf;
using CardViewKit::EnableButton;
using CardViewKit::ItemIcon;
using CardViewKit::RegisterOnce;
using CardViewKit::SetActive;
using CardViewKit::SetText;
using CardViewKit::ShowItemIcon;

// A list of rows under a masked, scrollable area: one column of cells of the
// given size, or `columns` side by side.
DataViewListComponent* RowList(SceneObject* parent, float x, float y, float w, float h, Vector2 cell,
                               Handle<ScrollRect>* scrollOut, int columns = 1);

// The curtain and window every rewards modal shares; returns the window.
SceneObject* ModalFrame(ModalController* ctrl, SceneObject* root, float w, float h, const std::string& title);

}  // namespace EventViewKit
