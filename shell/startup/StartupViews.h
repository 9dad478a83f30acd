#pragma once
// Building blocks of the start-up screens drawn in code at the 1200 x 750
// base: a page root that is its own canvas, coloured boards, labels in the
// default (CJK) font, stand-in artwork read from the built-in folder, and
// push buttons with a caption.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

class ButtonComponent;
class Image;
class SceneObject;
class Text;

namespace StartupViews {

constexpr float kWidth = 1200;
constexpr float kHeight = 750;

// A centred rectangle at `pos` (from the parent's centre, y up) of `size`.
SceneObject* Rect(const char* name, SceneObject* parent, Vector2 pos, Vector2 size);
// A rectangle that fills its parent.
SceneObject* Fill(const char* name, SceneObject* parent);
// Makes `rect` fill its parent again (a native-size fit pins its anchors).
void Refill(RectLayout* rect);
// Makes `root` a screen canvas scaled from the base size, drawn in `order`,
// that receives pointer events.
void MakeCanvas(SceneObject* root, int order);
Image* Board(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, Color color);
Image* FillBoard(const char* name, SceneObject* parent, Color color);
Text* Label(const char* name, SceneObject* parent, const std::string& text, int fontSize, Color color, Vector2 pos,
            Vector2 size, TextAnchor align = TextAnchor::MiddleCenter);
// Stand-in artwork under the built-in art folder ("quest/x.png" for a
// subfolder), decoded once per process and shared by every view; none (and
// a warning) when the file is missing or unreadable.
AssetRef<Sprite> LoadArt(const std::string& file);
// A picture of the built-in "art/" folder, stretched over `size`; falls back
// to a plain board of `fallback` when the file is missing.
Image* Art(const char* name, SceneObject* parent, const std::string& file, Vector2 pos, Vector2 size, Color fallback);
ButtonComponent* Button(const char* name, SceneObject* parent, const std::string& caption, Vector2 pos, Vector2 size,
                        Color color);

Color Rgb(int r, int g, int b, int a = 255);

}  // namespace StartupViews
