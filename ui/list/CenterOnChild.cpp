/*
 * Keeps one child of a scroll area's content centred on a marker and reports when another child
 * takes its place. Init places the marker beside the content and stores a start index; with
 * automatic centring on, OnLateUpdate jumps to that index once and then runs Recenter, which reads
 * the drag state, finds the nearest child and springs to a child after a release. The loop variant
 * overrides CenterChanged to rotate the children so that the centred one sits in the middle of the
 * order, and advances on a timer. The scale variant hooks into the nearest-child search to size
 * and fade children by distance.
 */
#include "ui/list/CenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/DoTweenGroup.h"
#include "ui/basic/TimeMeasurement.h"

namespace {
// Squared length, which saves the root. The movement limits compared with it are therefore squared
// too: a limit of 25 means 5 units.
float Len2(Vector2 v) { return v.x * v.x + v.y * v.y; }

// The marker and the child positions are both measured in this object's frame, which does not move
// when the content scrolls.
SceneObject* ContentParent(const RectLayout* content) {
    return content != nullptr ? content->object()->parent() : nullptr;
}
}  // namespace

const FieldTable& UniScrollRect::Fields() {
    static const FieldTable table = FieldTableOf<UniScrollRect>("UniScrollRect").AddBase<ScrollRect>();
    return table;
}

void UniScrollRect::OnBeginDrag(PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    _isDrag = true;
}

void UniScrollRect::OnEndDrag(PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    _isDrag = false;
}

// ---- CenterOnChild ----

void CenterOnChild::Init(int32_t index) {
    // Runs once until Reset clears the flag. The flag is set before the lookups, so a failed Init
    // is not retried each frame.
    if (isInited) return;
    isInited = true;
    if (scrollRect == nullptr) scrollRect = object()->GetComponentInParent<UniScrollRect>();
    if (scrollRect == nullptr) {
        AppDebug::LogError("UniScrollRectをアタッチしてください。");  // tag "Develop"
        SetEnabled(false);
        return;
    }
    RectLayout* own = scrollRect->object()->rect();
    const Vector2 size = own != nullptr ? own->sizeDelta() : Vector2{};
    content = scrollRect->content;
    if (content == nullptr) return;
    // The padding lets the first and last child reach the marker. With a width of 400 and
    // centerAnchor.x of 0.25, left is 300 and right is 100; fractions are cut off.
    if (isExpandScrollArea) {
        if (auto* group = content->object()->GetComponent<LayoutGroup>()) {
            group->padding.left = static_cast<int32_t>(size.x * (1 - centerAnchor.x));
            group->padding.right = static_cast<int32_t>(size.x * centerAnchor.x);
            group->padding.top = static_cast<int32_t>(size.y * (1 - centerAnchor.y));
            group->padding.bottom = static_cast<int32_t>(size.y * centerAnchor.y);
        }
    }
    SceneObject* marker = SceneObject::CreateRect("centerPos", ContentParent(content));
    centerPosition = marker->rect();
    // Offset from the centre of the parent, matching the padding: width 400 and centerAnchor.x
    // 0.25 give x = 100, which is 300 from the left edge. A larger x anchor moves the marker left,
    // a larger y anchor moves it up.
    centerPosition->SetAnchoredPosition({size.x * (0.5f - centerAnchor.x), size.y * (centerAnchor.y - 0.5f)});
    // The buttons may outlive this component, so their callbacks hold a handle instead of this.
    Handle<CenterOnChild> self(this);
    auto back = [self] {
        if (CenterOnChild* c = self.Get()) c->MoveBack();
    };
    auto next = [self] {
        if (CenterOnChild* c = self.Get()) c->MoveNext();
    };
    if (leftButton != nullptr) leftButton->BtnInit(std::function<void()>(back));
    if (topButton != nullptr) topButton->BtnInit(std::function<void()>(back));
    if (rightButton != nullptr) rightButton->BtnInit(std::function<void()>(next));
    if (bottomButton != nullptr) bottomButton->BtnInit(std::function<void()>(next));
    // The jump itself waits for OnLateUpdate.
    initIndex = index;
}

// The old marker is destroyed first, since Init creates a new one each time it runs through.
void CenterOnChild::Reset(int32_t index) {
    isInited = false;
    if (centerPosition != nullptr) centerPosition->object()->Destroy();
    centerPosition = nullptr;
    Init(index);
}

