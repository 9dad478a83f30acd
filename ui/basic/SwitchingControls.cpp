/*
 * These controls switch between states and show it. SwitchingButtonComponent steps through a list
 * of faces and SlideButtonComponent moves between two positions; both report back through a
 * callback. Selection runs the other way: trigger events reach ObjectSelectTarget, which keeps one
 * target and calls OnSelected on the old and the new one, and that sets the scale and, through
 * SpriteSwitchingComponent, the look. Work that runs later holds handles instead of `this`,
 * because the component may be gone by then.
 */
#include "ui/basic/SwitchingControls.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/ButtonComponent.h"

// Shows the start face without calling the callback. With three faces a startIndex of 5 becomes 2
// and -1 becomes 0.
void SwitchingButtonComponent::Init(int32_t startIndex, std::function<void(int32_t, const std::string&)> cb) {
    callback = std::move(cb);
    // The lower bound of 0 matters for an empty list: std::clamp needs an upper limit that is not
    // below the lower one, and size - 1 would be -1.
    const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(spriteInfos.size()) - 1);
    currentIndex = std::clamp(startIndex, 0, last);
    ShowFace();
    if (ButtonComponent* b = btnSwitch.Get()) {
        Handle<SwitchingButtonComponent> self(this);
        b->BtnInit([self] {
            if (auto* s = self.Get()) s->NextIndex();
        });
    }
}

// The callback gets the new index but the clickArgs of the face that was clicked. With faces A, B
// and C and C showing, a click passes 0 and the args of C.
void SwitchingButtonComponent::NextIndex() {
    if (spriteInfos.empty()) return;
    // Copied, so the text stays valid if the callback changes spriteInfos.
    const std::string args = spriteInfos[static_cast<size_t>(currentIndex)].clickArgs;
    currentIndex = (currentIndex + 1) % static_cast<int32_t>(spriteInfos.size());
    ShowFace();
    if (auto cb = callback) cb(currentIndex, args);
}

void SwitchingButtonComponent::SetEnabled(bool enabled) {
    if (ButtonComponent* b = btnSwitch.Get()) b->SetEnabled(enabled);
}

// Without an atlas view nothing is drawn, yet the index still moves on and the callback still
// runs.
void SwitchingButtonComponent::ShowFace() {
    SpriteAtlasUV* face = spriteAtlasUv.Get();
    if (!face || spriteInfos.empty()) return;
    face->setSpriteName(spriteInfos[static_cast<size_t>(currentIndex)].spriteName);
}

// Only the look changes; isBtnOn is neither read nor written. Each wired part is updated by
// itself, but the button's sprites need both the button and btnSprite.
void SpriteSwitchingComponent::SetViewSpriteImage(bool isActive) {
    if (SpriteAtlasUV* face = spriteAtlasUV.Get()) face->SetImageColor(isActive ? afterSpriteCol : beforeSpriteCol);
    if (Text* label = text.Get()) label->SetColor(isActive ? afterlabelCol : beforeLabelCol);
    Button* b = button.Get();
    SpriteAtlasUV* sprites = btnSprite.Get();
    if (b && sprites) {
        if (Image* img = b->image()) img->SetSprite(sprites->GetSprite(isActive ? sprite_On : sprite_Off));
        // The disabled sprite is the same in both states and is set again on each call.
        b->spriteState.disabledSprite = sprites->GetSprite(sprite_Disabled);
    }
    if (Animator* anim = switchAnimator.Get()) anim->SetBool(animatorBoolName, isActive);
}

// The slide starts from the opposite end position, not from where the button is now, so a call in
// the middle of a move jumps to that end first.
void SlideButtonComponent::Slide(bool open, float time, std::function<void()> cb) {
    const Vector2 from = open ? closePosition : openPosition;
    const Vector2 to = open ? openPosition : closePosition;
    // Held until the tween completes, so the component counts as busy during the whole slide.
    ProcessIncrement();
    // Shown for closing too, so that the move out can be seen; hiding waits for the end.
    if (ButtonComponent* b = Btn.Get()) b->object()->SetActive(true);
    Handle<SlideButtonComponent> self(this);
    Handle<RectLayout> rect = rectTransform;
    auto tween = Tweens::Float(0, 1, time, [rect, from, to](float f) {
        // Moving from x 0 to x 200, a value of 0.25 gives x 50.
        if (RectLayout* r = rect.Get()) r->SetAnchoredPosition(from + (to - from) * f);
    });
    tween->SetEase(open ? easeOpen : easeClose);
    // The button is hidden and the counter released before the callback runs, so the callback can
    // start the next slide. If the component is gone by then, the callback is not called.
    tween->OnComplete([self, open, cb = std::move(cb)] {
        SlideButtonComponent* s = self.Get();
        if (!s) return;
        if (!open && s->isCloseAndDisable)
            if (ButtonComponent* b = s->Btn.Get()) b->object()->SetActive(false);
        s->ProcessDecrement();
        if (cb) cb();
    });
}

void ObjectCollider2D::OnSelected(bool active) {
    ElasticityObject(active);
    SpriteChanger(active);
}

// Deselecting writes a scale of 1 and does not restore an earlier one, so these objects are
// expected to rest at scale 1.
void ObjectCollider2D::ElasticityObject(bool active) {
    if (Transform* t = transform()) {
        const float s = active ? activeScale : 1.0f;
        t->SetLocalScale({s, s, s});
    }
}

// isActive follows the selection even with CHANGE_TYPE::NONE; only the sprite change is left out.
void ObjectCollider2D::SpriteChanger(bool active) {
    isActive = active;
    if (changeType == CHANGE_TYPE::NONE) return;
    if (SpriteSwitchingComponent* sw = spriteSwitching.Get()) sw->SetViewSpriteImage(active);
}

