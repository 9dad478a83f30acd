#pragma once
// The pointer event system: every frame (input phase) each pointer (every
// touch by finger id, the mouse as pointer -1) is cast through the enabled
// ray casters; the nearest hit is the object under it, and handlers on that
// object or its nearest ancestor receive:
//   enter / exit     as the object under the pointer changes (touches: enter
//                    at press, exit at release)
//   down             at press; up goes to the object that took the down
//   click            at release over the pressed object, unless a drag took
//                    the pointer; clickCount counts clicks on the same object
//                    less than clickInterval apart
//   begin drag, drag, end drag   once the pointer has moved pixelDragThreshold
//                    from where it went down; drop on the object under it
//   scroll           mouse wheel, to the hovered object
// A cancelled touch ends like a release but clicks and drops nothing.

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"

class BaseRaycaster;
class Camera;

struct RaycastResult {
    SceneObject* gameObject = nullptr;  // valid during the frame of the cast
    BaseRaycaster* module = nullptr;
    float distance = 0;
    int index = 0;         // the caster's own order of its hits
    int depth = 0;         // UI drawing depth (later drawn = higher)
    int sortingLayer = 0;  // sorting layer value
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr && module != nullptr; }
};

class PointerEventData {
public:
    enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };

    int32_t pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;
    int32_t clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;
    InputButton button = InputButton::Left;

    Handle<SceneObject> pointerEnter;
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> lastPress;
    Handle<SceneObject> rawPointerPress;
    Handle<SceneObject> pointerDrag;
    std::vector<Handle<SceneObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    void Use() { used = true; }
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

namespace ExecuteEvents {
// Whether the object has an enabled component with the handler.
template <class H>
bool CanHandle(const SceneObject* o) {
    if (o == nullptr || !o->activeInHierarchy()) return false;
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (c && !c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}
// The object itself or its nearest ancestor that handles H.
template <class H>
SceneObject* GetEventHandler(SceneObject* o) {
    for (; o != nullptr; o = o->parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}
// Calls every enabled handler on the object; true when there was one.
template <class H, class F>
bool Execute(SceneObject* o, F&& call) {
    if (!CanHandle<H>(o)) return false;
    std::vector<Handle<Component>> targets;
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (c && !c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
    }
    for (auto& t : targets)
        if (Component* c = t.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return true;
}
// Execute on the nearest object that handles H; answers that object.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* o, F&& call) {
    SceneObject* target = GetEventHandler<H>(o);
    if (target) Execute<H>(target, call);
    return target;
}
}  // namespace ExecuteEvents

// A ray caster: finds what lies under a pointer. Subclasses fill hits in
// their own order (index) and with their own sort keys; `pointerFilter` and
// AcceptsPointer decide per pointer whether the caster looks at all.
class BaseRaycaster : public Component {
public:
    ~BaseRaycaster() override;
    virtual void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) = 0;
    virtual Camera* eventCamera() const { return nullptr; }
    // Casters with a higher priority come first (overlay canvases above
    // cameras).
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    virtual bool AcceptsPointer(const PointerEventData&) const { return true; }
    std::function<bool(const PointerEventData&)> pointerFilter;

    // Enabled casters, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& all();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Casts into the canvas on the same object: graphics that are ray-cast
// targets, active, with a non-degenerate rect under the pointer, inside every
// mask above them and not under a canvas group that lets rays through.
class GraphicRaycaster : public BaseRaycaster {
public:
    ENGINE_COMPONENT_FIELDS(GraphicRaycaster)

public:
    static const FieldTable& Fields();
    bool ignoreReversedGraphics = true;
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
};

class EventSystem : public Component {
public:
    ENGINE_COMPONENT_FIELDS(EventSystem)

public:
    static const FieldTable& Fields();
    ~EventSystem() override;
    // The event system enabled last (null when none).
    static EventSystem* current();

    int32_t pixelDragThreshold = 10;
    float clickInterval = 0.3f;
    bool sendNavigationEvents = true;

    // All hits for a pointer, sorted: caster priority, sorting layer and
    // order, UI depth, distance, the caster's order.
    void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out);
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;
    const PointerEventData* GetPointerData(int32_t pointerId) const;

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* o);

    // One frame of input processing (the input phase runs it).
    void Process();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    PointerEventData& Pointer(int32_t id);
    void CastFirst(PointerEventData& e);
    void HandleEnterExit(PointerEventData& e, SceneObject* newEnter);
    void ProcessPress(PointerEventData& e, bool pressed, bool released, bool cancelled, bool isTouch);
    void ProcessDrag(PointerEventData& e);

    std::map<int32_t, PointerEventData> pointers_;
    std::vector<RaycastResult> hits_;
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    Handle<SceneObject> selected_;
    PhaseHandlerId handler_ = 0;
    Engine* engine_ = nullptr;
};

// Drives input from tests: queues raw events and steps the engine's frames
// (1/60 s each).
class InputInjector {
public:
    explicit InputInjector(Engine& engine, double frameDelta = 1.0 / 60) : engine_(engine), dt_(frameDelta) {}

    void Step(int frames = 1) { engine_.StepFrames(frames, dt_); }
    // Raw finger events, seen at the next frame.
    void Press(int32_t finger, Vector2 p) { Input::instance().FingerDown(finger, p); }
    void Move(int32_t finger, Vector2 p) { Input::instance().FingerMove(finger, p); }
    void Release(int32_t finger, Vector2 p) { Input::instance().FingerUp(finger, p); }
    void Cancel(int32_t finger) { Input::instance().FingerCancel(finger); }
    // Down, a frame, up, a frame.
    void Tap(Vector2 p, int32_t finger = 0);
    // Down at `from`, `steps` frames of moves to `to`, up there.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int32_t finger = 0);
    // Several fingers down in one frame, then one frame.
    void PressAll(const std::vector<std::pair<int32_t, Vector2>>& fingers);
    void ReleaseAll(const std::vector<std::pair<int32_t, Vector2>>& fingers);
    // The mouse (pointer -1).
    void MouseMove(Vector2 p) { Input::instance().MouseMove(p); }
    void MouseClick(Vector2 p);
    void Scroll(Vector2 p, Vector2 delta);
    // Key down, a frame, key up, a frame.
    void PressKey(KeyCode k);

private:
    Engine& engine_;
    double dt_;
};
