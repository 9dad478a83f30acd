/*
 * Turns the touches and mouse state of Input into pointer events on scene objects. On each frame's
 * Input phase the current EventSystem runs Process, which casts each pointer through the enabled
 * raycasters, takes the topmost hit and passes it on to press, hover and drag handling.
 * PointerEventData carries a pointer's state from frame to frame, so a press, a drag and a release
 * seen in different frames fit together. Raycasters and event systems find each other through two
 * static lists that they join when enabled and leave when disabled. The injector at the end feeds
 * scripted input into the same path.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {
// Built on first call, so it exists whenever a component registers. The pointers are not owned:
// each caster must take itself out before it dies.
std::vector<BaseRaycaster*>& Casters() {
    static std::vector<BaseRaycaster*> v;
    return v;
}
// In order of enabling; the last entry is the current system.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> v;
    return v;
}
}  // namespace

// Uses the hit under the pointer now, while pressEventCamera uses the one stored at the press. A
// pointer that hit nothing has no module and gives null.
Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

// ---- casters ----

BaseRaycaster::~BaseRaycaster() {
    // Covers a caster destroyed without being disabled first; erasing one that is absent changes
    // nothing.
    auto& v = Casters();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return Casters(); }

void BaseRaycaster::OnEnabled() {
    auto& v = Casters();
    // The search keeps a caster from being listed, and so cast, twice.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void BaseRaycaster::OnDisabled() {
    auto& v = Casters();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = object() ? object()->GetComponent<Canvas>() : nullptr;
    return c ? const_cast<Camera*>(c->eventCamera()) : nullptr;
}

// A canvas without an event camera competes by its render order. One with a camera gets INT_MIN
// and so sorts behind it in RaycastAll.
int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = object() ? object()->GetComponent<Canvas>() : nullptr;
    if (c && c->eventCamera() == nullptr) return c->renderOrder();
    return INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const { return sortOrderPriority(); }

// Appends to out and leaves earlier casters' results alone. The screen point is projected onto the
// canvas once, then each graphic tests it in its own local space.
void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
    Canvas* canvas = object() ? object()->GetComponent<Canvas>() : nullptr;
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    Vector3 world;
    if (!canvas->ScreenToWorld(e.position, world)) return;
    // Kept between calls to reuse its memory, hence the clear.
    thread_local std::vector<Canvas::Entry> entries;
    entries.clear();
    canvas->CollectGraphics(entries);
    const size_t first = out.size();
    for (const Canvas::Entry& en : entries) {
        Graphic* g = en.graphic;
        if (!g->raycastTarget()) continue;
        const Transform* t = g->transform();
        // Such a scale cannot be inverted, so the local point below would mean nothing.
        if (UIGeometry::HasDegenerateScale(t)) continue;
        const Vector3 local = t->InverseTransformPoint(world);
        if (!g->IsRaycastLocationValid({local.x, local.y})) continue;
        if (ignoreReversedGraphics && canvas->eventCamera() == nullptr) {
            // A graphic turned to face away (mirrored by rotation) is not hit.
            const Vector3 n = t->rotation().Rotate({0, 0, 1});
            // A half turn about y takes (0, 0, 1) to (0, 0, -1) and the graphic is skipped; a half
            // turn about z leaves it hittable.
            if (n.z < 0) continue;
        }
        // Masks between the graphic and the canvas.
        bool masked = false;
        // Climbs from the graphic to the canvas object, which is still tested before the loop
        // stops. A RectMask2D on the graphic's own object counts, but a Mask counts only on an
        // ancestor, so a Mask does not block the graphic it sits on.
        for (const SceneObject* o = g->object(); o != nullptr; o = o->parent()) {
            if (RectMask2D* m = o->GetComponent<RectMask2D>();
                m && m->isActiveAndEnabled() && !m->IsRaycastLocationValid(e.position, *canvas)) {
                masked = true;
                break;
            }
            if (o != g->object())
                if (Mask* m = o->GetComponent<Mask>();
                    m && m->isActiveAndEnabled() && !m->IsRaycastLocationValid(e.position, *canvas)) {
                    masked = true;
                    break;
                }
            if (o == canvas->object()) break;
        }
        if (masked) continue;
        if (!CanvasGroups::BlocksRaycasts(g->object())) continue;
        RaycastResult r;
        r.gameObject = g->object();
        r.module = this;
        r.depth = en.depth;
        r.sortingLayer = 0;
        r.sortingOrder = en.order;
        r.worldPosition = world;
        r.screenPosition = e.position;
        // Without a camera the distance keeps its default value.
        if (const Camera* cam = canvas->eventCamera()) {
            const Vector3 d = world - cam->transform()->position();
            r.distance = d.magnitude();
        }
        out.push_back(r);
    }
    // Topmost first.
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         // Canvas order decides first and depth within it second; the stable sort
                         // leaves full ties in collection order.
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                         return a.depth > b.depth;
                     });
    // The rank within this caster's hits, from 0 for the topmost. RaycastAll uses it as its last
    // tie-break.
    for (size_t i = first; i < out.size(); ++i) out[i].index = static_cast<int>(i - first);
}

// ---- event system ----

EventSystem::~EventSystem() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// The system enabled last wins. When it is disabled, the one enabled before it takes over.
EventSystem* EventSystem::current() {
    auto& v = Systems();
    return v.empty() ? nullptr : v.back();
}

// Each enabled system adds its own Input handler, but the handler does nothing unless its system
// is current, so input is not processed twice. The test for 0 prevents a second handler.
void EventSystem::OnEnabled() {
    auto& v = Systems();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    engine_ = object() ? object()->engine() : nullptr;
    if (engine_ && handler_ == 0)
        handler_ = engine_->AddPhaseHandler(FramePhase::Input, "ui.events", [this] {
            if (current() == this) Process();
        });
}

void EventSystem::OnDisabled() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Uses the engine remembered when the system was enabled, as that is the one holding the
    // handler.
    if (engine_ && handler_ != 0) engine_->RemovePhaseHandler(handler_);
    handler_ = 0;
    engine_ = nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* o) { selected_ = o; }

const PointerEventData* EventSystem::GetPointerData(int32_t id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Goes by the last hover handling, not by a fresh cast. A pointer not seen yet counts as over
// nothing.
bool EventSystem::IsPointerOverGameObject(int32_t id) const {
    const PointerEventData* p = GetPointerData(id);
    return p && p->pointerEnter.Get() != nullptr;
}

// An existing entry is returned unchanged. Its lastPress and clickTime outlive the release, which
// is what makes multiple clicks countable.
PointerEventData& EventSystem::Pointer(int32_t id) {
    auto [it, added] = pointers_.try_emplace(id);
    if (added) it->second.pointerId = id;
    return it->second;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) {
    out.clear();
    // A copy, since a filter or caster may enable or disable casters and so change the shared
    // list.
    const std::vector<BaseRaycaster*> casters = BaseRaycaster::all();
    for (BaseRaycaster* c : casters) {
        if (!c->isActiveAndEnabled() || c->object() == nullptr || c->object()->engine() != engine_) continue;
        if (!c->AcceptsPointer(e)) continue;
        if (c->pointerFilter && !c->pointerFilter(e)) continue;
        c->Raycast(e, out);
    }
    // Between casters, different camera depths decide first, then the two priorities; only then do
    // the hits' own values count. For example, a canvas without a camera and with render order 0
    // comes before one with a camera, whose priority is INT_MIN.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.module != b.module) {
            const Camera* ca = a.module->eventCamera();
            const Camera* cb = b.module->eventCamera();
            if (ca && cb && ca != cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
            if (a.module->sortOrderPriority() != b.module->sortOrderPriority())
                return a.module->sortOrderPriority() > b.module->sortOrderPriority();
            if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
                return a.module->renderOrderPriority() > b.module->renderOrderPriority();
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Depth is compared only between hits of one caster.
        if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
}

// With no hits an empty result is stored, so the last frame's target does not linger.
void EventSystem::CastFirst(PointerEventData& e) {
    RaycastAll(e, hits_);
    e.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
}

// Moves the hover from the old object to newEnter, with their ancestors. Going from C in A/B/C to
// D in A/D, the common ancestor is A: C and B get exit, D gets enter, and A hears nothing. If the
// old object is gone, everything still hovered is exited and the new chain is entered from its
// root.
void EventSystem::HandleEnterExit(PointerEventData& e, SceneObject* newEnter) {
    using namespace ExecuteEvents;
    if (newEnter == nullptr || e.pointerEnter.Get() == nullptr) {
        // A copy, so handlers that alter e.hovered do not disturb the loop. The list runs from
        // parent to child, so going backwards exits the innermost first; handles of destroyed
        // objects are skipped.
        const auto hovered = e.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (SceneObject* o = it->Get())
                Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        e.hovered.clear();
        e.pointerEnter = nullptr;
        if (newEnter == nullptr) return;
    }
    if (e.pointerEnter.Get() == newEnter) return;
    // The common ancestor stays entered.
    SceneObject* common = nullptr;
    for (SceneObject* o = e.pointerEnter.Get(); o != nullptr && !common; o = o->parent())
        for (SceneObject* n = newEnter; n != nullptr; n = n->parent())
            if (n == o) {
                common = o;
                break;
            }
    for (SceneObject* o = e.pointerEnter.Get(); o != nullptr && o != common; o = o->parent()) {
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        e.hovered.erase(
            std::remove_if(e.hovered.begin(), e.hovered.end(), [o](const Handle<SceneObject>& h) { return h == o; }),
            e.hovered.end());
    }
    // Updated before the enter handlers run, so they see the new object as entered.
    e.pointerEnter = newEnter;
    std::vector<SceneObject*> chain;
    // Collected from child to parent, then walked backwards, so parents enter first and e.hovered
    // keeps its order.
    for (SceneObject* o = newEnter; o != nullptr && o != common; o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        e.hovered.emplace_back(*it);
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

// Handles the edges of a press; pressed and released may both be true in one call, and then the
// press comes first. The hit may be empty, which leaves over null.
void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool cancelled, bool isTouch) {
    using namespace ExecuteEvents;
    SceneObject* over = e.pointerCurrentRaycast.gameObject;
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = {};
        e.dragging = false;
        // Set before the potential-drag handler below, which may turn it off so that a drag starts
        // with the first movement.
        e.useDragThreshold = true;
        e.used = false;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // A touch has no hover before it lands, so enter is sent ahead of pointer down.
        if (isTouch) HandleEnterExit(e, over);
        SceneObject* press =
            ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // When nothing on the way up takes pointer down, the nearest click handler becomes the
        // pressed object, so it can still be clicked.
        if (press == nullptr) press = GetEventHandler<IPointerClickHandler>(over);
        const float now = engine_ ? engine_->time().unscaledTime() : 0.0f;
        // Counts quick repeated presses on one object, measured from press to press in unscaled
        // time. With a clickInterval of 0.3, presses at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1.
        if (press != nullptr && e.lastPress.Get() == press && now - e.clickTime < clickInterval) ++e.clickCount;
        else e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = press;
        e.lastPress = press;
        e.rawPointerPress = over;
        e.pointerDrag = GetEventHandler<IDragHandler>(over);
        if (SceneObject* d = e.pointerDrag.Get())
            Execute<IInitializePotentialDragHandler>(
                d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    }
    if (released) {
        // Pointer up goes to the pressed object wherever the pointer is now, and also when the
        // touch was cancelled.
        if (SceneObject* p = e.pointerPress.Get())
            Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
        // Read again, since the pointer-up handler may have destroyed the object. A click needs
        // the release to find the same handler that was pressed.
        SceneObject* press = e.pointerPress.Get();
        if (!cancelled && press != nullptr && press == clickHandler && e.eligibleForClick) {
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        } else if (!cancelled && e.pointerDrag.Get() && e.dragging) {
            // Reached only when no click was sent. The drop goes to what lies under the pointer,
            // not to the dragged object.
            ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
        }
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        // Comes after the drop and is sent for a cancelled drag too, so each begun drag whose
        // object still exists gets its end.
        if (SceneObject* d = e.pointerDrag.Get(); d && e.dragging)
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.dragging = false;
        e.pointerDrag = nullptr;
        // A lifted finger hovers over nothing. A mouse stays, so if its target changed, the whole
        // old chain is exited and the new one entered, shared ancestors included.
        if (isTouch) {
            HandleEnterExit(e, nullptr);
        } else if (over != e.pointerEnter.Get()) {
            HandleEnterExit(e, nullptr);
            HandleEnterExit(e, over);
        }
    }
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    using namespace ExecuteEvents;
    SceneObject* drag = e.pointerDrag.Get();
    if (drag == nullptr || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        const Vector2 d = e.pressPosition - e.position;
        const float t = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a press at (100, 100) that
        // reaches (106, 108) gives 36 + 64 = 100, which is just enough.
        if (!e.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // Set after the call, so the begin handler still sees dragging as false.
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // When the drag belongs to another object, as with a button inside a scrolling list, the
    // pressed one gets pointer up and loses its click. If one object takes both, the press stays
    // and a release over it can still click.
    if (SceneObject* p = e.pointerPress.Get(); p != nullptr && p != drag) {
        Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers above may have destroyed the dragged object.
    if (SceneObject* d = e.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Runs once per frame for the current system. BeginFrame must come first, as the touches and
// button edges read below are those of the frame it opens.
void EventSystem::Process() {
    Input& in = Input::instance();
    if (engine_) in.BeginFrame(engine_->time().frameCount(), engine_->time().unscaledDeltaTime());
    const std::vector<Touch> touches = in.touches();
    for (const Touch& t : touches) {
        PointerEventData& e = Pointer(t.fingerId);
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        e.position = t.position;
        // A finger that has just landed has no movement, whatever the touch reports.
        e.delta = pressed ? Vector2{} : t.deltaPosition;
        e.button = PointerEventData::InputButton::Left;
        CastFirst(e);
        ProcessPress(e, pressed, released, t.phase == TouchPhase::Cancelled, true);
        // ProcessPress has already exited the hover of a released touch; doing this for it would
        // enter the object again.
        if (!released) {
            HandleEnterExit(e, e.pointerCurrentRaycast.gameObject);
            ProcessDrag(e);
        }
    }
    // The mouse is left out while there are touches. Its pointer has the id -1.
    if (in.mousePresent() && touches.empty()) {
        PointerEventData& e = Pointer(-1);
        const Vector2 p = in.mousePosition();
        // The first sighting gives no movement instead of a jump from the initial lastMouse_.
        e.delta = mouseSeen_ ? p - lastMouse_ : Vector2{};
        e.position = p;
        lastMouse_ = p;
        mouseSeen_ = true;
        e.button = PointerEventData::InputButton::Left;
        CastFirst(e);
        ProcessPress(e, in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false, false);
        HandleEnterExit(e, e.pointerCurrentRaycast.gameObject);
        ProcessDrag(e);
        const Vector2 s = in.mouseScrollDelta();
        if (s.x != 0 || s.y != 0) {
            e.scrollDelta = s;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject,
                                                            [&](IScrollHandler& h) { h.OnScroll(e); });
            // Cleared so that later events of this pointer do not carry an old scroll.
            e.scrollDelta = {};
        }
    }
}

// ---- injector ----

void InputInjector::Tap(Vector2 p, int32_t finger) {
    Press(finger, p);
    Step();
    Release(finger, p);
    Step();
}

void InputInjector::Drag(Vector2 from, Vector2 to, int steps, int32_t finger) {
    // At least one move is made, even for zero or negative steps.
    steps = std::max(1, steps);
    Press(finger, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Runs up to exactly 1: four steps from x = 0 to 100 visit 25, 50, 75 and 100, so the
        // release adds no movement of its own.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(finger, from + (to - from) * t);
        Step();
    }
    Release(finger, to);
    Step();
}

// One Step for the whole list makes the fingers land together.
void InputInjector::PressAll(const std::vector<std::pair<int32_t, Vector2>>& fingers) {
    for (const auto& [id, p] : fingers) Press(id, p);
    Step();
}

void InputInjector::ReleaseAll(const std::vector<std::pair<int32_t, Vector2>>& fingers) {
    for (const auto& [id, p] : fingers) Release(id, p);
    Step();
}

void InputInjector::MouseClick(Vector2 p) {
    Input::instance().MouseButton(0, true, p);
    Step();
    Input::instance().MouseButton(0, false, p);
    Step();
}

void InputInjector::Scroll(Vector2 p, Vector2 delta) {
    // The move comes first so that the scroll is sent to what lies under p.
    Input::instance().MouseMove(p);
    Input::instance().MouseScroll(delta);
    Step();
}

void InputInjector::PressKey(KeyCode k) {
    Input::instance().Key(k, true);
    Step();
    Input::instance().Key(k, false);
    Step();
}
