#pragma once
// Small rooms built in code: a context with floor and wall grids and a
// content whose kind, stacking and footprint a test sets directly.

#include <memory>
#include <vector>

#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomUtility.h"

namespace roomtest {

using CT = DEFINE_APP::ROOM::CONTENT_TYPE;
using RT = DEFINE_APP::ROOM::RIDE_TYPE;

class TestContent : public RoomContentBase {
public:
    TestContent(RoomContext* context, CT type, RT ride, RoomSize sz, RoomRect footprint, int height = 0) {
        Prepare(context);
        setContentType(type);
        setRideType(ride);
        size = sz;
        rect = footprint;
        drawRect = footprint;
        cell = {footprint.left, height, footprint.bottom};
    }
    bool isActing() const override { return acting; }
    bool isWalking() const override { return walking; }
    bool isEnabledRelation() const override { return RoomUtility::IsFurniture(this); }
    int drawOrderRange() const override { return range; }
    bool acting = false;
    bool walking = false;
    int range = 1;
};

inline RoomRect Rect(int left, int right, int top, int bottom) {
    RoomRect r;
    r.Set(left, right, top, bottom);
    return r;
}

struct Room {
    RoomContext context;
    RoomGridFloorManager floor;
    RoomGridWallManager wall;
    RoomContentDrawOrder drawOrder;
    std::vector<std::unique_ptr<TestContent>> contents;

    Room(int X, int Z, int Y, float w = 128, float h = 64) {
        context.roomSize = { X, Y, Z };
        context.gridUnit.imageSize = {w, h};
        context.gridUnit.heightAmount = 1;
        context.gridUnit.Derive();
        context.gridFloorManager = &floor;
        context.gridWallManager = &wall;
        context.drawOrder = &drawOrder;
        floor.Prepare(&context);
        wall.Prepare(&context);
    }

    // A floor content at rest, linked to its cells.
    TestContent* Place(CT type, RT ride, RoomRect footprint, int sizeY, int height = 0) {
        auto& c = Add(type, ride, footprint, sizeY, height);
        floor.Attach(&c);
        return &c;
    }
    TestContent& Add(CT type, RT ride, RoomRect footprint, int sizeY, int height = 0) {
        RoomSize sz{footprint.right - footprint.left + 1, sizeY, footprint.top - footprint.bottom + 1};
        contents.push_back(std::make_unique<TestContent>(&context, type, ride, sz, footprint, height));
        return *contents.back();
    }
};

}  // namespace roomtest
