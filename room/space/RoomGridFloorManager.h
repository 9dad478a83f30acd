#pragma once
// The room's floor cells: builds the X x Z grid, shows it while furniture is
// placed (on the floor or on top of a stack), counts the occupied cells for
// the placement limit, links contents to the cells under their footprints,
// tells at which height a content would rest, collects stacks, answers the
// cell queries and finds the characters' routes. Query results come in one
// reused list, valid until the next query.

#include <memory>
#include <optional>
#include <vector>

#include "room/space/RoomGrid.h"
#include "room/space/RoomRect.h"

class RoomContext;
class RoomContentBase;

// The furniture resting, directly or through others, on one piece. A piece
// joins a tree at most once, so nothing in a stack is carried, counted or
// stored twice.
class RoomFurnitureRelationNode {
public:
    explicit RoomFurnitureRelationNode(RoomContentBase* furniture, RoomFurnitureRelationNode* parent = nullptr)
        : furniture_(furniture), parent_(parent) {}

    RoomContentBase* furniture() const { return furniture_; }
    RoomFurnitureRelationNode* parent() const { return parent_; }
    const std::vector<std::unique_ptr<RoomFurnitureRelationNode>>& branches() const { return branches_; }

    // Adds the piece as a branch of this node; nothing when the tree holds it.
    RoomFurnitureRelationNode* AddBranch(RoomContentBase* furniture);
    bool Contains(const RoomContentBase* furniture) const;
    const RoomFurnitureRelationNode& root() const;
    // Every piece of the tree, this node first, depth first.
    void Collect(std::vector<RoomContentBase*>& result) const;

private:
    RoomContentBase* furniture_;
    RoomFurnitureRelationNode* parent_;
    std::vector<std::unique_ptr<RoomFurnitureRelationNode>> branches_;
};

class RoomGridFloorManager {
public:
    // A stack of cells to walk: back() is the first step, the end cell lies
    // at the front; the start cell is not included.
    using Route = std::vector<RoomGridFloor*>;

    void Prepare(RoomContext* context);
    bool isPrepared() const { return isPrepared_; }
    void SetActive(bool isActive) { display_.SetActive(isActive); }
    bool isActive() const { return display_.isActive; }
    void Commit() { display_.isCommit = true; }
    // A rebuild was asked for and has not been drawn yet.
    bool isCommit() const { return display_.isCommit; }
    void SetHeight(int height);
    int focusHeight() const { return focusHeight_; }
    void SetActiveGridAll(bool isActive);
    void ApplyGrid();
    void IgnoreGridAtBorderItem();
    void ShowGridUpside(RoomContentBase* selectItem);
    // Once per frame after all other work: the display state machine.
    void LateUpdate();

    RoomGridFloor* GetGrid(int z, int x);
    RoomGridFloor* GetGrid(int index);
    bool IsInsideOfRoomFloor(int z, int x) const;
    bool IsInsideOfRoomFloor(const RoomAxis& cell) const { return IsInsideOfRoomFloor(cell.z, cell.x); }
    bool IsInsideOfRoomFloor(Vector2 pos);
    RoomGridFloor* GetLeft() { return GetGrid(Z() - 1, 0); }
    RoomGridFloor* GetRight() { return GetGrid(0, X() - 1); }
    RoomGridFloor* GetTop() { return GetGrid(Z() - 1, X() - 1); }
    RoomGridFloor* GetBottom() { return GetGrid(0, 0); }

    RoomGridFloor* GetEmptyGrid();
    RoomGridFloor* GetEmptyGrid(const std::vector<RoomGridFloor*>* ignoreGrids);
    RoomGridFloor* GetEmptyGrid(int rangeFromCenter);
    RoomGridFloor* GetThroughGrid(const RoomContentBase& content);
    RoomGridFloor* GetThroughGrid(const RoomContentBase& content, const std::vector<RoomGridFloor*>* ignoreGrids);
    RoomGridFloor* GetRamdomGrid();
    RoomGridFloor* GetRamdomGrid(int rangeFromCenter);
    RoomGridFloor* GetNearGrid(Vector2 pos, bool isIgnoreOutside);
    RoomGridFloor* GetNearEmptyGrid(Vector2 pos, bool isIgnoreOutside);
    RoomGridFloor* GetNearThroughGrid(const RoomContentBase* content, Vector2 pos, bool isIgnoreOutside);
    RoomGridFloor* GetNearGridOfBorder(Vector2 pos, bool isIgnoreOutside);
    const std::vector<RoomGridFloor*>& Deployment(const RoomRect& rect);
    int GetOutRangeDepth(const RoomRect& rect) const;
    int GetOutRangeWidth(const RoomRect& rect) const;
    RoomGridFloor* AdjustFloorByRect(const RoomAxis& center, const RoomRect& rect);

    int GetProperHeight(RoomContentBase& content);
    void Attach(RoomContentBase* content);
    void Detach(RoomContentBase* content);
    void AttachActionPoint(RoomContentBase* content);
    void DetachActionPoint(RoomContentBase* content);
    void UpdateUseGridCount();
    int useGridCount() const { return useGridCount_; }
    int useGridLimit() const;
    void CreateRelationTree(RoomFurnitureRelationNode& relationNode);
    void CreateRelationTree(RoomFurnitureRelationNode& relationNode, RoomFurnitureRelationNode& node);

    std::optional<Route> GetRoute(const RoomContentBase& content, RoomGridFloor* start, RoomGridFloor* end,
                                  bool isIgnoreObstacle, bool isNearest);
    std::optional<Route> SearchRoute(RoomGridFloor* start, RoomGridFloor* end);
    RoomGridFloor* SearchNearestFloor(const RoomContentBase& content, RoomGridFloor* start, RoomGridFloor* end);
    void InitializeFloorNode();

    // The manager's own view: shown or hidden, and its local height.
    bool isShown() const { return display_.isShown; }
    float localY() const { return localY_; }
    const std::vector<std::unique_ptr<RoomGridFloor>>& cells() const { return cells_; }

private:
    int X()
    const;
    int Z() const;
    template <class Pred>
    RoomGridFloor* RandomOf(Pred pred);
    template <class Pred>
    RoomGridFloor* NearestOf(Vector2 pos, bool isIgnoreOutside, Pred pred);
    std::optional<Route> SearchRoute(const RoomContentBase& content, RoomGridFloor* start, RoomGridFloor* end);
    RoomGridFloor* SearchNearest(const RoomContentBase& content, RoomGridFloor* floor, RoomGridFloor* end, int step);
    static bool Listed(const std::vector<RoomGridFloor*>* list, const RoomGridFloor* cell);

    RoomContext* context_ = nullptr;
    std::vector<std::unique_ptr<RoomGridFloor>> cells_;  // row z, column x: index x + z * X
    RoomGridDisplayCycle display_;
    std::vector<RoomGridFloor*> tempGridList_;
    // Scratch of the route search, kept between searches.
    std::vector<int> routeSteps_;
    std::vector<RoomGridFloor*> routeQueue_;
    std::vector<RoomGridFloor*> routePath_;
    std::vector<int> routeNext_;
    bool isPrepared_ = false;
    int focusHeight_ = 0;
    int useGridCount_ = 0;
    float localY_ = 0;
};
