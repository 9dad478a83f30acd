/*
 * Builds the floor of a room as a row-major list of cells and answers placement, query and route
 * questions from it. Prepare must run first: it takes the context and creates the cells, and the
 * cell pointers handed out later live until the next Prepare. Attach and Detach enter contents in
 * the cells under their footprint and take them out again. LateUpdate turns the display state into
 * flags on the cells, which ApplyGrid then puts into effect. Several queries fill one scratch
 * list, so a caller that may run another query while looping needs its own copy.
 */
#include "room/space/RoomGridFloorManager.h"

#include <algorithm>
#include <cmath>

#include "base/util/AppRandom.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomUtility.h"

namespace {

// Clamps without asserting lo <= hi: a degenerate room answers lo.
int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Distance2D(Vector3 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
float Distance2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Relation trees.

bool RoomFurnitureRelationNode::Contains(const RoomContentBase* furniture) const {
    if (furniture_ == furniture) return true;
    return std::any_of(branches_.begin(), branches_.end(),
                       [furniture](const auto& b) { return b->Contains(furniture); });
}

// A parent owns its branches, so parent_ stays good as long as the tree does. It is a plain
// address, though: a root that already has branches must not be moved in memory.
const RoomFurnitureRelationNode& RoomFurnitureRelationNode::root() const {
    const auto* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

RoomFurnitureRelationNode* RoomFurnitureRelationNode::AddBranch(RoomContentBase* furniture) {
    // The whole tree is asked, not only this node's branches: a piece resting
    // on two others of one stack must join it once.
    if (!furniture || root().Contains(furniture)) return nullptr;
    branches_.push_back(std::make_unique<RoomFurnitureRelationNode>(furniture, this));
    // The nodes are held by unique_ptr, so this pointer survives later growth of branches_.
    return branches_.back().get();
}

// Appends without clearing, so one list can gather several trees. A node without furniture adds
// nothing itself, but its branches are still visited.
void RoomFurnitureRelationNode::Collect(std::vector<RoomContentBase*>& result) const {
    if (furniture_) result.push_back(furniture_);
    for (const auto& b : branches_) b->Collect(result);
}

// Set-up and display.

int RoomGridFloorManager::X()
const { return context_ ? context_->roomSize.x : 0; }
// Both sizes are read live from the context and are 0 before Prepare. The cells are laid out with
// the sizes of that moment, so a changed room size needs a new Prepare, or GetGrid would compute
// the wrong positions.
int RoomGridFloorManager::Z() const { return context_ ? context_->roomSize.z : 0; }

void RoomGridFloorManager::Prepare(RoomContext* context) {
    context_ = context;
    display_.isCommit = false;
    focusHeight_ = 0;
    useGridCount_ = 0;
    // The scratch list points into cells_, so it is emptied before the cells are destroyed.
    tempGridList_.clear();
    cells_.clear();
    const int X
    = this->X();
    const int Z = this->Z();
    cells_.reserve(static_cast<size_t>(std::max(0, X * Z)));
    // With z outside and x inside, the cell at (z, x) lands at x + z * X, the position GetGrid
    // computes.
    for (int z = 0; z < Z; ++z) {
        for (int x = 0; x < X; ++x) {
            auto cell = std::make_unique<RoomGridFloor>();
            cell->Prepare(context, z, x);
            cell->isShown = true;
            cells_.push_back(std::move(cell));
        }
    }
    // A second pass, because a cell's neighbours can only be looked up once the whole grid exists.
    for (auto& cell : cells_) cell->SetAdjacency(*this);
    display_.isActive = false;
    display_.isApplyGrid = false;
    isPrepared_ = true;
}

// The early return keeps a repeated height from switching the cells off again. localY_ lifts the
// whole view: height 3 with a unit height of 20 gives 60.
void RoomGridFloorManager::SetHeight(int height) {
    if (height == focusHeight_) return;
    focusHeight_ = height;
    SetActiveGridAll(false);
    localY_ = static_cast<float>(height) * context_->gridUnit.height;
}

void RoomGridFloorManager::SetActiveGridAll(bool isActive) {
    for (auto& cell : cells_) cell->isActive = isActive;
    ApplyGrid();
}

// The order matters: the selected floor item updates its cells first, the border rule then
// overrides isActive, and Apply comes last so that it sees the final flags.
void RoomGridFloorManager::ApplyGrid() {
    auto* selected = context_->selectedItem();
    if (RoomUtility::IsFurnitureFloor(selected)) selected->OnUpdateFloorGrid();
    IgnoreGridAtBorderItem();
    for (auto& cell : cells_) cell->Apply();
}

void RoomGridFloorManager::IgnoreGridAtBorderItem() {
    auto* selected = context_->selectedItem();
    if (!RoomUtility::IsFurnitureBorder(selected)) return;
    // A border item shows only the cells along the two back edges.
    const int s = selected->size.x;
    for (auto& cell : cells_) {
        // A cell is kept if it lies in either band, so both tests must hold before it is switched
        // off. In an 8 x 8 room with s = 2, the cells with x and z both below 6 stay active only
        // when highlighted.
        if (cell->cell.x < X() - s && cell->cell.z < Z() - s) cell->isActive = cell->isHighlight;
    }
}

void RoomGridFloorManager::ShowGridUpside(RoomContentBase* selectItem) {
    if (!selectItem) return;
    for (auto& cell : cells_) {
        // A stack lower than the focused height cannot offer a surface there.
        if (cell->size.y < focusHeight_) continue;
        RoomContentBase* under = nullptr;
        const int h = cell->GetProperHeight(focusHeight_, selectItem->size.y, under);
        // The item must come to rest exactly at the focused height and on a partner it may ride. A
        // cell where it would rest higher or lower is left as it was.
        if (RoomUtility::IsRidePartner(under) && h == focusHeight_) cell->SetForeground(*selectItem);
    }
    ApplyGrid();
}

// Advance moves the display cycle on, so this should run once per frame. After HIDE and WAIT are
// dealt with, the selected item and the focused height decide which cells are switched on.
void RoomGridFloorManager::LateUpdate() {
    if (!isPrepared_) return;
    const auto step = display_.Advance();
    if (step == RoomGridDisplayCycle::Step::HIDE) {
        SetHeight(0);
        // Not redundant: SetHeight returns early when the height is already 0, and the cells would
        // then stay active.
        SetActiveGridAll(false);
        return;
    }
    if (step == RoomGridDisplayCycle::Step::WAIT) return;
    auto* s = context_->selectedItem();
    // While clipping, the active flags are left alone and only applied again, unless a floor item
    // is being moved; then the usual choice by height is made.
    if (context_->isClippingMode() && !(RoomUtility::IsFurnitureFloor(s) && s->isMoving())) {
        ApplyGrid();
    } else if (focusHeight_ == 0 || RoomUtility::IsFurnitureBorder(s)) {
        SetActiveGridAll(true);
    } else if (focusHeight_ > 0) {
        ShowGridUpside(s);
    }
}

// Queries.

RoomGridFloor* RoomGridFloorManager::GetGrid(int z, int x) {
    // The range test comes before the index is formed: in a room 6 wide, (z 0, x 6) would
    // otherwise give index 6, which is the cell (z 1, x 0).
    if (!IsInsideOfRoomFloor(z, x) || cells_.empty()) return nullptr;
    return cells_[static_cast<size_t>(x + z * X())].get();
}

RoomGridFloor* RoomGridFloorManager::GetGrid(int index) {
    if (X() <= 0 || index < 0) return nullptr;
    // The inverse of x + z * X: with X = 6, index 14 is z 2, x 2. An index past the end gives a z
    // that the range test turns into null.
    return GetGrid(index / X(), index % X());
}

bool RoomGridFloorManager::IsInsideOfRoomFloor(int z, int x) const { return 0 <= z && z < Z() && 0 <= x && x < X(); }

// Tests a point against the outline of the whole floor, using the outer corner of each of the four
// corner cells. Without a grid the corner cells are null and every point counts as outside.
bool RoomGridFloorManager::IsInsideOfRoomFloor(Vector2 pos) {
    auto* top = GetTop();
    auto* right = GetRight();
    auto* bottom = GetBottom();
    auto* left = GetLeft();
    if (!top || !right || !bottom || !left) return false;
    auto v2 = [](Vector3 v) { return Vector2(v.x, v.y); };
    return RoomUtility::IsInsideRect(v2(top->GetTop()), v2(right->GetRight()), v2(bottom->GetBottom()),
                                     v2(left->GetLeft()), pos);
}

bool RoomGridFloorManager::Listed(const std::vector<RoomGridFloor*>* list, const RoomGridFloor* cell) {
    return list && std::find(list->begin(), list->end(), cell) != list->end();
}

// Gathers the matching cells first and draws once among them, so each has one place in the draw.
// No match gives null, and no random number is used up.
template <class Pred>
RoomGridFloor* RoomGridFloorManager::RandomOf(Pred pred) {
    tempGridList_.clear();
    for (auto& cell : cells_) {
        if (pred(*cell)) tempGridList_.push_back(cell.get());
    }
    if (tempGridList_.empty()) return nullptr;
    // The upper bound has to be exclusive here, as size() itself would index past the end.
    return tempGridList_[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(tempGridList_.size())))];
}

RoomGridFloor* RoomGridFloorManager::GetEmptyGrid() {
    return RandomOf([](const RoomGridFloor& c) { return c.IsEmpty(); });
}

RoomGridFloor* RoomGridFloorManager::GetEmptyGrid(const std::vector<RoomGridFloor*>* ignoreGrids) {
    // A null or empty ignore list means no restriction.
    if (!ignoreGrids || ignoreGrids->empty()) return GetEmptyGrid();
    return RandomOf([ignoreGrids](const RoomGridFloor& c) { return c.IsEmpty() && !Listed(ignoreGrids, &c); });
}

namespace {
// A block of columns and rows around the middle of the room, bounds included. The range is raised
// to at least 2 and cut to the room size. When range and room size differ in parity, the block is
// one wider to stay centred: X = 7 with range 3 gives columns 2 to 4, X = 6 with range 3 gives
// columns 1 to 4.
struct CentralBlock {
    int x0, x1, z0, z1;
    CentralBlock(int range, int X, int Z) {
        const int a = ClampInt(range, 2, Z);
        const int b = ClampInt(range, 2, X);
        x0 = (X - b) / 2;
        x1 = X
        -1 - (X - b) / 2;
        z0 = (Z - a) / 2;
        z1 = Z - 1 - (Z - a) / 2;
    }
    bool Holds(const RoomAxis& c) const { return x0 <= c.x && c.x <= x1 && z0 <= c.z && c.z <= z1; }
};
}  // namespace

RoomGridFloor* RoomGridFloorManager::GetEmptyGrid(int rangeFromCenter) {
    const CentralBlock block(rangeFromCenter, X(), Z());
    return RandomOf([&block](const RoomGridFloor& c) { return c.IsEmpty() && block.Holds(c.cell); });
}

RoomGridFloor* RoomGridFloorManager::GetThroughGrid(const RoomContentBase& content) {
    return RandomOf([&content](const RoomGridFloor& c) { return c.IsThrough(content); });
}

RoomGridFloor* RoomGridFloorManager::GetThroughGrid(const RoomContentBase& content,
                                                    const std::vector<RoomGridFloor*>* ignoreGrids) {
    if (!ignoreGrids || ignoreGrids->empty()) return GetThroughGrid(content);
    return RandomOf(
        [&content, ignoreGrids](const RoomGridFloor& c) { return c.IsThrough(content) && !Listed(ignoreGrids, &c); });
}

RoomGridFloor* RoomGridFloorManager::GetRamdomGrid() {
    return RandomOf([](const RoomGridFloor&) { return true; });
}

RoomGridFloor* RoomGridFloorManager::GetRamdomGrid(int rangeFromCenter) {
    const CentralBlock block(rangeFromCenter, X(), Z());
    return RandomOf([&block](const RoomGridFloor& c) { return block.Holds(c.cell); });
}

// Scans all cells for the nearest match. With isIgnoreOutside set, a point off the floor gives
// null; otherwise it gets the closest cell, even from far away.
template <class Pred>
RoomGridFloor* RoomGridFloorManager::NearestOf(Vector2 pos, bool isIgnoreOutside, Pred pred) {
    if (isIgnoreOutside && !IsInsideOfRoomFloor(pos)) return nullptr;
    RoomGridFloor* best = nullptr;
    float bestDistance = 0;
    for (auto& cell : cells_) {
        if (!pred(*cell)) continue;
        const float d = Distance2D(cell->GetCenter(), pos);
        // The null test stands for "no distance yet". The strict comparison keeps the earlier cell
        // on a tie, so the answer does not flicker between equals.
        if (!best || d < bestDistance) {
            best = cell.get();
            bestDistance = d;
        }
    }
    return best;
}

RoomGridFloor* RoomGridFloorManager::GetNearGrid(Vector2 pos, bool isIgnoreOutside) {
    return NearestOf(pos, isIgnoreOutside, [](const RoomGridFloor&) { return true; });
}

RoomGridFloor* RoomGridFloorManager::GetNearEmptyGrid(Vector2 pos, bool isIgnoreOutside) {
    return NearestOf(pos, isIgnoreOutside, [](const RoomGridFloor& c) { return c.IsEmpty(); });
}

RoomGridFloor* RoomGridFloorManager::GetNearThroughGrid(const RoomContentBase* content, Vector2 pos,
                                                        bool isIgnoreOutside) {
    if (!content) return nullptr;
    return NearestOf(pos, isIgnoreOutside, [content](const RoomGridFloor& c) { return c.IsThrough(*content); });
}

RoomGridFloor* RoomGridFloorManager::GetNearGridOfBorder(Vector2 pos, bool isIgnoreOutside) {
    if (isIgnoreOutside && !IsInsideOfRoomFloor(pos)) return nullptr;
    // The cells along the two back edges; the back corner is listed twice,
    // once per edge, which changes nothing as the first of equals wins.
    tempGridList_.clear();
    for (int z = 0; z < Z(); ++z) tempGridList_.push_back(GetGrid(z, X() - 1));
    for (int x = 0; x < X(); ++x) tempGridList_.push_back(GetGrid(Z() - 1, x));
    RoomGridFloor* best = nullptr;
    float bestDistance = 0;
    for (auto* cell : tempGridList_) {
        // Only x is compared, so the height of pos has no influence on which border cell is
        // chosen.
        const float d = std::fabs(pos.x - cell->GetCenter().x);
        if (!best || d < bestDistance) {
            best = cell;
            bestDistance = d;
        }
    }
    return best;
}

// Lists the cells of a footprint row by row. All four sides are inclusive, and parts outside the
// room are cut off, so a footprint wholly outside gives an empty list. The next query overwrites
// the returned list.
const std::vector<RoomGridFloor*>& RoomGridFloorManager::Deployment(const RoomRect& rect) {
    tempGridList_.clear();
    for (int z = std::max(0, rect.bottom); z <= std::min(Z() - 1, rect.top); ++z) {
        for (int x = std::max(0, rect.left); x <= std::min(X() - 1, rect.right); ++x) {
            tempGridList_.push_back(GetGrid(z, x));
        }
    }
    return tempGridList_;
}

// Signed overshoot in z: positive past the back, negative before the front, 0 inside. With Z = 8,
// a top of 9 gives 2 and a bottom of -1 gives -1. If both sides stick out, only the top is
// reported.
int RoomGridFloorManager::GetOutRangeDepth(const RoomRect& rect) const {
    if (rect.top >= Z()) return rect.top - Z() + 1;
    if (rect.bottom < 0) return rect.bottom;
    return 0;
}

int RoomGridFloorManager::GetOutRangeWidth(const RoomRect& rect) const {
    if (rect.left < 0) return rect.left;
    if (rect.right >= X()) return rect.right - X()
    +1;
    return 0;
}

// Subtracting the signed overshoot moves the centre back by just as many cells as the footprint
// sticks out. With X = 8, right = 9 and centre x 7, the overshoot is 2 and the new x is 5. The
// clamp keeps the centre on the grid even for a footprint larger than the room.
RoomGridFloor* RoomGridFloorManager::AdjustFloorByRect(const RoomAxis& center, const RoomRect& rect) {
    const int z = ClampInt(center.z - GetOutRangeDepth(rect), 0, Z() - 1);
    const int x = ClampInt(center.x - GetOutRangeWidth(rect), 0, X() - 1);
    return GetGrid(z, x);
}

// Placement and bookkeeping.

int RoomGridFloorManager::GetProperHeight(RoomContentBase& content) {
    // Answers the height at which the content would rest, or -1 if it cannot be placed. The cast
    // drops grids that are not floor cells.
    std::vector<RoomGridFloor*> floors;
    for (auto* grid : content.GetGridsFromRect(false)) {
        if (auto* floor = dynamic_cast<RoomGridFloor*>(grid)) floors.push_back(floor);
    }
    if (RoomUtility::IsRideSelf(&content)) {
        int result = 0;
        for (auto* floor : floors) {
            RoomContentBase* under = nullptr;
            int h = floor->GetProperHeight(0, content.size.y, under);
            // Height 0 is the floor itself and needs no permission. Above it, the content must
            // rest on a partner and pass the footprint check against it, unless it is a border
            // item.
            if (h > 0) {
                const bool accepted =
                    (RoomUtility::IsRidePartner(under) && RoomUtility::IsContainRect(content.rect, under->rect)) ||
                    RoomUtility::IsFurnitureBorder(&content);
                if (!accepted) h = -1;
            }
            if (h == -1) return -1;
            // One refused cell rejects the whole placement; otherwise the highest cell decides, so
            // cells giving 0, 2 and 2 answer 2.
            result = std::max(result, h);
        }
        return result;
    }
    // A content that cannot ride on others must stand on the floor, so the answer is 0 or -1. One
    // with a height needs height 0 in each occupied cell. A flat one may share a cell only with a
    // low content whose top is above 0.
    for (auto* floor : floors) {
        const RoomContentBase* low = floor->lowContent();
        if (!low) continue;
        if (content.size.y != 0) {
            RoomContentBase* under = nullptr;
            if (floor->GetProperHeight(0, content.size.y, under) != 0) return -1;
        } else if (low->topHeight() <= 0) {
            return -1;
        }
    }
    return 0;
}

void RoomGridFloorManager::Attach(RoomContentBase* content) {
    // Copied on purpose: the list behind Deployment is shared, and a query made during the loop
    // would overwrite it.
    const std::vector<RoomGridFloor*> cells = Deployment(content->rect);
    for (auto* cell : cells) {
        cell->AttachContent(content);
        cell->SetDefaultDrawOrder();
    }
    AttachActionPoint(content);
    if (context_->drawOrder) context_->drawOrder->Register(content, false);
    UpdateUseGridCount();
}

void RoomGridFloorManager::Detach(RoomContentBase* content) {
    // The cells are found from the current rect, so a content must be detached before its rect
    // changes; otherwise its old cells would keep it.
    const std::vector<RoomGridFloor*> cells = Deployment(content->rect);
    for (auto* cell : cells) cell->DetachContent(content);
    DetachActionPoint(content);
    if (context_->drawOrder) context_->drawOrder->Remove(content);
    UpdateUseGridCount();
}

void RoomGridFloorManager::AttachActionPoint(RoomContentBase* content) {
    auto* entity = content ? content->entity() : nullptr;
    if (!entity || !entity->isExistActionPoint()) return;
    for (auto* point : *entity->actionPoints()) {
        if (point->isValid && point->grid()) point->grid()->AddActionPoint(point);
    }
}

void RoomGridFloorManager::DetachActionPoint(RoomContentBase* content) {
    auto* entity = content ? content->entity() : nullptr;
    if (!entity || !entity->isExistActionPoint()) return;
    for (auto* point : *entity->actionPoints()) {
        // Validity is not asked here, unlike when attaching, so a point that has become invalid
        // since then is still removed.
        if (point->grid()) point->grid()->RemoveActionPoint(point);
    }
}

void RoomGridFloorManager::UpdateUseGridCount() {
    // Counted afresh from the cells, not adjusted by footprint size, so a cell shared by several
    // contents counts once.
    useGridCount_ =
        static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const auto& c) { return !c->IsEmpty(); }));
}

