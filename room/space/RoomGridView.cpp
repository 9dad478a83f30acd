/*
 * Shows the floor and wall cells as scene objects. Bind creates one view per cell from two
 * templates and hooks into the end of the frame. From then on each frame runs the managers'
 * LateUpdate and copies the state of every cell to the view at the same index. The managers hold
 * the state and the views only mirror it, so changes made directly to a view's position or active
 * flag are overwritten.
 */
#include "room/space/RoomGridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "room/space/RoomArt.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"

namespace RoomSquares {

// A diamond touching the middle of each side of the image: size 100 x 50 gives (0, 25), (50, 0),
// (100, 25), (50, 50). Highlighting changes only the opacity of the fill.
AssetRef<Sprite> Floor(Vector2 size, bool highlight) {
    const float w = size.x, h = size.y;
    return RoomArt::Polygon(static_cast<int>(w), static_cast<int>(h), {{0, h / 2}, {w / 2, 0}, {w, h / 2}, {w / 2, h}},
                            highlight ? Color32{255, 255, 255, 150} : Color32{255, 255, 255, 40},
                            Color32{255, 255, 255, 200}, highlight ? "grid_floor_highlight" : "grid_floor");
}

// A slanted panel half a cell wide. With size 100 x 50 and H = 60 the image is 50 x 85: the left
// edge runs from 0 to 60, the right edge from 25 to 85.
AssetRef<Sprite> Wall(Vector2 size, float H, bool highlight) {
    const float w = size.x / 2, a = size.y / 2;
    return RoomArt::Polygon(static_cast<int>(w), static_cast<int>(H + a), {{0, 0}, {w, a}, {w, a + H}, {0, H}},
                            highlight ? Color32{255, 255, 255, 150} : Color32{255, 255, 255, 40},
                            Color32{255, 255, 255, 200}, highlight ? "grid_wall_highlight" : "grid_wall");
}

}  // namespace RoomSquares

namespace {

// Index 0 is the normal square and 1 the highlight, an order that Bind and Copy rely on. Both
// start disabled, so nothing appears before the first Copy. Only walls get a director between root
// and squares.
RoomGridCellView* BuildCell(SceneObject* parent, bool isWall) {
    SceneObject* root = SceneObject::Create(isWall ? "RoomGridWall" : "RoomGridFloor", parent);
    auto* view = root->AddComponent<RoomGridCellView>();
    SceneObject* holder = root;
    if (isWall) {
        view->director = SceneObject::Create("director", root);
        holder = view->director;
    }
    for (int i = 0; i < 2; ++i) {
        SceneObject* square = SceneObject::Create(i == 0 ? "normal" : "highlight", holder);
        view->renderers[i] = square->AddComponent<SpriteRenderer>();
        view->renderers[i]->SetEnabled(false);
    }
    return view;
}

}  // namespace

void RoomGridView::RegisterTemplates(TemplateRegistry& templates) {
    templates.Register(FLOOR_TEMPLATE, [](SceneObject* parent) { return BuildCell(parent, false)->object(); });
    templates.Register(WALL_TEMPLATE, [](SceneObject* parent) { return BuildCell(parent, true)->object(); });
}

// Either manager may be null, but the context may not. The managers must be prepared before this,
// as views are made only for the cells that exist now.
void RoomGridView::Bind(RoomContext* context, RoomGridFloorManager* floor, RoomGridWallManager* wall) {
    context_ = context;
    floor_ = floor;
    wall_ = wall;
    TemplateRegistry& templates = object()->engine()->templates();
    // Both templates are registered together, so asking for one is enough.
    if (!templates.Contains(FLOOR_TEMPLATE)) RegisterTemplates(templates);
    const Vector2 size = context->gridUnit.imageSize;
    if (floor_) {
        floorRoot_ = SceneObject::Create("GridFloorManager", object());
        // Made once and shared by all the cells.
        const AssetRef<Sprite> squares[2] = {RoomSquares::Floor(size, false), RoomSquares::Floor(size, true)};
        for (const auto& cell : floor_->cells()) {
            auto* view = templates.Instantiate<RoomGridCellView>(FLOOR_TEMPLATE, floorRoot_);
            for (int i = 0; i < 2; ++i) view->renderers[i]->SetSprite(squares[i]);
            view->object()->SetName(cell->name);
            floorViews_.push_back(view);
        }
    }
    if (wall_) {
        wallRoot_ = SceneObject::Create("GridWallManager", object());
        const AssetRef<Sprite> squares[2] = {RoomSquares::Wall(size, context->gridUnit.height, false),
                                             RoomSquares::Wall(size, context->gridUnit.height, true)};
        for (const auto& cell : wall_->cells()) {
            auto* view = templates.Instantiate<RoomGridCellView>(WALL_TEMPLATE, wallRoot_);
            for (int i = 0; i < 2; ++i) view->renderers[i]->SetSprite(squares[i]);
            view->object()->SetName(cell->name);
            // The scale sits on the director, so it shapes the squares and leaves the root free
            // for the position that Copy writes.
            view->director->transform()->SetLocalScale(cell->directorScale);
            wallViews_.push_back(view);
        }
    }
    // 0 means no handler yet; the test keeps a second Bind from updating twice per frame.
    if (handler_ == 0)
        handler_ =
            object()->engine()->AddPhaseHandler(FramePhase::EndOfFrame, "RoomGridView", [this] { ApplyEndOfFrame(); });
}

void RoomGridView::Copy(const RoomGridBase& cell, RoomGridCellView& view, bool isShown) {
    const bool shown = isShown && cell.isShown;
    view.object()->SetActive(shown);
    view.transform()->SetLocalPosition(cell.localPosition);
    // A hidden cell still gets its position, but its renderers can wait until it is shown.
    if (!shown) return;
    for (int i = 0; i < 2; ++i) {
        const RoomGridRenderer& wish = cell.rendererList[static_cast<size_t>(i)];
        SpriteRenderer* r = view.renderers[i];
        r->SetEnabled(wish.enabled);
        r->SetSortingOrder(wish.sortingOrder);
        r->SetColor(wish.color);
    }
}

void RoomGridView::ApplyEndOfFrame() {
    if (floor_) {
        // Runs before the copy, so the views show this frame's state and not the last one's.
        floor_->LateUpdate();
        floorRoot_->SetActive(floor_->isShown());
        floorRoot_->transform()->SetLocalPosition({0, floor_->localY(), 0});
        const auto& cells = floor_->cells();
        // Bounded by both lists, because a manager prepared again may have a different number of
        // cells than there are views.
        for (size_t i = 0; i < cells.size() && i < floorViews_.size(); ++i)
            Copy(*cells[i], *floorViews_[i], floor_->isShown());
    }
    if (wall_) {
        wall_->LateUpdate();
        wallRoot_->SetActive(wall_->isShown());
        const auto& cells = wall_->cells();
        for (size_t i = 0; i < cells.size() && i < wallViews_.size(); ++i)
            Copy(*cells[i], *wallViews_[i], wall_->isShown());
    }
}

void RoomGridView::OnDestroyed() {
    // The handler captures this, so it must be gone before the view is; otherwise the next frame
    // would call into a destroyed object.
    if (handler_ != 0 && object() && object()->engine()) object()->engine()->RemovePhaseHandler(handler_);
    handler_ = 0;
}
