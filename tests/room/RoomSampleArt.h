#pragma once
// The art of the drawn sample room, made in code: a bundle per furniture
// kind (isometric pictures per facing with their outline paths), the floor
// and wall coverings (patterns, overlaps, edge pictures), the background, a
// skeletal sofa (the sample rig of the fixtures) and the effect bundle with
// one particle effect. The bundles are packed and opened like downloaded
// ones, so they go through the same readers.

#include <string>
#include <vector>

#include "model/user/RoomTypes.h"

class RoomResourcesCache;

namespace room_art {

struct Kind {
    std::string id;
    int contentType = 100;
    RoomSize size;
    int rotationType = 1;  // 0 none, 1 mirrored, 2 four facings
    // A group's parts, pictured by their own ids in the group's bundle.
    std::vector<Kind> parts;
};

// Cell pixels the art is drawn for.
inline constexpr float kCellW = 128, kCellH = 64, kUnitH = 71.55f;  // height amount 1

void AddFurniture(RoomResourcesCache& cache, const Kind& kind);
void AddFloorCovering(RoomResourcesCache& cache, const std::string& id);
void AddWallCovering(RoomResourcesCache& cache, const std::string& id);
void AddBackground(RoomResourcesCache& cache, const std::string& id);
// The sample sofa rig as a skeletal piece: rig data, template, material,
// settings record and collider outlines "lf_" / "rf_" + id.
void AddSkeletalFurniture(RoomResourcesCache& cache, const std::string& id);
// "animation/effect/effect" with "sparkle.template": a front-drawn burst.
void AddEffects(RoomResourcesCache& cache);
// The whole sample room: a bundle for each furniture kind of the fixture
// master, its coverings and background, the skeletal sofa "2012" and the
// effects.
void AddSampleRoom(RoomResourcesCache& cache);

}  // namespace room_art