Vector2 CenterOnChild::MarkerPosition() const {
    return centerPosition != nullptr ? centerPosition->anchoredPosition() : Vector2{};
}

Vector2 CenterOnChild::ContentPosition() const { return content != nullptr ? content->anchoredPosition() : Vector2{}; }

// Takes the point of the child given by the fractions in `center`, through world space into the
// parent's frame, and returns it relative to the middle of the parent's rectangle, the frame the
// marker uses. With a rectangle from -50 to 50 and center.x of 0.5 the point is the child's local
// x = 0. A null child or parent gives zero.
Vector2 CenterOnChild::GetBasePosition(RectLayout* child) const {
    SceneObject* parent = ContentParent(content);
    if (child == nullptr || parent == nullptr) return {};
    Rect r = child->rect();
    Vector3 world = child->TransformPoint({r.x + center.x * r.width, r.y + center.y * r.height, 0});
    Vector3 local = parent->transform()->InverseTransformPoint(world);
    Rect pr = parent->rect() != nullptr ? parent->rect()->rect() : Rect{};
    return {local.x - pr.center().x, local.y - pr.center().y};
}

// The content position that would bring the child onto the marker. With the content at -200, the
// marker at 0 and the child at 150, the result is -350: the content moves 150 to the left.
Vector2 CenterOnChild::GetCenterPos(RectLayout* child) const {
    return ContentPosition() + (MarkerPosition() - GetBasePosition(child));
}

// Finds the active child nearest to the marker and writes its index to idx, which stays unchanged
// when no child qualifies. On a tie the earlier child wins.
RectLayout* CenterOnChild::GetCenterObject(int32_t& idx) {
    if (content == nullptr || content->object()->childCount() == 0) return nullptr;
    const auto& kids = content->object()->children();
    RectLayout* first = kids[0]->rect();
    if (first == nullptr) return nullptr;
    // Only the first child goes through the full transform; the others are placed by the
    // difference of their anchored positions. This relies on the children sharing anchors, pivot
    // and size.
    const Vector2 base = GetBasePosition(first), p0 = first->anchoredPosition(), marker = MarkerPosition();
    float best = std::numeric_limits<float>::max();
    RectLayout* bestRect = nullptr;
    for (size_t i = 0; i < kids.size(); ++i) {
        SceneObject* c = kids[i];
        if (c->isDestroyed() || !c->activeSelf() || c->rect() == nullptr) continue;
        Vector2 offset = marker - (base + (c->rect()->anchoredPosition() - p0));
        float d2 = Len2(offset);
        if (d2 < best) {
            best = d2;
            bestRect = c->rect();
            idx = static_cast<int32_t>(i);
        }
        // Called for each child considered, not just the nearest. It must not add, remove or
        // reorder children, as the loop is still walking the list.
        if (centerChangeScale) centerChangeScale(offset, c->rect());
    }
    return bestRect;
}

// Lets a short swipe turn the page although the same child is still nearest. The sign is positive
// when the child has moved left of or above the marker: with a threshold of 20, a child 35 to the
// left gives idx + 1, and one 35 to the right gives idx - 1. The clamp keeps the first and last
// child in place.
RectLayout* CenterOnChild::GetNextObject(RectLayout* closest, int32_t idx) const {
    const Vector2 d = GetCenterPos(closest) - ContentPosition();
    float a;
    if (scrollRect != nullptr && scrollRect->horizontal) a = d.x;
    else if (scrollRect != nullptr && scrollRect->vertical) a = -d.y;
    else a = std::sqrt(Len2(d));
    if (a > nextPageThreshold) ++idx;
    else if (a < -nextPageThreshold) --idx;
    const int32_t n = static_cast<int32_t>(content->object()->childCount());
    idx = std::clamp(idx, 0, n - 1);
    return content->object()->GetChild(static_cast<size_t>(idx))->rect();
}

