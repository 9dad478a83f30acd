// Canvas placement under a scaler, layout groups and size fitting.

#include <cmath>

#include "UiFixture.h"

namespace {

// Checks where the canvas scaler, layout groups and size fitter put rects. Each test builds boxes
// under the fixture's canvas, sets the layout fields, runs one Frame and reads the result through
// world corners, which are screen pixels here. The screen is 800 x 600 with y pointing up, so
// distances from a top edge are computed as top minus y. A group field changed after the frame
// needs a rebuild before positions are read again, as the grid test does.
class LayoutTest : public UiFixture {};

// The midpoint of opposite corners, so the result does not depend on the pivot.
Vector2 ScreenCentre(SceneObject* o) {
    Vector3 c[4];
    o->rect()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Size in pixels after canvas scaling, unlike rect().rect(), which is in canvas units. Taking
// corner 2 minus corner 0 holds for rects that are not rotated.
Vector2 ScreenSize(SceneObject* o) {
    Vector3 c[4];
    o->rect()->GetWorldCorners(c);
    return {c[2].x - c[0].x, c[2].y - c[0].y};
}

TEST_F(LayoutTest, ScalerModesGiveTheScaleAndCanvasSize) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    };
    // Screen 800 x 600 against 1200 x 750: width ratio 2/3, height ratio 0.8.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f / 3},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 0.8f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f / 3 * 0.8f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, 2.0f / 3},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, 0.8f},
    };
    for (const Case& c : cases) {
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1200, 750};
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Frame();
        // A match of 0.5 expects the geometric mean, sqrt(0.6667 x 0.8) = 0.7303. The plain
        // average, 0.7333, would miss the tolerance. Expand takes the smaller ratio and Shrink the
        // larger.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << static_cast<int>(c.mode) << " " << c.match;
        const Rect r = canvasObject->rect()->rect();
        // The canvas rect grows as the scale shrinks, so that it still fills the screen: at 2/3 it
        // is 1200 x 900, at 0.8 it is 1000 x 750.
        EXPECT_NEAR(r.width * c.scale, 800, 0.01f);
        EXPECT_NEAR(r.height * c.scale, 600, 0.01f);
    }
}

TEST_F(LayoutTest, ChildRectsFollowTheScaledCanvas) {
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1200, 750};
    scaler->matchWidthOrHeight = 1;  // scale 0.8, canvas 1000 x 750
    SceneObject* box = Box("box", nullptr, {100, -50}, {100, 40});
    // With the anchors stretched to the parent's corners, a size of 0 means exactly the parent's
    // size.
    SceneObject* full = Box("full", nullptr, {0, 0}, {0, 0});
    full->rect()->SetAnchorMin({0, 0});
    full->rect()->SetAnchorMax({1, 1});
    SceneObject* corner = Box("corner", full, {10, 10}, {20, 20});
    corner->rect()->SetAnchorMin({0, 0});
    corner->rect()->SetAnchorMax({0, 0});
    // Anchor and pivot both at the lower left make (10, 10) the distance between the two lower
    // left corners.
    corner->rect()->SetPivot({0, 0});
    Frame();
    // The box is anchored at the screen centre, and its offset of 100 canvas units becomes 80
    // pixels.
    EXPECT_NEAR(ScreenCentre(box).x, 400 + 80, 1e-3f);
    EXPECT_NEAR(ScreenCentre(box).y, 300 - 40, 1e-3f);
    EXPECT_NEAR(ScreenSize(box).x, 80, 1e-3f);
    EXPECT_NEAR(full->rect()->rect().width, 1000, 1e-3f);
    EXPECT_NEAR(ScreenCentre(corner).x, 8 + 8, 1e-3f);  // (10 + 10) * 0.8
    EXPECT_NEAR(ScreenCentre(corner).y, 16, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupPlacesAndSizesChildren) {
    SceneObject* row = Box("row", nullptr, {0, 0}, {400, 100});
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    g->padding = {10, 10, 5, 5};
    g->spacing = 20;
    g->childControlWidth = true;
    g->childControlHeight = true;
    // If this were on, the 400 - 210 = 190 units left over would be shared out and the children
    // would exceed their preferred widths.
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = true;
    const float prefs[] = {50, 70, 30};
    SceneObject* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = Box("c" + std::to_string(i), row, {0, 0}, {1, 1});
        kids[i]->AddComponent<LayoutElement>()->preferredWidth = prefs[i];
    }
    SceneObject* ignored = Box("ignored", row, {33, 44}, {5, 5});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    Frame();
    // Left edges relative to the row's left edge: 10, 80, 170.
    const float rowLeft = 400 - 200;
    // Each edge is the previous one plus that child's width and the spacing: 10 + 50 + 20 = 80,
    // then 80 + 70 + 20 = 170.
    const float lefts[] = {10, 80, 170};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ScreenCentre(kids[i]).x - prefs[i] / 2 - rowLeft, lefts[i], 1e-3f) << i;
        EXPECT_NEAR(ScreenSize(kids[i]).x, prefs[i], 1e-3f);
        EXPECT_NEAR(ScreenSize(kids[i]).y, 90, 1e-3f);  // stretched between the paddings
    }
    // A child that ignores layout keeps its own position.
    EXPECT_EQ(ignored->rect()->anchoredPosition(), (Vector2{33, 44}));
    // Axis 0 is horizontal. The sum is 210; the ignored child adds neither its width nor a further
    // spacing.
    EXPECT_NEAR(g->sizes(0).preferred, 10 + 50 + 20 + 70 + 20 + 30 + 10, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupAlignsFixedChildrenAndFitterSizesTheGroup) {
    SceneObject* col = Box("col", nullptr, {0, 0}, {300, 10});
    auto* g = col->AddComponent<VerticalLayoutGroup>();
    g->padding = {0, 0, 8, 4};
    g->spacing = 6;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    g->childAlignment = TextAnchor::UpperCenter;
    auto* fit = col->AddComponent<ContentSizeFitter>();
    // Replaces the height of 10 given above with the group's preferred height.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    SceneObject* a = Box("a", col, {0, 0}, {100, 30});
    SceneObject* b = Box("b", col, {0, 0}, {50, 20});
    Frame();
    // Padding, children and spacing add up to 68.
    EXPECT_NEAR(col->rect()->rect().height, 8 + 30 + 6 + 20 + 4, 1e-3f);
    // The column stays centred at y = 300 as it grows, so its top is 300 + 34 = 334.
    const float top = 300 + col->rect()->rect().height / 2;
    // The child's top edge is its centre plus half its height, here 15.
    EXPECT_NEAR(top - (ScreenCentre(a).y + 15), 8, 1e-3f);
    EXPECT_NEAR(top - (ScreenCentre(b).y + 10), 8 + 30 + 6, 1e-3f);
    EXPECT_NEAR(ScreenCentre(a).x, 400, 1e-3f);  // centred, own width kept
    EXPECT_NEAR(ScreenSize(b).x, 50, 1e-3f);
}

