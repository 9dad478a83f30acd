/*
 * Places furniture that stands on the room floor: single pieces, borders that also cover wall
 * cells, and groups made of several pieces. A piece is prepared from its stored record, then laid
 * out and attached again once its assets are loaded. Alignment is the central step for all three
 * kinds: it takes a grid cell, derives the footprint, pushes it back into the room, settles the
 * height and commits the grid while moving. Selecting a piece in the owner's room detaches it and
 * builds a tree of the pieces standing on it, which then follow its moves. The grid holds what was
 * attached, so a piece must be detached before its footprint changes and attached again
 * afterwards.
 */
#include "room/space/RoomFurnitureFloor.h"

#include <algorithm>
#include <climits>

#include "base/AppDebug.h"
#include "model/master/room/RoomMasterTables.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomUtility.h"

using MENU = RoomFurnitureBase::MENU;
using ENTRY_TYPE = DEFINE_APP::ROOM::ENTRY_TYPE;

namespace {
// Without a context or a running entry handler the answer is SHOP, so the entry menu then offers
// storage and no serial confirm.
ENTRY_TYPE EntryTypeOf(const RoomContext* context) {
    const auto* handler = context ? context->currentItemEntryHandler : nullptr;
    return handler ? handler->entryType() : ENTRY_TYPE::SHOP;
}
}  // namespace

// ---------------------------------------------------------------- floor base

void RoomFurnitureFloorBase::Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData,
                                     STATE firstState) {
    // The pointer is moved into the base here, so everything below reads itemData_ and not the
    // emptied parameter.
    RoomFurnitureBase::Prepare(context, std::move(itemData), firstState);
    if (!itemData_->isGrouped()) {
        // The stored direction says how the piece turns until its bundle tells.
        const int direction = itemData_->item_direction();
        // Directions up to 1 mean a mirrored piece, 2 and 3 a turned one, anything higher a fixed
        // one. A stored 3 gives ROTATE, a stored 4 gives NONE and with it no rotation item in the
        // menus.
        rotationType_ = direction <= 1   ? ROTATION_TYPE::INVERT
                        : direction <= 3 ? ROTATION_TYPE::ROTATE
                                         : ROTATION_TYPE::NONE;
        SetRotation(direction);
    } else if (auto sub = itemData_->mstSubItem()) {
        // A part of a group takes its size from its sub item row already at this stage, because
        // the group adds up the part sizes before any assets are loaded.
        size = sub->size();
        offset = sub->offset();
    }
}

// The base runs first, then the recorded cell and direction are applied again. The footprint is
// not rebuilt here; the derived classes do that through Alignment.
void RoomFurnitureFloorBase::CompleteLoadAssets(const ContentInfo& info) {
    RoomFurnitureBase::CompleteLoadAssets(info);
    if (!itemData_->isGrouped()) {
        cell = itemData_->cell();
        SetRotation(itemData_->item_direction());
        ResetDrawOrder();
    } else if (auto sub = itemData_->mstSubItem()) {
        size = sub->size();
        offset = sub->offset();
    }
}

// The grid is addressed with z first and x second, the reverse of the usual x, z order.
RoomGridBase* RoomFurnitureFloorBase::RecordCell() { return floorGrid().GetGrid(itemData_->z(), itemData_->x()); }

// Height counts as well as the ride type: a piece with size.y of 0 is not ride capable, and
// SetHeight then keeps it on the floor.
bool RoomFurnitureFloorBase::isRideCapable() const {
    return (rideType_ == RIDE_TYPE::SELF || rideType_ == RIDE_TYPE::BOTH) && size.y > 0;
}

// The plain footprint is built from the cell first and then turned or mirrored in place, so the
// order matters. The drawn rectangle is a copy of the result.
void RoomFurnitureFloorBase::UpdateRect() {
    RoomUtility::CreateRect(rect, *this, cell);
    if (rotationType_ == ROTATION_TYPE::ROTATE) {
        RoomUtility::RotateRect(rect, *this, cell, false);
    } else if (rotationType_ == ROTATION_TYPE::INVERT) {
        RoomUtility::InvertRect(rect, *this, cell);
    }
    drawRect = rect;
}

// The grip offset is added to the pointer position before the nearest cell is looked up. A drag
// that stays within the current cell stops here and causes no new layout or commit.
void RoomFurnitureFloorBase::Alignment(Vector2 pos, bool isIgnoreOutside) {
    RoomGridBase* grid = floorGrid().GetNearGrid({pos.x + adjustMovePos.x, pos.y + adjustMovePos.y}, isIgnoreOutside);
    if (grid && grid != activeGrid()) Alignment(grid);
}

void RoomFurnitureFloorBase::LinkToGrid(bool isAttach) {
    if (isAttach) {
        floorGrid().Attach(this);
    } else {
        floorGrid().Detach(this);
    }
}

