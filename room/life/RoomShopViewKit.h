#pragma once
// What the drawn templates of the furniture shop, the storage and their
// dialogs share beyond the card kit: the dialog frame, scrolling row lists,
// check boxes and the small formatting rules of their labels.

#include <cstdint>
#include <string>

#include "cards/CardViewKit.h"

class BaseDataView;
class ButtonComponent;
class DataViewListComponent;
class ModalController;
class ScrollRect;
class Toggle;

namespace RoomShopViewKit {

using namespace CardViewKit;

inline constexpr Color kWindow{0.98f, 0.96f, 0.92f, 1};
inline constexpr Color kRowColor{1, 1, 1, 1};
inline constexpr Color kTab{0.36f, 0.42f, 0.62f, 1};
inline constexpr Color kSpecialTab{0.85f, 0.5f, 0.2f, 1};
inline constexpr Color kGo{0.91f, 0.45f, 0.33f, 1};
inline constexpr Color kPlain{0.45f, 0.45f, 0.52f, 1};
inline constexpr Color kMuted{0.42f, 0.42f, 0.48f, 1};
inline constexpr Color kCover{0.1f, 0.1f, 0.14f, 0.55f};

// The dialog's root: a canvas of its own above the pages.
SceneObject* ModalRoot(const char* name, SceneObject* parent);
// The curtain (the CURTAIN button) and the window with its title bar;
// answers the window.
SceneObject* ModalFrame(ModalController* ctrl, SceneObject* root, float w, float h, const std::string& title);
// Rows (or tabs) under a masked area that scrolls vertically.
DataViewListComponent* RowList(SceneObject* parent, float x, float y, float w, float h, Vector2 cell,
                               Handle<ScrollRect>* scrollOut);
// A check box with a caption to its right; the mark shows while on.
Toggle* CheckBox(const std::string& name, SceneObject* parent, float x, float y, const std::string& caption);
// A translucent plate over a row with a caption, hidden at first.
SceneObject* Marker(const std::string& name, SceneObject* parent, float w, float h, const std::string& caption);

// A cell made from a template fills its anchors once it is initialised; this
// gives it the list's cell size back.
void FitCell(BaseDataView* view, const DataViewListComponent* list);

// "{0:#,0}".
std::string Amount(int64_t value);
// The storage label: count and capacity, the count in yellow only when it
// exceeds the capacity.
std::string StorageText(int32_t count, int32_t capacity);

}  // namespace RoomShopViewKit
