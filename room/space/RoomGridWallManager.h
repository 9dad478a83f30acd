#pragma once
// The cells of the room's two back walls: one strip of X + Z columns and Y
// rows running from the left corner over the back corner to the right
// corner. Column c < X stands on floor cell (c, Z - 1) of the left wall;
// column X + k on floor cell (X - 1, Z - 1 - k) of the right wall, so the
// back corner cell carries two columns.

#include <memory>
#include <vector>

#include "room/space/RoomGrid.h"
#include "room/space/RoomRect.h"

class RoomContext;
class RoomContentBase;

class RoomGridWallManager {
public:
    void Prepare(RoomContext* context);
    bool isPrepared() const { return isPrepared_; }
    void SetActive(bool isActive) { display_.SetActive(isActive); }
    bool isActive() const { return display_.isActive; }
    void Commit() { display_.isCommit = true; }
    // A rebuild was asked for and has not been drawn yet.
    bool isCommit() const { return display_.isCommit; }
    void SetActiveGridAll(bool isActive);
    void ApplyGrid();
    // Once per frame after all other work: the display state machine.
    void LateUpdate();

    RoomGridWall* GetGrid(int x, int y);
    bool IsInsideOfRoomWall(int x, int y) const;
    bool IsInsideOfRoomWall(const RoomAxis& cell) const { return IsInsideOfRoomWall(cell.x, cell.y); }
    bool IsInsideOfRoomWall(Vector2 pos);
    RoomGridWall* GetLSideLeftTop() { return GetGrid(0, Y() - 1); }
    RoomGridWall* GetLSideRightTop() { return GetGrid(X() - 1, Y() - 1); }
    RoomGridWall* GetLSideLeftBottom() { return GetGrid(0, 0); }
    RoomGridWall* GetLSideRightBottom() { return GetGrid(X() - 1, 0); }
    RoomGridWall* GetRSideLeftTop() { return GetGrid(X(), Y() - 1); }
    RoomGridWall* GetRSideRightTop() { return GetGrid(X() + Z() - 1, Y() - 1); }
    RoomGridWall* GetRSideLeftBottom() { return GetGrid(X(), 0); }
    RoomGridWall* GetRSideRightBottom() { return GetGrid(X() + Z() - 1, 0); }

    RoomGridWall* GetEmptyGrid();
    RoomGridWall* GetNearGrid(Vector2 pos, bool isIgnoreOutside);
    const std::vector<RoomGridWall*>& Deployment(const RoomRect& rect);
    int GetOutRangeWidth(const RoomRect& rect) const;
    int GetOutRangeHeight(const RoomRect& rect) const;
    RoomGridWall* AdjustWallByRect(const RoomAxis& center, const RoomRect& rect);

    void AttachToWall(RoomContentBase* content);
    void DetachToWall(RoomContentBase* content);

    bool isShown() const { return display_.isShown; }
    const std::vector<std::unique_ptr<RoomGridWall>>& cells() const { return cells_; }

private:
    int X()
    const;
    int Y() const;
    int Z() const;

    RoomContext* context_ = nullptr;
    std::vector<std::unique_ptr<RoomGridWall>> cells_;  // column outer: [column * Y + row]
    RoomGridDisplayCycle display_;
    std::vector<RoomGridWall*> tempGridList_;
    bool isPrepared_ = false;
};
