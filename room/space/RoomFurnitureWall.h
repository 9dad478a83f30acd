#pragma once
// Furniture of the two back walls. A wall piece never turns, never carries
// or rides on anything and never spans the back corner; its column is its
// record's x and its row its record's y, and it is drawn behind the floor
// furniture at an order taken from its cell.

#include "room/space/RoomFurnitureBase.h"

class RoomFurnitureWall : public RoomFurnitureBase {
public:
    void Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) override;
    void CompleteLoadAssets(const ContentInfo& contentInfo) override;
    void UpdateRect() override;
    using RoomContentBase::Alignment;
    void Alignment(Vector2 pos, bool isIgnoreOutside) override;
    void Alignment(RoomGridBase* grid) override;
    void LinkToGrid(bool isAttach) override;
    void ForceForeground() override;
    void SetRayCastTarget(bool isEnabled) override;
    bool IsGridOutRange(const RoomRect& rect) const override;
    MenuItems GetSelectMenuItems() override;
    MenuItems GetMoveMenuItems() override;
    MenuItems GetEntryMenuItems() override;
    void OnUpdateWallGrid() override;
    void OnTouchEnd() override;
    void AlignmentOneSide();

    Vector2 inputPosition;
    // How the drag point moved between the last two cell changes: its x
    // decides the wall a piece jumps to at the corner.
    Vector2 moveVelocity;

protected:
    void SelectSettings(bool isSelect) override;
    void StartEntry() override;
};
