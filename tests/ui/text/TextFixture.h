#pragma once
// The toolkit's UI world for the text widgets, with helpers for labels.

#include <string>

#include "engine/ui/Text.h"
#include "tests/ui/basic/BasicFixture.h"

// A label whose preferred width is set by the test, so that widths do not
// depend on the installed font.
class FixedWidthText : public Text {
public:
    float width = 0;
    float preferredWidth() const override { return width; }
};

class TextFixture : public BasicFixture {
protected:
    template <class T = Text>
    T* Label(const std::string& name, Vector2 size, const std::string& text = {}) {
        SceneObject* o = Box(name, canvasObject, {0, 0}, size);
        T* t = o->AddComponent<T>();
        t->SetText(text);
        return t;
    }
    static bool HasFont() { return Font::Default().hasFaces(); }
};
