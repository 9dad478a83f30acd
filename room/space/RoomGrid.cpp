/*
 * Holds what stands on each floor and wall cell and turns display requests into the cell's visible
 * state. Setters such as SetHighlight only record a wish; Apply shows it and clears it, so a wish
 * must be made again for each pass. Floor cells keep their contents sorted by top height, and the
 * height queries and the route tests read that same list. Floor cells are prepared before the wall
 * cells that stand on them, because a wall cell takes its size and position from its base cell.
 */
#include "room/space/RoomGrid.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/util/AppRandom.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomUtility.h"

// Also moves accuratePos to the cell's centre, or to zero for no cell; the inline setGrid changes
// the cell alone.
void RoomActionPoint::SetGrid(RoomGridFloor* grid) {
    grid_ = grid;
    accuratePos = grid ? grid->GetCenter() : Vector3::zero();
}

// Drops the links without calling the contents, so whatever is still on the cell has to be
// attached again afterwards.
void RoomGridBase::Prepare(RoomContext* context) {
    context_ = context;
    linkContents_.clear();
    actionPoints_.clear();
    isActive = false;
    isHighlight = false;
    color = context ? context->gridColor.normal : Color::white();
    activeRenderer = 0;
}

void RoomGridBase::SetForeground(const RoomContentBase& content) {
    isActive = true;
    // One step behind the content: for a piece drawn at 50 the cell draws at 49.
    drawOrder = content.drawOrder() - 1;
}

void RoomGridBase::SetHighlight(const RoomContentBase& front, const Color& c) {
    color = c;
    isActive = true;
    SetForeground(front);
    isHighlight = true;
}

// The depth in z follows the sorting order, so both have to change together.
void RoomGridBase::SetDrawOrderOfView() {
    rendererList[activeRenderer].sortingOrder = drawOrder;
    localPosition.z = RoomUtility::DrawOrderToDepth(drawOrder);
}

void RoomGridBase::Apply() {
    isShown = isActive;
    if (isShown) {
        activeRenderer = isHighlight ? 1 : 0;
        rendererList[0].enabled = activeRenderer == 0;
        rendererList[1].enabled = activeRenderer == 1;
        SetDrawOrderOfView();
        rendererList[activeRenderer].color = color;
    }
    // Back to rest after drawing. The renderer keeps the order and colour just shown, while the
    // fields return to their defaults; a cell that nobody asks for again is hidden by the next
    // Apply.
    isHighlight = false;
    drawOrder = defaultDrawOrder;
    isActive = false;
    color = context_ ? context_->gridColor.normal : Color::white();
}

// Takes effect at once on a cell shown by the last Apply, without waiting for another pass; its
// colour stays.
void RoomGridBase::SetDefaultDrawOrder() {
    if (!isShown) return;
    drawOrder = defaultDrawOrder;
    SetDrawOrderOfView();
}

// A second attach of the same content changes nothing, so one detach is enough. The list holds
// plain pointers and owns nothing: a content must be detached before it is destroyed.
void RoomGridBase::AttachContent(RoomContentBase* target) {
    if (std::find(linkContents_.begin(), linkContents_.end(), target) == linkContents_.end()) {
        linkContents_.push_back(target);
    }
}

void RoomGridBase::DetachContent(RoomContentBase* target) { std::erase(linkContents_, target); }

void RoomGridBase::AddActionPoint(RoomActionPoint* point) {
    if (std::find(actionPoints_.begin(), actionPoints_.end(), point) == actionPoints_.end()) {
        actionPoints_.push_back(point);
    }
}

void RoomGridBase::RemoveActionPoint(RoomActionPoint* point) { std::erase(actionPoints_, point); }

