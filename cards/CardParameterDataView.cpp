/*
 * Fills one parameter row and builds the scene tree behind its template. The many Init overloads
 * meet in two places: Write puts a text and its colour into a label, and the overload that takes
 * only a type looks up name and icon in the shared tables. Overloads given a type and figures run
 * the type step first and the value step after it. BuildParameter wires the handles these steps
 * use, and RegisterTemplate makes it known to the registry.
 */
#include "cards/CardParameterDataView.h"

#include "cards/CardArt.h"
#include "cards/CardViewKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "net/atlas/SpriteAtlas.h"

namespace {

// An unset or dead handle is skipped, so a template that lacks one of the labels can still take
// the same Init calls.
void Write(const Handle<Text>& label, const std::string& text, Color color) {
    if (Text* t = label.Get()) {
        t->SetText(text);
        t->SetColor(color);
    }
}

}  // namespace

void CardParameterDataView::Init(int32_t before, int32_t after, Color beforeColor, Color afterColor) {
    Init(std::to_string(before), std::to_string(after), beforeColor, afterColor);
}

void CardParameterDataView::Init(const std::string& before, const std::string& after, Color beforeColor,
                                 Color afterColor) {
    Write(txtBeforeValue, before, beforeColor);
    Write(txtAfterValue, after, afterColor);
}

void CardParameterDataView::Init(int32_t value, Color color) { Init(std::to_string(value), color); }

// A lone value goes into the before label; the after label is left as it is.
void CardParameterDataView::Init(const std::string& value, Color color) { Write(txtBeforeValue, value, color); }

void CardParameterDataView::Init(PARAMETER_TYPE t, int32_t value, Color color) {
    Init(t);
    Init(value, color);
}

void CardParameterDataView::Init(PARAMETER_TYPE t, const std::string& value, Color color) {
    Init(t);
    Init(value, color);
}

// The name is written before the image is looked up, because a row without an icon image returns
// early and still needs its name. A type without a name entry clears the label instead of leaving
// the previous name.
void CardParameterDataView::Init(PARAMETER_TYPE t) {
    type = t;
    const auto& names = DEFINE_APP::COMMON::parameterName();
    auto name = names.find(t);
    if (Text* label = txtParameterName.Get()) label->SetText(name == names.end() ? "" : name->second);
    const auto& icons = DEFINE_APP::COMMON::parameterIconName();
    auto icon = icons.find(t);
    SpriteAtlasUV* img = imgIcon.Get();
    if (img == nullptr) return;
    if (icon == icons.end()) {
        UtilComponent::SetActive(static_cast<Component*>(img), false);
        return;
    }
    // A row can be filled again with another type, so an icon hidden by an earlier unlisted type
    // has to be switched on here.
    UtilComponent::SetActive(static_cast<Component*>(img), true);
    img->setSpriteName(icon->second);
}

void CardParameterDataView::Init(PARAMETER_TYPE t, int32_t before, int32_t after, Color beforeColor, Color afterColor) {
    Init(t);
    Init(before, after, beforeColor, afterColor);
}

void CardParameterDataView::Init(PARAMETER_TYPE t, const std::string& before, const std::string& after,
                                 Color beforeColor, Color afterColor) {
    Init(t);
    Init(before, after, beforeColor, afterColor);
}

const FieldTable& CardParameterDataView::Fields() {
    static const FieldTable table = FieldTableOf<CardParameterDataView>("CardParameterDataView")
                                        .Add("txtBeforeValue", &CardParameterDataView::txtBeforeValue)
                                        .Add("txtAfterValue", &CardParameterDataView::txtAfterValue)
                                        .Add("txtParameterName", &CardParameterDataView::txtParameterName)
                                        .Add("imgIcon", &CardParameterDataView::imgIcon);
    return table;
}

namespace {

SceneObject* BuildParameter(SceneObject* parent) {
    using namespace CardViewKit;
    CardArt::EnsureIconAtlas();
    SceneObject* root = Box("CardParameterDataView", parent, 0, 0, 460, 44);
    root->AddComponent<Image>()->SetColor(Color{0.2f, 0.2f, 0.27f, 0.9f});
    auto* view = root->AddComponent<CardParameterDataView>();
    SceneObject* icon = Box("Icon", root, -206, 0, 32, 32);
    // The icon takes no raycasts, so it does not catch presses meant for what lies behind it.
    icon->AddComponent<Image>()->SetRaycastTarget(false);
    auto* uv = icon->AddComponent<SpriteAtlasUV>();
    uv->atlasPathName = CardArt::kIconAtlasName;
    view->imgIcon = uv;
    view->txtParameterName = Label("Name", root, -110, 0, 150, 40, "", 20, Color::white(), TextAnchor::MiddleLeft);
    view->txtBeforeValue = Label("Before", root, 40, 0, 110, 40, "", 22, Color::white(), TextAnchor::MiddleRight);
    // No handle is kept for the arrow, so the Init calls never touch it.
    Label("Arrow", root, 118, 0, 30, 40, "→", 20, Color{0.8f, 0.8f, 0.85f, 1});
    view->txtAfterValue = Label("After", root, 175, 0, 100, 40, "", 22, Color::white(), TextAnchor::MiddleRight);
    return root;
}

}  // namespace

void CardParameterDataView::RegisterTemplate(TemplateRegistry& templates) {
    CardViewKit::RegisterOnce(templates, kPrefabPath, BuildParameter);
}
