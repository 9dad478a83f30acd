/*
 * Shows a long grid of entries with few views: an entry gets a view only while its cell lies
 * between two limit markers, apart from the first and last entries, which are wanted at all times.
 * InitSetting must run first, because it stores the prefab name, the bind callback and the
 * position rule; InitDataAny then turns the items into entries and places them. From then on
 * OnUpdate watches the trigger node, and UpdateActivate releases views and hands them out again
 * through poolList. The sorted index list shown_ records which entries hold a view, so releasing
 * never walks the whole data.
 */
#include "ui/list/DataViewListComponent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "ui/list/ScrollRectComponent.h"

namespace {
// The zero scale gives whatever is parented below no visible size, while the node's own position
// stays usable. That suits both uses here: position markers and the parent of pooled views.
RectLayout* MakeZeroScaleRect(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->transform()->SetLocalScale({0, 0, 0});
    return o->rect();
}
}  // namespace

// Turns the pre-load rectangle into two corner markers and then destroys it. Clearing preloadArea
// makes a second call return at once, so repeated InitSetting calls do not build the markers
// twice. The bounds have to be read before the object is destroyed.
void DataViewListComponent::Init() {
    if (preloadArea == nullptr) return;
    SceneObject* markerParent = checkTrigger != nullptr ? checkTrigger->parent() : nullptr;
    limitBottomLeft = MakeZeroScaleRect("limit_bottom_left", markerParent);
    limitTopRight = MakeZeroScaleRect("limit_top_right", markerParent);
    Rect bounds = preloadArea->rect();
    limitBottomLeft->SetAnchoredPosition(bounds.min());
    limitTopRight->SetAnchoredPosition(bounds.max());
    preloadArea->object()->Destroy();
    preloadArea = nullptr;
    parentPool = MakeZeroScaleRect("pool_objects", markerParent);
}

void DataViewListComponent::InitSetting(const std::string& prefab, DataViewInitAction action) {
    Init();
    prefabName = prefab;
    dataViewInitAction = std::move(action);
    // One cell plus its gap is the distance the trigger must travel before OnUpdate refreshes, so
    // cellSize and spacing must be set before this call.
    checkDiffSize = cellSize + spacing;
    if (culcPosition == nullptr) {
        culcPosition = SceneObject::CreateRect("calc_position", parentList);
        culcPosition->transform()->SetLocalScale({0, 0, 0});
    }
    calculatePositionFunc = [this](int32_t idx) { return CalculatePositionOnLayoutGroup(idx); };
    // Tells CandidateIndexes that positions follow the regular grid formula, which is what lets it
    // work back from a window to indexes.
    gridLayout_ = true;
}

Vector2 DataViewListComponent::CalculatePositionOnLayoutGroup(int32_t idx) const {
    int32_t line = limitCount != 0 ? idx / limitCount : 0;
    int32_t col = idx - line * limitCount;
    const float l = static_cast<float>(line), c = static_cast<float>(col);
    if (arrangement == axis::HORIZONTAL) {
        return {padding.left + c * cellSize.x + c * spacing.x + cellSize.x / 2,
                -(padding.top + l * cellSize.y + l * spacing.y + cellSize.y / 2)};
    }
    return {padding.left + l * cellSize.x + l * spacing.x + cellSize.x / 2,
            padding.top + c * cellSize.y + c * spacing.y + cellSize.y / 2};
}

// Sizes this object's own rect to hold the full grid, including cells that have no view. There is
// one gap fewer than cells: 3 columns of 100 with spacing 10 and padding 10 on both sides give 20
// + 300 + 20 = 340. freeCount must be up to date beforehand.
void DataViewListComponent::SetScrollView() {
    const float L = static_cast<float>(freeCount), C = static_cast<float>(limitCount);
    Vector2 size;
    if (arrangement == axis::HORIZONTAL) {
        size = {padding.left + padding.right + cellSize.x * C + spacing.x * (C - 1),
                padding.top + padding.bottom + cellSize.y * L + spacing.y * (L - 1)};
    } else {
        size = {padding.left + padding.right + cellSize.x * L + spacing.x * (L - 1),
                padding.top + padding.bottom + cellSize.y * C + spacing.y * (C - 1)};
    }
    if (RectLayout* r = object()->rect()) r->SetSizeDelta(size);
}

