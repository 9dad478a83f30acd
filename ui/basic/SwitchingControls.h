#pragma once
// Controls built around the button and the atlas image: one that cycles
// through faces (SwitchingButtonComponent), an on/off look for sprites,
// labels, an engine button and an animator (SpriteSwitchingComponent), one
// that slides open and closed (SlideButtonComponent), and a selection by
// overlap of 3D trigger volumes (ObjectSelectTarget with ObjectCollider2D).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Physics.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"

class Animator;
class Button;
class ButtonComponent;
class RectLayout;
class SceneObject;
class SpriteAtlasUV;
class Text;

class SwitchingButtonComponent : public ContentsBehaviour {
public:
    struct SpriteInfo {
        std::string spriteName;
        std::string clickArgs;  // handed to the callback when this face is left
        static const FieldTable& Fields();
    };

    int32_t currentIndex = 0;
    Handle<ButtonComponent> btnSwitch;
    Handle<SpriteAtlasUV> spriteAtlasUv;
    std::vector<SpriteInfo> spriteInfos;
    std::function<void(int32_t, const std::string&)> callback;

    void Init(int32_t startIndex, std::function<void(int32_t, const std::string&)> cb);
    void NextIndex();
    void SetEnabled(bool enabled);

    // The faces and the starting index; the callback is code.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SwitchingButtonComponent)

private:
    void ShowFace();
};

// The on and off look of a switch. Each part is optional; absent parts are
// skipped.
class SpriteSwitchingComponent : public ContentsBehaviour {
public:
    bool isBtnOn = false;  // kept for the templates; the look does not read it
    Handle<SpriteAtlasUV> spriteAtlasUV;
    Handle<Text> text;
    Handle<Button> button;
    Handle<SpriteAtlasUV> btnSprite;  // supplies the engine button's sprites
    Color beforeSpriteCol = Color::white();
    Color afterSpriteCol = Color::white();
    Color beforeLabelCol = Color::white();
    Color afterlabelCol = Color::white();
    std::string sprite_On;
    std::string sprite_Off;
    std::string sprite_Disabled;
    Handle<Animator> switchAnimator;
    std::string animatorBoolName = "isActive";

    void SetViewSpriteImage(bool isActive);

    // Every member above is a field, colours included.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpriteSwitchingComponent)
};

class SlideButtonComponent : public PrefabBehaviour {
public:
    Handle<ButtonComponent> Btn;
    Vector2 openPosition{0, 0};
    Vector2 closePosition{0, 0};
    Ease easeOpen = Ease::InSine;
    Ease easeClose = Ease::OutSine;
    bool isCloseAndDisable = true;
    Handle<RectLayout> rectTransform;

    void Open(float time, std::function<void()> cb) { Slide(true, time, std::move(cb)); }
    void Close(float time, std::function<void()> cb) { Slide(false, time, std::move(cb)); }

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SlideButtonComponent)

private:
    void Slide(bool open, float time, std::function<void()> cb);
};

// An object that a selection zone can pick: it grows while selected and
// switches its look.
class ObjectCollider2D : public ContentsBehaviour {
public:
    enum class CHANGE_TYPE : int32_t { SPRITE = 0, COLOR = 1, NONE = 2 };

    Handle<SpriteSwitchingComponent> spriteSwitching;
    Handle<SceneObject> hiedeObj;  // shown near the scroll position by the stacking list
    CHANGE_TYPE changeType = CHANGE_TYPE::SPRITE;
    bool isActive = false;
    float activeScale = 1.1f;

    virtual void OnSelected(bool isActive);
    // Local scale activeScale on every axis when active, else 1.
    void ElasticityObject(bool isActive);
    void SpriteChanger(bool isActive);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ObjectCollider2D)
};

// A selection zone: the object whose box enters or stays in this object's
// trigger box becomes the target. The zone's own box becomes a trigger when
// the component is created.
class ObjectSelectTarget : public Component, public ITriggerHandler {
public:
    Handle<SceneObject> targetObject;
    Handle<ObjectCollider2D> targetObjectCollider;
    // When set, the target leaving the zone leaves nothing selected;
    // otherwise the last target stays selected.
    bool permitNoTarget = false;

    void SetTargetObject(ObjectCollider2D* target);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ObjectSelectTarget)

    void OnTriggerEnter(BoxCollider& other) override;
    void OnTriggerStay(BoxCollider& other) override;
    void OnTriggerExit(BoxCollider& other) override;

protected:
    void OnCreated() override;
};