int RoomGridFloorManager::useGridLimit() const {
    // The product is taken in single precision, where 35 x 0.9 is exactly
    // 31.5, and halves go to the even neighbour: 36 cells give 32, 35 give
    // 32, 25 give 22. Stored rooms were sized against these limits.
    const float product = static_cast<float>(X() * Z()) * context_->itemPlacementLimit;
    // nearbyint follows the current rounding mode, by default to even; std::round would turn 22.5
    // into 23.
    return static_cast<int>(std::nearbyint(product));
}

void RoomGridFloorManager::CreateRelationTree(RoomFurnitureRelationNode& relationNode) {
    CreateRelationTree(relationNode, relationNode);
}

void RoomGridFloorManager::CreateRelationTree(RoomFurnitureRelationNode& relationNode,
                                              RoomFurnitureRelationNode& node) {
    (void)relationNode;
    const RoomContentBase* furniture = node.furniture();
    if (!furniture) return;
    const std::vector<RoomGridFloor*> cells = Deployment(furniture->rect);
    for (auto* cell : cells) {
        // Looks for what starts at the top of this piece. A content over two of the cells is found
        // twice, and AddBranch refuses the second.
        RoomContentBase* content = cell->GetContent(furniture->topHeight());
        if (RoomUtility::IsFurniture(content) && content->isEnabledRelation()) node.AddBranch(content);
    }
    // All direct branches are added before going deeper, so a piece touching this one hangs here
    // and not under a sibling. The recursion adds only to the branches' own lists, so this loop's
    // list does not change. It ends because a piece joins the tree once.
    for (const auto& branch : node.branches()) CreateRelationTree(relationNode, *branch);
}