// The carrier comes to the front first and its riders after it.
void RoomFurnitureFloorBase::ForceForeground() {
    RoomContentBase::ForceForeground();
    if (relationTree_) PostOrder(*relationTree_, [](RoomFurnitureBase& rider) { rider.ForceForeground(); });
}

// Both ends of a rectangle are inclusive. In a room with x of 10 a right edge of 9 still fits and
// 10 is outside; top is checked against z in the same way.
bool RoomFurnitureFloorBase::IsGridOutRange(const RoomRect& r) const {
    const RoomSize& room = context_->roomSize;
    return r.top > room.z - 1 || r.right > room.x - 1 || r.left < 0 || r.bottom < 0;
}

// Falls back to the middle of the room when no cell is found near the screen centre. With x and z
// of 9 that is the cell 4, 4.
RoomGridBase* RoomFurnitureFloorBase::GetEntryGrid() {
    RoomGridBase* grid = floorGrid().GetNearGrid(ScreenCentreInRoom(), true);
    if (grid) return grid;
    return floorGrid().GetGrid(context_->roomSize.z / 2, context_->roomSize.x / 2);
}

// The cell to return to is stored only after alignment, so it is the cell where the piece really
// ended up, including any push back into the room.
void RoomFurnitureFloorBase::StartEntry() {
    RoomFurnitureBase::StartEntry();
    Alignment(GetEntryGrid());
    setBeforeGrid(activeGrid());
}

void RoomFurnitureFloorBase::OnActionWithAvatar() {
    // The furniture's action with characters comes with the link actions.
    RoomFurnitureBase::OnActionWithAvatar();
}

// Undoes BuildRelation. That raised size.y to the height of the whole stack, so the piece's own
// height has to come back from the content info.
void RoomFurnitureFloorBase::DeleteRelation() {
    relationTree_.reset();
    isStartedRelation_ = false;
    size.y = contentInfo_.size.y;
}

// Does nothing during entry or while a relation is already running. A tree without branches is
// kept but not marked as started, so a later call builds it afresh. With riders, size.y becomes
// the height of the whole stack, which SetHeight then checks against the ceiling.
void RoomFurnitureFloorBase::BuildRelation(bool checkEnabled) {
    if ((checkEnabled && !isEnabledRelation()) || isStartedRelation_ || isStateEntry()) return;
    relationTree_ = std::make_unique<RoomFurnitureRelationNode>(this);
    floorGrid().CreateRelationTree(*relationTree_);
    if (!relationTree_->branches().empty()) {
        isStartedRelation_ = true;
        size.y = RoomUtility::CalculateRelationHeight(*relationTree_);
    }
}

// Pieces that cannot ride drop to the floor at once. The others keep their height unless they are
// being moved, so a recorded height survives loading.
void RoomFurnitureFloorBase::SetHeight() {
    if (!isRideCapable() || RoomUtility::IsFurnitureBorder(this)) {
        if (cell.y > 0) cell.y = 0;
        return;
    }
    if (!isMoving()) return;
    // A negative result means there is no valid resting height, and it is treated as floor level
    // here. With a room height of 10, a resting height of 4 and a stack of 7, the sum of 11 is too
    // high and the piece goes to 0.
    int h = std::max(0, floorGrid().GetProperHeight(*this));
    if (h + size.y > context_->roomSize.y) h = 0;  // the stack would pass the ceiling
    cell.y = h;
    floorGrid().SetHeight(cell.y);
}

void RoomFurnitureFloorBase::SelectSettings(bool isSelect) {
    RoomFurnitureBase::SelectSettings(isSelect);
    if (isOwnerRoom() && isSelect) {
        // The order counts: the state is saved while the piece is still attached, and the riders
        // must be in the tree before ForceForeground, or they would stay behind their carrier.
        SaveCurrentState();
        LinkToGrid(false);
        CreateRelation();
        ForceForeground();
    }
    // Also runs on deselect, where the tree built at selection lets the riders go back onto the
    // grid.
    if (relationTree_) {
        const STATE state = currentState_;
        PostOrder(*relationTree_, [&](RoomFurnitureBase& rider) { rider.OnRelationSelect(*this, isSelect, state); });
    }
}

void RoomFurnitureFloorBase::AlignRiders() {
    if (relationTree_) PostOrder(*relationTree_, [&](RoomFurnitureBase& rider) { rider.OnRelationAlignment(*this); });
}