void ObjectSelectTarget::OnCreated() {
    Component::OnCreated();
    // The OnTrigger handlers below depend on the box being a trigger.
    if (object())
        if (auto* box = object()->GetComponent<BoxCollider>()) box->isTrigger = true;
}

// A null target leaves the selection as it is, so touching an object without an ObjectCollider2D
// changes nothing. The same target is ignored too, which matters because OnTriggerStay repeats the
// call while the boxes overlap.
void ObjectSelectTarget::SetTargetObject(ObjectCollider2D* target) {
    if (!target || targetObjectCollider.Get() == target) return;
    // Taken before the old target is told, because that call may destroy the new one; the raw
    // pointer would not show it.
    Handle<ObjectCollider2D> next(target);
    if (ObjectCollider2D* previous = targetObjectCollider.Get()) previous->OnSelected(false);
    if (!next) return;  // destroyed by the previous one's change
    // Both handles are set before OnSelected(true), so code run by that call already finds the new
    // target here.
    targetObject = next->object();
    targetObjectCollider = next;
    next->OnSelected(true);
}

void ObjectSelectTarget::OnTriggerEnter(BoxCollider& other) {
    if (other.object()) SetTargetObject(other.object()->GetComponent<ObjectCollider2D>());
}

// Picks up an object that still overlaps after the selected one has left and cleared the target.
void ObjectSelectTarget::OnTriggerStay(BoxCollider& other) { OnTriggerEnter(other); }

// Only the selected object's exit counts: if B was selected after A, A leaving changes nothing.
// Without permitNoTarget the last target stays selected after it leaves.
void ObjectSelectTarget::OnTriggerExit(BoxCollider& other) {
    if (!permitNoTarget || !other.object() || targetObject.Get() != other.object()) return;
    if (ObjectCollider2D* c = targetObjectCollider.Get()) c->OnSelected(false);
    targetObject = nullptr;
    targetObjectCollider = nullptr;
}

const FieldTable& SpriteSwitchingComponent::Fields() {
    using C = SpriteSwitchingComponent;
    static const FieldTable table = FieldTableOf<C>("SpriteSwitchingComponent")
                                        .Add("isBtnOn", &C::isBtnOn)
                                        .Add("spriteAtlasUV", &C::spriteAtlasUV)
                                        .Add("text", &C::text)
                                        .Add("button", &C::button)
                                        .Add("btnSprite", &C::btnSprite)
                                        .Add("beforeSpriteCol", &C::beforeSpriteCol)
                                        .Add("afterSpriteCol", &C::afterSpriteCol)
                                        .Add("beforeLabelCol", &C::beforeLabelCol)
                                        .Add("afterlabelCol", &C::afterlabelCol)
                                        .Add("sprite_On", &C::sprite_On)
                                        .Add("sprite_Off", &C::sprite_Off)
                                        .Add("sprite_Disabled", &C::sprite_Disabled)
                                        .Add("switchAnimator", &C::switchAnimator)
                                        .Add("animatorBoolName", &C::animatorBoolName);
    return table;
}

const FieldTable& SwitchingButtonComponent::SpriteInfo::Fields() {
    static const FieldTable table = FieldTableOf<SpriteInfo>("SpriteInfo")
                                        .Add("spriteName", &SpriteInfo::spriteName)
                                        .Add("clickArgs", &SpriteInfo::clickArgs);
    return table;
}

// The callback is not in the table, so it has to come from Init, which also overwrites a loaded
// currentIndex.
const FieldTable& SwitchingButtonComponent::Fields() {
    using C = SwitchingButtonComponent;
    static const FieldTable table = FieldTableOf<C>("SwitchingButtonComponent")
                                        .Add("currentIndex", &C::currentIndex)
                                        .Add("btnSwitch", &C::btnSwitch)
                                        .Add("spriteAtlasUv", &C::spriteAtlasUv)
                                        .Add("spriteInfos", &C::spriteInfos);
    return table;
}

const FieldTable& SlideButtonComponent::Fields() {
    using C = SlideButtonComponent;
    static const FieldTable table = FieldTableOf<C>("SlideButtonComponent")
                                        .Add("Btn", &C::Btn)
                                        .Add("openPosition", &C::openPosition)
                                        .Add("closePosition", &C::closePosition)
                                        .Add("easeOpen", &C::easeOpen)
                                        .Add("easeClose", &C::easeClose)
                                        .Add("isCloseAndDisable", &C::isCloseAndDisable)
                                        .Add("rectTransform", &C::rectTransform);
    return table;
}

// Loading isActive sets only the flag; scale and sprite follow when OnSelected runs.
const FieldTable& ObjectCollider2D::Fields() {
    using C = ObjectCollider2D;
    static const FieldTable table = FieldTableOf<C>("ObjectCollider2D")
                                        .Add("spriteSwitching", &C::spriteSwitching)
                                        .Add("hiedeObj", &C::hiedeObj)
                                        .Add("changeType", &C::changeType)
                                        .Add("isActive", &C::isActive)
                                        .Add("activeScale", &C::activeScale);
    return table;
}

// The two target handles belong together: OnTriggerExit compares targetObject but deselects
// targetObjectCollider, so wired values should name the same object.
const FieldTable& ObjectSelectTarget::Fields() {
    using C = ObjectSelectTarget;
    static const FieldTable table = FieldTableOf<C>("ObjectSelectTarget")
                                        .Add("targetObject", &C::targetObject)
                                        .Add("targetObjectCollider", &C::targetObjectCollider)
                                        .Add("permitNoTarget", &C::permitNoTarget);
    return table;
}
