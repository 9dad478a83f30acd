/*
 * Keeps a wall piece on a valid cell and judges whether it may stay there. Loading, dragging and
 * the start of an entry all lead to Alignment(RoomGridBase*), which sets the cell, rebuilds rect,
 * moves the piece off the back corner and inside the room, and commits the wall grid.
 * OnUpdateWallGrid then reads drawRect to test the covered cells. These steps share cell and rect,
 * so UpdateRect has to follow a change of the cell before rect is read again.
 */
#include "room/space/RoomFurnitureWall.h"

#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomUtility.h"

using MENU = RoomFurnitureBase::MENU;
using ENTRY_TYPE = DEFINE_APP::ROOM::ENTRY_TYPE;

void RoomFurnitureWall::Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) {
    RoomFurnitureBase::Prepare(context, std::move(itemData), firstState);
    SetObjectNameOf("Wall");
    size.z = size.y;  // rows run along the footprint's depth
    Alignment(wallGrid().GetGrid(itemData_->x(), itemData_->y()));
    LinkToGrid(true);
}

void RoomFurnitureWall::CompleteLoadAssets(const ContentInfo& info) {
    RoomFurnitureBase::CompleteLoadAssets(info);
    size.z = size.y;
    SetInputListener(this);
    RoomGridBase* grid = wallGrid().GetGrid(itemData_->x(), itemData_->y());
    // Unlinked before Alignment rebuilds rect, since the loaded size may cover other cells than
    // those linked in Prepare.
    LinkToGrid(false);
    Alignment(grid);
    LinkToGrid(true);
    Prepared();
    ChangeCollider();
}

void RoomFurnitureWall::UpdateRect() {
    RoomUtility::CreateRect(rect, *this, cell);
    drawRect = rect;
}

void RoomFurnitureWall::LinkToGrid(bool isAttach) {
    if (isAttach) {
        wallGrid().AttachToWall(this);
    } else {
        wallGrid().DetachToWall(this);
    }
}

void RoomFurnitureWall::ForceForeground() { SetDrawOrder(DEFINE_APP::ROOM::DRAW_ORDER_FRONT); }

void RoomFurnitureWall::SetRayCastTarget(bool isEnabled) {
    RoomFurnitureBase::SetRayCastTarget(isEnabled);
    if (isEnabled) ChangeCollider();
}

void RoomFurnitureWall::SelectSettings(bool isSelect) {
    RoomFurnitureBase::SelectSettings(isSelect);
    if (!isOwnerRoom() || !isSelect) return;
    // A wall piece keeps rotation 0 and its row is its height: only the cell
    // is kept for a cancel.
    setBeforeGrid(activeGrid());
    // Taken off the wall while selected, so that the occupancy test in OnUpdateWallGrid does not
    // meet the piece itself.
    LinkToGrid(false);
    ForceForeground();
}

bool RoomFurnitureWall::IsGridOutRange(const RoomRect& r) const {
    // Columns run on from the left wall to the right one. With roomSize x 10, y 6 and z 8 the last
    // column is 17 and the last row 5, so a rect from column 17 to 18 is outside.
    const RoomSize& room = context_->roomSize;
    return r.top > room.y - 1 || r.right > room.x + room.z - 1 || r.left < 0 || r.bottom < 0;
}

void RoomFurnitureWall::Alignment(Vector2 pos, bool isIgnoreOutside) {
    const Vector2 point{pos.x + adjustMovePos.x, pos.y + adjustMovePos.y};
    RoomGridBase* grid = wallGrid().GetNearGrid(point, isIgnoreOutside);
    // Movement within one cell ends here and leaves inputPosition alone, so moveVelocity measures
    // from one cell change to the next.
    if (!grid || grid == activeGrid()) return;
    moveVelocity = {point.x - inputPosition.x, point.y - inputPosition.y};
    inputPosition = point;
    Alignment(grid);
}

void RoomFurnitureWall::StartEntry() {
    RoomFurnitureBase::StartEntry();
    RoomGridBase* grid = context_->roomViewOffset ? wallGrid().GetNearGrid(ScreenCentreInRoom(), true) : nullptr;
    // Without a view offset or a near cell, the entry starts at the middle column of the top row.
    if (!grid) grid = wallGrid().GetGrid(context_->wallWidth() / 2, context_->roomSize.y - 1);
    Alignment(grid);
    setBeforeGrid(activeGrid());
}

void RoomFurnitureWall::OnTouchEnd() {
    RoomFurnitureBase::OnTouchEnd();
    ChangeCollider();
    inputPosition = {0, 0};
    moveVelocity = {0, 0};
}

