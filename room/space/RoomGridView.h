#pragma once
// The drawn cells of the room. Each floor and wall cell gets an object made
// from its template (two sprite renderers, the normal and the highlighted
// square; a wall cell carries them on a "director" child mirrored on the
// right wall). The squares are drawn in code at the cell's pixel size. At
// the engine's end-of-frame phase the view runs both grid managers' display
// cycles and copies what they decided (shown, square, colour, order, depth)
// onto the objects, so everything moved during the frame has settled first.

#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/frame/Engine.h"

class RoomContext;
class RoomGridBase;
class RoomGridFloorManager;
class RoomGridWallManager;
class SceneObject;
class Sprite;
class SpriteRenderer;
class TemplateRegistry;

namespace RoomSquares {
// A diamond of the floor cell's size (w x h pixels), outlined, pivot at its
// centre; `highlight` fills it more strongly.
AssetRef<Sprite> Floor(Vector2 imageSize, bool highlight);
// A left-wall cell: a parallelogram w/2 wide rising by h/2 to the right, one
// height unit (H pixels) tall.
AssetRef<Sprite> Wall(Vector2 imageSize, float heightUnit, bool highlight);
}  // namespace RoomSquares

// One cell object: its two squares.
class RoomGridCellView : public Component {
public:
    SpriteRenderer* renderers[2] = {nullptr, nullptr};
    SceneObject* director = nullptr;  // wall cells
};

class RoomGridView : public Component {
public:
    static constexpr const char* FLOOR_TEMPLATE = "Prefabs/Parts/Room/RoomGridFloor";
    static constexpr const char* WALL_TEMPLATE = "Prefabs/Parts/Room/RoomGridWall";
    static void RegisterTemplates(TemplateRegistry& templates);

    // Makes the cell objects under this object (room space) and starts the
    // end-of-frame pass. Either manager may be absent.
    void Bind(RoomContext* context, RoomGridFloorManager* floor, RoomGridWallManager* wall);
    // The end-of-frame pass, also callable directly.
    void ApplyEndOfFrame();

    const std::vector<RoomGridCellView*>& floorCells() const { return floorViews_; }
    const std::vector<RoomGridCellView*>& wallCells() const { return wallViews_; }

protected:
    void OnDestroyed() override;

private:
    void Copy(const RoomGridBase& cell, RoomGridCellView& view, bool isShown);

    RoomContext* context_ = nullptr;
    RoomGridFloorManager* floor_ = nullptr;
    RoomGridWallManager* wall_ = nullptr;
    SceneObject* floorRoot_ = nullptr;
    SceneObject* wallRoot_ = nullptr;
    std::vector<RoomGridCellView*> floorViews_;
    std::vector<RoomGridCellView*> wallViews_;
    PhaseHandlerId handler_ = 0;
};