TEST_F(LayoutTest, GridPlacesCellsByConstraintAndCorner) {
    SceneObject* grid = Box("grid", nullptr, {0, 0}, {400, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->padding = {4, 0, 6, 0};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five cells in two columns make three rows, the last holding only cell 4.
    g->constraintCount = 2;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    Frame();
    // The grid is 400 x 400 around (400, 300).
    const float left = 200, top = 500;
    struct Expect {
        int index;
        float x, y;  // offsets of the cell's top-left from the grid's top-left
    };
    // Steps are cell size plus spacing: column 1 starts at 4 + 50 + 10 = 64, and the rows at 6, 6
    // + 45 = 51 and 51 + 45 = 96.
    for (const Expect& e : {Expect{0, 4, 6}, Expect{1, 64, 6}, Expect{2, 4, 51}, Expect{4, 4, 96}}) {
        const Vector2 c = ScreenCentre(cells[e.index]);
        EXPECT_NEAR(c.x - 25 - left, e.x, 1e-3f) << e.index;
        EXPECT_NEAR(top - (c.y + 20), e.y, 1e-3f) << e.index;
        EXPECT_NEAR(ScreenSize(cells[e.index]).x, 50, 1e-3f);
    }
    // Axis 1 is vertical: three rows and the two gaps between them, plus the top padding, give
    // 136.
    EXPECT_NEAR(g->sizes(1).preferred, 6 + 3 * 40 + 2 * 5, 1e-3f);

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    // Applies the changed field at once, without another Frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rect());
    // Starting from the right, cell 0 swaps into the second column. The block of cells itself
    // stays at the left padding.
    EXPECT_NEAR(ScreenCentre(cells[0]).x - 25 - left, 64, 1e-3f);
}

TEST_F(LayoutTest, LayoutElementMinimumWinsOverASmallerPreferredSize) {
    SceneObject* row = Box("row", nullptr, {0, 0}, {100, 50});
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    // Lets the group set the widths; the children's own width is only 1.
    g->childControlWidth = true;
    g->childForceExpandWidth = false;
    SceneObject* a = Box("a", row, {0, 0}, {1, 1});
    auto* le = a->AddComponent<LayoutElement>();
    le->minWidth = 80;
    // Below the minimum on purpose: the minimum must act as a floor.
    le->preferredWidth = 60;
    SceneObject* b = Box("b", row, {0, 0}, {1, 1});
    b->AddComponent<LayoutElement>()->minWidth = 40;
    Frame();
    // The row is narrower than the minimum sum: children keep their minimums.
    EXPECT_NEAR(ScreenSize(a).x, 80, 1e-3f);
    // The minimums need 80 + 40 = 120 in a row of 100, and neither is squeezed to fit.
    EXPECT_NEAR(ScreenSize(b).x, 40, 1e-3f);
}

}  // namespace