void RoomFurnitureWall::AlignmentOneSide() {
    const int X
    = context_->roomSize.x;
    if (!(rect.left < X && rect.right >= X)) return;
    // The whole piece goes to one side of the corner. With X 10 and a rect from column 9 to 10, a
    // move to the right gives column 10 and a move to the left, or none, gives 10 - 2 = 8.
    const int column = moveVelocity.x > 0 ? X : X
    -(rect.right - rect.left + 1);
    if (RoomGridBase* grid = wallGrid().GetGrid(column, cell.z)) {
        SetActiveGrid(grid);
    } else {
        // With no cell at that column the bare number is kept; the range check in Alignment then
        // sees the rebuilt rect.
        cell.x = column;
    }
    UpdateRect();
}

void RoomFurnitureWall::Alignment(RoomGridBase* grid) {
    if (!grid) return;
    SetActiveGrid(grid);  // column in x, row in z
    UpdateRect();
    AlignmentOneSide();
    if (IsGridOutRange(rect)) {
        // The wall grid reads the row from y.
        SetActiveGrid(wallGrid().AdjustWallByRect({cell.x, cell.z, cell.z}, rect));
        UpdateRect();
    }
    cell.y = cell.z;
    ChangeImage();
    PlacementImage();
    FollowInView();
    if (isStateWait()) {
        const int X
        = context_->roomSize.x;
        // The order grows towards the corner on both walls. With X 10 and wallWidth() 18, columns
        // 3 and 12 both give 4, so in row 2 both draw at 4 + 2 + 2 = 8. Outside the waiting state
        // the order is left as it is, which keeps a selected piece in front.
        const int a = cell.x + 1 <= X
        ? cell.x + 1 : context_->wallWidth() - 2 - cell.x;
        SetDrawOrder(a + cell.y + 2);
    }
    wallGrid().Commit();
}

void RoomFurnitureWall::OnUpdateWallGrid() {
    if (!isOwnerRoom() || isStateWait()) return;
    const std::vector<RoomGridWall*> cells = wallGrid().Deployment(drawRect);
    // One occupied cell is enough to refuse the place.
    bool ok = true;
    for (RoomGridWall* grid : cells) ok = ok && grid->IsEmpty();
    if (isMoving() && menu_) {
        // The furniture cell limit counts floor cells only.
        menu_->SetEnabledItem(MENU::CONFIRM, ok);
        menu_->SetEnabledItem(MENU::SERIAL_CONFIRM, ok && isEnabledSerialConfirm_);
    }
    ShowPlacement(ok, std::vector<RoomGridBase*>(cells.begin(), cells.end()));
    SetColor(ok ? context_->gridColor.permit : context_->gridColor.reject);
}

RoomFurnitureBase::MenuItems RoomFurnitureWall::GetSelectMenuItems() {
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
    return AskParts(std::move(items), &RoomFurnitureComponentBase::OnGetSelectMenuItems);
}

RoomFurnitureBase::MenuItems RoomFurnitureWall::GetMoveMenuItems() {
    return AskParts({Item(MENU::CANCEL, 10, &RoomFurnitureBase::OnMoveMenuCancel),
                     Item(MENU::CONFIRM, 20, &RoomFurnitureBase::OnMoveMenuConfirm)},
                    &RoomFurnitureComponentBase::OnGetMoveMenuItems);
}

RoomFurnitureBase::MenuItems RoomFurnitureWall::GetEntryMenuItems() {
    const auto* handler = context_->currentItemEntryHandler;
    // Without a handler the entry counts as one from the shop, which offers storage but no serial
    // confirm.
    const ENTRY_TYPE type = handler ? handler->entryType() : ENTRY_TYPE::SHOP;
    MenuItems items{Item(MENU::CANCEL, 10, &RoomFurnitureBase::OnEntryMenuCancel)};
    if (type == ENTRY_TYPE::SHOP) items.push_back(Item(MENU::STORAGE, 20, &RoomFurnitureBase::OnEntryMenuStorage));
    items.push_back(Item(MENU::CONFIRM, 30, &RoomFurnitureBase::OnEntryMenuConfirm));
    if (type == ENTRY_TYPE::STORAGE)
        items.push_back(Item(MENU::SERIAL_CONFIRM, 40, &RoomFurnitureBase::OnEntryMenuSerialConfirm));
    return AskParts(std::move(items), &RoomFurnitureComponentBase::OnGetEntryMenuItems);
}
