#pragma once
// A footprint in cells: inclusive column (x) and row (z) bounds. On the floor
// left..right is x and bottom..top is z; on the walls left..right is the
// column and bottom..top the row.

struct RoomRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // Stores the bounds normalised, so a rectangle built from turned corners
    // is always well formed.
    void Set(int l, int r, int t, int b) {
        left = l < r ? l : r;
        right = l < r ? r : l;
        top = t > b ? t : b;
        bottom = t > b ? b : t;
    }
    constexpr bool operator==(const RoomRect&) const = default;
};