// Called for a rider when its carrier is selected or released. On selection the rider saves its
// own state and leaves the grid; on release it takes its input back and is attached at the cell
// the carrier brought it to.
void RoomFurnitureFloorBase::OnRelationSelect(RoomFurnitureBase& parent, bool isEnabled, STATE stateId) {
    RoomFurnitureBase::OnRelationSelect(parent, isEnabled, stateId);
    if (isEnabled) {
        SetRayCastTarget(true);
        SetColor(parent.color());
        if (stateId == STATE::MOVE) SetInputListener(&parent);  // dragging a rider drags its carrier
        SaveCurrentState();
        LinkToGrid(false);
        return;
    }
    SetRayCastTarget(false);
    SetColor(parent.color());
    SetInputListener(this);
    setBeforeGrid(nullptr);
    LinkToGrid(true);
    Alignment(activeGrid());
    // Put down where the carrier left it, also after a cancel.
    context_->history().Move(userItemId(), *this);
}

// Works out the rider's cell from the carrier's cell plus the stored relation. A carrier at x 3
// with a relation of 1 puts the rider at x 4.
void RoomFurnitureFloorBase::OnRelationAlignment(RoomFurnitureBase& base) {
    RoomAxis target{base.cell.x + relation.x, 0, base.cell.z + relation.z};
    if (base.rotation() == base.beforeRotation()) {
        SetRotation(beforeRotation());
    } else if (base.rotationType() == ROTATION_TYPE::INVERT) {
        target = RoomUtility::OffsetInvert(base.cell, target);
        // The new direction comes from the saved one and not from the current one. This runs on
        // every step of a drag, and flipping the current value would turn the rider back and
        // forth.
        SetRotation(beforeRotation() == 0 ? 1 : 0);
    }
    SetActiveGrid(floorGrid().GetGrid(target.z, target.x));
    // The height follows the carrier and is not looked up on the grid, so the stack stays together
    // when the carrier climbs onto something.
    cell.y = base.cell.y + relation.y;
    ChangeImage();
    UpdateRect();
    PlacementImage();
}

void RoomFurnitureFloorBase::OnUpdateFloorGrid() {
    if (!isOwnerRoom() || isStateWait()) return;
    const int h = floorGrid().GetProperHeight(*this);
    // A negative height means the piece cannot rest here. With a resting height of 2, a piece at 2
    // or above passes this part of the check and one at 1 does not.
    const bool ok = isPlacementOk(h >= 0 && cell.y >= h);
    ShowPlacement(ok, GetGridsFromRect(true));
}

RoomFurnitureBase::MenuItems RoomFurnitureFloorBase::GetSelectMenuItems() {
    MenuItems items;
    if (isOwnerRoom()) {
        items.push_back(Item(MENU::MOVE, 10, &RoomFurnitureBase::OnSelectMenuMove));
        items.push_back(Item(MENU::INFORMATION, 20, &RoomFurnitureBase::OnSelectMenuInformation));
        if (isStorable()) {
            items.push_back(Item(MENU::STORAGE, 30, &RoomFurnitureBase::OnSelectMenuStorage));
            items.push_back(Item(MENU::MULTIPLE_STORAGE, 40, &RoomFurnitureBase::OnSelectMenuMultipleStorage));
        }
    } else {
        items.push_back(Item(MENU::INFORMATION, 10, &RoomFurnitureBase::OnSelectMenuInformation));
    }
    // This stands outside the owner branch, so visitors can get the action too, but only for
    // directions 0 and 1.
    if (isEnabledLinkAction() && rotation_ <= 1)
        items.push_back(Item(MENU::ACTION, 60, &RoomFurnitureBase::OnSelectMenuAction));
    return AskParts(std::move(items), &RoomFurnitureComponentBase::OnGetSelectMenuItems);
}

RoomFurnitureBase::MenuItems RoomFurnitureFloorBase::GetMoveMenuItems() {
    MenuItems items{Item(MENU::CANCEL, 10, &RoomFurnitureBase::OnMoveMenuCancel)};
    if (rotationType_ != ROTATION_TYPE::NONE)
        items.push_back(Item(MENU::ROTATION, 20, &RoomFurnitureBase::OnMoveMenuRotation));
    items.push_back(Item(MENU::CONFIRM, 30, &RoomFurnitureBase::OnMoveMenuConfirm));
    return AskParts(std::move(items), &RoomFurnitureComponentBase::OnGetMoveMenuItems);
}

RoomFurnitureBase::MenuItems RoomFurnitureFloorBase::GetEntryMenuItems() {
    const ENTRY_TYPE type = EntryTypeOf(context_);
    MenuItems items{Item(MENU::CANCEL, 10, &RoomFurnitureBase::OnEntryMenuCancel)};
    // A purchase can be put straight into storage, while an item taken from storage can be
    // confirmed in series instead. The two items exclude each other.
    if (type == ENTRY_TYPE::SHOP) items.push_back(Item(MENU::STORAGE, 20, &RoomFurnitureBase::OnEntryMenuStorage));
    if (rotationType_ != ROTATION_TYPE::NONE)
        items.push_back(Item(MENU::ROTATION, 30, &RoomFurnitureBase::OnEntryMenuRotation));
    items.push_back(Item(MENU::CONFIRM, 40, &RoomFurnitureBase::OnEntryMenuConfirm));
    if (type == ENTRY_TYPE::STORAGE)
        items.push_back(Item(MENU::SERIAL_CONFIRM, 50, &RoomFurnitureBase::OnEntryMenuSerialConfirm));
    return AskParts(std::move(items), &RoomFurnitureComponentBase::OnGetEntryMenuItems);
}

