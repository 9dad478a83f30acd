/*
 * Builds the scene nodes that the start-up templates are made of. Board, Label, Art and Button all
 * place their node through Rect, so their positions count from the parent's centre, while Fill and
 * FillBoard stretch with the parent. Boards and labels take no part in raycasting, so a tap on
 * them goes on to whatever button lies beneath. The one piece of state is the sprite cache inside
 * LoadArt, shared by the whole process.
 */
#include "shell/startup/StartupViews.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"

namespace StartupViews {

// Channels come in as 0 to 255 and leave as 0 to 1: an alpha of 150 becomes about 0.59. Nothing is
// clamped, so callers keep to the range.
Color Rgb(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

SceneObject* Rect(const char* name, SceneObject* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    // With both anchors on one point the size delta is the whole size, and the position is an
    // offset from the parent's centre.
    o->rect()->SetAnchorMin({0.5f, 0.5f});
    o->rect()->SetAnchorMax({0.5f, 0.5f});
    o->rect()->SetSizeDelta(size);
    o->rect()->SetAnchoredPosition(pos);
    return o;
}

SceneObject* Fill(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    Refill(o->rect());
    return o;
}

void Refill(RectLayout* rect) {
    if (rect == nullptr) return;
    // With the anchors on opposite corners the size delta is relative to the parent, so zero means
    // exactly the parent's size, also after the parent is resized.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

void MakeCanvas(SceneObject* root, int order) {
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kWidth, kHeight};
    // A match of 1 scales by height alone: a screen 1500 pixels high draws at twice the base size
    // whatever its width. The height is thus 750 units, while the visible width varies with the
    // aspect ratio.
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<GraphicRaycaster>();
}

Image* Board(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, Color color) {
    auto* img = Rect(name, parent, pos, size)->AddComponent<Image>();
    img->SetColor(color);
    // A caller whose board has to stop taps turns this on again, as the menu's backdrop does.
    img->SetRaycastTarget(false);
    return img;
}

Image* FillBoard(const char* name, SceneObject* parent, Color color) {
    auto* img = Fill(name, parent)->AddComponent<Image>();
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

Text* Label(const char* name, SceneObject* parent, const std::string& text, int fontSize, Color color, Vector2 pos,
            Vector2 size, TextAnchor align) {
    auto* t = Rect(name, parent, pos, size)->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetSupportRichText(true);
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

AssetRef<Sprite> LoadArt(const std::string& file) {
    static std::map<std::string, AssetRef<Sprite>> loaded;
    // Failed loads are cached as well, as an empty sprite. A missing file is therefore warned
    // about once, and a file added while the app runs is not picked up.
    if (auto it = loaded.find(file); it != loaded.end()) return it->second;
    const std::filesystem::path path = std::filesystem::path(AppPaths::builtinDataPath()) / "art" / file;
    AssetRef<Sprite> sprite;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AppDebug::LogWarning("stand-in art missing: " + path.string());
    } else {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Bytes that cannot be decoded end in a warning and an empty sprite, so callers handle
        // them just like a missing file.
        try {
            AssetRef<Texture2D> tex = Texture2D::FromImage(bytes, file);
            sprite = Sprite::Create(
                tex, RectF{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, {0.5f, 0.5f});
        } catch (const std::exception& e) {
            AppDebug::LogWarning("stand-in art unreadable: " + path.string() + " (" + e.what() + ")");
        }
    }
    loaded[file] = sprite;
    return sprite;
}

Image* Art(const char* name, SceneObject* parent, const std::string& file, Vector2 pos, Vector2 size, Color fallback) {
    Image* img = Board(name, parent, pos, size, fallback);
    if (AssetRef<Sprite> sprite = LoadArt(file)) {
        img->SetSprite(sprite);
        // The image colour tints the sprite, so the fallback colour has to give way to white once
        // there is a picture.
        img->SetColor(Color::white());
    }
    return img;
}

ButtonComponent* Button(const char* name, SceneObject* parent, const std::string& caption, Vector2 pos, Vector2 size,
                        Color color) {
    SceneObject* o = Rect(name, parent, pos, size);
    auto* img = o->AddComponent<Image>();
    img->SetColor(color);
    auto* btn = o->AddComponent<ButtonComponent>();
    // An empty caption adds no label and leaves txtName unset. The title's full-screen tap target
    // and the menu entries, which bring their own label, rely on this.
    if (!caption.empty()) {
        Text* t = Label("Caption", o, caption, 26, Color::white(), {0, 0}, size);
        btn->txtName = t;
    }
    return btn;
}

}  // namespace StartupViews
