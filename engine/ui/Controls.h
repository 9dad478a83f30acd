/*
 * Declares the widgets a user presses, drags and scrolls. Button, Toggle, Slider and Scrollbar
 * derive from Selectable, which holds the pointer flags and the look they share; ToggleGroup and
 * ScrollRect are plain components that work on other controls. Toggle, Slider and Scrollbar send
 * both their loud and their silent setter through one private Set, whose notify flag tells the two
 * apart. Controls refer to one another through Handle, while the layout rects they move are raw
 * pointers that start as null.
 */
#pragma once
// Controls: buttons, toggles and toggle groups, sliders, scroll bars and
// scroll views. Each takes pointer events from the event system; a control
// is interactable when its own flag is set and no canvas group above it
// says otherwise. State looks (normal, highlighted, pressed, disabled) are
// a tint of the target graphic or a sprite swap, applied when the state
// changes.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    static const FieldTable& Fields();
};

// Has no entry for the normal state: that sprite belongs to the graphic itself, and Selectable
// keeps its own record of it in normalSprite_.
struct SpriteState {
    AssetRef<Sprite> highlightedSprite;
    AssetRef<Sprite> pressedSprite;
    AssetRef<Sprite> disabledSprite;
    static const FieldTable& Fields();
};

// Handles down, up, enter and exit but not clicks or drags; subclasses add those interfaces
// themselves. A subclass that overrides one of these four handlers replaces this version, and the
// private inside_ and down_ can then be reached only by calling the base handler.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // The macro is followed by a second public:, so the access of the members below does not
    // depend on what the macro expands to.
    ENGINE_COMPONENT_FIELDS(Selectable)

public:
    static const FieldTable& Fields();
    enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // The control's own flag alone. Code deciding whether to react to input needs IsInteractable,
    // which also asks the canvas groups above.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i);
    // Own flag and every canvas group above.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    // Resetting applied_ to -1, which equals no SelectionState (0 to 4), marks the new graphic as
    // having no look applied yet. The call itself tints nothing; use UpdateLook when the look must
    // be right at once.
    void SetTargetGraphic(Graphic* g) {
        targetGraphic_ = g;
        applied_ = -1;
    }
    // Null in two cases: there is no target graphic, or the target is a Graphic of another kind,
    // such as text. Callers that swap sprites must check for it.
    Image* image() const { return dynamic_cast<Image*>(targetGraphic()); }

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // Applies the look of the present state now.
    void UpdateLook();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    bool interactable_ = true;
    // Kept apart from down_ because a pointer can leave the control while still held, so the two
    // flags can differ in either direction.
    bool inside_ = false;
    bool down_ = false;
    // A SelectionState as an int, or -1 for none. It is an int and not the enum so that it can
    // hold that extra value.
    int applied_ = -1;
    Handle<Graphic> targetGraphic_;
    AssetRef<Sprite> normalSprite_;
    AssetRef<Sprite> appliedSprite_;
    // A separate flag because an empty normalSprite_ is ambiguous: the graphic may have had no
    // sprite, or none may have been recorded yet.
    bool normalSpriteKnown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT_FIELDS(Button)

public:
    static const FieldTable& Fields();
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks as if tapped (when interactable).
    void Press();
};

// Declared ahead because Toggle and ToggleGroup refer to each other.
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT_FIELDS(Toggle)

public:
    static const FieldTable& Fields();
    ~Toggle() override;
    UIEvent<bool> onValueChanged;
    // The check mark, shown (alpha 1) while on.
    Graphic* graphic() const { return graphic_.Get(); }
    // The new mark is stored before PlayEffect, which takes no argument and so can only find it
    // through graphic_. A mark assigned while the toggle is already on is thus brought into line
    // without waiting for a value change.
    void SetGraphic(Graphic* g) {
        graphic_ = g;
        PlayEffect();
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

protected:
    // Replaces Selectable's hook, as OnDisabled does below, so the base work runs only if these
    // versions call it.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Lets the group reach the private Set and isOn_, so it can switch members without going
    // through the public setters.
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect();
    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    ENGINE_COMPONENT_FIELDS(ToggleGroup)

public:
    static const FieldTable& Fields();
    // A plain field: clearing it at run time turns no toggle on by itself. Call EnsureValidState
    // afterwards if one must be on.
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the others off (without their group check).
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    // Returns a new vector, so a caller may switch toggles or change the group's membership while
    // walking it. The pointers are raw and do not follow the lifetime of the toggles; do not store
    // them.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed, turns the first on when none is.
    void EnsureValidState();

private:
    std::vector<Handle<Toggle>> toggles_;
};

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ENGINE_COMPONENT_FIELDS(Slider)

