/*
 * Hides the furniture in front of one room point and brings it back when that point moves or the
 * mode ends. The per-frame step turns the marker's position into a room point; when a new pass is
 * due, Recompute compares that point with the floor's edges, gathers pieces through the floor
 * cells and wall columns, and hands them to Execute to hide. clippingContentList_ links the
 * passes: it remembers what was hidden, so that ShowAll can undo exactly that before the next
 * choice is made.
 */
#include "room/space/RoomClipping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomUtility.h"

namespace {

// The sign tells on which side of a the vector b lies: (1, 0) with (0, 1) gives 1, the reverse
// order gives -1, and parallel vectors give 0. Recompute relies on the sign alone, so swapping
// operands would flip its tests.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

// Acts on the content's entity. The active flag is set even when the entity has no view object;
// without an entity nothing changes.
void SetShown(RoomContentBase* content, bool shown) {
    RoomContentBase* entity = content->entity();
    if (entity == nullptr) return;
    if (SceneObject* o = entity->viewObject()) o->SetActive(shown);
    entity->setActiveInScene(shown);
}

}  // namespace

void RoomClipping::Prepare(RoomContext* context) {
    isEnabled_ = false;
    context_ = context;
    // This only forgets the pieces and does not show them, so a mode that is still on has to go
    // through End first.
    clippingContentList_.clear();
    object()->SetActive(false);
}

void RoomClipping::Begin() {
    isEnabled_ = true;
    beforeClipPoint = Vector2(0, 0);
    object()->SetActive(true);
    if (context_ != nullptr) {
        if (RoomGridFloorManager* floor = context_->gridFloorManager) {
            floor->SetHeight(0);
            floor->SetActive(true);
        }
        if (RoomGridWallManager* wall = context_->gridWallManager) wall->SetActive(true);
    }
    if (setAvatarsShown) setAvatarsShown(false);
}

void RoomClipping::End() {
    ShowAll();
    isEnabled_ = false;
    if (context_ != nullptr) {
        if (RoomGridFloorManager* floor = context_->gridFloorManager) floor->SetActive(false);
        if (RoomGridWallManager* wall = context_->gridWallManager) wall->SetActive(false);
    }
    if (setAvatarsShown) setAvatarsShown(true);
    // The selected piece gets its grid back once the grids have been hidden
    // for a frame, so their end step does not undo it.
    Handle<RoomClipping> self(this);
    CallbackWaitForFrame(
        [self] {
            if (RoomClipping* c = self.Get()) c->Close();
        },
        1);
}

void RoomClipping::Refresh() {
    ShowAll();
    isUpdate = true;
}

void RoomClipping::Close() {
    RoomContentBase* selected = context_ != nullptr ? context_->selectedItem() : nullptr;
    if (selected != nullptr && RoomUtility::IsFurnitureFloor(selected)) {
        if (RoomGridFloorManager* floor = context_->gridFloorManager) floor->SetActive(true);
        selected->OnUpdateFloorGrid();
    } else if (selected != nullptr && RoomUtility::IsFurnitureWall(selected)) {
        if (RoomGridWallManager* wall = context_->gridWallManager) wall->SetActive(true);
        selected->OnUpdateWallGrid();
    }
    // The flag is read now, a frame after End: if Begin ran in between, the marker stays visible.
    object()->SetActive(isEnabled_);
}

void RoomClipping::UpdateClipping() {
    if (!isEnabled_ || context_ == nullptr || context_->gridFloorManager == nullptr ||
        context_->gridWallManager == nullptr)
        return;
    const Vector3 local = transform()->localPosition();
    const Vector2 point = context_->MoveToRoomOffsetFromCanvas({local.x, local.y});
    const Vector2 moved = point - beforeClipPoint;
    // The cast drops the fraction: a move of (1.5, 1) has length 1.8 and counts as 1, which is too
    // short, while (2, 0) counts as 2 and passes.
    const int distance = static_cast<int>(std::sqrt(moved.x * moved.x + moved.y * moved.y));
    if (distance <= 1 && !context_->gridFloorManager->isCommit() && !context_->gridWallManager->isCommit() && !isUpdate)
        return;
    isUpdate = false;
    // Stored only when a pass runs, so slow panning adds up: at 1 unit a frame, the second frame
    // reaches 2.
    beforeClipPoint = point;
    Recompute(point);
}

// The list holds plain pointers, so its pieces must still exist when this runs.
void RoomClipping::ShowAll() {
    for (RoomContentBase* content : clippingContentList_) SetShown(content, true);
    clippingContentList_.clear();
}

