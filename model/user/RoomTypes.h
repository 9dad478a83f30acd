#pragma once
// The value types of room geometry: a size in cells and a cell position.
// The player's furniture records and the room master records share them.

#include <cstdint>

// Cell counts along x, y (height) and z.
struct RoomSize {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    constexpr bool operator==(const RoomSize&) const = default;
};

// A grid position: cell along x and z, height along y.
struct RoomAxis {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    constexpr bool operator==(const RoomAxis&) const = default;
};
