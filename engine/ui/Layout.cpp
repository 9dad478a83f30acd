/*
 * Measures and places the children of layout groups, and resizes objects that carry a fitter.
 * RebuildTree collects the active groups and fitters under a root, parents first, and gathers each
 * group's children. It then handles the horizontal axis completely before the vertical one: groups
 * are measured from the deepest up, then fitters and placements run from the top down. The groups
 * keep their child list and measured sizes between these steps, so the steps depend on that order.
 * LayoutUtility::GetSizes links the levels by giving a parent the sizes its child reports.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool TakesPart(const SceneObject* o) {
    if (!o->activeInHierarchy() || o->rect() == nullptr) return false;
    for (size_t i = 1, n = o->componentCount(); i < n; ++i) {
        Component* c = o->GetComponentAt(i);
        // The kind is entered by LayoutElement's own constructor, which is what makes the
        // static_cast below valid. An ignoreLayout flag on a disabled element doesn't count.
        if (UIKind::Of(c) != UIKind::kLayoutElement) continue;
        auto* e = static_cast<LayoutElement*>(c);
        if (!e->isDestroyed() && e->isActiveAndEnabled() && e->ignoreLayout) return false;
    }
    return true;
}

}  // namespace

// ---- LayoutUtility ----

LayoutSizes LayoutUtility::GetSizes(const SceneObject* o, int axis) {
    LayoutSizes s;
    if (o == nullptr) return s;
    // An active group hides the graphic's preferred size; a disabled group lets the graphic
    // answer.
    if (LayoutGroup* g = o->GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) {
        s = g->sizes(axis);
    } else if (Graphic* gr = o->GetComponent<Graphic>(); gr && gr->isActiveAndEnabled()) {
        const float p = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
        if (p >= 0) s.preferred = p;
    }
    for (LayoutElement* e : o->GetComponents<LayoutElement>()) {
        if (!e->isActiveAndEnabled()) continue;
        const float mn = axis == 0 ? e->minWidth : e->minHeight;
        const float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // A negative value means not set and keeps what was found so far, so an element can
        // override one size alone, and among several the last set value wins.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // A graphic preferring 80 beside an element with a minimum of 100 ends up with 100 for both.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

float LayoutUtility::GetPreferredSize(const SceneObject* o, int axis) { return GetSizes(o, axis).preferred; }
float LayoutUtility::GetMinSize(const SceneObject* o, int axis) { return GetSizes(o, axis).min; }

// ---- LayoutGroup ----

LayoutElement::LayoutElement() { UIKind::Set(this, UIKind::kLayoutElement); }
LayoutElement::~LayoutElement() { UIKind::Clear(this); }
LayoutGroup::LayoutGroup() { UIKind::Set(this, UIKind::kLayoutGroup); }
LayoutGroup::~LayoutGroup() { UIKind::Clear(this); }
ContentSizeFitter::ContentSizeFitter() { UIKind::Set(this, UIKind::kFitter); }
ContentSizeFitter::~ContentSizeFitter() { UIKind::Clear(this); }

void LayoutGroup::GatherChildren() {
    children_.clear();
    if (object() == nullptr) return;
    // TakesPart has already ruled out a null rect, so the later passes use the stored pointers
    // unchecked.
    for (SceneObject* c : object()->children())
        if (!c->isDestroyed() && TakesPart(c)) children_.push_back(c->rect());
}

Rect LayoutGroup::ownRect() const {
    const RectLayout* rt = object() ? object()->rect() : nullptr;
    return rt ? rt->rect() : Rect{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignment is read as a 3 x 3 table, column by remainder and row by quotient. Value 5
    // gives 1.0 across and 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// `pos` counts from the parent's left edge, or downwards from its top edge, and the child is
// anchored to that edge. The vertical result is negative because y points up: pos 10, size 40 and
// pivot 0.5 give 30 on x and -30 on y.
void LayoutGroup::SetChildAlongAxis(RectLayout* child, int axis, float pos, float size) const {
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    Vector2 sd = child->sizeDelta(), ap = child->anchoredPosition();
    const Vector2 pv = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        ap.y = -pos - size * (1 - pv.y);
    }
    child->SetAnchorMin(amin);
    child->SetAnchorMax(amax);
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildPosAlongAxis(RectLayout* child, int axis, float pos) const {
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    Vector2 ap = child->anchoredPosition();
    const Vector2 pv = child->pivot();
    // The child keeps its size; it is needed only to turn the edge position into a pivot position.
    const float size = Axis(child->sizeDelta(), axis);
    if (axis == 0) {
        amin.x = amax.x = 0;
        ap.x = pos + size * pv.x;
    } else {
        amin.y = amax.y = 1;
        ap.y = -pos - size * (1 - pv.y);
    }
    child->SetAnchorMin(amin);
    child->SetAnchorMax(amax);
    child->SetAnchoredPosition(ap);
}

// ---- horizontal and vertical ----

namespace {
struct ChildSizes {
    float min, preferred, flexible;
};

ChildSizes GetChildSizes(RectLayout* child, int axis, bool controlSize, bool forceExpand) {
    ChildSizes c{};
    if (!controlSize) {
        // A child whose size the group doesn't control has no room to shrink or grow, so its
        // current size serves as both minimum and preferred. Force expand may still widen the cell
        // around it.
        const float s = Axis(child->sizeDelta(), axis);
        c = {s, s, 0};
    } else {
        const LayoutSizes s = LayoutUtility::GetSizes(child->object(), axis);
        c = {s.min, s.preferred, s.flexible};
    }
    if (forceExpand) c.flexible = std::max(c.flexible, 1.0f);
    return c;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True on the axis across the group's direction: for a vertical group that is axis 0. Children
    // there overlap in extent, so the largest counts; along the direction they add up.
    const bool alongOther = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectLayout* c : children) {
        const ChildSizes s = GetChildSizes(c, axis, control, expand);
        if (alongOther) {
            totalMin = std::max(s.min + pad, totalMin);
            totalPref = std::max(s.preferred + pad, totalPref);
            totalFlex = std::max(s.flexible, totalFlex);
        } else {
            totalMin += s.min + spacing;
            totalPref += s.preferred + spacing;
            totalFlex += s.flexible;
        }
    }
    // The loop adds a gap after each child, and the last one has none. Padding 10, spacing 5 and
    // three children of 20 give 10 + 75 - 5 = 80.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    measured_[axis] = {totalMin, totalPref, totalFlex};
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = ownRect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float align = AlignmentOnAxis(axis);
    const float padStart = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool alongOther = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    auto startOffset = [&](float required) { return padStart + (size - (required + pad)) * align; };
    if (alongOther) {
        const float inner = size - pad;
        for (RectLayout* c : children) {
            const ChildSizes s = GetChildSizes(c, axis, control, expand);
            // With size 100 and padding 20, inner is 80: a child preferring 50 gets 50, a flexible
            // one gets 80. Taking the maximum with s.min keeps the upper bound from falling below
            // the lower one, which std::clamp requires.
            const float required =
                std::clamp(inner, s.min, s.flexible > 0 ? std::max(size, s.min) : std::max(s.preferred, s.min));
            const float start = startOffset(required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                const float offsetInCell = (required - Axis(c->sizeDelta(), axis)) * align;
                SetChildPosAlongAxis(c, axis, start + offsetInCell);
            }
        }
        return;
    }
    // Relies on CalcAlongAxis having run for this axis over the same children.
    const LayoutSizes total = measured_[axis];
    float pos = padStart;
    float flexMultiplier = 0;
    const float surplus = size - total.preferred;
    // Space beyond the preferred total goes to flexible children by weight: 60 spare over a total
    // weight of 3 gives 20 a unit. With no flexible child the whole run is shifted by the
    // alignment instead.
    if (surplus > 0) {
        if (total.flexible == 0) pos = startOffset(total.preferred - pad);
        else flexMultiplier = surplus / total.flexible;
    }
    float lerp = 0;
    // Between the minimum and preferred totals all children shrink by the same fraction: totals 40
    // and 100 in a size of 70 give 0.5, so a child with 10 and 30 gets 20. Below the minimum total
    // it stays 0 and the children overflow. Equal totals skip the division.
    if (total.min != total.preferred) lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectLayout* c : children) {
        const ChildSizes s = GetChildSizes(c, axis, control, expand);
        const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - Axis(c->sizeDelta(), axis)) * align;
            SetChildPosAlongAxis(c, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so a child that isn't resized still
        // takes up its share.
        pos += childSize + spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(rectChildren().size());
    // At least 1, since the count is used as a divisor. The divisions round up: 7 children at 3 a
    // row need (7 + 2) / 3 = 3 rows.
    const int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minCols, prefCols;
        if (constraint == Constraint::FixedColumnCount) minCols = prefCols = count;
        else if (constraint == Constraint::FixedRowCount) minCols = prefCols = (n + count - 1) / count;
        else minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const float pad = static_cast<float>(padding.horizontal());
        measured_[0] = {pad + (cellSize.x + spacing.x) * minCols - spacing.x,
                        pad + (cellSize.x + spacing.x) * prefCols - spacing.x, 0};
        // A flexible grid with no children has a preferred column count of 0; this lifts its size
        // to the one-column minimum.
        measured_[0].preferred = std::max(measured_[0].preferred, measured_[0].min);
        return;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        // Reads the width the horizontal pass has just set, so rows can't be counted before that
        // pass is complete.
        const float width = ownRect().width;
        // The extra spacing makes up for the last column having no gap after it: width 320 without
        // padding, cells of 100 and gaps of 10 give 330 / 110 = 3 columns, where 320 / 110 would
        // give 2. The 0.001 absorbs rounding just under a whole number.
        const int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                 std::max(1e-3f, cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    const float h = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
    measured_[1] = {h, h, 0};
}

void GridLayoutGroup::SetLayoutAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    // An empty grid must leave here, because the clamps below need an upper bound of at least 1.
    if (n == 0) return;
    const Rect r = ownRect();
    const int count = std::max(1, constraintCount);
    int cx = 1, cy = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cx = count;
        if (n > cx) cy = n / cx + (n % cx > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cy = count;
        if (n > cy) cx = n / cy + (n % cy > 0 ? 1 : 0);
    } else {
        cx = cellSize.x + spacing.x <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                           (cellSize.x + spacing.x))));
        cy = cellSize.y + spacing.y <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                           (cellSize.y + spacing.y))));
    }
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, ax, ay;
    if (startAxis == Axis::Horizontal) {
        perMain = cx;
        // Counts only the cells in use, so alignment moves the occupied block: 3 children where 5
        // columns fit are centred as 3 columns.
        ax = std::clamp(cx, 1, n);
        ay = std::clamp(cy, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cy;
        ay = std::clamp(cy, 1, n);
        ax = std::clamp(cx, 1, (n + perMain - 1) / perMain);
    }
    const float reqX = ax * cellSize.x + (ax - 1) * spacing.x;
    const float reqY = ay * cellSize.y + (ay - 1) * spacing.y;
    const float startX = padding.left + (r.width - (reqX + padding.horizontal())) * AlignmentOnAxis(0);
    const float startY = padding.top + (r.height - (reqY + padding.vertical())) * AlignmentOnAxis(1);
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With 3 cells a line, child 5 lands in column 2 of row 1 when filling rows, and in column
        // 1 of row 2 when filling columns.
        if (startAxis == Axis::Horizontal) px = i % perMain, py = i / perMain;
        else px = i / perMain, py = i % perMain;
        // Mirrors within the used columns: of 3, column 0 becomes 2.
        if (cornerX == 1) px = ax - 1 - px;
        if (cornerY == 1) py = ay - 1 - py;
        if (axis == 0) SetChildAlongAxis(children[i], 0, startX + (cellSize.x + spacing.x) * px, cellSize.x);
        else SetChildAlongAxis(children[i], 1, startY + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- fitter ----

void ContentSizeFitter::Apply(int axis) {
    RectLayout* rt = object() ? object()->rect() : nullptr;
    if (!rt) return;
    const FitMode m = axis == 0 ? horizontalFit : verticalFit;
    if (m == FitMode::Unconstrained) return;
    const LayoutSizes s = LayoutUtility::GetSizes(object(), axis);
    rt->SetSizeWithCurrentAnchors(axis, m == FitMode::MinSize ? s.min : s.preferred);
}

// ---- rebuild ----

namespace {
// One object's group and fitter, not owned; at least one of the two is set.
struct Node {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// Lists each object before its descendants, which the measuring and placing orders depend on. An
// inactive object drops its whole subtree, and only the first active group and fitter on an object
// are taken.
void Collect(SceneObject* o, std::vector<Node>& out) {
    if (!o->activeInHierarchy()) return;
    LayoutGroup* g = nullptr;
    ContentSizeFitter* f = nullptr;
    for (size_t i = 1, n = o->componentCount(); i < n; ++i) {
        Component* c = o->GetComponentAt(i);
        const int kind = UIKind::Of(c);
        if (kind == 0 || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (!g && kind == UIKind::kLayoutGroup) g = static_cast<LayoutGroup*>(c);
        if (!f && kind == UIKind::kFitter) f = static_cast<ContentSizeFitter*>(c);
    }
    if (g || f) out.push_back({g, f});
    const auto& children = o->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i]->isDestroyed()) Collect(children[i], out);
}
}  // namespace

void LayoutRebuilder::RebuildTree(SceneObject* root) {
    if (root == nullptr) return;
    std::vector<Node> nodes;
    Collect(root, nodes);
    if (nodes.empty()) return;
    for (Node& n : nodes)
        if (n.group) n.group->GatherChildren();
    // Axis 0 is finished for the whole tree first, because a flexible grid's height follows from
    // its width.
    for (int axis = 0; axis < 2; ++axis) {
        // Children come after their parents in the list: measure from the
        // end, place from the start.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        // Going parents first, a group's new rect is set before its own children are placed inside
        // it.
        for (Node& n : nodes) {
            if (n.fitter) n.fitter->Apply(axis);
            if (n.group) n.group->SetLayoutAxis(axis);
        }
    }
}

// Starts at this object and goes down; groups above it are not measured again.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectLayout* rect) {
    if (rect != nullptr) RebuildTree(rect->object());
}
