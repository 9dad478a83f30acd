/*
 * Builds a vertical scroll area from a mask, a clear image that catches touches and a top-anchored
 * content box.
 */
#include "gacha/draw/GachaViewKit.h"

#include "cards/CardViewKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace GachaViewKit {

ScrollRect* VerticalScroll(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* area = CardViewKit::Box(name, parent, x, y, w, h);
    area->AddComponent<RectMask2D>();
    // The image is fully transparent but still a raycast target, so a drag that starts between the
    // content's children reaches the scroll.
    Image* hit = area->AddComponent<Image>();
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    SceneObject* content = CardViewKit::Box("Content", area, 0, 0, w, 10);
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* scroll = area->AddComponent<ScrollRect>();
    scroll->content = content->rect();
    scroll->horizontal = false;
    return scroll;
}

}  // namespace GachaViewKit
