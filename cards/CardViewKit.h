#pragma once
// Small helpers the card and team view templates are built with: flat
// panels, labels in the interface font, badges and filled bars. They keep
// the builders reading like layouts.

#include <cstdint>
#include <string>

#include "data/define/DefineTypes.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

class ButtonComponent;
class GameImageView;
class ItemInfoView;
class TemplateRegistry;

namespace CardViewKit {

// Colours of the card screens' stand-in art.
inline constexpr Color kInk{0.16f, 0.15f, 0.22f, 1};
// The plate under a count of coins left: white while nothing is spent, red after.
inline constexpr Color kCoinPlate{0.1f, 0.1f, 0.14f, 1};
inline constexpr Color kPaper{0.97f, 0.96f, 0.93f, 1};
inline constexpr Color kPlate{0.12f, 0.12f, 0.18f, 0.82f};
inline constexpr Color kAccent{0.93f, 0.42f, 0.55f, 1};
inline constexpr Color kBarBack{0.25f, 0.25f, 0.32f, 1};
inline constexpr Color kBarNow{0.36f, 0.78f, 0.98f, 1};
inline constexpr Color kBarAdd{0.55f, 0.95f, 0.6f, 1};

// A rect child centred on (x, y) of its parent's centre.
SceneObject* Box(const std::string& name, SceneObject* parent, float x, float y, float w, float h);
// A rect child that fills its parent with a margin on every side.
SceneObject* Fill(const std::string& name, SceneObject* parent, float margin = 0);
Image* Panel(const std::string& name, SceneObject* parent, float x, float y, float w, float h, Color color,
             bool raycast = false);
Text* Label(const std::string& name, SceneObject* parent, float x, float y, float w, float h, const std::string& text,
            int fontSize, Color color = kInk, TextAnchor anchor = TextAnchor::MiddleCenter);
// A coloured plate with a white caption; returns the plate's object.
SceneObject* Badge(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                   const std::string& caption, Color color, int fontSize = 16);
// A downloaded picture on the object: a texture that takes no touches and
// the view that loads it.
GameImageView* PictureView(SceneObject* o);
// A downloaded picture of a fixed size centred at (x, y), drawn by a raw
// image (the loader keeps the raw image's size).
GameImageView* Picture(const std::string& name, SceneObject* parent, float x, float y, float w, float h);
// A loaded picture keeps its file's pixel size; this scales it to fit the
// view's box (after a successful load).
void FitToBox(GameImageView* view);
// A flat button with a caption; the plate is the button's graphic, so it
// greys when the button is switched off.
ButtonComponent* FlatButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                            const std::string& caption, Color color, int fontSize = 22);
// The caption label of a button made by FlatButton.
Text* ButtonLabel(ButtonComponent* button);
// Makes a modal's root a screen canvas of its own (above the pages, below the
// system dialogs) that takes touches, so the modal draws wherever it is
// opened.
void ModalCanvas(SceneObject* root);
// A horizontally filled bar image (fill from the left).
Image* Bar(const std::string& name, SceneObject* parent, float x, float y, float w, float h, Color color);
// An item icon: a framed square whose picture is the downloaded item image.
ItemInfoView* ItemIcon(SceneObject* parent, float x, float y, float size);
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

// A copy of the registered template at `path` under `parent`, at (x, y) and
// scaled by `scale`: how a builder places a part that has a template of its
// own. Null without a current engine; an unknown path throws
// TemplateNotFound.
SceneObject* Nested(const char* path, SceneObject* parent, float x, float y, float scale = 1);
template <class T>
T* Nested(const char* path, SceneObject* parent, float x, float y, float scale = 1) {
    SceneObject* root = Nested(path, parent, x, y, scale);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

}  // namespace CardViewKit
