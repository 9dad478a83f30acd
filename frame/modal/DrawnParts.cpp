/*
 * Builds the objects of the drawn views from two rect recipes, one stretched over the parent and
 * one of fixed size placed from the parent's centre. Canvas and Fill start from the first, Panel,
 * Label and Button from the second, and then add their widgets. Button calls Label for its
 * caption, which makes the caption a child of the button's object.
 */
#include "frame/modal/DrawnParts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/ModalWidgets.h"

namespace {

SceneObject* Stretched(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    RectLayout* r = o->rect();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
    return o;
}

// Anchors and pivot all sit at the centre, so x and y run from centre to centre, with y upwards.
// The dialog's title bar at y 190, 80 high, ends at 190 + 40 = 230, the top edge of its 460 high
// window.
SceneObject* Placed(const std::string& name, SceneObject* parent, float x, float y, float width, float height) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    RectLayout* r = o->rect();
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta({width, height});
    r->SetAnchoredPosition({x, y});
    return o;
}

}  // namespace

namespace DrawnParts {

SceneObject* Canvas(const std::string& name, SceneObject* parent, int sortingOrder) {
    SceneObject* o = Stretched(name, parent);
    // The leading :: is needed because Canvas alone would name the function of this namespace; the
    // Button component below needs it too.
    auto* canvas = o->AddComponent<::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {kScreenWidth, kScreenHeight};
    // Without a raycaster the dialog is drawn but a finger cannot press it.
    o->AddComponent<GraphicRaycaster>();
    return o;
}

SceneObject* Fill(const std::string& name, SceneObject* parent, Color color) {
    SceneObject* o = Stretched(name, parent);
    o->AddComponent<Image>()->SetColor(color);
    return o;
}

SceneObject* Panel(const std::string& name, SceneObject* parent, float x, float y, float width, float height,
                   Color color) {
    SceneObject* o = Placed(name, parent, x, y, width, height);
    o->AddComponent<Image>()->SetColor(color);
    return o;
}

ModalLabel* Label(const std::string& name, SceneObject* parent, float x, float y, float width, float height,
                  int fontSize, Color color, TextAnchor alignment) {
    SceneObject* o = Placed(name, parent, x, y, width, height);
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetSupportRichText(true);
    auto* label = o->AddComponent<ModalLabel>();
    // The label gets the same size and colour as the Text, since a controller may later change
    // both through the label.
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

ModalButton* Button(const std::string& name, SceneObject* parent, float x, float y, float width, float height,
                    Color color) {
    SceneObject* o = Placed(name, parent, x, y, width, height);
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    auto* button = o->AddComponent<::Button>();
    button->SetTargetGraphic(image);
    Label("Caption", o, 0, 0, width, height, 26, Color(1, 1, 1, 1));
    return o->AddComponent<ModalButton>();
}

}  // namespace DrawnParts