void CenterOnChild::SetEdgeObject(bool force) {
    // The ends are cached once all four are known, so a caller that reorders the children has to
    // pass force.
    if (!force && leftEndObj && rightEndObj && topEndObj && bottomEndObj) return;
    if (scrollRect == nullptr || content == nullptr) return;
    SceneObject *l = nullptr, *r = nullptr, *t = nullptr, *b = nullptr;
    for (SceneObject* c : content->object()->children()) {
        if (c->isDestroyed()) continue;
        Vector3 p = c->transform()->localPosition();
        // The strict comparison keeps the first child on a tie: in a level row the top and bottom
        // ends are both the first child.
        if (l == nullptr || p.x < l->transform()->localPosition().x) l = c;
        if (r == nullptr || p.x > r->transform()->localPosition().x) r = c;
        if (t == nullptr || p.y > t->transform()->localPosition().y) t = c;
        if (b == nullptr || p.y < b->transform()->localPosition().y) b = c;
    }
    leftEndObj = l, rightEndObj = r, topEndObj = t, bottomEndObj = b;
}

void CenterOnChild::CenterOn(int32_t index, bool isSpring) {
    if (!isInited) Init(0);
    if (content == nullptr) return;
    // An index outside the list is ignored, so callers may step past an end.
    if (index < 0 || index >= static_cast<int32_t>(content->object()->childCount())) return;
    CenterOn(content->object()->GetChild(static_cast<size_t>(index)), isSpring);
}

void CenterOnChild::CenterOn(SceneObject* node, bool isSpring) {
    if (!isInited) Init(0);
    if (content == nullptr || node == nullptr) return;
    // Accepts a node deeper inside a child and climbs to the direct child of the content. A node
    // outside the content reaches null and is ignored.
    SceneObject* c = node;
    while (c != nullptr && c->parent() != content->object()) c = c->parent();
    if (c == nullptr || c->rect() == nullptr) return;
    const Vector2 target = GetCenterPos(c->rect());
    if (!isSpring) {
        content->SetAnchoredPosition(target);
        return;
    }
    spring = SpringComponent::Begin(content->object(), target, springStrength);
}

void CenterOnChild::SetSpringEnabled(bool enabled) {
    // Acts on a running spring; CenterOn starts the next one.
    if (spring != nullptr && spring->enabled()) spring->SetEnabled(enabled);
}

void CenterOnChild::CenterChanged(int32_t index, RectLayout* child) {
    // The new centre is stored before the action runs, so the action can already read it from this
    // object. The action may receive null.
    _centerObj = child != nullptr ? child->object() : nullptr;
    centerIdx = index;
    if (centerChangedAction) centerChangedAction(_centerObj);
}

void CenterOnChild::OnLateUpdate() {
    // Without automatic centring just the movement and drag state are kept up to date.
    if (!isAutoReCenter) {
        CheckSpring();
        return;
    }
    if (!isInited) return;
    // The start index is used up by one jump without a spring, and the normal centring begins on
    // the next call.
    if (initIndex >= 0) {
        CenterOn(initIndex, false);
        initIndex = -1;
        return;
    }
    SetEdgeObject(false);
    Recenter();
}

void CenterOnChild::CheckSpring() {
    if (!isInited) Init(0);
    const Vector2 cp = ContentPosition();
    // Movement is measured from the previous call, so this belongs in the frame loop once per
    // frame.
    isMoving = Len2(cp - prePosition) > springStartMoveThread;
    prePosition = cp;
    isDragging = scrollRect != nullptr && scrollRect->isDrag();
    // A finger and a spring would both write the content position, so the drag wins.
    if (isDragging && spring != nullptr && spring->enabled()) spring->SetEnabled(false);
}

// Called after CenterChanged, so that the ends are judged with the new centre in place.
void CenterOnChild::UpdateStepButtons() {
    if (leftButton != nullptr) leftButton->object()->SetActive(!isLeftEnd());
    if (rightButton != nullptr) rightButton->object()->SetActive(!isRightEnd());
    if (topButton != nullptr) topButton->object()->SetActive(!isTopEnd());
    if (bottomButton != nullptr) bottomButton->object()->SetActive(!isBottomEnd());
}