// Riders are not selected on their own: their touches go to the carrier, and their colour shows
// whether they could be stored along with it.
void RoomFurnitureFloorBase::MultipleSelect() {
    RoomFurnitureBase::MultipleSelect();
    CreateRelation();
    if (!relationTree_) return;
    PostOrder(*relationTree_, [&](RoomFurnitureBase& rider) {
        rider.MultipleDeselect();
        rider.SetInputListener(this);
        rider.SetColor(rider.kind().is_not_storageable ? context_->gridColor.reject : context_->gridColor.permit);
    });
}

void RoomFurnitureFloorBase::MultipleDeselect() {
    RoomFurnitureBase::MultipleDeselect();
    if (relationTree_) {
        PostOrder(*relationTree_, [](RoomFurnitureBase& rider) {
            rider.SetInputListener(&rider);
            rider.SetColor(Color::white());
        });
    }
    // Must come last, since the riders above are reached through the tree that this drops.
    DeleteRelation();
}

// ---------------------------------------------------------------- plain floor pieces

RoomGridBase* RoomFurnitureFloor::activeGrid() const {
    // A part has no cell of its own once it belongs to a group; it answers with the group's.
    return groupParent_ ? groupParent_->activeGrid() : RoomContentBase::activeGrid();
}

// Parts are what the grid holds for a group, so this leads from a part found on a cell back to the
// whole group.
RoomContentBase* RoomFurnitureFloor::entity() {
    return groupParent_ ? static_cast<RoomContentBase*>(groupParent_) : this;
}

// The argument is ignored and the name is built from the ids. User item 7 of room item 20 with the
// custom name Sofa becomes "Floor_7_20 (Sofa)".
void RoomFurnitureFloor::SetObjectNameOf(const std::string&) {
    objectName_ = itemData_->isGrouped() ? "Floor_" + itemData_->subItemId()
                                         : "Floor_" + userItemId() + "_" + itemData_->room_item_id();
    if (kind_ && !kind_->custom_name.empty()) objectName_ += " (" + kind_->custom_name + ")";
}

void RoomFurnitureFloor::Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) {
    RoomFurnitureFloorBase::Prepare(context, std::move(itemData), firstState);
    SetObjectNameOf("Floor");
    if (itemData_->isGrouped()) return;  // its group places it
    Alignment(RecordCell());
    LinkToGrid(true);
}

void RoomFurnitureFloor::CompleteLoadAssets(const ContentInfo& info) {
    RoomFurnitureFloorBase::CompleteLoadAssets(info);
    SetInputListener(this);
    if (itemData_->isGrouped()) return;
    // Prepare has already attached the piece, so it is taken off before the footprint is worked
    // out again and put back on afterwards.
    LinkToGrid(false);
    Alignment(RecordCell());
    LinkToGrid(true);
    Prepared();
}

// The group owns its parts, so the plain pointer stays valid as long as the part exists. The
// part's own cell is cleared because activeGrid now answers from the group.
void RoomFurnitureFloor::SetGroupParent(RoomFurnitureGroup* group) {
    groupParent_ = group;
    SetActiveGrid(nullptr);
    SetInputListener(group);
}

// A change in one part can change the lowest order in the group, so the group works out its own
// value again.
void RoomFurnitureFloor::SetDrawOrder(int baseOrder) {
    RoomFurnitureBase::SetDrawOrder(baseOrder);
    if (groupParent_) groupParent_->SetDrawOrderOfGroupMinimum();
}

// A null cell leaves the piece where it is. If the footprint sticks out of the room, a fitting
// cell is chosen and the footprint is built a second time, because the first one belongs to the
// old cell. Riders are moved before the commit.
void RoomFurnitureFloor::Alignment(RoomGridBase* grid) {
    if (!grid) return;
    SetActiveGrid(grid);
    ChangeImage();
    UpdateRect();
    if (IsGridOutRange(rect)) {
        SetActiveGrid(floorGrid().AdjustFloorByRect(cell, rect));
        UpdateRect();
    }
    SetHeight();
    PlacementImage();
    RefreshActionPoints();
    FollowInView();
    if (isMoving()) {
        AlignRiders();
        floorGrid().Commit();
    }
}

void RoomFurnitureFloor::CreateRelation() { BuildRelation(true); }

// ---------------------------------------------------------------- borders

