#pragma once
// Small builders shared by the quest run's view templates: labels in the
// interface font, flat plates, and icons drawn as a plate with a glyph
// (stand-in art until the quest atlases are downloaded).

#include <string>

#include "engine/frame/Engine.h"
#include "engine/render/Color.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/ModalWidgets.h"

namespace quest_parts {

inline Text* Label(ObjectBuilder parent, const char* name, const std::string& text, int size, Vector2 at, Vector2 box,
                   TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white()) {
    Text* t = nullptr;
    parent.Child(name).Size(box.x, box.y).At(at.x, at.y).Add<Text>(&t);
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(color);
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    return t;
}

inline Image* Plate(ObjectBuilder o, Color c) {
    Image* image = nullptr;
    o.Add<Image>(&image);
    image->SetColor(c);
    return image;
}

// A modal's button on a drawn plate: the click reaches the modal's action
// only through a button on the object.
inline ModalButton* ClickablePlate(ObjectBuilder o) {
    auto* button = o.object()->AddComponent<Button>();
    button->SetTargetGraphic(o.object()->GetComponent<Image>());
    return o.object()->AddComponent<ModalButton>();
}

inline Color Rgb(int r, int g, int b, int a = 255) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f};
}

// Registers a built-in template unless the engine already has one under
// that path (a bundle's or a test's).
inline void RegisterOnce(const char* path, SceneObject* (*build)(SceneObject*)) {
    Engine* engine = Engine::current();
    if (engine != nullptr && !engine->templates().Contains(path)) engine->templates().Register(path, build);
}

}  // namespace quest_parts