// During a drag the centre is held; on release either the nearest child becomes the centre or, if
// that is unchanged, GetNextObject may pick a neighbour.
void CenterOnChild::Recenter() {
    // True on the call after a release was handled: that one call is skipped and the flag cleared,
    // so the release is not handled twice.
    if (isDraggingPrep && !isDragging) {
        isDraggingPrep = false;
        return;
    }
    // Must precede CheckSpring, which overwrites isDragging. The pair then holds the previous and
    // the current state, and true followed by false is a release.
    isDraggingPrep = isDragging;
    CheckSpring();
    const Vector2 cp = ContentPosition();
    const float moved2 = Len2(cp - prePositionForCheckCenter);
    int32_t idx = centerIdx;
    RectLayout* centre = _centerObj != nullptr && !_centerObj->isDestroyed() ? _centerObj->rect() : nullptr;
    RectLayout* candidate = nullptr;
    if (isDragging && centre != nullptr) {
        candidate = centre;
    } else if (moved2 > checkCenterMoveThread || centre == nullptr) {
        candidate = GetCenterObject(idx);
        prePositionForCheckCenter = cp;
    } else {
        candidate = centre;
    }
    if (candidate == nullptr) return;
    const bool released = !isDragging && isDraggingPrep;
    if (released && candidate == centre) {
        RectLayout* target = GetNextObject(candidate, idx);
        CenterOn(target->object(), true);
        return;
    }
    if (centre == nullptr || candidate != centre) {
        CenterChanged(idx, candidate);
        UpdateStepButtons();
    }
    // Uses _centerObj instead of the candidate because CenterChanged is overridable and decides
    // what the centre is.
    if (released && _centerObj != nullptr) CenterOn(_centerObj, true);
}

// ---- CenterOnChildLoop ----

void CenterOnChildLoop::InitLoopInfo(int32_t count, std::function<void(SceneObject*)> action) {
    centerChangedAction = std::move(action);
    baseCount_ = count;
    direction = 0;
    replicationCount_ = 1;
    if (scrollRect == nullptr) scrollRect = object()->GetComponentInParent<UniScrollRect>();
    // With fewer than two entries there is nothing to loop, so scrolling is switched off; a later
    // call with more entries switches it on again.
    if (count < 2) {
        if (scrollRect != nullptr) scrollRect->SetEnabled(false);
        return;
    }
    if (scrollRect != nullptr) scrollRect->SetEnabled(true);
    // How often the entries must be repeated to give at least showMaxCount + 2 children. With
    // showMaxCount 3 and 2 entries, 5 / 2 rounds up to 3, which makes 6 children. The cast to
    // double keeps the division from rounding down first.
    if (count < showMaxCount + 2)
        replicationCount_ = static_cast<int32_t>(std::ceil(static_cast<double>(showMaxCount + 2) / count));
}

// Maps the rotated position back to the entry. With 5 children, centring index 3 shifts by 1 and
// leaves centerIdx at 2, so (2 + 1) % 5 gives entry 3. The check for zero guards the modulo.
int32_t CenterOnChildLoop::currentIdx() const {
    if (baseCount_ == 0) return -1;
    return (centerIdx + direction) % baseCount_;
}

// The distance from one child to the next, as the content must move to make up for it: minWidth
// 200 with spacing 10 gives x = 210. Vertical lists run downwards, so y is negative.
Vector2 CenterOnChildLoop::GetSize(RectLayout* child) const {
    auto* element = child != nullptr ? child->object()->GetComponent<LayoutElement>() : nullptr;
    if (element == nullptr || content == nullptr) return {};
    if (scrollRect != nullptr && scrollRect->horizontal) {
        auto* h = content->object()->GetComponent<HorizontalLayoutGroup>();
        return {element->minWidth + (h != nullptr ? h->spacing : 0), 0};
    }
    if (scrollRect != nullptr && scrollRect->vertical) {
        auto* v = content->object()->GetComponent<VerticalLayoutGroup>();
        return {0, -(element->minHeight + (v != nullptr ? v->spacing : 0))};
    }
    return {};
}

void CenterOnChildLoop::CenterChanged(int32_t index, RectLayout* child) {
    if (baseCount_ < 2 || content == nullptr) {
        CenterOnChild::CenterChanged(index, child);
        return;
    }
    SceneObject* c = content->object();
    const int32_t n = static_cast<int32_t>(c->childCount());
    const int32_t mid = n / 2;
    // With 7 children and index 5, mid is 3 and shift is 2: the first two children go to the end
    // and the chosen one lands in the middle. A negative shift runs the second loop instead.
    const int32_t shift = index - mid;
    Vector2 offset{};
    for (int32_t k = 0; k < shift; ++k) {
        SceneObject* first = c->GetChild(0);
        first->SetAsLastSibling();
        offset = offset + GetSize(first->rect());
    }
    for (int32_t k = 0; k < -shift; ++k) {
        SceneObject* last = c->GetChild(static_cast<size_t>(n - 1));
        last->SetAsFirstSibling();
        offset = offset - GetSize(last->rect());
    }
    direction += shift;
    // One addition is enough, because direction was not negative before and shift is at most half
    // of n in size.
    if (direction < 0) direction += n;
    RectLayout* target = c->GetChild(static_cast<size_t>(mid))->rect();
    // The children need their new positions before GetCenterPos reads them; a running spring would
    // otherwise head for the place the child had before the rotation.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    if (spring != nullptr) spring->target = GetCenterPos(target);
    content->SetAnchoredPosition(content->anchoredPosition() + offset);
    // Both reference positions follow the correction, so the jump is not taken for a movement by
    // the user.
    prePosition = prePositionForCheckCenter = content->anchoredPosition();
    SetEdgeObject(true);
    CenterOnChild::CenterChanged(mid, target);
    TimeMeasurement::instance().Reset(TimerKey());
}