void RoomClipping::Collect(RoomGridBase* cell) {
    if (cell == nullptr) return;
    for (RoomContentBase* content : cell->linkContents()) {
        if (content == nullptr || !content->isPrepared()) continue;
        if (!RoomUtility::IsFurnitureFloor(content) && !RoomUtility::IsFurnitureWall(content)) continue;
        // A piece linked to several cells is met once for each of them, but must be listed once.
        if (std::find(clippingContentList_.begin(), clippingContentList_.end(), content) != clippingContentList_.end())
            continue;
        clippingContentList_.push_back(content);
    }
}

void RoomClipping::CollectFloorCell(int z, int x) { Collect(context_->gridFloorManager->GetGrid(z, x)); }

void RoomClipping::CollectWallColumn(int column) {
    for (int y = 0; y < context_->roomSize.y; ++y) Collect(context_->gridWallManager->GetGrid(column, y));
}

void RoomClipping::Recompute(Vector2 p) {
    // Comes before the checks below, so an early return leaves nothing hidden.
    ShowAll();
    if (context_ == nullptr || context_->gridFloorManager == nullptr || context_->gridWallManager == nullptr) return;
    RoomGridFloorManager& floor = *context_->gridFloorManager;
    const int X
    = context_->roomSize.x;
    const int Z = context_->roomSize.z;
    // The corner lookups below use Z - 1 and X - 1 and dereference the cell, so both sizes must be
    // at least 1.
    if (X < 1 || Z < 1) return;
    auto top = [&](int z, int x) { return Flat(floor.GetGrid(z, x)->GetTop()); };
    auto bottom = [&](int z, int x) { return Flat(floor.GetGrid(z, x)->GetBottom()); };

    // Beyond the back-left or back-right edge of the floor: the point is on a
    // wall, so everything in the room stands in front of it.
    const float c1 = Cross(top(Z - 1, 0) - top(Z - 1, X - 1), top(Z - 1, 0) - p);
    const float c2 = Cross(top(Z - 1, X - 1) - top(0, X - 1), top(Z - 1, X - 1) - p);
    // A point exactly on an edge gives 0 and is still treated as on the floor.
    if (c1 > 0 || c2 > 0) {
        for (int z = 0; z < Z; ++z)
            for (int x = 0; x < X; ++x) CollectFloorCell(z, x);
        for (int column = 0; column < X + Z; ++column) CollectWallColumn(column);
        Execute();
        return;
    }

    // The rows and columns whose front edge lies behind the point are the
    // ones in front of it.
    int zClipCount = Z;
    for (int z = 0; z < Z; ++z) {
        // The search stops at the first row past the point. If none is, the count stays Z and
        // every row is hidden.
        if (Cross(bottom(z, X - 1) - bottom(z, 0), bottom(z, X - 1) - p) > 0) {
            zClipCount = z;
            break;
        }
    }
    int xClipCount = X;
    for (int x = 0; x < X; ++x) {
        if (Cross(bottom(0, x) - bottom(Z - 1, x), bottom(0, x) - p) > 0) {
            xClipCount = x;
            break;
        }
    }
    // The two loops form an L without visiting a cell twice. With X = 6, Z = 8, xClipCount = 2 and
    // zClipCount = 3, the first takes x 0-1 in all eight rows, the second x 2-5 in rows 0-2.
    for (int z = 0; z < Z; ++z)
        for (int x = 0; x < xClipCount; ++x) CollectFloorCell(z, x);
    for (int z = 0; z < zClipCount; ++z)
        for (int x = xClipCount; x < X; ++x) CollectFloorCell(z, x);
    for (int column = 0; column < xClipCount; ++column) CollectWallColumn(column);
    // Row 0 pairs with the last wall column, so the rows count back from the end: in the same
    // example, columns 11 to 13 follow columns 0 and 1.
    for (int column = X + Z - zClipCount; column < X + Z; ++column) CollectWallColumn(column);
    Execute();
}

void RoomClipping::Execute() {
    RoomGridFloorManager& floor = *context_->gridFloorManager;
    // The tint marks cells on the floor itself; over a raised focus height
    // the cells show a stack's top instead.
    const bool tint = floor.focusHeight() == 0;
    for (RoomContentBase* content : clippingContentList_) {
        SetShown(content, false);
        if (!tint) continue;
        for (RoomGridBase* cell : content->GetGridsFromRect(true)) {
            if (cell == nullptr) continue;
            cell->SetColor(context_->gridColor.clip);
            cell->SetHighlight();
        }
    }
    floor.Commit();
    context_->gridWallManager->Commit();
}