RoomGridBase* RoomFurnitureBorder::StartCell() {
    if (itemData_->x() > 0 || itemData_->z() > 0) return RecordCell();
    return GetEntryGrid();
}

void RoomFurnitureBorder::Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) {
    RoomFurnitureFloorBase::Prepare(context, std::move(itemData), firstState);
    SetObjectNameOf("Border");
    Alignment(StartCell());
    LinkToGrid(true);
}

void RoomFurnitureBorder::CompleteLoadAssets(const ContentInfo& info) {
    RoomFurnitureFloorBase::CompleteLoadAssets(info);
    SetInputListener(this);
    RoomGridBase* start = StartCell();
    LinkToGrid(false);
    Alignment(start);
    LinkToGrid(true);
    Prepared();
    ChangeCollider();
}

// The fallback is the far corner, the last row and last column, where both walls meet, so the
// border touches a wall in either direction.
RoomGridBase* RoomFurnitureBorder::GetEntryGrid() {
    if (RoomGridBase* grid = floorGrid().GetNearGridOfBorder(ScreenCentreInRoom(), true)) return grid;
    return floorGrid().GetGrid(context_->roomSize.z - 1, context_->roomSize.x - 1);
}

// Walks the wall cells of the current wallRect, both ends included. Detaching relies on the same
// rectangle as attaching, so it has to happen before wallRect changes, or the old cells would keep
// the border.
void RoomFurnitureBorder::LinkToGrid(bool isAttach) {
    RoomFurnitureFloorBase::LinkToGrid(isAttach);
    for (int column = wallRect.left; column <= wallRect.right; ++column) {
        for (int row = wallRect.bottom; row <= wallRect.top; ++row) {
            RoomGridWall* grid = wallGrid().GetGrid(column, row);
            if (!grid) continue;
            if (isAttach) {
                grid->AttachContent(this);
            } else {
                grid->DetachContent(this);
            }
        }
    }
}

// Floor cells come first, then wall cells. The list is a shared member that the next call
// overwrites, so callers should not hold on to the reference.
const std::vector<RoomGridBase*>& RoomFurnitureBorder::GetGridsFromRect(bool isForDrawing) {
    tempGridList_.clear();
    const auto& floorCells = floorGrid().Deployment(isForDrawing ? drawRect : rect);
    tempGridList_.assign(floorCells.begin(), floorCells.end());
    for (int column = wallRect.left; column <= wallRect.right; ++column)
        for (int row = wallRect.bottom; row <= wallRect.top; ++row)
            if (RoomGridWall* grid = wallGrid().GetGrid(column, row)) tempGridList_.push_back(grid);
    return tempGridList_;
}

void RoomFurnitureBorder::SetRayCastTarget(bool isEnabled) {
    RoomFurnitureBase::SetRayCastTarget(isEnabled);
    if (isEnabled) ChangeCollider();
}

void RoomFurnitureBorder::OnTouchEnd() {
    RoomFurnitureBase::OnTouchEnd();
    ChangeCollider();
}

void RoomFurnitureBorder::Alignment(Vector2 pos, bool isIgnoreOutside) {
    // The grip offset is not applied: the border follows the finger along the
    // back row or column, and up and down the wall.
    RoomGridBase* floorCell = floorGrid().GetNearGridOfBorder(pos, isIgnoreOutside);
    RoomGridBase* wallCell = wallGrid().GetNearGrid(pos, isIgnoreOutside);
    if (!floorCell || !wallCell) return;
    // The height is compared too, since a border can slide up and down the wall while its floor
    // cell stays the same.
    if (floorCell == activeGrid() && cell.y == wallCell->cell.y) return;
    cell.y = wallCell->cell.y;
    Alignment(floorCell);
}

void RoomFurnitureBorder::Alignment(RoomGridBase* grid) {
    if (!grid) return;
    SetActiveGrid(grid);
    UpdateRect();
    // The direction can change here, so this comes before the range check and before the image is
    // chosen for that direction.
    CheckDirection();
    if (IsGridOutRange(rect)) {
        SetActiveGrid(floorGrid().AdjustFloorByRect(cell, rect));
        UpdateRect();
    }
    ChangeImage();
    SetHeight();
    PlacementImage();
    RefreshActionPoints();
    FollowInView();
    if (isMoving()) {
        AlignRiders();
        floorGrid().Commit();
        wallGrid().Commit();
    }
}

// Direction 0 must touch the last column and direction 1 the last row. If the edge is not reached,
// the border switches to the other wall: in a room of x 10 and z 8, direction 0 with a right edge
// of 6 becomes direction 1 at z 7.
void RoomFurnitureBorder::CheckDirection() {
    const RoomSize& room = context_->roomSize;
    const bool reaches = rotation_ == 0 ? rect.right == room.x - 1 : rect.top == room.z - 1;
    if (reaches) return;
    SetRotation(rotation_ == 0 ? 1 : 0);
    if (rotation_ == 1) {
        cell.z = room.z - 1;
    } else {
        cell.x = room.x - 1;
    }
    UpdateRect();
}