void DataViewListComponent::InitDataAny(std::vector<std::any> items) {
    // Must come before the clear: shown_ holds indexes into contentsInfoList, and the views are
    // reached through those entries.
    PoolPrefabAll();
    contentsInfoList.clear();
    shown_.clear();
    const int32_t n = static_cast<int32_t>(items.size());
    // Rounds up to whole lines: 10 items with limitCount 3 give 9 / 3 + 1 = 4.
    freeCount = limitCount != 0 ? (n - 1) / limitCount + 1 : 1;
    SetScrollView();
    contentsInfoList.reserve(items.size());
    for (std::any& item : items) {
        ContentsInfo info;
        info.idx = static_cast<int32_t>(contentsInfoList.size());
        info.pos = calculatePositionFunc ? calculatePositionFunc(info.idx) : CalculatePositionOnLayoutGroup(info.idx);
        info.data = std::move(item);
        contentsInfoList.push_back(std::move(info));
    }
    UpdateActivate();
    // Requests one more pass from the next OnUpdate, even if the trigger has not moved by then.
    isForceUpdate = true;
}

// Although const, this moves the shared helper node, so each call overwrites the position left by
// the previous one.
Vector2 DataViewListComponent::WorldOf(Vector2 localPos) const {
    // The auxiliary node sits under parentList; its own zero scale does not
    // move its origin, so its world position is parentList's point.
    Transform* t = culcPosition != nullptr ? culcPosition->transform() : nullptr;
    if (t != nullptr) {
        t->SetLocalPosition({localPos.x, localPos.y, 0});
        Vector3 w = t->position();
        return {w.x, w.y};
    }
    Vector3 w = parentList != nullptr ? parentList->transform()->TransformPoint({localPos.x, localPos.y, 0})
                                      : Vector3{localPos.x, localPos.y, 0};
    return {w.x, w.y};
}

// Tests the cell's middle point, not its area, against the markers in world space; points exactly
// on the border count as inside. A missing marker leaves its two sides unchecked, so without both
// every entry is displayed.
bool DataViewListComponent::CheckDisplay(Vector2 p) const {
    if (limitTopRight != nullptr) {
        Vector3 tr = limitTopRight->position();
        if (tr.y < p.y || tr.x < p.x) return false;
    }
    if (limitBottomLeft != nullptr) {
        Vector3 bl = limitBottomLeft->position();
        if (p.y < bl.y || p.x < bl.x) return false;
    }
    return true;
}

namespace {
// Inclusive range of k with a + k * pitch inside [lo, hi], widened by one on
// each side so that rounding never drops an index (every candidate is tested
// exactly afterwards), clamped to [0, count - 1].
void KRange(float a, float pitch, float lo, float hi, int32_t count, int32_t& k0, int32_t& k1) {
    if (count <= 0) {
        // An end below the start is the empty range; the caller's loops then do not run.
        k0 = 0, k1 = -1;
        return;
    }
    // With no usable pitch every index shares the coordinate a, so either all of them match or
    // none does. This also avoids dividing by zero.
    if (pitch == 0 || !std::isfinite(pitch)) {
        k0 = 0, k1 = count - 1;
        if (a < lo || a > hi) k1 = -1;
        return;
    }
    // A negative pitch, used for rows that run downwards, reverses the two bounds, hence the swap.
    // Example: a = 50, pitch 110, window 0 to 300 and count 10 give u = -0.45 and v = 2.27,
    // widened to -2 and 4 and clamped to 0..4; the exact test later keeps 0, 1 and 2.
    double u = (static_cast<double>(lo) - a) / pitch, v = (static_cast<double>(hi) - a) / pitch;
    if (u > v) std::swap(u, v);
    double f0 = std::floor(u) - 1, f1 = std::ceil(v) + 1;
    // Clamping happens while the values are still doubles, since converting one that does not fit
    // into int32_t is undefined.
    k0 = static_cast<int32_t>(std::clamp(f0, 0.0, static_cast<double>(count - 1)));
    k1 = static_cast<int32_t>(std::clamp(f1, -1.0, static_cast<double>(count - 1)));
    // Clamping alone would pull a window lying wholly beyond the last index back onto that index;
    // this makes the range empty instead.
    if (f1 < 0 || f0 > count - 1) k1 = k0 - 1;
}
}  // namespace

