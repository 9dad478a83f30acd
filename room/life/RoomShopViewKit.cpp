/*
 * Builds the frame, row lists and small widgets that the room's shop templates are put together
 * from, and formats their figures. Positions given to the builders are offsets between centres
 * with y upwards, so an edge lies half a size away from them. The builders only create objects and
 * fill in handles; showing, hiding and filling them is left to other code.
 */
#include "room/life/RoomShopViewKit.h"

#include "base/text/Format.h"
#include "cards/ModalViews.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalController.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/BaseDataView.h"
#include "ui/list/DataViewListComponent.h"

namespace RoomShopViewKit {

SceneObject* ModalRoot(const char* name, SceneObject* parent) { return DrawnModal::Root(name, parent); }

SceneObject* ModalFrame(ModalController* ctrl, SceneObject* root, float w, float h, const std::string& title) {
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    // The curtain fills the whole 1200 x 750 base, so a scale tween on press would bare the page
    // at its edges.
    curtain->button.Get()->isAutoTweenScale = false;
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    SceneObject* window = Panel("Window", root, 0, 0, w, h, kWindow, true)->object();
    // Flush with the window's top: for h 520 the bar covers y 196 to 260, so content belongs below
    // h / 2 - 64.
    Panel("TitleBar", window, 0, h / 2 - 32, w, 64, Color{0.3f, 0.27f, 0.4f, 1});
    Label("Title", window, 0, h / 2 - 32, w - 40, 64, title, 28, Color::white());
    return window;
}

DataViewListComponent* RowList(SceneObject* parent, float x, float y, float w, float h, Vector2 cell,
                               Handle<ScrollRect>* scrollOut) {
    SceneObject* area = Box("ScrollView", parent, x, y, w, h);
    area->AddComponent<RectMask2D>();
    Image* hit = area->AddComponent<Image>();
    // Alpha 0 draws nothing, yet as a raycast target the area still takes touches in the gaps
    // between rows.
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    SceneObject* content = Box("Content", area, 0, 0, w, 10);
    // Anchors and pivot at the top left pin the first row to the top, so a taller content grows
    // downwards.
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
    list->limitCount = 1;
    list->cellSize = cell;
    list->spacing = {0, 6};
    // The left padding centres the column: a width of 900 with 860 cells gives 20 on either side.
    list->padding = {static_cast<int32_t>((w - cell.x) / 2), 0, 4, 0};
    list->preloadArea = Box("Preload", area, 0, 0, w, h)->rect();
    return list;
}

Toggle* CheckBox(const std::string& name, SceneObject* parent, float x, float y, const std::string& caption) {
    const float w = caption.empty() ? 44 : 200;
    Image* plate = Panel(name, parent, x, y, w, 44, Color{0.93f, 0.92f, 0.96f, 1}, true);
    auto* toggle = plate->object()->AddComponent<Toggle>();
    // The box keeps to the plate's left end: x -78 on the 200 plate, and 0, the middle, on the
    // bare 44 one.
    Panel("Box", plate->object(), -w / 2 + 22, 0, 28, 28, Color{0.55f, 0.55f, 0.62f, 1});
    Image* mark = Panel("Check", plate->object(), -w / 2 + 22, 0, 18, 18, kGo);
    toggle->SetGraphic(mark);
    if (!caption.empty())
        Label("Caption", plate->object(), 20, 0, w - 50, 44, caption, 20, kInk, TextAnchor::MiddleLeft);
    return toggle;
}

SceneObject* Marker(const std::string& name, SceneObject* parent, float w, float h, const std::string& caption) {
    SceneObject* plate = Panel(name, parent, 0, 0, w, h, kCover)->object();
    Label("Caption", plate, 0, 0, w, h, caption, 24, Color::white());
    plate->SetActive(false);
    return plate;
}

void FitCell(BaseDataView* view, const DataViewListComponent* list) {
    if (view && list) view->object()->rect()->SetSizeDelta(list->cellSize);
}

std::string Amount(int64_t value) { return Format("{0:#,0}", value); }

std::string StorageText(int32_t count, int32_t capacity) {
    // A full storage stays plain: 100/100 has no colour, 101/100 does.
    if (count > capacity) return Format("<color=yellow>{0:#,0}</color>/{1:#,0}", count, capacity);
    return Format("{0:#,0}/{1:#,0}", count, capacity);
}

}  // namespace RoomShopViewKit
