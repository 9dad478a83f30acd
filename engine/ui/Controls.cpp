/*
 * Implements the interactive controls: selectables with their state looks, buttons, toggles and
 * their groups, sliders, scrollbars and scroll views. Pointer events change a control's state or
 * value, a Set method limits it, redraws by moving anchors or tints, and then tells the listeners.
 * Disabled canvas groups reach every selectable through IsInteractable. A scroll view and its
 * scrollbars drive each other, with updatingBars_ breaking the loop. Its drag handlers only place
 * the content; inertia, spring back and change notices happen in the late update step.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"

namespace {
// Axis 0 is x and any other value y, which lets horizontal and vertical controls share one piece
// of arithmetic.
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
Color Scale(Color c, float m) {
    return {std::clamp(c.r * m, 0.0f, 1.0f), std::clamp(c.g * m, 0.0f, 1.0f), std::clamp(c.b * m, 0.0f, 1.0f),
            std::clamp(c.a * m, 0.0f, 1.0f)};
}
}  // namespace

// ---- Selectable ----

void Selectable::SetInteractable(bool i) {
    interactable_ = i;
    UpdateLook();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroups::Interactable(object()); }

// Disabled wins over pressed, and pressed over highlighted. A control held down stays Pressed even
// after the pointer has left it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (down_ && inside_) return SelectionState::Pressed;
    if (down_) return SelectionState::Pressed;
    if (inside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnCreated() {
    // Keeps a graphic that was assigned beforehand and otherwise takes the one on this object, if
    // there is one.
    if (!targetGraphic_.Get() && object()) targetGraphic_ = object()->GetComponent<Graphic>();
}

void Selectable::OnEnabled() {
    // -1 matches no state, so UpdateLook applies the look even if the state is the same as before.
    applied_ = -1;
    UpdateLook();
}

void Selectable::OnDisabled() {
    // Forgets the pointer, since a release or exit may not arrive while the control is disabled;
    // it would otherwise come back looking pressed. The tint goes back to white so that the
    // graphic shows its own colour.
    down_ = inside_ = false;
    if (Graphic* g = targetGraphic(); g && transition == Transition::ColorTint) g->SetTintColor(Color::white());
    applied_ = -1;
}

// Polled because a canvas group above can switch interactability without telling its controls. The
// test against applied_ keeps the unchanged case cheap.
void Selectable::OnUpdate() { UpdateLook(); }

void Selectable::UpdateLook() {
    const SelectionState s = currentSelectionState();
    if (static_cast<int>(s) == applied_) return;
    // Recorded before anything is drawn, so editing `colors` alone shows nothing until the state
    // next changes.
    applied_ = static_cast<int>(s);
    Graphic* g = targetGraphic();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (s) {
            case SelectionState::Highlighted: c = colors.highlightedColor; break;
            case SelectionState::Pressed: c = colors.pressedColor; break;
            case SelectionState::Selected: c = colors.selectedColor; break;
            case SelectionState::Disabled: c = colors.disabledColor; break;
            case SelectionState::Normal: break;
        }
        g->SetTintColor(Scale(c, colors.colorMultiplier));
    } else if (transition == Transition::SpriteSwap) {
        Image* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // The image's own sprite is the normal look; a sprite someone else set
        // since our last swap replaces it, so a swap never undoes their change.
        if (!normalSpriteKnown_ || img->sprite().Get() != appliedSprite_.Get()) {
            normalSprite_ = img->sprite();
            normalSpriteKnown_ = true;
        }
        // States without a sprite of their own fall back to the normal one.
        AssetRef<Sprite> sprite = normalSprite_;
        if (s == SelectionState::Highlighted && spriteState.highlightedSprite.Get())
            sprite = spriteState.highlightedSprite;
        if (s == SelectionState::Pressed && spriteState.pressedSprite.Get()) sprite = spriteState.pressedSprite;
        if (s == SelectionState::Disabled && spriteState.disabledSprite.Get()) sprite = spriteState.disabledSprite;
        img->SetSprite(sprite);
        // Remembered so that the next swap can tell our own sprite from one set by other code.
        appliedSprite_ = sprite;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    down_ = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    down_ = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    UpdateLook();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

// Repeats the checks here, so that a press made from code is refused just as a click is.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

Toggle::~Toggle() = default;

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    // Brings the check graphic in line with isOn_, which may have been set while the toggle was
    // disabled.
    PlayEffect();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first, so the toggle does not sit in two. A disabled toggle only stores
    // the new group and is registered by OnEnabled later.
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // An incoming toggle that is on wins: the others in the new group are switched off.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// An unchanged value returns at once, which also ends chains of listeners setting each other. A
// group may refuse a switch off, so isOn_ can still be true after Set(false).
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The rule applies only while both the toggle and its group are active; otherwise the toggle
    // switches freely.
    if (g && isActiveAndEnabled() && g->isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        if (!on && !g->allowSwitchOff) {
            bool other = false;
            for (Toggle* t : g->ActiveToggles()) other = other || t != this;
            if (!other) return;
        }
    }
    isOn_ = on;
    // isOn_ is already true here, so listeners find the new toggle on. If A is on and B is
    // switched on, A's listeners hear false first and B's hear true afterwards.
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic_.Get()) {
        Color t = g->tintColor();
        // Shows or hides the check mark through the tint's alpha alone and keeps the tint's
        // colour.
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTintColor(t);
    }
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Both OnEnabled and SetGroup register, so a toggle already in the list is ignored.
    for (auto& h : toggles_)
        if (h == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also sweeps out handles whose toggle no longer exists.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return h == t || !h.Get(); });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Works on a copy because a listener may enable, disable or regroup toggles and so change
    // toggles_. Each handle is resolved on its turn, so a toggle destroyed by an earlier listener
    // is skipped.
    const auto copy = toggles_;
    for (const auto& h : copy) {
        Toggle* t = h.Get();
        if (!t || t == on || !t->isOn_) continue;
        // Writes isOn_ directly instead of through Set, so the rule about the last toggle is not
        // consulted and no further group notice is sent.
        t->isOn_ = false;
        t->PlayEffect();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Lifted for the duration, or Set would refuse to switch off the last toggle that is on. The
    // former setting is put back afterwards.
    allowSwitchOff = true;
    const auto copy = toggles_;
    for (const auto& h : copy)
        if (Toggle* t = h.Get()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Acts only if the group demands a toggle, has some, and none is on; the first one registered
    // is then chosen.
    if (allowSwitchOff || AnyTogglesOn() || toggles_.empty()) return;
    if (Toggle* t = toggles_.front().Get()) t->SetIsOn(true);
}

// ---- Slider ----

float Slider::normalizedValue() const {
    // An empty range has no position to speak of, and dividing by it would fail. A reversed range
    // works: min 10, max 0 and value 8 give -2 / -10 = 0.2.
    if (std::fabs(max_ - min_) < 1e-12f) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    // Sorted because min_ may be larger than max_, and std::clamp needs its bounds in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Redraws even for an unchanged value, so a new range or direction shows up too; listeners
    // hear real changes only.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

// Places the parts by anchors, so they follow when the parent is resized. At 0.25 the fill spans 0
// to 0.25 left to right, and 0.75 to 1 when reversed.
void Slider::UpdateVisuals() {
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float n = normalizedValue();
    if (fillRect) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (reverse) SetAxis(amin, axis, 1 - n);
        else SetAxis(amax, axis, n);
        fillRect->SetAnchorMin(amin);
        fillRect->SetAnchorMax(amax);
    }
    if (handleRect) {
        Vector2 amin{0, 0}, amax{1, 1};
        // Both anchors meet at one point along the axis, so the handle keeps its own length there
        // and only its position follows the value.
        SetAxis(amin, axis, reverse ? 1 - n : n);
        SetAxis(amax, axis, reverse ? 1 - n : n);
        handleRect->SetAnchorMin(amin);
        handleRect->SetAnchorMax(amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The track is the handle's parent, or the fill's when there is no handle.
    RectLayout* area = handleRect ? handleRect->parent()->asRect() : fillRect ? fillRect->parent()->asRect() : nullptr;
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    const Rect r = area->rect();
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Rect coordinates are relative to the pivot, so the rect's low edge is taken off first. With
    // x -100, width 200 and a pointer at 50 the result is 150 / 200 = 0.75.
    float n = (AxisOf(local, axis) - (axis == 0 ? r.x : r.y)) / size;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class goes first to record the press; the value then jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable() && e.button == PointerEventData::InputButton::Left) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable() && e.button == PointerEventData::InputButton::Left) UpdateDrag(e);
}

// ---- Scrollbar ----

float Scrollbar::value() const {
    // Steps include both ends: with 5 of them 0.3 becomes round(1.2) / 4 = 0.25. value_ keeps the
    // unsnapped number. One step or fewer means no snapping, which also avoids dividing by zero.
    if (numberOfSteps > 1) return std::round(value_ * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return value_;
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Compares snapped values, so listeners hear only moves from one step to another. With 5
    // steps, going from 0.26 to 0.3 is silent.
    const float before = value();
    value_ = v;
    UpdateVisuals();
    if (notify && value() != before) onValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    const int a = axis();
    // The handle covers size_ of the track and travels over the rest. Size 0.2 at value 0.25 gives
    // anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = value() * (1 - size_);
    const float lo = reverseValue() ? 1 - movement - size_ : movement;
    Vector2 amin{0, 0}, amax{1, 1};
    SetAxis(amin, a, lo);
    SetAxis(amax, a, lo + size_);
    handleRect->SetAnchorMin(amin);
    handleRect->SetAnchorMax(amax);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    // Cleared before any early return, so an offset from an earlier drag cannot carry over.
    offset_ = {};
    if (!handleRect || !IsInteractable()) return;
    RectLayout* area = handleRect->parent() ? handleRect->parent()->asRect() : nullptr;
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.pressPosition, local)) return;
    const Rect r = area->rect();
    // The handle's centre in the track's local space, read from its anchors.
    const Vector2 centre{r.x + (handleRect->anchorMin().x + handleRect->anchorMax().x) / 2 * r.width,
                         r.y + (handleRect->anchorMin().y + handleRect->anchorMax().y) / 2 * r.height};
    Vector2 handleLocal;
    // Remembers where on the handle the press landed, so the handle does not jump under the
    // pointer. After a press beside it the offset stays zero and the centre goes to the pointer.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect, e.pressPosition, handleLocal) &&
        UIGeometry::Contains(handleRect->rect(), handleLocal))
        offset_ = local - centre;
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!handleRect || !IsInteractable()) return;
    RectLayout* area = handleRect->parent() ? handleRect->parent()->asRect() : nullptr;
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float full = a == 0 ? r.width : r.height;
    const float remaining = full * (1 - size_);
    // A handle as long as its track has nowhere to go, and the division below needs a positive
    // length.
    if (remaining <= 0) return;
    const float centre = AxisOf(local - offset_, a) - (a == 0 ? r.x : r.y);
    // On a track of 200 with size 0.2 the centre runs from 20 to 180, so a centre at 100 gives
    // (100 - 20) / 160 = 0.5.
    float v = (centre - full * size_ / 2) / remaining;
    if (reverseValue()) v = 1 - v;
    SetValue(v);
}

// ---- ScrollRect ----

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // The old bar must lose its listener, or it would go on scrolling this view.
    if (Scrollbar* old = hbar_.Get()) old->onValueChanged.RemoveListener(hListener_);
    hbar_ = s;
    if (s) {
        // A handle instead of `this`, since the bar may outlive the scroll view; the callback then
        // does nothing.
        Handle<ScrollRect> self(this);
        hListener_ = s->onValueChanged.AddListener([self](float v) {
            // While UpdateScrollbars is writing to the bars their notices are ignored, so the view
            // does not answer its own update.
            if (ScrollRect* r = self.Get(); r && !r->updatingBars_) r->SetHorizontalNormalizedPosition(v);
        });
    }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = vbar_.Get()) old->onValueChanged.RemoveListener(vListener_);
    vbar_ = s;
    if (s) {
        Handle<ScrollRect> self(this);
        vListener_ = s->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* r = self.Get(); r && !r->updatingBars_) r->SetVerticalNormalizedPosition(v);
        });
    }
}

RectLayout* ScrollRect::viewRect() const {
    if (viewport) return viewport;
    return object() ? object()->rect() : nullptr;
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    const RectLayout* v = viewRect();
    if (!v) return {};
    const Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    const RectLayout* v = viewRect();
    if (!content || !v) return {};
    Vector3 corners[4];
    // Goes through world corners into the view's local space, so that content and view edges can
    // be compared directly.
    content->GetWorldCorners(corners);
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& c : corners) {
        const Vector3 l = v->InverseTransformPoint(c);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // A content smaller than the view behaves as if it were as large, grown
    // around its pivot.
    const Bounds view = viewBounds();
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(view.size(), axis) - AxisOf(b.size(), axis);
        if (excess > 0) {
            // Content 100 high in a view of 200 with pivot y 1 has an excess of 100: the lower
            // edge drops by 100 and the top stays, so short content rests at the top.
            SetAxis(b.min, axis, AxisOf(b.min, axis) - excess * AxisOf(pivot, axis));
            SetAxis(b.max, axis, AxisOf(b.max, axis) + excess * (1 - AxisOf(pivot, axis)));
        }
    }
    return b;
}

// The correction that makes the content cover the view again after moving by `delta`; zero when no
// gap opens or the axis does not scroll. View from 0 to 200 and content starting at 10 gives -10.
// contentBounds is at least as large as the view, so a gap can open on one side only. `delta` is
// added straight to view coordinates, which takes content position and view to share a scale.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds v = viewBounds();
    const Bounds b = contentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const float mn = AxisOf(b.min, axis) + AxisOf(delta, axis);
        const float mx = AxisOf(b.max, axis) + AxisOf(delta, axis);
        const float vmin = AxisOf(v.min, axis), vmax = AxisOf(v.max, axis);
        if (mn > vmin + 0.001f) SetAxis(offset, axis, vmin - mn);
        else if (mx < vmax - 0.001f) SetAxis(offset, axis, vmax - mx);
    }
    return offset;
}

// Turns a pull past the edge into a smaller one that approaches the view size but does not reach
// it. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The sign follows
// `over`.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    const Vector2 cur = content->anchoredPosition();
    // An axis that does not scroll keeps its present position, whatever the caller worked out.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) content->SetAnchoredPosition(p);
}

// 0 when the low edges (left or bottom) of content and view meet, 1 at the high edges. Content of
// 500 in a view of 200 hides 300; starting 150 below the view's edge it stands at 0.5. The value
// may leave 0 to 1 while overscrolled.
float ScrollRect::Normalized(int axis) const {
    const Bounds v = viewBounds(), b = contentBounds();
    const float hidden = AxisOf(b.size(), axis) - AxisOf(v.size(), axis);
    if (hidden <= 0.001f) return AxisOf(v.min, axis) > AxisOf(b.min, axis) + 0.001f ? 1.0f : 0.0f;
    return (AxisOf(v.min, axis) - AxisOf(b.min, axis)) / hidden;
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!content) return;
    const Bounds v = viewBounds(), b = contentBounds();
    const float hidden = AxisOf(b.size(), axis) - AxisOf(v.size(), axis);
    // The inverse of Normalized: value 0.5 with 300 hidden puts the content's low edge 150 below
    // the view's. It writes the position itself, so it also works on an axis closed to dragging.
    const float targetMin = AxisOf(v.min, axis) - value * hidden;
    const float shift = targetMin - AxisOf(b.min, axis);
    Vector2 p = content->anchoredPosition();
    SetAxis(p, axis, AxisOf(p, axis) + shift);
    if (std::fabs(shift) > 1e-5f) content->SetAnchoredPosition(p);
    // Stops any glide, which would otherwise carry the content away from the requested position.
    SetAxis(velocity_, axis, 0);
    UpdateScrollbars();
}

bool ScrollRect::hScrollingNeeded() const {
    // In the expanding mode the viewport shrinks when a bar shows, so measuring it would make the
    // answer depend on the bar already being there. The scroll view's own rect does not have that
    // problem.
    const float view = horizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport && object()
                           ? object()->rect()->rect().width
                           : viewBounds().size().x;
    return content && content->rect().width > view + 0.01f;
}

bool ScrollRect::vScrollingNeeded() const {
    const float view = verticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport && object()
                           ? object()->rect()->rect().height
                           : viewBounds().size().y;
    return content && content->rect().height > view + 0.01f;
}

void ScrollRect::UpdateScrollbarVisibility() {
    auto apply = [](Scrollbar* bar, ScrollbarVisibility mode, bool needed) {
        if (!bar || mode == ScrollbarVisibility::Permanent) return;
        // Calls SetActive only on a difference, as this runs in each late update.
        if (bar->object()->activeSelf() != needed) bar->object()->SetActive(needed);
    };
    const bool hNeeded = hScrollingNeeded(), vNeeded = vScrollingNeeded();
    apply(hbar_.Get(), horizontalScrollbarVisibility, hNeeded);
    apply(vbar_.Get(), verticalScrollbarVisibility, vNeeded);
    if (!viewport) return;
    const bool hExpand = horizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport && hbar_.Get();
    const bool vExpand = verticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport && vbar_.Get();
    if (!hExpand && !vExpand) return;
    // The viewport fills the scroll view but for the bars that show.
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    // With the pivot in the top left corner a negative size delta frees room on the right and at
    // the bottom, where the bars go. A bar 20 wide with spacing 2 gives -22.
    viewport->SetPivot({0, 1});
    viewport->SetAnchoredPosition({0, 0});
    Vector2 sd{0, 0};
    if (vExpand && vNeeded) sd.x = -(vbar_.Get()->object()->rect()->rect().width + verticalScrollbarSpacing);
    if (hExpand && hNeeded) sd.y = -(hbar_.Get()->object()->rect()->rect().height + horizontalScrollbarSpacing);
    viewport->SetSizeDelta(sd);
}

void ScrollRect::UpdateScrollbars() {
    updatingBars_ = true;
    const Bounds v = viewBounds(), b = contentBounds();
    const Vector2 offset = CalculateOffset({});
    if (Scrollbar* h = hbar_.Get()) {
        // Overscrolling shortens the handle: view 200 over content 500 gives 0.4, but with 50
        // pulled past the edge 150 / 500 = 0.3.
        h->SetSize(b.size().x > 0 ? std::clamp((v.size().x - std::fabs(offset.x)) / b.size().x, 0.0f, 1.0f) : 1.0f);
        h->SetValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* vb = vbar_.Get()) {
        vb->SetSize(b.size().y > 0 ? std::clamp((v.size().y - std::fabs(offset.y)) / b.size().y, 0.0f, 1.0f) : 1.0f);
        vb->SetValue(verticalNormalizedPosition());
    }
    updatingBars_ = false;
}

void ScrollRect::OnEnabled() { UpdateScrollbarVisibility(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    // If the pointer cannot be mapped to the view no drag begins, so OnDrag can rely on both start
    // points.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so rounding and edge
    // corrections do not add up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // CalculateOffset works from where the content is now, hence the difference to its current
    // position.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Bounds v = viewBounds();
        // The content now sits at the edge, and the damped pull is given back: 100 too far ends
        // about 43 past the edge in a view of 200.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // velocity_ is kept, so the late update step can let the content glide on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel still
        // moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped content is held here. An elastic one may pass the edge and is pulled back by
    // LateUpdateStep.
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateScrollbars();
}

namespace {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the result has passed the target; it then stops there instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

void ScrollRect::OnLateUpdate() {
    const Engine* e = object() ? object()->engine() : nullptr;
    // Unscaled time keeps scrolling alive while game time is slowed or stopped. Without an engine
    // the step is 0 and nothing moves by itself.
    LateUpdateStep(e ? e->time().unscaledDeltaTime() : 0.0f);
}

void ScrollRect::LateUpdateStep(float dt) {
    if (!content) return;
    // Comes first because it can resize the viewport, which all the bounds below depend on.
    UpdateScrollbarVisibility();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = AxisOf(velocity_, axis);
            float p = AxisOf(position, axis);
            const float off = AxisOf(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                // Spring towards the edge; it starts from the current velocity, so a glide runs on
                // past the edge before it turns.
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, so the slowdown
                // does not depend on the frame rate: 0.25 over half a second leaves 0.5.
                v *= std::pow(decelerationRate, dt);
                // Ends the long tail of the decay; otherwise the content would creep on and keep
                // notifying listeners.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(velocity_, axis, v);
            SetAxis(position, axis, p);
        }
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 now = content->anchoredPosition();
        const Vector2 nv = (now - prevPosition_) * (1 / dt);
        // Blends the measured speed in over several frames, so one jerky frame does not set the
        // throw. At 60 frames a second the weight is about 0.17; from a dt of 0.1 on it is 1.
        const float k = std::min(1.0f, dt * 10);
        // An x of 1e29 or more in prevPosition_ is not taken as a real position, so no speed is
        // derived from it.
        if (prevPosition_.x < 1e29f) velocity_ = velocity_ + (nv - velocity_) * k;
    }
    const Bounds v = viewBounds(), b = contentBounds();
    const Vector2 pos = content->anchoredPosition();
    // Watches the rects too, so resized content or a resized view updates the bars even if the
    // position stays the same.
    const bool changed = !(v.min == prevView_.min && v.max == prevView_.max && b.min == prevContent_.min &&
                           b.max == prevContent_.max && pos == prevPosition_);
    if (changed) {
        UpdateScrollbars();
        onValueChanged.Invoke(normalizedPosition());
    }
    // Stores what was read before the listeners ran, so a move made by a listener counts as a
    // change in the next step.
    prevView_ = v;
    prevContent_ = b;
    prevPosition_ = pos;
}
