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

ButtonComponent* PushButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                            const std::string& caption, Color color, int fontSize) {
    Image* plate = Panel(name, parent, x, y, w, h, color, true);
    Label("Caption", plate->object(), 0, 0, w - 8, h, caption, fontSize, Color::white());
    return plate->object()->AddComponent<ButtonComponent>();
}

ItemInfoView* ItemIcon(SceneObject* parent, float x, float y, float size) {
    Panel("IconFrame", parent, x, y, size + 6, size + 6, Color{0.82f, 0.78f, 0.7f, 1});
    SceneObject* box = Box("ItemInfoView", parent, x, y, size, size);
    auto* view = box->AddComponent<ItemInfoView>();
    SceneObject* scaler = Box("Scaler", box, 0, 0, size, size);
    view->scallerRectTransform = scaler->rect();
    view->_ViewSize = size;
    SceneObject* picture = Box("Picture", scaler, 0, 0, size, size);
    auto* raw = picture->AddComponent<RawImage>();
    auto* image = picture->AddComponent<GameImageView>();
    image->targetTexture = raw;
    view->externalItemImageView = image;
    return view;
}

DataViewListComponent* RowList(SceneObject* parent, float x, float y, float w, float h, Vector2 cell,
                               Handle<ScrollRect>* scrollOut, int columns) {
    SceneObject* area = Box("ScrollView", parent, x, y, w, h);
    area->AddComponent<RectMask2D>();
    Image* hit = area->AddComponent<Image>();
    hit->SetColor(Color{0, 0, 0, 0});
    hit->SetRaycastTarget(true);
    SceneObject* content = Box("Content", area, 0, 0, w, 10);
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
    const float used = cell.x * static_cast<float>(columns) + 8.0f * static_cast<float>(columns - 1);
    list->padding = {static_cast<int32_t>((w - used) / 2), 0, 4, 0};
    list->preloadArea = Box("Preload", area, 0, 0, w, h)->rect();
    return list;
}

SceneObject* ModalFrame(ModalController* ctrl, SceneObject* root, float w, float h, const std::string& title) {
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    curtain->button.Get()->isAutoTweenScale = false;
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    SceneObject* window = Panel("Window", root, 0, 0, w, h, kWindow, true)->object();
    Panel("TitleBar", window, 0, h / 2 - 36, w, 72, Color{0.3f, 0.27f, 0.4f, 1});
    Label("Title", window, 0, h / 2 - 36, w - 40, 72, title, 30, Color::white());
    return window;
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
    try {
        icon->Init(itemType, itemId, qty, isNew);
    } catch (const std::exception& e) {
        AppDebug::LogDropped(
            "the icon of item " + std::to_string(itemType) + "/" + std::to_string(itemId) + " is not shown", e,
            AppDebug::LogType::Develop);
    }
}

void RegisterOnce(TemplateRegistry& templates, const char* path, SceneObject* (*build)(SceneObject*)) {
    if (!templates.Contains(path)) templates.Register(path, build);
}

}  // namespace EventViewKit