// Inverts the grid formula to get a small superset of the visible indexes, in ascending order.
// False means the range cannot be worked out, and UpdateActivate then tests every entry. The start
// and pitch values passed to KRange must match CalculatePositionOnLayoutGroup, or visible cells
// would be missed.
bool DataViewListComponent::CandidateIndexes(std::vector<int32_t>& out) const {
    out.clear();
    const int32_t n = static_cast<int32_t>(contentsInfoList.size());
    if (!gridLayout_ || parentList == nullptr || limitTopRight == nullptr || limitBottomLeft == nullptr) return false;
    Transform* pt = parentList->transform();
    Vector3 s = pt->lossyScale();
    // A flattened parent has no inverse transform, so the window cannot be brought into its space.
    if (s.x == 0 || s.y == 0) return false;
    // The window's corners in parentList's space (an enclosing box when the
    // list is turned).
    Vector3 tr = limitTopRight->position(), bl = limitBottomLeft->position();
    Vector3 corners[4] = {pt->InverseTransformPoint({bl.x, bl.y, 0}), pt->InverseTransformPoint({tr.x, tr.y, 0}),
                          pt->InverseTransformPoint({bl.x, tr.y, 0}), pt->InverseTransformPoint({tr.x, bl.y, 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int32_t lines = limitCount != 0 ? (n - 1) / limitCount + 1 : 1;
    const int32_t cols = limitCount != 0 ? limitCount : n;
    int32_t l0, l1, c0, c1;
    if (arrangement == axis::HORIZONTAL) {
        KRange(padding.left + cellSize.x / 2, cellSize.x + spacing.x, minX, maxX, cols, c0, c1);
        KRange(-(padding.top + cellSize.y / 2), -(cellSize.y + spacing.y), minY, maxY, lines, l0, l1);
    } else {
        KRange(padding.left + cellSize.x / 2, cellSize.x + spacing.x, minX, maxX, lines, l0, l1);
        KRange(padding.top + cellSize.y / 2, cellSize.y + spacing.y, minY, maxY, cols, c0, c1);
    }
    for (int32_t line = l0; line <= l1; ++line) {
        for (int32_t col = c0; col <= c1; ++col) {
            // Computed in 64 bits so the product cannot overflow; the break below skips the empty
            // cells of a partly filled last line.
            int64_t idx = static_cast<int64_t>(line) * limitCount + col;
            if (idx >= n) break;
            out.push_back(static_cast<int32_t>(idx));
        }
    }
    return true;
}

void DataViewListComponent::UpdateActivate() {
    // Restarts the travel measured by OnUpdate, even when the list is empty.
    if (checkTrigger != nullptr) prePosition = checkTrigger->transform()->localPosition();
    const int32_t n = static_cast<int32_t>(contentsInfoList.size());
    if (n == 0) return;

    // The wanted entries, ascending: the first, the last and those whose
    // cell lies in the window.
    wanted_.clear();
    std::vector<int32_t>& cand = scratch_;
    auto consider = [&](int32_t i) {
        if (i == 0 || i == n - 1 || CheckDisplay(WorldOf(contentsInfoList[static_cast<size_t>(i)].pos)))
            wanted_.push_back(i);
    };
    if (useRangeCheck && CandidateIndexes(cand)) {
        // The two ends are added here because the range may not contain them. Inserting at front
        // and back keeps the order ascending, and the checks prevent duplicates, also when n is 1.
        if (cand.empty() || cand.front() != 0) cand.insert(cand.begin(), 0);
        if (cand.back() != n - 1) cand.push_back(n - 1);
        for (int32_t i : cand) consider(i);
    } else {
        for (int32_t i = 0; i < n; ++i) consider(i);
    }

    // Release the entries that hold a view and are no longer wanted, in
    // index order, so the pool's order is the one of a full walk.
    std::vector<int32_t> kept;
    kept.reserve(shown_.size());
    size_t w = 0;
    // Both lists ascend, so a single forward walk compares them. With shown {2, 3, 4} and wanted
    // {0, 4, 5, 9}, entries 2 and 3 are released, 4 is kept, and 0, 5 and 9 get views below.
    for (int32_t i : shown_) {
        while (w < wanted_.size() && wanted_[w] < i) ++w;
        ContentsInfo& info = contentsInfoList[static_cast<size_t>(i)];
        if (w < wanted_.size() && wanted_[w] == i) {
            kept.push_back(i);
            continue;
        }
        PoolPrefab(info, isReuseObj);
        if (info.prefabComponent != nullptr) kept.push_back(i);  // parked in place (non-reuse)
    }
    shown_.swap(kept);
    // Views released in this pass serve the entries that enter it.
    for (int32_t i : wanted_) ShowPrefabComponent(contentsInfoList[static_cast<size_t>(i)]);
}

// Keeps shown_ sorted and free of duplicates, which the merge in UpdateActivate relies on.
void DataViewListComponent::AddShown(int32_t idx) {
    auto it = std::lower_bound(shown_.begin(), shown_.end(), idx);
    if (it == shown_.end() || *it != idx) shown_.insert(it, idx);
}

// Does nothing for an entry already on display. Otherwise it takes the entry's own parked view,
// then the oldest pooled one, and loads a new one last.
void DataViewListComponent::ShowPrefabComponent(ContentsInfo& info) {
    const bool hadNone = info.prefabComponent == nullptr;
    if (!hadNone && !info.isPoolParent) return;
    BaseDataView* view = info.prefabComponent;
    if (view == nullptr && !poolList.empty()) {
        view = poolList.front();
        poolList.pop_front();
    }
    if (view == nullptr) {
        // The index is padded to ten digits, so 7 becomes 0000000007. It belongs to the entry that
        // caused the load; a view reused later for another entry is not renamed here.
        const std::string suffix = fmt::format("{:010d}", info.idx);
        if (viewLoader) {
            view = viewLoader(prefabName, parentList, suffix);
        } else {
            view = PrefabBehaviour::Load<BaseDataView>(prefabName, parentList, false, suffix);
        }
        // The entry stays without a view, so the next pass that wants it tries again.
        if (view == nullptr) return;
        ++createdViews_;
    } else {
        view->object()->SetParent(parentList, false);
        view->transform()->SetLocalScale({1, 1, 1});
    }
    view->transform()->SetLocalPosition({info.pos.x, info.pos.y, 0});
    info.prefabComponent = view;
    info.isPoolParent = false;
    AddShown(info.idx);
    // Data is bound only when the entry had no view. A parked view still carries its own data and
    // is not bound again.
    if (hadNone && dataViewInitAction) dataViewInitAction(view, info.data);
}

// With reuse the view leaves the entry and joins the queue, open to any other entry. Without it
// the entry keeps the view and is only flagged, so ShowPrefabComponent can place it again later.
void DataViewListComponent::PoolPrefab(ContentsInfo& info, bool reuse) {
    if (info.prefabComponent == nullptr) return;
    if (reuse) {
        // Without a pre-load area the set-up made no pool; a released row
        // must still stop drawing, so the zero-scale pool is made here.
        if (parentPool == nullptr) {
            SceneObject* poolParent =
                checkTrigger != nullptr && checkTrigger->parent() != nullptr ? checkTrigger->parent() : object();
            parentPool = MakeZeroScaleRect("pool_objects", poolParent);
        }
        info.prefabComponent->object()->SetParent(parentPool->object(), true);
        poolList.push_back(info.prefabComponent);
        info.prefabComponent = nullptr;
    } else {
        info.isPoolParent = true;
    }
}

void DataViewListComponent::PoolPrefabAll() {
    // Passes true whatever isReuseObj says: the entries are about to be dropped, so parked views
    // must be collected too.
    for (int32_t i : shown_) PoolPrefab(contentsInfoList[static_cast<size_t>(i)], true);
    shown_.clear();
}

void DataViewListComponent::OnUpdate() {
    if (checkTrigger == nullptr) return;
    Vector3 p = checkTrigger->transform()->localPosition();
    float dx = p.x - prePosition.x, dy = p.y - prePosition.y;
    // Movement is measured from the last refresh, not the last frame, so slow scrolling adds up
    // until it exceeds one cell pitch on either axis.
    if (std::fabs(dx) > checkDiffSize.x || std::fabs(dy) > checkDiffSize.y || isForceUpdate) {
        UpdateActivate();
        isForceUpdate = false;
    }
}

void DataViewListComponent::SendAction(const DataViewInitAction& action) {
    if (!action) return;
    // Visits all entries, including those without a view, so the action must accept a null view
    // pointer.
    for (ContentsInfo& info : contentsInfoList) action(info.prefabComponent, info.data);
}

Vector2 DataViewListComponent::CalculateScrollContentPosition(int32_t idx) const {
    int32_t line = limitCount != 0 ? idx / limitCount : 0;
    RectLayout* contentRect = scrollRect != nullptr ? scrollRect->content : nullptr;
    RectLayout* viewRect = scrollRect != nullptr ? scrollRect->object()->rect() : nullptr;
    if (contentRect == nullptr || viewRect == nullptr) return {};
    Rect c = contentRect->rect(), v = viewRect->rect();
    float y = static_cast<float>(line) * (cellSize.y + spacing.y);
    if (y + v.height > c.height) y = c.height - v.height;
    float x = -(static_cast<float>(line) * (cellSize.x + spacing.x));
    if (x < v.width - c.width) x = v.width - c.width;
    return {x, y};
}

void DataViewListComponent::SetCenter(int32_t idx) {
    if (scrollRect == nullptr) return;
    // Back to the start first, because the offset below is added to the current anchored position.
    // If the content fits in the view, the list simply stays there.
    scrollRect->SetVerticalNormalizedPosition(1);
    scrollRect->SetHorizontalNormalizedPosition(0);
    RectLayout* contentRect = scrollRect->content;
    RectLayout* viewRect = scrollRect->object()->rect();
    if (contentRect == nullptr || viewRect == nullptr) return;
    Rect c = contentRect->rect(), v = viewRect->rect();
    if (scrollRect->vertical && v.height >= c.height) return;
    if (scrollRect->horizontal && v.width >= c.width) return;
    Vector2 d = CalculateScrollContentPosition(idx);
    Vector2 a = contentRect->anchoredPosition();
    if (arrangement == axis::HORIZONTAL) {
        a.y += d.y;
    } else {
        a.x += d.x;
    }
    contentRect->SetAnchoredPosition(a);
    // Refreshes at once, so the entries at the new position do not wait for OnUpdate to notice the
    // jump.
    UpdateActivate();
}

const FieldTable& DataViewListComponent::Padding::Fields() {
    static const FieldTable table = FieldTableOf<Padding>("Padding")
                                        .Add("left", &Padding::left)
                                        .Add("right", &Padding::right)
                                        .Add("top", &Padding::top)
                                        .Add("bottom", &Padding::bottom);
    return table;
}

// The table is built once, on the first call. The callback given to InitSetting and the entries
// given to InitDataAny are not part of it.
const FieldTable& DataViewListComponent::Fields() {
    using C = DataViewListComponent;
    static const FieldTable table = FieldTableOf<C>("DataViewListComponent")
                                        .Add("preloadArea", &C::preloadArea)
                                        .Add("checkTrigger", &C::checkTrigger)
                                        .Add("parentList", &C::parentList)
                                        .Add("cellSize", &C::cellSize)
                                        .Add("spacing", &C::spacing)
                                        .Add("arrangement", &C::arrangement)
                                        .Add("limitCount", &C::limitCount)
                                        .Add("padding", &C::padding)
                                        .Add("scrollRect", &C::scrollRect)
                                        .Add("isReuseObj", &C::isReuseObj)
                                        .Add("limitBottomLeft", &C::limitBottomLeft)
                                        .Add("limitTopRight", &C::limitTopRight)
                                        .Add("parentPool", &C::parentPool)
                                        .Add("culcPosition", &C::culcPosition)
                                        .Add("checkDiffSize", &C::checkDiffSize)
                                        .Add("isForceUpdate", &C::isForceUpdate)
                                        .Add("prefabName", &C::prefabName)
                                        .Add("useRangeCheck", &C::useRangeCheck);
    return table;
}
