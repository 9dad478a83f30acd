#include "ui/item/ItemIconTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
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
    auto* frame = Square("IconFrame", parent, pos, size + 6)->AddComponent<Image>();
    frame->SetColor(frameColor);
    frame->SetRaycastTarget(false);

    SceneObject* box = Square("ItemInfoView", parent, pos, size);
    auto* view = box->AddComponent<ItemInfoView>();
    SceneObject* scaler = Square("Scaler", box, {0, 0}, kDesignSize);
    view->scallerRectTransform = scaler->rect();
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

SceneObject* Scaler(ItemInfoView* view) {
    RectLayout* rt = view != nullptr ? view->scallerRectTransform.Get() : nullptr;
    return rt != nullptr ? rt->object() : nullptr;
}

}  // namespace ItemIconTemplate