RoomActionPoint* RoomGridBase::GetActionPoint() {
    // Reorders the stored list so that the free points come first, then draws one index among
    // them. With 3 free points the index must be 0 to 2, so the upper bound of Range has to be
    // exclusive. The chosen point is not marked as used here; that is left to the caller.
    auto freeEnd = std::stable_partition(actionPoints_.begin(), actionPoints_.end(),
                                         [](const RoomActionPoint* p) { return !p->isUsing; });
    const auto freeCount = static_cast<int32_t>(freeEnd - actionPoints_.begin());
    if (freeCount == 0) return nullptr;
    return actionPoints_[AppRandom::Range(0, freeCount)];
}

// A point in use still passes: this asks whether it is valid and still registered on this cell.
bool RoomGridBase::IsValidActionPoint(const RoomActionPoint* point) const {
    return point && point->isValid &&
           std::find(actionPoints_.begin(), actionPoints_.end(), point) != actionPoints_.end();
}

// Floor cells.

void RoomGridFloor::Prepare(RoomContext* context, int z, int x) {
    // The cell must be set before Prepare(context), which derives the index, name and position
    // from it. The height starts at 0 and grows with the furniture.
    cell = {x, 0, z};
    size = {1, 0, 1};
    Prepare(context);
}

void RoomGridFloor::Prepare(RoomContext* context) {
    RoomGridBase::Prepare(context);
    const float w = context->gridUnit.imageSize.x;
    const float h = context->gridUnit.imageSize.y;
    const int X
    = context->roomSize.x;
    const int Z = context->roomSize.z;
    imageSize = {w, h};
    index = cell.x + cell.z * X;
    name = fmt::format("{:03d}_GridFloor_z{:02d}_x{:02d}", index, cell.z, cell.x);
    // The floor's diamond is centred on the origin of room space.
    localPosition.x = w / 2 * static_cast<float>(cell.x - cell.z) + w * static_cast<float>(Z - X) / 4;
    // With X 10, Z 8 and an image of 100 by 50, cell (0, 0) lies at (-50, -200) and the opposite
    // cell, x 9 and z 7, at (50, 200), which cancel out around the origin.
    localPosition.y = h / 2 * static_cast<float>(cell.x + cell.z) - h / 2 * (static_cast<float>(X + Z) / 2 - 1);
    drawOrder = defaultDrawOrder = DEFINE_APP::ROOM::DRAW_ORDER_FLOOR;
    node = FloorNode{};
    // The neighbours are cleared too, so SetAdjacency must run after each Prepare.
    nextFloor = {};
    isShown = false;
}

void RoomGridFloor::SetAdjacency(RoomGridFloorManager& manager) {
    nextFloor[UP] = manager.GetGrid(cell.z + 1, cell.x);
    nextFloor[DOWN] = manager.GetGrid(cell.z - 1, cell.x);
    nextFloor[LEFT] = manager.GetGrid(cell.z, cell.x - 1);
    nextFloor[RIGHT] = manager.GetGrid(cell.z, cell.x + 1);
}

Vector3 RoomGridFloor::GetLeft() const { return GetCenter() + Vector3(-imageSize.x / 2, 0); }
Vector3 RoomGridFloor::GetRight() const { return GetCenter() + Vector3(imageSize.x / 2, 0); }
Vector3 RoomGridFloor::GetTop() const { return GetCenter() + Vector3(0, imageSize.y / 2); }
Vector3 RoomGridFloor::GetBottom() const { return GetCenter() + Vector3(0, -imageSize.y / 2); }

// The list is sorted by top height, so the first furniture met from the back is the highest.
// Characters and other contents are skipped.
RoomContentBase* RoomGridFloor::topContent() const {
    for (auto it = linkContents_.rbegin(); it != linkContents_.rend(); ++it) {
        if (RoomUtility::IsFurniture(*it)) return *it;
    }
    return nullptr;
}

RoomContentBase* RoomGridFloor::lowContent() const {
    for (auto* c : linkContents_) {
        if (RoomUtility::IsFurniture(c)) return c;
    }
    return nullptr;
}