// Routes.

void RoomGridFloorManager::InitializeFloorNode() {
    for (auto& cell : cells_) cell->node.Initialize();
}

std::optional<RoomGridFloorManager::Route> RoomGridFloorManager::GetRoute(const RoomContentBase& content,
                                                                          RoomGridFloor* start, RoomGridFloor* end,
                                                                          bool isIgnoreObstacle, bool isNearest) {
    if (isIgnoreObstacle) return SearchRoute(start, end);
    if (!start || !end) return std::nullopt;
    if (isNearest) {
        // An end that can be reached has distance 0 and is normally returned itself; a blocked one
        // is replaced by the closest cell that can be reached. If that is the start, there is
        // nowhere to walk.
        end = SearchNearestFloor(content, start, end);
        if (!end || end->index == start->index) return std::nullopt;
    }
    return SearchRoute(content, start, end);
}

// Ignores obstacles and builds an L backwards from the end: along x to the start's column, then
// along z. From (x 1, z 1) to (x 3, z 2) it stores (3, 2), (2, 2), (1, 2), so the walker moves in
// z first.
std::optional<RoomGridFloorManager::Route> RoomGridFloorManager::SearchRoute(RoomGridFloor* start, RoomGridFloor* end) {
    if (!start || !end) return std::nullopt;
    Route route;
    route.push_back(end);
    RoomGridFloor* from = end;
    if (start->cell.x != end->cell.x) {
        const bool toRight = start->cell.x > end->cell.x;
        RoomGridFloor* cur = toRight ? end->right() : end->left();
        while (cur && cur->cell.x != start->cell.x) {
            route.push_back(cur);
            cur = toRight ? cur->right() : cur->left();
        }
        if (!cur) return route;
        // The corner belongs to the route unless it is the start itself, which happens when both
        // lie in one row.
        if (cur->index != start->index) route.push_back(cur);
        from = cur;
    }
    const bool toUp = start->cell.z > from->cell.z;
    RoomGridFloor* cur = toUp ? from->up() : from->down();
    while (cur && from->cell.z != start->cell.z && cur->cell.z != start->cell.z) {
        route.push_back(cur);
        cur = toUp ? cur->up() : cur->down();
    }
    return route;
}