// Keeps the wall cells in step with the floor footprint, whoever asks for the update.
void RoomFurnitureBorder::UpdateRect() {
    RoomFurnitureFloorBase::UpdateRect();
    UpdateWallRect();
}

// Wall columns run on from one wall to the next: 0 to X-1 for the left wall, X to X+Z-1 for the
// right. The border's length along either wall is size.z.
void RoomFurnitureBorder::UpdateWallRect() {
    const RoomSize& room = context_->roomSize;
    const int X
    = room.x, Y = room.y, Z = room.z;
    int left = rect.left, right = rect.right;
    if (rotation_ == 1) {  // along the left wall
        right = std::min(rect.right, X - 1);
        // With X 10, size.z 3 and size.x 1, a right edge of 5 gives columns 3 to 5. A right edge
        // of 9 gives 7 to 9 and then 10, the first column of the other wall.
        left = right - size.z + 1;
        if (rect.right >= X - 1) right = right + size.x;  // wraps round the corner
    } else {                                              // along the right wall
        // Columns on this wall count against z. With X 10, Z 8 and size.z 3, a top edge of 4 gives
        // columns 13 to 15. A top edge of 7 gives 10 to 12, widened by a size.x of 1 to start at
        // 9.
        left = std::max(X + Z - 1 - rect.top, X);
        right = std::min(left + size.z - 1, X + Z - 1);
        if (rect.top >= Z - 1) left = left - size.x;
    }
    // The rectangle is built before SetHeight limits cell.y, so the upper limit is applied here
    // too. With Y 5, size.y 3 and cell.y 4, the rows become 2 to 4, which matches the height of 2
    // that SetHeight sets.
    const int top = std::clamp(cell.y + size.y - 1, 0, Y - 1);
    wallRect.Set(left, right, top, top - size.y + 1);
}

// A border keeps its height on the wall instead of dropping to the floor. The inner max keeps the
// upper bound from falling below 0 for a border taller than the room, which std::clamp does not
// allow.
void RoomFurnitureBorder::SetHeight() {
    cell.y = std::clamp(cell.y, 0, std::max(0, context_->roomSize.y - size.y));
    floorGrid().SetHeight(cell.y);
}

// The verdict covers both surfaces: the floor must allow the height and the covered wall cells
// must be empty. The loops stop at the first occupied cell.
bool RoomFurnitureBorder::OnUpdateGrid() {
    const int h = floorGrid().GetProperHeight(*this);
    bool ok = h >= 0 && cell.y >= h;  // may hang above its resting height
    for (int column = wallRect.left; ok && column <= wallRect.right; ++column)
        for (int row = wallRect.bottom; ok && row <= wallRect.top; ++row)
            if (RoomGridWall* grid = wallGrid().GetGrid(column, row); grid && !grid->IsEmpty()) ok = false;
    return isPlacementOk(ok);
}

// The check takes in the floor and the wall, but only the floor cells are shown here. The wall
// version shows its own cells with the same verdict.
void RoomFurnitureBorder::OnUpdateFloorGrid() {
    if (!isOwnerRoom() || isStateWait()) return;
    const bool ok = OnUpdateGrid();
    std::vector<RoomGridBase*> cells;
    for (RoomGridBase* g : GetGridsFromRect(true))
        if (dynamic_cast<RoomGridFloor*>(g)) cells.push_back(g);
    ShowPlacement(ok, cells);
}

void RoomFurnitureBorder::OnUpdateWallGrid() {
    if (!isOwnerRoom() || isStateWait()) return;
    const bool ok = OnUpdateGrid();
    std::vector<RoomGridBase*> cells;
    for (RoomGridBase* g : GetGridsFromRect(true))
        if (dynamic_cast<RoomGridWall*>(g)) cells.push_back(g);
    ShowPlacement(ok, cells);
}

// There is no rotation item, because the wall the border is dragged to decides its direction in
// CheckDirection.
RoomFurnitureBase::MenuItems RoomFurnitureBorder::GetMoveMenuItems() {
    return {Item(MENU::CANCEL, 10, &RoomFurnitureBase::OnMoveMenuCancel),
            Item(MENU::CONFIRM, 20, &RoomFurnitureBase::OnMoveMenuConfirm)};
}

RoomFurnitureBase::MenuItems RoomFurnitureBorder::GetEntryMenuItems() {
    const ENTRY_TYPE type = EntryTypeOf(context_);
    MenuItems items{Item(MENU::CANCEL, 10, &RoomFurnitureBase::OnEntryMenuCancel)};
    if (type == ENTRY_TYPE::SHOP) items.push_back(Item(MENU::STORAGE, 20, &RoomFurnitureBase::OnEntryMenuStorage));
    items.push_back(Item(MENU::CONFIRM, 30, &RoomFurnitureBase::OnEntryMenuConfirm));
    if (type == ENTRY_TYPE::STORAGE)
        items.push_back(Item(MENU::SERIAL_CONFIRM, 40, &RoomFurnitureBase::OnEntryMenuSerialConfirm));
    return AskParts(std::move(items), &RoomFurnitureComponentBase::OnGetEntryMenuItems);
}

