#include "ui/basic/ButtonComponent.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/basic/TransformExtension.h"
#include "ui/effect/CircleOutline.h"

const Color ButtonComponent::BTN_COLOR_ACTIVE{1, 1, 1, 1};
const Color ButtonComponent::BTN_COLOR_UNACTIVE{0.6f, 0.6f, 0.6f, 1};

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

float ButtonComponent::GameTime() { return Engine::currentTime().time(); }

void ButtonComponent::BtnInit(std::shared_ptr<BtnOption> option, Trigger) {
    btnOpt = option;
    if (!option) return;
    if (!option->name.empty() && txtName) txtName->SetText(option->name);
    seId = option->seId;
    action = [option] { option->Done(); };
}

void ButtonComponent::BtnInit(std::any value, ObjectAction callback, Trigger) {
    val = std::move(value);
    objectAction = std::move(callback);
}

void ButtonComponent::BtnInit(std::function<void()> callback, Trigger) { action = std::move(callback); }

void ButtonComponent::Done() {
    // Copies: a callback may rebind or destroy the button.
    if (auto a = action) a();
    if (auto oa = objectAction) oa(val);
    PlaySe();
}

void ButtonComponent::PlaySe() {
    if (seId == DEFINE_APP::SE_ID::NONE) return;
    FrameServices::Get().audio->PlaySe(seId);
}

void ButtonComponent::SetEnabled(bool enabled) {
    SetGrayOut(!enabled);
    Component::SetEnabled(enabled);
}

void ButtonComponent::CreateOriginalGraphicColorDic() {
    if (originalGraphicColorDic) return;
    originalGraphicColorDic = std::make_unique<std::vector<std::pair<Handle<Graphic>, Color>>>();
    originalCircleOutlineColorDic = std::make_unique<std::vector<std::pair<Handle<CircleOutline>, Color>>>();
    SceneObject* self = object();
    if (!self) return;
    // Shown as part of the button: the parts switched on inside it. Whether
    // the button itself is shown yet does not matter: a list greys a row's
    // button before it shows the row.
    auto partOfButton = [self](const Component* c) {
        if (!c->enabled()) return false;
        for (const SceneObject* o = c->object(); o != nullptr && o != self; o = o->parent())
            if (!o->activeSelf()) return false;
        return true;
    };
    for (Graphic* g : self->GetComponentsInChildren<Graphic>(true)) {
        if (!partOfButton(g)) continue;
        originalGraphicColorDic->emplace_back(Handle<Graphic>(g), g->color());
    }
    for (CircleOutline* o : self->GetComponentsInChildren<CircleOutline>(true)) {
        if (!partOfButton(o)) continue;
        originalCircleOutlineColorDic->emplace_back(Handle<CircleOutline>(o), o->effectColor());
    }
}

void ButtonComponent::RecordColors() {
    originalGraphicColorDic.reset();
    originalCircleOutlineColorDic.reset();
    CreateOriginalGraphicColorDic();
}

void ButtonComponent::TintOutlines(Color factor) {
    for (auto& [h, recorded] : *originalCircleOutlineColorDic)
        if (CircleOutline* o = h.Get()) o->SetEffectColor(Mul(recorded, factor));
}

void ButtonComponent::SetGrayOut(bool isGray) {
    CreateOriginalGraphicColorDic();
    const Color factor = isGray ? disabledColor : BTN_COLOR_ACTIVE;
    for (auto& [h, recorded] : *originalGraphicColorDic) {
        Graphic* g = h.Get();
        if (!g) continue;
        Color c = Mul(recorded, factor);
        c.a = g->color().a;  // the current alpha stays
        g->SetColor(c);
    }
    TintOutlines(factor);  // all four components, alpha included
}

void ButtonComponent::SetEnabledAnimation(bool enabled, float duration) {
    Component::SetEnabled(enabled);
    CreateOriginalGraphicColorDic();
    const Color factor = enabled ? BTN_COLOR_ACTIVE : disabledColor;
    for (auto& [h, recorded] : *originalGraphicColorDic) {
        if (Graphic* g = h.Get()) Tweens::DoColor(g, Mul(recorded, factor), duration);
    }
    TintOutlines(factor);
}

void ButtonComponent::TweenScaleInit() {
    if (!isAutoTweenScale || !(defaultScale == Vector3{0, 0, 0})) return;
    Transform* t = transform();
    if (!t) return;
    defaultScale = t->localScale();
    RectLayout* r = object() ? object()->rect() : nullptr;
    if (r && isScaleForcePivotCenter) {
        const Vector2 pivot = r->pivot();
        const Vector2 size = r->sizeDelta();
        const Vector3 scale = t->localScale();
        if (pivot.x != 0.5f) TransformExtension::AddLocalPositionX(t, size.x * scale.x * (0.5f - pivot.x));
        if (pivot.y != 0.5f) TransformExtension::AddLocalPositionY(t, size.y * scale.y * (0.5f - pivot.y));
        r->SetPivot(tweenPivod);
    }
}

void ButtonComponent::TweenScale(bool pointerDown) {
    if (!isAutoTweenScale) return;
    TweenScaleInit();
    const Vector3 target = pointerDown ? defaultScale * tweenScale : defaultScale;
    Tweens::DoScale(transform(), target, 0.3f);
}

void ButtonComponent::OnPointerDown(PointerEventData&) {
    if (!enabled()) return;
    isPointerDown = true;
    isPointerDownTime = GameTime();
    TweenScale(true);
}

void ButtonComponent::OnPointerUp(PointerEventData&) {
    if (!enabled()) return;
    isPointerDown = false;
    if (trigger == Trigger::OnRelease) Done();
    TweenScale(false);
}

void ButtonComponent::OnPointerClick(PointerEventData& e) {
    if (!enabled()) return;
    if (e.clickCount == 1 && trigger == Trigger::OnClick) Done();
    else if (e.clickCount == 2 && trigger == Trigger::OnDoubleClick) Done();
}

void ButtonComponent::OnPointerEnter(PointerEventData&) {
    if (!enabled() || mHighlighted) return;
    mHighlighted = true;
    if (trigger == Trigger::OnMouseOver) Done();
}

void ButtonComponent::OnPointerExit(PointerEventData&) {
    if (!enabled() || !mHighlighted) return;
    mHighlighted = false;
    if (trigger == Trigger::OnMouseOut) Done();
    TweenScale(false);
}

void ButtonComponent::OnUpdate() {
    if (isPointerDown && trigger == Trigger::OnPress && GameTime() - isPointerDownTime > longTapDuration) {
        isPointerDown = false;
        Done();
    }
}

void ButtonComponent::OnDisabled() {
    ContentsBehaviour::OnDisabled();
    if (!(defaultScale == Vector3{0, 0, 0}) && transform()) transform()->SetLocalScale(defaultScale);
}

const FieldTable& ButtonComponent::Fields() {
    using C = ButtonComponent;
    static const FieldTable table = FieldTableOf<C>("ButtonComponent")
                                        .Add("trigger", &C::trigger)
                                        .Add("seId", &C::seId)
                                        .Add("txtName", &C::txtName)
                                        .Add("isAutoTweenScale", &C::isAutoTweenScale)
                                        .Add("isScaleForcePivotCenter", &C::isScaleForcePivotCenter)
                                        .Add("tweenPivod", &C::tweenPivod)
                                        .Add("tweenScale", &C::tweenScale)
                                        .Add("defaultScale", &C::defaultScale)
                                        .Add("disabledColor", &C::disabledColor)
                                        .Add("longTapDuration", &C::longTapDuration);
    return table;
}