std::optional<RoomGridFloorManager::Route> RoomGridFloorManager::SearchRoute(const RoomContentBase& content,
                                                                             RoomGridFloor* start, RoomGridFloor* end) {
    if (start->index == end->index) return Route{start};
    // The walker takes the shortest route; of several, the one that prefers
    // up, then down, left and right at each step from the start. A breadth-
    // first pass gives every cell its step count, and a walk over the cells
    // one step further each time, neighbours in that order, picks the route.
    const size_t count = cells_.size();
    // -1 means not reached yet. The steps are addressed by cell index, which must therefore match
    // the position in cells_.
    routeSteps_.assign(count, -1);
    routeQueue_.clear();
    routeSteps_[static_cast<size_t>(start->index)] = 0;
    routeQueue_.push_back(start);
    int length = -1;
    for (size_t head = 0; head < routeQueue_.size() && length < 0; ++head) {
        RoomGridFloor* floor = routeQueue_[head];
        const int step = routeSteps_[static_cast<size_t>(floor->index)] + 1;
        for (auto* next : floor->nextFloor) {
            // The end must be passable for the content as well; the start is not tested, so a
            // walker can leave a cell it could not enter.
            if (!next || routeSteps_[static_cast<size_t>(next->index)] >= 0 || !next->IsThrough(content)) continue;
            routeSteps_[static_cast<size_t>(next->index)] = step;
            if (next->index == end->index) {
                length = step;
                break;
            }
            routeQueue_.push_back(next);
        }
    }
    if (length < 0) return std::nullopt;

    // Depth-first over the cells whose step count is one more than their
    // predecessor's; a cell that leads nowhere is marked so and not entered
    // again.
    constexpr int kDeadEnd = -2;
    routePath_.assign(1, start);
    routeNext_.assign(1, 0);
    while (routePath_.back()->index != end->index) {
        RoomGridFloor* floor = routePath_.back();
        // The path holds the start too, so its size is the step count the next cell must have.
        const int step = static_cast<int>(routePath_.size());
        // A reference into routeNext_: it remembers which neighbour to try next after a return to
        // this cell. It must not be used after the push_back below, which may move the list.
        int& tried = routeNext_.back();
        RoomGridFloor* chosen = nullptr;
        if (step <= length) {
            while (tried < static_cast<int>(floor->nextFloor.size()) && !chosen) {
                RoomGridFloor* next = floor->nextFloor[static_cast<size_t>(tried++)];
                if (next && routeSteps_[static_cast<size_t>(next->index)] == step &&
                    (step < length || next->index == end->index)) {
                    chosen = next;
                }
            }
        }
        if (chosen) {
            routePath_.push_back(chosen);
            routeNext_.push_back(0);
        } else {
            // The start is never removed this way, as the first pass has proved that a route
            // exists.
            routeSteps_[static_cast<size_t>(floor->index)] = kDeadEnd;
            routePath_.pop_back();
            routeNext_.pop_back();
        }
    }
    // A stack: the end at the front, the first step at the back.
    return Route(routePath_.rbegin(), routePath_.rend() - 1);
}

