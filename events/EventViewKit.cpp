/*
 * Builds two pieces of template by code: a masked scrolling list and a modal's curtain and window.
 * Both return the object that callers fill further, while the scroll area and the curtain are
 * wired up here.
 */
#include "events/EventViewKit.h"

#include "base/AppDebug.h"
#include "cards/ModalViews.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/ModalController.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace EventViewKit {

using namespace CardViewKit;

DataViewListComponent* RowList(SceneObject* parent, float x, float y, float w, float h, Vector2 cell,
                               Handle<ScrollRect>* scrollOut, int columns) {
    SceneObject* area = Box("ScrollView", parent, x, y, w, h);
    area->AddComponent<RectMask2D>();
    Image* hit = area->AddComponent<Image>();
    // Fully transparent, so the image shows nothing and serves only as the raycast target across
    // the whole area, gaps between cells included.
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    SceneObject* content = Box("Content", area, 0, 0, w, 10);
    // Anchors and pivot all sit at the area's top-left corner, so position zero aligns the two
    // corners and a taller content grows downward from there.
    content->rect()->SetAnchorMin({0, 1});
    content->rect()->SetAnchorMax({0, 1});
    content->rect()->SetPivot({0, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* scroll = area->AddComponent<ScrollRect>();
    scroll->content = content->rect();
    scroll->horizontal = false;
    if (scrollOut != nullptr) *scrollOut = scroll;
    auto* list = content->AddComponent<DataViewListComponent>();
    list->checkTrigger = content;
    list->parentList = content;
    list->arrangement = DataViewListComponent::axis::HORIZONTAL;
    list->limitCount = columns;
    list->cellSize = cell;
    list->spacing = {columns > 1 ? 8.0f : 0.0f, 8};
    // Gaps lie only between columns, hence columns - 1. With w 600 and three cells 180 wide, used
    // is 540 + 16 = 556 and the side padding 22, which centres the row.
    const float used = cell.x * static_cast<float>(columns) + 8.0f * static_cast<float>(columns - 1);
    list->padding = {static_cast<int32_t>((w - used) / 2), 0, 4, 0};
    list->preloadArea = Box("Preload", area, 0, 0, w, h)->rect();
    return list;
}

SceneObject* ModalFrame(ModalController* ctrl, SceneObject* root, float w, float h, const std::string& title) {
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    curtain->button.Get()->isAutoTweenScale = false;
    // Replaces whatever list the controller held for the curtain type with this one button.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    SceneObject* window = Panel("Window", root, 0, 0, w, h, kWindow, true)->object();
    // A bar 72 high centred 36 below the top edge ends flush with it: for h 600 it spans 228 to
    // 300.
    Panel("TitleBar", window, 0, h / 2 - 36, w, 72, Color{0.3f, 0.27f, 0.4f, 1});
    Label("Title", window, 0, h / 2 - 36, w - 40, 72, title, 30, Color::white());
    return window;
}

}  // namespace EventViewKit