// Matches the height of the content's base, not its top, and accepts contents of any kind.
RoomContentBase* RoomGridFloor::GetContent(int height) const {
    for (auto* c : linkContents_) {
        if (c->cell.y == height) return c;
    }
    return nullptr;
}

int RoomGridFloor::GetProperHeight(int from, int height, RoomContentBase*& under) const {
    under = nullptr;
    if (linkContents_.empty()) return 0;
    auto first = std::find_if(linkContents_.begin(), linkContents_.end(),
                              [](RoomContentBase* c) { return RoomUtility::IsFurnitureFloor(c->entity()); });
    // The item fits on the floor below the lowest piece; nothing is under it then.
    if (first == linkContents_.end() || (*first)->entity()->cell.y >= height) return 0;

    RoomContentBase* base = nullptr;
    RoomContentBase* prev = (*first)->entity();
    for (auto it = first; it != linkContents_.end(); ++it) {
        RoomContentBase* cur = (*it)->entity();
        if (!RoomUtility::IsFurnitureFloor(cur)) continue;
        // Looks for a gap between the top of one piece and the base of the next. With a table
        // whose top is 2 and a shelf from 5 to 6, an item of height 3 fits, since 5 - 2 = 3, and
        // the result is 2 with the table under it.
        if (cur->cell.y >= from && cur->cell.y - prev->topHeight() >= height) {
            base = prev;
            break;
        }
        prev = cur;
    }
    // No gap was found, so the item goes on top of the stack.
    if (!base) {
        auto* top = topContent();
        base = top ? top->entity() : nullptr;
    }
    // In the same example with a ceiling of 8, height 2 on the shelf just fits (6 + 2 = 8), while
    // height 4 gives 10 and the result is -1.
    if (base && base->topHeight() + height > context_->roomSize.y) base = nullptr;
    under = base;
    return base ? base->topHeight() : -1;
}

// A walking character does not count as occupying the cell.
bool RoomGridFloor::IsAvatar(const RoomContentBase* ignore) const {
    return std::any_of(linkContents_.begin(), linkContents_.end(), [ignore](const RoomContentBase* c) {
        return c != ignore && RoomUtility::IsAvatar(c) && !c->isWalking();
    });
}

bool RoomGridFloor::IsThrough(const RoomContentBase& content) const { return IsThrough(content.topHeight()); }

bool RoomGridFloor::IsThrough(int height) const {
    return std::all_of(linkContents_.begin(), linkContents_.end(), [height](const RoomContentBase* c) {
        // Flat pieces never block, nor do pieces whose base is at or above the given height: for
        // height 3 a shelf at 3 lets the mover pass, one at 2 does not.
        return !RoomUtility::IsFurnitureFloor(c) || c->size.y < 1 || c->cell.y >= height;
    });
}

// Characters and flat floor pieces leave a cell empty in this sense.
bool RoomGridFloor::IsEmpty() const {
    return std::all_of(linkContents_.begin(), linkContents_.end(),
                       [](const RoomContentBase* c) { return !RoomUtility::IsFurnitureFloor(c) || c->size.y < 1; });
}

// Equal heights keep their attach order. A content whose height changes while attached is not
// sorted anew until the next attach or detach.
void RoomGridFloor::SortByTopHeight() {
    std::stable_sort(
        linkContents_.begin(), linkContents_.end(),
        [](const RoomContentBase* a, const RoomContentBase* b) { return a->topHeight() < b->topHeight(); });
}

void RoomGridFloor::AttachContent(RoomContentBase* target) {
    RoomGridBase::AttachContent(target);
    // Sorted first, because UpdateHeight takes the top from the end of the list.
    SortByTopHeight();
    UpdateHeight(target);
}

void RoomGridFloor::DetachContent(RoomContentBase* target) {
    RoomGridBase::DetachContent(target);
    SortByTopHeight();
    // The removed target is still read for its kind, so it must be alive here.
    UpdateHeight(target);
}

