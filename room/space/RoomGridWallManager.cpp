/*
 * Builds the wall cells column by column, each over a floor cell, and turns cell coordinates,
 * rectangles and room positions into those cells. The floor manager must have its cells ready
 * first, because Prepare looks the bases up there. Sizes are read from the context on each call
 * while cells are made in Prepare alone, so a changed room size needs a new Prepare before the
 * next lookup. GetEmptyGrid and Deployment share one scratch list. LateUpdate decides per frame
 * whether the cells are hidden, left alone or applied.
 */
#include "room/space/RoomGridWallManager.h"

#include <algorithm>
#include <cmath>

#include "base/util/AppRandom.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomUtility.h"

namespace {
int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
}  // namespace

int RoomGridWallManager::X()
const { return context_ ? context_->roomSize.x : 0; }
int RoomGridWallManager::Y() const { return context_ ? context_->roomSize.y : 0; }
int RoomGridWallManager::Z() const { return context_ ? context_->roomSize.z : 0; }

void RoomGridWallManager::Prepare(RoomContext* context) {
    context_ = context;
    tempGridList_.clear();
    cells_.clear();
    const int X
    = this->X();
    const int Y = this->Y();
    const int Z = this->Z();
    std::vector<RoomGridFloor*> bases;
    auto* floor = context->gridFloorManager;
    // With X = 3 and Z = 2 the bases are (1, 0), (1, 1), (1, 2), (1, 2), (0, 2), depth first. The
    // corner (1, 2) comes twice, once for each wall.
    for (int c = 0; c < X; ++c) bases.push_back(floor ? floor->GetGrid(Z - 1, c) : nullptr);
    for (int k = 0; k < Z; ++k) bases.push_back(floor ? floor->GetGrid(Z - 1 - k, X - 1) : nullptr);
    if (Y > 0) {
        for (int column = 0; column < X + Z; ++column) {
            for (int row = 0; row < Y; ++row) {
                auto cell = std::make_unique<RoomGridWall>();
                cell->Prepare(context, column, row, bases[static_cast<size_t>(column)]);
                cell->isShown = true;
                cells_.push_back(std::move(cell));
            }
        }
    }
    display_.isActive = false;
    display_.isApplyGrid = false;
    isPrepared_ = true;
}

void RoomGridWallManager::SetActiveGridAll(bool isActive) {
    for (auto& cell : cells_) cell->isActive = isActive;
    ApplyGrid();
}

void RoomGridWallManager::ApplyGrid() {
    auto* selected = context_->selectedItem();
    // A selected wall piece updates the grid before the cells apply, so its changes show in the
    // same pass.
    if (RoomUtility::IsFurnitureWall(selected)) selected->OnUpdateWallGrid();
    for (auto& cell : cells_) cell->Apply();
}

void RoomGridWallManager::LateUpdate() {
    if (!isPrepared_) return;
    const auto step = display_.Advance();
    if (step == RoomGridDisplayCycle::Step::HIDE) {
        SetActiveGridAll(false);
        return;
    }
    if (step == RoomGridDisplayCycle::Step::WAIT) return;
    auto* s = context_->selectedItem();
    // Outside clipping mode, or while a wall piece is being moved, the whole strip is switched on;
    // otherwise the cells keep their own active flags.
    if (!context_->isClippingMode() || (RoomUtility::IsFurnitureWall(s) && s->isMoving())) {
        SetActiveGridAll(true);
    } else {
        ApplyGrid();
    }
}

RoomGridWall* RoomGridWallManager::GetGrid(int x, int y) {
    if (!IsInsideOfRoomWall(x, y)) return nullptr;
    // Cells lie column after column: with Y = 4, cell (2, 3) is at 2 * 4 + 3 = 11.
    return cells_[static_cast<size_t>(x * Y() + y)].get();
}

bool RoomGridWallManager::IsInsideOfRoomWall(int x, int y) const {
    return 0 <= x && x < X()
    +Z() && 0 <= y&& y < Y();
}