RoomGridFloor* RoomGridFloorManager::SearchNearestFloor(const RoomContentBase& content, RoomGridFloor* start,
                                                        RoomGridFloor* end) {
    if (!start || !end) return nullptr;
    // The nodes keep values from the last search, and old step counts would cut off paths in this
    // one.
    InitializeFloorNode();
    start->node.distance = Distance2D(start->GetCenter(), end->GetCenter());
    return SearchNearest(content, start, end, 0);
}

// Tries paths depth first and returns the reached cell closest to the end in a straight line.
// isPass marks the cells of the current path, so it cannot cross itself; it is cleared on the way
// out so that other paths may use the cell.
RoomGridFloor* RoomGridFloorManager::SearchNearest(const RoomContentBase& content, RoomGridFloor* floor,
                                                   RoomGridFloor* end, int step) {
    floor->node.minStep = step;
    floor->node.isPass = true;
    if (floor->node.distance < 0) floor->node.distance = Distance2D(floor->GetCenter(), end->GetCenter());
    RoomGridFloor* best = floor;
    // Once the end has been reached, its minStep bounds the rest: longer paths cannot improve
    // anything.
    if (floor->index != end->index && step + 1 < end->node.minStep) {
        for (auto* next : floor->nextFloor) {
            // A cell is entered again only with fewer steps than before, which keeps the search
            // from repeating itself.
            if (!next || next->node.isPass || next->node.minStep <= step + 1 || !next->IsThrough(content)) continue;
            RoomGridFloor* found = SearchNearest(content, next, end, step + 1);
            if (found->node.distance < best->node.distance) best = found;
        }
    }
    floor->node.isPass = false;
    return best;
}
