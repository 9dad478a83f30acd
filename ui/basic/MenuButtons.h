#pragma once
// The footer button, whose caption shows only on wide layouts, and the title
// menu's labelled button.

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class SceneObject;
class SpriteAtlasUV;
class Text;

class FooterButtonComponent : public PrefabBehaviour {
public:
    Handle<SceneObject> objButtonName;  // the caption
    Handle<SpriteAtlasUV> spIcon;

    // Layouts wider than this many units have room for the caption.
    static constexpr float kCaptionMinWidth = 1000;
    static bool IsCaptionShown(float layoutWidth) { return layoutWidth > kCaptionMinWidth; }

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(FooterButtonComponent)

protected:
    // Shows the caption exactly when the layout width is above the limit.
    void OnFirstFrame() override;
};

class TitleMenuButtonComponent : public PrefabBehaviour {
public:
    Handle<Text> buttonLabel;
    Handle<ButtonComponent> btnComponent;

    void SetMenuButton(const std::string& buttonName, std::function<void()> callback);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TitleMenuButtonComponent)
};