public:
    static const FieldTable& Fields();
    UIEvent<float> onValueChanged;
    RectLayout* fillRect = nullptr;
    RectLayout* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    // Passes the current value through Set again under the new limit, silently. Set runs at each
    // call, so the order matters when both ends move: going from 0..1 to 10..20 with the minimum
    // first has Set run with min 10 and max 1, while maximum first passes through 0..20.
    void SetMinValue(float v) {
        min_ = v;
        Set(value_, false);
    }
    float maxValue() const { return max_; }
    void SetMaxValue(float v) {
        max_ = v;
        Set(value_, false);
    }
    bool wholeNumbers() const { return whole_; }
    // Runs the value through Set again with notify false, so listeners are not told by this call
    // if the value changes.
    void SetWholeNumbers(bool w) {
        whole_ = w;
        Set(value_, false);
    }
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Turns the drag threshold off for this pointer, so that even a small movement moves the
    // handle.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    ENGINE_COMPONENT_FIELDS(Scrollbar)

public:
    static const FieldTable& Fields();
    // Same names and numbers as SliderDirection but a distinct type; converting between the two
    // needs a cast.
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    UIEvent<float> onValueChanged;
    RectLayout* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    int32_t numberOfSteps = 0;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    // 0 is horizontal and 1 vertical, the numbering ScrollRect also uses for its axis arguments.
    // With reverseValue it splits direction into two parts: TopToBottom gives axis 1 reversed,
    // BottomToTop axis 1 not reversed.
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reverseValue() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0;
    float size_ = 0.2f;
    Vector2 offset_;
};

// Not a Selectable, so it has no interactable flag and no state look of its own.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ENGINE_COMPONENT_FIELDS(ScrollRect)

public:
    static const FieldTable& Fields();
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility : int32_t { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

    RectLayout* content = nullptr;
    RectLayout* viewport = nullptr;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    UIEvent<Vector2> onValueChanged;

    Scrollbar* horizontalScrollbar() const { return hbar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return vbar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* s);
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float horizontalScrollbarSpacing = 0;
    float verticalScrollbarSpacing = 0;

    Vector2 velocity() const { return velocity_; }
    // Only stores the speed; the content moves in the late step. Setting it does not start or end
    // a drag.
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 (left, bottom) to 1 (right, top) of the scrollable range; a content
    // no larger than the view answers 0 or 1 by which side it overhangs.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    // Sets x, then y, as two separate single-axis changes. For example, content 300 wide in a view
    // 100 wide has 200 of travel, so x = 0.25 leaves 50 hidden past the left edge.
    void SetNormalizedPosition(Vector2 v) { SetNormalized(v.x, 0), SetNormalized(v.y, 1); }
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    // Whether the content overhangs the view on an axis (the scroll bar of an
    // auto-hiding axis is shown exactly then).
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;

    // Clears the velocity as soon as the pointer goes down, so gliding content stops under the
    // finger even if no drag follows. Unlike Slider and Scrollbar, it leaves the drag threshold as
    // it is, which leaves room for a tap on something inside the content.
    void OnInitializePotentialDrag(PointerEventData& e) override {
        velocity_ = {};
        (void)e;
    }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // One late step (movement, bars, change notification); subclasses may
    // override and call it.
    virtual void LateUpdateStep(float unscaledDelta);
    // Bounds of the view and the content in the view's space.
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;

protected:
    void OnEnabled() override;
    void OnLateUpdate() override;

    RectLayout* viewRect() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void UpdateScrollbars();
    void UpdateScrollbarVisibility();
    // Static, so it works from its two lengths alone and serves either axis.
    static float RubberDelta(float overStretching, float viewSize);

private:
    float Normalized(int axis) const;
    void SetNormalized(float value, int axis);
    Handle<Scrollbar> hbar_, vbar_;
    uint64_t hListener_ = 0, vListener_ = 0;
    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    // Starts at 1e30 on both axes, far from any real content position, so the first real position
    // cannot be taken for an unchanged one.
    Vector2 prevPosition_{1e30f, 1e30f};
    Bounds prevContent_{}, prevView_{};
    bool dragging_ = false;
    bool updatingBars_ = false;
};