void CenterOnChildLoop::OnUpdate() {
    const bool drag = scrollRect != nullptr && scrollRect->isDrag();
    // isDragging still holds the state from the last CheckSpring, so this catches the start of a
    // drag and restarts the wait.
    if (!isDragging && drag) TimeMeasurement::instance().Reset(TimerKey());
    if (drag || interval <= 0) return;
    if (TimeMeasurement::instance().CheckTime(TimerKey()) > interval) {
        CenterOn(centerIdx + 1, true);
        TimeMeasurement::instance().Reset(TimerKey());
    }
}

// ---- CenterOnChildContentScale ----

void CenterOnChildContentScale::Init(CenterOnChild* target) {
    centerOnChild = target;
    // A plain function without state of its own; it is called by the target's search for the
    // nearest child.
    if (target != nullptr) target->centerChangeScale = &CenterOnChildContentScale::CenterChangeScale;
}

void CenterOnChildContentScale::CenterChangeScale(Vector2 offset, RectLayout* child) {
    if (child == nullptr) return;
    const float d = std::fabs(offset.x);
    float alpha = 0.3f, scale = 1.0f;
    // Both values fall in a straight line with horizontal distance: at 0 alpha is 1 and scale 1.3,
    // at 75 they are 0.65 and 1.15, and at 150 they meet the fixed 0.3 and 1.0 without a jump.
    if (d < 150) {
        alpha = 1 - 0.7f * d / 150;
        scale = 1.3f - 0.3f * d / 150;
    }
    child->SetLocalScale({scale, scale, scale});
    if (auto* raw = child->object()->GetComponent<RawImage>()) raw->SetColor({1, 1, 1, alpha});
}

const FieldTable& CenterOnChild::Fields() {
    using C = CenterOnChild;
    static const FieldTable table = FieldTableOf<C>("CenterOnChild")
                                        .Add("isAutoReCenter", &C::isAutoReCenter)
                                        .Add("springStrength", &C::springStrength)
                                        .Add("springStartMoveThread", &C::springStartMoveThread)
                                        .Add("checkCenterMoveThread", &C::checkCenterMoveThread)
                                        .Add("nextPageThreshold", &C::nextPageThreshold)
                                        .Add("scrollRect", &C::scrollRect)
                                        .Add("centerAnchor", &C::centerAnchor)
                                        .Add("isExpandScrollArea", &C::isExpandScrollArea)
                                        .Add("center", &C::center)
                                        .Add("leftButton", &C::leftButton)
                                        .Add("rightButton", &C::rightButton)
                                        .Add("topButton", &C::topButton)
                                        .Add("bottomButton", &C::bottomButton)
                                        .Add("initIndex", &C::initIndex);
    return table;
}

const FieldTable& CenterOnChildLoop::Fields() {
    using C = CenterOnChildLoop;
    static const FieldTable table = FieldTableOf<C>("CenterOnChildLoop")
                                        .AddBase<CenterOnChild>()
                                        .Add("interval", &C::interval)
                                        .Add("showMaxCount", &C::showMaxCount)
                                        .Add("direction", &C::direction);
    return table;
}

const FieldTable& CenterOnChildContentScale::Fields() {
    using C = CenterOnChildContentScale;
    static const FieldTable table =
        FieldTableOf<C>("CenterOnChildContentScale").Add("centerOnChild", &C::centerOnChild).AfterRead([](C& c) {
            c.Init(c.centerOnChild);
        });
    return table;
}
