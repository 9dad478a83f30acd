/*
 * Builds the pieces of a screen as scene objects with their components attached, then offers
 * helpers that fill those pieces with data. Panel, Label and Picture start from Box, while Badge,
 * Bar and FlatButton start from Panel, so a change to Box's placement or Panel's touch handling
 * reaches nearly every widget. The functions keep no state between calls: builders return the
 * object or component they made, and the caller stores it. The filling helpers check for a missing
 * target first, so one data path can serve layouts that lack some parts. Nested differs by
 * depending on the current engine's template registry.
 */
#include "cards/CardViewKit.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "cards/CardDataView.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemIconTemplate.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/item/ItemInfoView.h"

namespace CardViewKit {

SceneObject* Box(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->rect()->SetSizeDelta({w, h});
    o->rect()->SetAnchoredPosition({x, y});
    return o;
}

// With the anchors on opposite corners of the parent, the size delta is a difference from the
// parent's size rather than a size. A margin of 10 gives -20 on each axis, so a 200 by 100 parent
// yields a 180 by 80 child, and it follows the parent when that resizes.
SceneObject* Fill(const std::string& name, SceneObject* parent, float margin) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->rect()->SetAnchorMin({0, 0});
    o->rect()->SetAnchorMax({1, 1});
    o->rect()->SetSizeDelta({-2 * margin, -2 * margin});
    o->rect()->SetAnchoredPosition({0, 0});
    return o;
}

Image* Panel(const std::string& name, SceneObject* parent, float x, float y, float w, float h, Color color,
             bool raycast) {
    Image* img = Box(name, parent, x, y, w, h)->AddComponent<Image>();
    img->SetColor(color);
    img->SetRaycastTarget(raycast);
    return img;
}

Text* Label(const std::string& name, SceneObject* parent, float x, float y, float w, float h, const std::string& text,
            int fontSize, Color color, TextAnchor anchor) {
    Text* t = Box(name, parent, x, y, w, h)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(anchor);
    t->SetRaycastTarget(false);
    // A line a little taller than its box still shows.
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    return t;
}

SceneObject* Badge(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                   const std::string& caption, Color color, int fontSize) {
    Image* plate = Panel(name, parent, x, y, w, h, color);
    Label("Caption", plate->object(), 0, 0, w, h, caption, fontSize, Color::white());
    return plate->object();
}

// The raw image sits on the same object as the view, unlike Picture, which puts it on a child.
// Scaling the texture here therefore scales the object itself and whatever hangs under it.
GameImageView* PictureView(SceneObject* o) {
    auto* raw = o->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    auto* view = o->AddComponent<GameImageView>();
    view->targetTexture = Handle<RawImage>(raw);
    return view;
}

Image* Bar(const std::string& name, SceneObject* parent, float x, float y, float w, float h, Color color) {
    Image* bar = Panel(name, parent, x, y, w, h, color);
    // The fill amount only matters for the Filled type. It starts at 0, so the bar stays empty
    // until a caller sets a fraction from 0 to 1.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0);
    return bar;
}

GameImageView* Picture(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = Box(name, parent, x, y, w, h);
    auto* view = o->AddComponent<GameImageView>();
    auto* raw = Box("Texture", o, 0, 0, w, h)->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    view->targetTexture = Handle<RawImage>(raw);
    return view;
}

void FitToBox(GameImageView* v) {
    RawImage* raw = v ? v->targetTexture.Get() : nullptr;
    // A texture size of zero means there is no picture to measure, and leaving here also avoids
    // dividing by zero below.
    if (raw == nullptr || v->textureSize.x <= 0 || v->textureSize.y <= 0) return;
    const Vector2 box = v->object()->rect()->sizeDelta();
    // The smaller ratio keeps the whole picture inside the box without distortion: a 200 by 200
    // texture in a 100 by 50 box gives min(0.5, 0.25) = 0.25, drawn 50 by 50. A picture smaller
    // than the box is enlarged the same way.
    const float scale = std::min(box.x / v->textureSize.x, box.y / v->textureSize.y);
    raw->object()->transform()->SetLocalScale({scale, scale, 1});
}