void RoomGridFloor::UpdateHeight(const RoomContentBase* addContent) {
    if (!RoomUtility::IsFurnitureFloor(addContent)) return;
    auto* top = topContent();
    size.y = top ? top->topHeight() : 0;
}

// Wall cells.

void RoomGridWall::Prepare(RoomContext* context, int x, int y, RoomGridFloor* base) {
    // The row is stored in both y and z; a wall piece reads it from z.
    cell = {x, y, y};
    size = {1, 1, 1};
    baseGridFloor = base;
    Prepare(context);
}

void RoomGridWall::Prepare(RoomContext* context) {
    RoomGridBase::Prepare(context);
    const float H = context->gridUnit.height;
    const Vector2 floorSize = baseGridFloor ? baseGridFloor->imageSize : context->gridUnit.imageSize;
    imageSize = {floorSize.x / 2, H + floorSize.y / 2};
    // Counts up each column in turn: with 6 rows, column 2 and row 3 give 3 + 2 * 6 = 15.
    index = cell.y + cell.x * context->roomSize.y;
    name = fmt::format("{:03d}_GridWall_y{:02d}_x{:02d}", index, cell.y, cell.x);
    isLeft = cell.x < context->roomSize.x;
    const Vector3 base = baseGridFloor ? baseGridFloor->localPosition : Vector3{};
    // The lower edge follows an upper edge of the base diamond. With a floor image of 100 by 50
    // and H 60, the wall image is 50 by 85 and row 0 on the left wall is centred 25 to the left
    // and 42.5 above the base centre; each further row adds 60.
    localPosition =
        base + Vector3(imageSize.x / 2 * (isLeft ? -1.0f : 1.0f), imageSize.y / 2 + H * static_cast<float>(cell.y), 0);
    localPosition.z = base.z;
    drawOrder = defaultDrawOrder = DEFINE_APP::ROOM::DRAW_ORDER_WALL;
    // Set to one before the negation, so that a repeated Prepare does not flip the right wall
    // back.
    directorScale = Vector3::one();
    if (!isLeft) directorScale.x = -directorScale.x;
    isShown = false;
}

bool RoomGridWall::IsEmpty() const {
    return std::none_of(linkContents_.begin(), linkContents_.end(),
                        [](const RoomContentBase* c) { return RoomUtility::IsFurnitureWall(c); });
}

// A left-wall cell rises to the right, a right-wall cell to the left.
Vector3 RoomGridWall::GetLeftTop() const {
    // The image is taller than the cell's side by the slant. With a height of 85 and H 60, a
    // left-wall cell has its left side from -42.5 to 17.5 around the centre and its right side
    // from -17.5 to 42.5.
    const float a = imageSize.y / 2;
    const float H = context_->gridUnit.height;
    const Vector3 c = GetCenter();
    return {c.x - imageSize.x / 2, isLeft ? c.y - a + H : c.y + a, c.z};
}
Vector3 RoomGridWall::GetLeftBottom() const {
    const float a = imageSize.y / 2;
    const float H = context_->gridUnit.height;
    const Vector3 c = GetCenter();
    return {c.x - imageSize.x / 2, isLeft ? c.y - a : c.y + a - H, c.z};
}
// The right side swaps the two cases of the left side, since the walls mirror each other.
Vector3 RoomGridWall::GetRightTop() const {
    const float a = imageSize.y / 2;
    const float H = context_->gridUnit.height;
    const Vector3 c = GetCenter();
    return {c.x + imageSize.x / 2, isLeft ? c.y + a : c.y - a + H, c.z};
}
Vector3 RoomGridWall::GetRightBottom() const {
    const float a = imageSize.y / 2;
    const float H = context_->gridUnit.height;
    const Vector3 c = GetCenter();
    return {c.x + imageSize.x / 2, isLeft ? c.y + a - H : c.y - a, c.z};
}