// ---------------------------------------------------------------- groups

RoomFurnitureGroup::RoomFurnitureGroup() = default;
RoomFurnitureGroup::~RoomFurnitureGroup() = default;

// The pointers are borrowed from parts_ and go stale as soon as that list is cleared.
std::vector<RoomContentBase*> RoomFurnitureGroup::groupContentList() const {
    std::vector<RoomContentBase*> list;
    for (const auto& p : parts_) list.push_back(p.get());
    return list;
}

void RoomFurnitureGroup::Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) {
    RoomFurnitureFloorBase::Prepare(context, std::move(itemData), firstState);
    SetObjectNameOf("Group");
    // Preparing again starts from an empty list, so parts do not pile up.
    parts_.clear();
    try {
        if (auto table = RoomMasterTables::instance().roomSubItem()) {
            if (const auto* rows = table->Find(itemData_->room_item_id())) {
                for (const auto& [subId, row] : *rows) {
                    auto part = std::make_unique<RoomFurnitureFloor>();
                    part->Prepare(context, std::make_shared<UserRoomItemData>(row->parent_item_id, subId), STATE::WAIT);
                    part->LinkToGrid(false);
                    parts_.push_back(std::move(part));
                }
            }
        }
    } catch (const std::exception& e) {
        AppDebug::LogDropped("[RoomFurnitureGroup] the parts of " + itemData_->room_item_id() + " are unreadable", e,
                             AppDebug::LogType::Develop);
    }
    // The size has to be known before Alignment, which uses it for the footprint and the range
    // check. Alignment in turn gives the parts the rectangles that they are attached with.
    CalculateSize();
    Alignment(RecordCell());
    LinkToGrid(true);
}

void RoomFurnitureGroup::CompleteLoadAssets(const ContentInfo& info) {
    RoomFurnitureFloorBase::CompleteLoadAssets(info);
    SetInputListener(this);
    for (auto& part : parts_) {
        part->CompleteLoadAssets(info);
        // Must follow the part's own loading, which makes the part its own input listener; this
        // hands its touches to the group.
        part->SetGroupParent(this);
    }
    CalculateSize();
    LinkToGrid(false);
    Alignment(RecordCell());
    LinkToGrid(true);
    setPrepared(true);
    Prepared();
}

void RoomFurnitureGroup::UpdateItemData(const std::string& userItemId) {
    RoomFurnitureBase::UpdateItemData(userItemId);
    CalculateSize();
}

// Takes the box around all parts, with the group's origin included since the limits start at 0. A
// part of width 2 at offset 0 and one of width 1 at offset 2 give a size.x of 3. Without parts the
// result is 1 by 1, and size.y is left alone.
void RoomFurnitureGroup::CalculateSize() {
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const auto& part : parts_) {
        auto sub = part->itemData().mstSubItem();
        if (!sub) continue;
        minX = std::min(minX, sub->offset_x);
        maxX = std::max(maxX, sub->offset_x + part->size.x - 1);
        minZ = std::min(minZ, sub->offset_z);
        maxZ = std::max(maxZ, sub->offset_z + part->size.z - 1);
    }
    size.x = std::abs(minX - maxX) + 1;
    size.z = std::abs(minZ - maxZ) + 1;
}

// The range check uses the box around the whole group, so the parts are laid out only once the
// group has its final cell.
void RoomFurnitureGroup::Alignment(RoomGridBase* grid) {
    if (!grid) return;
    SetActiveGrid(grid);
    UpdateRect();
    if (IsGridOutRange(rect)) {
        SetActiveGrid(floorGrid().AdjustFloorByRect(cell, rect));
        UpdateRect();
    }
    // The group stands at its cell: what the view follows and the cursor
    // points at (its parts are drawn at their own cells).
    if (RoomGridBase* at = activeGrid()) {
        const Vector3 centre = at->GetCenter();
        localPosition.x = centre.x;
        localPosition.y = centre.y;
    }
    SetGroupLayout();
    FollowInView();
    if (isMoving()) {
        AlignRiders();
        floorGrid().Commit();
    }
}

