/*
 * Builds an item icon from scene nodes: a coloured frame, a box that carries the ItemInfoView, and
 * inside the box a scaler node with the picture and the furniture face. AddQuantity and Scaler
 * then work on the view that Build returns. Two measures are in use: frame, box and quantity are
 * in real icon units, while what lies under the scaler is in design units.
 */
#include "ui/item/ItemIconTemplate.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/image/GameImageView.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/item/ItemInfoView.h"

namespace ItemIconTemplate {
namespace {

constexpr float kDesignSize = ItemInfoView::DEFAULT_VIEW_SIZE;

SceneObject* Square(const char* name, SceneObject* parent, Vector2 pos, float side) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->rect()->SetSizeDelta({side, side});
    o->rect()->SetAnchoredPosition(pos);
    return o;
}

}  // namespace

ItemInfoView* Build(SceneObject* parent, Vector2 pos, float size, Color frameColor) {
    // The frame is 6 units wider than the icon, so 3 show on each side: size 80 gives 86. It is a
    // sibling of the view's box and so stays outside the view's scaling.
    auto* frame = Square("IconFrame", parent, pos, size + 6)->AddComponent<Image>();
    frame->SetColor(frameColor);
    frame->SetRaycastTarget(false);

    SceneObject* box = Square("ItemInfoView", parent, pos, size);
    auto* view = box->AddComponent<ItemInfoView>();
    SceneObject* scaler = Square("Scaler", box, {0, 0}, kDesignSize);
    view->scallerRectTransform = scaler->rect();
    // Has to be set before ScaleToViewSize below, which brings the scaler to this size.
    view->_ViewSize = size;
    SceneObject* picture = Square("Picture", scaler, {0, 0}, kDesignSize);
    auto* raw = picture->AddComponent<RawImage>();
    auto* image = picture->AddComponent<GameImageView>();
    image->targetTexture = raw;
    view->externalItemImageView = image;
    view->roomItemDataView = RoomItemThumbnailView::Build(scaler, kDesignSize);
    // The contents stand at the icon's size before the first Init too.
    view->ScaleToViewSize();
    return view;
}

Text* AddQuantity(ItemInfoView* view) {
    if (view == nullptr) return nullptr;
    const float size = view->ViewSize();
    // The label hangs on the view's own node, not the scaler, so its measures are fractions of the
    // real size.
    SceneObject* o = SceneObject::CreateRect("TxtItemQuantity", view->object());
    o->rect()->SetSizeDelta({size, size * 0.34f});
    o->rect()->SetAnchoredPosition({-size * 0.04f, -size * 0.33f});
    auto* text = o->AddComponent<Text>();
    // Size 90 gives 21.6, cut to 21; size 50 gives 12, raised to 14; size 150 gives 36, held to
    // 30.
    text->SetFontSize(static_cast<int>(std::clamp(size * 0.24f, 14.0f, 30.0f)));
    text->SetColor(Color::white());
    text->SetAlignment(TextAnchor::LowerRight);
    text->SetRaycastTarget(false);
    auto* outline = o->AddComponent<Outline>();
    outline->SetEffectColor({0.1f, 0.08f, 0.12f, 1});
    view->txtItemQuantity = Handle<Text>(text);
    return text;
}

// Gives null for a null view and for a view whose scaler is not set.
SceneObject* Scaler(ItemInfoView* view) {
    RectLayout* rt = view != nullptr ? view->scallerRectTransform.Get() : nullptr;
    return rt != nullptr ? rt->object() : nullptr;
}

}  // namespace ItemIconTemplate
