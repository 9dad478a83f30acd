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
ButtonComponent* PushButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                            const std::string& caption, Color color, int fontSize = 22);

// An item icon: a framed square whose picture is the downloaded item image.
ItemInfoView* ItemIcon(SceneObject* parent, float x, float y, float size);

// A list of rows under a masked, scrollable area: one column of cells of the
// given size, or `columns` side by side.
DataViewListComponent* RowList(SceneObject* parent, float x, float y, float w, float h, Vector2 cell,
                               Handle<ScrollRect>* scrollOut, int columns = 1);

// The curtain and window every rewards modal shares; returns the window.
SceneObject* ModalFrame(ModalController* ctrl, SceneObject* root, float w, float h, const std::string& title);

// A colour of the shared colour table.
inline Color ColorOf(define_types::Color c) { return Color{c.r, c.g, c.b, c.a}; }

// ---- filling the drawn parts (a missing part is skipped) ----
void SetText(const Handle<Text>& t, const std::string& text);
void SetActive(const Handle<SceneObject>& o, bool active);
// Enabled and not greyed, or disabled and greyed.
void EnableButton(ButtonComponent* b, bool enabled);
// The icon of an item with a quantity; an item the icon cannot show is
// logged and left blank.
void ShowItemIcon(const Handle<ItemInfoView>& view, int32_t itemType, int32_t itemId, int32_t qty, bool isNew);

// Registers a builder unless the path already has one.
void RegisterOnce(TemplateRegistry& templates, const char* path, SceneObject* (*build)(SceneObject*));

}  // namespace EventViewKit
