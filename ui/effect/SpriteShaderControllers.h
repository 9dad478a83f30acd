#pragma once
// Controllers that pass animatable values into the material of a UI image.
// Each value has a "now" twin holding the value last pushed; the twins
// start apart from the defaults so that every value is pushed in the first
// frame, and afterwards a value reaches the material only when it changed.
// Without an image, or with an image that draws with no material of its
// own, nothing is written.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

class SpriteKaleidoscopeAnimatedController : public Component {
public:
    Handle<Image> TargetImage;
    float KaleidoscopeUV_Number_1 = 2;
    float AnimatedOffsetUV_Speed_1 = 0.5f;
    float SpriteFade = 1;
    float now_KaleidoscopeUV_Number_1 = -1;
    float now_AnimatedOffsetUV_Speed_1 = -2;
    float now_SpriteFade = -1;

    // The material TargetImage draws with; null without one.
    Material* targetMaterial() const;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpriteKaleidoscopeAnimatedController)

protected:
    // After the animators, so values animated this frame reach the material
    // before it is drawn.
    void OnLateUpdate() override;
};

class SpriteCircleFadeAnimatedController : public Component {
public:
    Handle<Image> TargetImage;
    float CircleFade_PosX_1 = 2;
    float now_CircleFade_PosX_1 = -2;

    Material* targetMaterial() const;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpriteCircleFadeAnimatedController)

protected:
    void OnLateUpdate() override;
};