ButtonComponent* FlatButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                            const std::string& caption, Color color, int fontSize) {
    // The plate must take touches for the button to be pressed; the caption over it takes none, so
    // it doesn't block them.
    Image* plate = Panel(name, parent, x, y, w, h, color, true);
    auto* button = plate->object()->AddComponent<ButtonComponent>();
    Label("Caption", plate->object(), 0, 0, w - 8, h, caption, fontSize, Color::white());
    return button;
}

Text* ButtonLabel(ButtonComponent* button) {
    if (button == nullptr) return nullptr;
    // Looks only at direct children and depends on the exact name FlatButton gives its label, so
    // rename both together.
    for (SceneObject* child : button->object()->children())
        if (child->name() == "Caption") return child->GetComponent<Text>();
    return nullptr;
}

void ModalCanvas(SceneObject* root) {
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(550);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1200, 750};
    // Matching height alone makes the scale follow screen height: 1500 pixels against 750 gives 2,
    // whatever the width.
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<GraphicRaycaster>();
}

ItemInfoView* ItemIcon(SceneObject* parent, float x, float y, float size) {
    ItemInfoView* view = ItemIconTemplate::Build(parent, {x, y}, size, Color{0.82f, 0.78f, 0.7f, 1});
    // A card reward shows the card's own icon, laid out like the picture at
    // the view's design size (the scaler brings both to the icon's size).
    if (CardDataView* face = CardDataView::BuildTemplate(ItemIconTemplate::Scaler(view))) {
        const float scale = ItemInfoView::DEFAULT_VIEW_SIZE / CardDataView::kIconSize;
        face->object()->transform()->SetLocalScale({scale, scale, 1});
        // Starts hidden so that the card face doesn't cover the picture of an ordinary item.
        face->object()->SetActive(false);
        view->cardDataView = face;
    }
    return view;
}

void SetText(const Handle<Text>& t, const std::string& text) {
    if (Text* label = t.Get()) label->SetText(text);
}

void SetActive(const Handle<SceneObject>& o, bool active) {
    if (SceneObject* object = o.Get()) object->SetActive(active);
}

void EnableButton(ButtonComponent* b, bool enabled) {
    if (b == nullptr) return;
    b->SetEnabled(enabled);
    b->SetGrayOut(!enabled);
}

void ShowItemIcon(const Handle<ItemInfoView>& view, int32_t itemType, int32_t itemId, int32_t qty, bool isNew) {
    ItemInfoView* icon = view.Get();
    if (icon == nullptr) return;
    // One bad item must not stop the rest of a screen from being filled, so a standard exception
    // ends here as a log entry.
    try {
        icon->Init(itemType, itemId, qty, isNew);
    } catch (const std::exception& e) {
        AppDebug::LogDropped(
            "the icon of item " + std::to_string(itemType) + "/" + std::to_string(itemId) + " is not shown", e,
            AppDebug::LogType::Develop);
    }
}

void RegisterOnce(TemplateRegistry& templates, const char* path, SceneObject* (*build)(SceneObject*)) {
    // The first builder registered for a path stays, so several screens can register a shared part
    // in any order.
    if (!templates.Contains(path)) templates.Register(path, build);
}

SceneObject* Nested(const char* path, SceneObject* parent, float x, float y, float scale) {
    Engine* engine = Engine::current();
    SceneObject* root = engine ? engine->templates().Instantiate(path, parent) : nullptr;
    if (root == nullptr) return nullptr;
    root->rect()->SetAnchoredPosition({x, y});
    // A scale of 1 leaves the root's own scale as the template built it.
    if (scale != 1) root->transform()->SetLocalScale({scale, scale, 1});
    return root;
}

}  // namespace CardViewKit