void RoomFurnitureGroup::SetGroupLayout() {
    const RoomAxis G = cell;
    for (auto& part : parts_) {
        auto sub = part->itemData().mstSubItem();
        const RoomAxis o = sub ? sub->offset() : RoomAxis{};
        // Each part starts at its own place in the group: the group's near
        // corner plus the part's offset. Turned or mirrored about the group's
        // cell with the group.
        const int left = G.x - offset.x + o.x;
        const int bottom = G.z - offset.z + o.z;
        part->rect.Set(left, left + part->size.x - 1, bottom + part->size.z - 1, bottom);
        // Grouped parts skip the stored direction when they are prepared, so both type and
        // direction are handed down from the group on each layout.
        part->setRotationType(rotationType_);
        part->SetRotation(rotation_);
        if (rotationType_ == ROTATION_TYPE::ROTATE) {
            RoomUtility::RotateRect(part->rect, *part, G, false);
        } else if (rotationType_ == ROTATION_TYPE::INVERT) {
            RoomUtility::InvertRect(part->rect, *part, G);
        }
        part->drawRect = part->rect;
        part->cell = {left, o.y, bottom};
        part->ChangeImage();
        part->PlacementImage();
    }
    SetHeight();
}

// Only the parts go onto the grid, not the group itself.
void RoomFurnitureGroup::LinkToGrid(bool isAttach) {
    for (auto& part : parts_) part->RoomFurnitureFloorBase::LinkToGrid(isAttach);
}

// Collects the cells of the parts and not of the surrounding box, so gaps in a group, such as the
// inside of an L shape, are not reported as covered.
const std::vector<RoomGridBase*>& RoomFurnitureGroup::GetGridsFromRect(bool isForDrawing) {
    tempGridList_.clear();
    for (auto& part : parts_) {
        const auto& cells = floorGrid().Deployment(isForDrawing ? part->drawRect : part->rect);
        tempGridList_.insert(tempGridList_.end(), cells.begin(), cells.end());
    }
    return tempGridList_;
}

void RoomFurnitureGroup::SetRayCastTarget(bool isEnabled) {
    RoomFurnitureBase::SetRayCastTarget(isEnabled);
    for (auto& part : parts_) part->SetRayCastTarget(isEnabled);
}

void RoomFurnitureGroup::SetColor(const Color& c) {
    setColor(c);
    for (auto& part : parts_) part->SetColor(c);
    // Riders take the group's colour as well, so the whole stack looks alike while it is selected.
    if (relationTree_) PostOrder(*relationTree_, [&](RoomFurnitureBase& rider) { rider.SetColor(c); });
}

void RoomFurnitureGroup::ForceForeground() {
    // The parts are registered for drawing in place of the group, so the base version is not
    // called.
    if (context_->drawOrder) context_->drawOrder->Register(groupContentList(), true);
    if (relationTree_) PostOrder(*relationTree_, [](RoomFurnitureBase& rider) { rider.ForceForeground(); });
}

void RoomFurnitureGroup::SetDrawOrderOfGroupMinimum() {
    int lowest = INT_MAX;
    for (auto& part : parts_) lowest = std::min(lowest, part->drawOrder());
    // Calls the base version directly, which sets the group's own value and leaves the parts'
    // orders as they are. A group without parts ends up with INT_MAX.
    RoomContentBase::SetDrawOrder(lowest);
}

// Looks for riders on top of each part, at that part's own top height, since parts can differ in
// height. The direct riders become branches, and the grid follows each branch further up.
void RoomFurnitureGroup::CreateRelation() {
    if (isStartedRelation_ || isStateEntry()) return;
    relationTree_ = std::make_unique<RoomFurnitureRelationNode>(this);
    for (auto& part : parts_) {
        // The list is held by value, so the calls into the grid inside the loop cannot change it
        // during the iteration.
        const std::vector<RoomGridFloor*> cells = floorGrid().Deployment(part->rect);
        for (RoomGridFloor* grid : cells) {
            RoomContentBase* content = grid->GetContent(part->topHeight());
            if (!RoomUtility::IsFurniture(content) || !content->isEnabledRelation()) continue;
            // A rider that covers several cells is met more than once; the tree is only followed
            // further when AddBranch returns a branch.
            if (RoomFurnitureRelationNode* branch = relationTree_->AddBranch(content))
                floorGrid().CreateRelationTree(*relationTree_, *branch);
        }
    }
    if (!relationTree_->branches().empty()) {
        isStartedRelation_ = true;
        size.y = RoomUtility::CalculateRelationHeight(*relationTree_);
    }
}

// The draw order was given the parts and not the group, so they have to be taken out one by one
// through their list, while parts_ still holds them.
void RoomFurnitureGroup::RemovePartsFromDrawOrder() {
    if (context_->drawOrder) context_->drawOrder->Remove(groupContentList());
}

void RoomFurnitureGroup::OnStorage() {
    RoomFurnitureBase::OnStorage();
    RemovePartsFromDrawOrder();
}

void RoomFurnitureGroup::OnDelete() {
    RoomFurnitureBase::OnDelete();
    RemovePartsFromDrawOrder();
}