bool RoomGridWallManager::IsInsideOfRoomWall(Vector2 pos) {
    // The two walls slant differently, so each is tested as its own four-cornered shape. A missing
    // corner cell, as in a room without height, counts as outside.
    auto inside = [&pos](RoomGridWall* leftTop, RoomGridWall* rightTop, RoomGridWall* leftBottom,
                         RoomGridWall* rightBottom) {
        if (!leftTop || !rightTop || !leftBottom || !rightBottom) return false;
        return RoomUtility::IsInsideRect(Flat(rightTop->GetRightTop()), Flat(rightBottom->GetRightBottom()),
                                         Flat(leftBottom->GetLeftBottom()), Flat(leftTop->GetLeftTop()), pos);
    };
    return inside(GetLSideLeftTop(), GetLSideRightTop(), GetLSideLeftBottom(), GetLSideRightBottom()) ||
           inside(GetRSideLeftTop(), GetRSideRightTop(), GetRSideLeftBottom(), GetRSideRightBottom());
}

RoomGridWall* RoomGridWallManager::GetEmptyGrid() {
    tempGridList_.clear();
    for (auto& cell : cells_) {
        if (cell->IsEmpty()) tempGridList_.push_back(cell.get());
    }
    if (tempGridList_.empty()) return nullptr;
    return tempGridList_[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(tempGridList_.size())))];
}

RoomGridWall* RoomGridWallManager::GetNearGrid(Vector2 pos, bool isIgnoreOutside) {
    if (isIgnoreOutside && !IsInsideOfRoomWall(pos)) return nullptr;
    RoomGridWall* best = nullptr;
    float bestDistance = 0;
    for (auto& cell : cells_) {
        const Vector3 c = cell->GetCenter();
        const float d = std::hypot(c.x - pos.x, c.y - pos.y);
        // The strict comparison lets the earlier cell win a tie: the lower column, then the lower
        // row.
        if (!best || d < bestDistance) {
            best = cell.get();
            bestDistance = d;
        }
    }
    return best;
}

// Both edges of the rectangle are inclusive and parts off the strip are dropped: columns -1 to 1
// and rows 0 to 1 give four cells. The returned list is overwritten by the next Deployment or
// GetEmptyGrid.
const std::vector<RoomGridWall*>& RoomGridWallManager::Deployment(const RoomRect& rect) {
    tempGridList_.clear();
    for (int x = std::max(0, rect.left); x <= std::min(X() + Z() - 1, rect.right); ++x) {
        for (int y = std::max(0, rect.bottom); y <= std::min(Y() - 1, rect.top); ++y) {
            tempGridList_.push_back(GetGrid(x, y));
        }
    }
    return tempGridList_;
}

// Signed overhang in columns: with 8 columns, left = -2 gives -2 and right = 9 gives 2. The left
// side is reported first if both stick out.
int RoomGridWallManager::GetOutRangeWidth(const RoomRect& rect) const {
    if (rect.left < 0) return rect.left;
    if (rect.right >= X() + Z()) return rect.right - (X() + Z()) + 1;
    return 0;
}

int RoomGridWallManager::GetOutRangeHeight(const RoomRect& rect) const {
    if (rect.top >= Y()) return rect.top - Y() + 1;
    if (rect.bottom < 0) return rect.bottom;
    return 0;
}

// Subtracting the overhang pushes the centre back inside: with 8 columns, centre 7 and right edge
// 9 give 7 - 2 = 5.
RoomGridWall* RoomGridWallManager::AdjustWallByRect(const RoomAxis& center, const RoomRect& rect) {
    return GetGrid(ClampInt(center.x - GetOutRangeWidth(rect), 0, X() + Z() - 1),
                   ClampInt(center.y - GetOutRangeHeight(rect), 0, Y() - 1));
}

void RoomGridWallManager::AttachToWall(RoomContentBase* content) {
    // Works on a copy, so the loop stays valid if a cell's handling refills the scratch list.
    const std::vector<RoomGridWall*> cells = Deployment(content->rect);
    for (auto* cell : cells) cell->AttachContent(content);
}

void RoomGridWallManager::DetachToWall(RoomContentBase* content) {
    // The cells are found from the current rect, so detach before changing it, or the old cells
    // keep the content.
    const std::vector<RoomGridWall*> cells = Deployment(content->rect);
    for (auto* cell : cells) cell->DetachContent(content);
}
