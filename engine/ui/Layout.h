#pragma once
// Automatic layout of UI rects, run in the layout phase by each root canvas
// (or at once by ForceRebuildLayoutImmediate):
//   1. bottom-up, every layout group measures its children (minimum,
//      preferred and flexible size per axis);
//   2. top-down, content size fitters size their own rect, then layout
//      groups place and (when they control it) size their children.
// A child's sizes come from a LayoutElement on it (values >= 0 override),
// else from a layout group on it, else from its graphic's content (image
// sprite size, text preferred size), else zero.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class SceneObject;

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
    static const FieldTable& Fields();
};

// Sizes of one object on one axis (0 = x, 1 = y).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement : public Component {
public:
    ENGINE_COMPONENT_FIELDS(LayoutElement)

public:
    static const FieldTable& Fields();
    LayoutElement();
    ~LayoutElement() override;
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    static const FieldTable& Fields();  // for the groups' tables
    LayoutGroup();
    ~LayoutGroup() override;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Measured sizes of this group (valid after the measuring pass).
    LayoutSizes sizes(int axis) const { return measured_[axis]; }

    // Takes the children that take part now (the rebuild calls it first).
    void GatherChildren();
    // Measures the children on an axis (fills sizes(axis)); the x axis is
    // measured and set before the y axis, so heights may follow widths.
    virtual void CalculateLayoutInput(int axis) = 0;
    // Places (and, when controlling, sizes) the children on an axis.
    virtual void SetLayoutAxis(int axis) = 0;

protected:
    // Children taking part (active, not ignoring layout); gathered once per
    // rebuild.
    const std::vector<RectLayout*>& rectChildren() const { return children_; }
    Rect ownRect() const;
    // Places a child at (pos) from the top-left corner of this rect, with
    // the given size on the axis (the child is anchored top-left).
    void SetChildAlongAxis(RectLayout* child, int axis, float pos, float size) const;
    void SetChildPosAlongAxis(RectLayout* child, int axis, float pos) const;
    float AlignmentOnAxis(int axis) const;  // 0, 0.5 or 1

    LayoutSizes measured_[2];
    std::vector<RectLayout*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static const FieldTable& Fields();  // for the groups' tables
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT_FIELDS(HorizontalLayoutGroup)

public:
    static const FieldTable& Fields();
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayoutAxis(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT_FIELDS(VerticalLayoutGroup)

public:
    static const FieldTable& Fields();
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayoutAxis(int axis) override { SetChildrenAlongAxis(axis, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT_FIELDS(GridLayoutGroup)

public:
    static const FieldTable& Fields();
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayoutAxis(int axis) override;
};

class ContentSizeFitter : public Component {
public:
    ENGINE_COMPONENT_FIELDS(ContentSizeFitter)

public:
    static const FieldTable& Fields();
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Apply(int axis);
};

namespace LayoutUtility {
// The sizes of an object on an axis, as a parent layout group sees them.
LayoutSizes GetSizes(const SceneObject* o, int axis);
float GetPreferredSize(const SceneObject* o, int axis);
float GetMinSize(const SceneObject* o, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Measures and lays out a whole subtree now.
void RebuildTree(SceneObject* root);
void ForceRebuildLayoutImmediate(RectLayout* rect);
}  // namespace LayoutRebuilder
