#pragma once
// One square of the floor or wall grid: a small view with a normal and a
// highlighted square that the grid managers show, colour and hide while
// furniture is placed, and the bookkeeping point of the room (the contents
// standing on it, the action points, for floor cells the neighbours and the
// scratch of the route search).

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "model/user/RoomTypes.h"

class RoomContext;
class RoomContentBase;
class RoomGridFloor;
class RoomGridFloorManager;

// A square image of a cell: whether it is shown, its sorting order, its tint.
struct RoomGridRenderer {
    bool enabled = false;
    int sortingOrder = 0;
    Color color = Color::white();
};

// The display wish of a grid manager and its end-of-frame cycle: a commit
// shows at the second end step after it, once everything that the frame
// after the commit moved has settled.
struct RoomGridDisplayCycle {
    enum class Step { HIDE, WAIT, REBUILD };

    bool isActive = false;     // the grid display is wanted
    bool isApplyGrid = false;  // a rebuild is due at the next end step
    bool isCommit = false;     // a rebuild was asked for
    bool isShown = false;      // the manager's own object is shown

    void SetActive(bool active) {
        isActive = active;
        if (active && !isShown) {
            isShown = true;
            isCommit = true;
        }
    }
    Step Advance() {
        if (!isActive) {
            isShown = false;
            isApplyGrid = false;
            isCommit = false;
            return Step::HIDE;
        }
        if (isCommit && !isApplyGrid) {
            isApplyGrid = true;
            return Step::WAIT;
        }
        if (!isCommit && !isApplyGrid) return Step::WAIT;
        isCommit = false;
        isApplyGrid = false;
        return Step::REBUILD;
    }
};

// A spot where a character uses a piece of furniture.
class RoomActionPoint {
public:
    RoomActionPoint(RoomContext* context, RoomContentBase* content) : context_(context), content_(content) {
        Initialize();
    }
    void Initialize() {
        isUsing = false;
        isValid = false;
        grid_ = nullptr;
        accuratePos = Vector3::zero();
    }
    void SetGrid(RoomGridFloor* grid);
    RoomContentBase* content() const { return content_; }
    void setContent(RoomContentBase* content) { content_ = content; }
    RoomGridFloor* grid() const { return grid_; }
    void setGrid(RoomGridFloor* grid) { grid_ = grid; }
    RoomContext* context() const { return context_; }

    bool isUsing = false;
    bool isValid = false;
    Vector3 accuratePos;

private:
    RoomContext* context_ = nullptr;
    RoomContentBase* content_ = nullptr;
    RoomGridFloor* grid_ = nullptr;
};

class RoomGridBase {
public:
    virtual ~RoomGridBase() = default;

    virtual void Prepare(RoomContext* context);
    virtual bool IsEmpty() const { return true; }
    virtual void AttachContent(RoomContentBase* target);
    virtual void DetachContent(RoomContentBase* target);

    Vector3 GetCenter() const { return localPosition; }
    void SetActive(bool active) { isActive = active; }
    void SetColor(const Color& c) {
        color = c;
        isActive = true;
    }
    void SetForeground(const RoomContentBase& content);
    void SetHighlight() {
        isActive = true;
        isHighlight = true;
    }
    void SetHighlight(const RoomContentBase& front, const Color& c);
    // The display pass: shows what was asked since the last pass, then resets
    // the cell so that the next pass starts from rest.
    void Apply();
    void SetDefaultDrawOrder();

    void AddActionPoint(RoomActionPoint* point);
    void RemoveActionPoint(RoomActionPoint* point);
    RoomActionPoint* GetActionPoint();
    bool IsValidActionPoint(const RoomActionPoint* point) const;

    const std::vector<RoomContentBase*>& linkContents() const { return linkContents_; }
    const std::vector<RoomActionPoint*>& actionPoints() const { return actionPoints_; }
    RoomContext* context() const { return context_; }

    // The view: two square images, the object's name, whether it is shown,
    // and its local position in room space (z carries the depth).
    std::array<RoomGridRenderer, 2> rendererList;
    int activeRenderer = 0;
    std::string name;
    bool isShown = false;
    Vector3 localPosition;

    int drawOrder = 0;
    RoomAxis cell;
    RoomSize size;
    bool isActive = false;
    Color color = Color::white();
    int index = 0;
    Vector2 imageSize;
    int defaultDrawOrder = 0;
    bool isHighlight = false;

protected:
    void SetDrawOrderOfView();

    RoomContext* context_ = nullptr;
    std::vector<RoomContentBase*> linkContents_;
    std::vector<RoomActionPoint*> actionPoints_;
};

// Scratch of the route searches.
struct FloorNode {
    float distance = -1;
    bool isPass = false;
    int minStep = INT_MAX;
    void Initialize() {
        isPass = false;
        distance = -1;
        minStep = INT_MAX;
    }
};

class RoomGridFloor : public RoomGridBase {
public:
    enum Neighbour { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    void Prepare(RoomContext* context, int z, int x);
    void Prepare(RoomContext* context) override;
    bool IsEmpty() const override;
    void AttachContent(RoomContentBase* target) override;
    void DetachContent(RoomContentBase* target) override;

    void SetAdjacency(RoomGridFloorManager& manager);
    RoomGridFloor* up() const { return nextFloor[UP]; }
    RoomGridFloor* down() const { return nextFloor[DOWN]; }
    RoomGridFloor* left() const { return nextFloor[LEFT]; }
    RoomGridFloor* right() const { return nextFloor[RIGHT]; }

    // The four corners of the cell's diamond.
    Vector3 GetLeft() const;
    Vector3 GetRight() const;
    Vector3 GetTop() const;
    Vector3 GetBottom() const;

    RoomContentBase* topContent() const;
    RoomContentBase* lowContent() const;
    RoomContentBase* GetContent(int height) const;
    // The height at which an item of the given height fits here, looking for
    // a gap from `from` up; `under` is the furniture it would rest on. -1 when
    // it does not fit below the ceiling.
    int GetProperHeight(int from, int height, RoomContentBase*& under) const;
    bool IsAvatar(const RoomContentBase* ignore) const;
    bool IsThrough(const RoomContentBase& content) const;
    bool IsThrough(int height) const;
    void UpdateHeight(const RoomContentBase* addContent);

    FloorNode node;
    std::array<RoomGridFloor*, 4> nextFloor{};

private:
    void SortByTopHeight();
};

class RoomGridWall : public RoomGridBase {
public:
    void Prepare(RoomContext* context, int x, int y, RoomGridFloor* baseGridFloor);
    void Prepare(RoomContext* context) override;
    bool IsEmpty() const override;

    Vector3 GetLeftTop() const;
    Vector3 GetRightTop() const;
    Vector3 GetLeftBottom() const;
    Vector3 GetRightBottom() const;

    bool isLeft = false;
    RoomGridFloor* baseGridFloor = nullptr;
    // The child that carries the images; its x scale is negated on the right
    // wall so that the squares are mirrored.
    Vector3 directorScale = Vector3::one();
};
