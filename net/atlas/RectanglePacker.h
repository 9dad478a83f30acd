#pragma once
// Places rectangles one at a time into an area of at most PackingAreaWidth by
// PackingAreaHeight. The area tried grows by doubling from 1 x 1 (the smaller
// side first) and candidate corners ("anchors") are kept ordered by their
// distance x + y from the origin. The placed rectangles are also kept as a
// bitmap of occupied unit cells, so a free test reads a few words per row
// instead of scanning every placed rectangle, and a placement slides to its
// stop in one pass over its rows.

#include <climits>
#include <cstdint>
#include <vector>

namespace ImagePack {

struct Size;

struct Point {
    int x = 0;
    int y = 0;
    Point() = default;
    Point(int x_, int y_) : x(x_), y(y_) {}
    explicit Point(const Size& s);
    bool IsEmpty() const { return x == 0 && y == 0; }
    int X()
    const { return x; }
    void setX(int v) { x = v; }
    int Y() const { return y; }
    void setY(int v) { y = v; }
    static const Point Empty;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    Size() = default;
    Size(int w, int h) : width(w), height(h) {}
    explicit Size(const Point& p) : width(p.x), height(p.y) {}
    static Size Add(const Size& a, const Size& b) { return {a.width + b.width, a.height + b.height}; }
    int Width() const { return width; }
    void setWidth(int v) { width = v; }
    int Height() const { return height; }
    void setHeight(int v) { height = v; }
    friend bool operator==(const Size&, const Size&) = default;
};

inline Point::Point(const Size& s) : x(s.width), y(s.height) {}

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Rectangle() = default;
    Rectangle(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
    // Rectangles that only share an edge do not intersect.
    bool IntersectsWith(const Rectangle& b) const {
        return x < b.x + b.width && b.x < x + width && y < b.y + b.height && b.y < y + height;
    }
    static const Rectangle Empty;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

// Orders anchors by rank x + y; negative when left ranks first.
struct AnchorRankComparer {
    int Compare(const Point& left, const Point& right) const { return (left.x + left.y) - (right.x + right.y); }
    static const AnchorRankComparer Default;
};

class RectanglePacker {
public:
    RectanglePacker(int packingAreaWidth, int packingAreaHeight);

    // Places a w x h rectangle; false (placement (0, 0), nothing changed)
    // when it cannot fit in the maximum area.
    bool TryPack(int rectangleWidth, int rectangleHeight, Point& placement);

    int PackingAreaWidth() const { return packingAreaWidth_; }
    void setPackingAreaWidth(int v) { packingAreaWidth_ = v; }
    int PackingAreaHeight() const { return packingAreaHeight_; }
    void setPackingAreaHeight(int v) { packingAreaHeight_ = v; }

    int actualPackingAreaWidth() const { return actualPackingAreaWidth_; }
    int actualPackingAreaHeight() const { return actualPackingAreaHeight_; }
    const std::vector<Point>& anchors() const { return anchors_; }
    const std::vector<Rectangle>& packedRectangles() const { return packedRectangles_; }

private:
    int SelectAnchorRecursive(int w, int h, int testedWidth, int testedHeight);
    int FindFirstFreeAnchor(int w, int h, int testedWidth, int testedHeight);
    bool IsFree(const Rectangle& r, int testedWidth, int testedHeight) const;
    void OptimizePlacement(Point& placement, int w, int h) const;
    void InsertAnchor(const Point& anchor);
    // Whether any placed rectangle overlaps r (any size, exact).
    bool Overlaps(const Rectangle& r) const;

    // One bit per unit cell covered by a placed rectangle of positive size;
    // rows of `words` 64-bit words. Cells outside the grown part are free.
    class Occupancy {
    public:
        // areaWidth, areaHeight: the most the packer may use, for sizing.
        void Mark(const Rectangle& r, int areaWidth, int areaHeight);
        // Any occupied cell in [x0, x1) of the row (x0 >= 0).
        bool AnyInRow(int row, int x0, int x1) const;
        // An occupied cell in r (r.x, r.y >= 0, positive size): true and
        // its position, preferring r's own bottom row.
        bool Find(const Rectangle& r, int& cx, int& cy) const;
        // The highest occupied x below `x` in the row, or -1.
        int LastBelow(int row, int x) const;
        int rows() const { return rows_; }

    private:
        int words_ = 0;
        int rows_ = 0;
        std::vector<uint64_t> bits_;
    };

    int packingAreaWidth_;
    int packingAreaHeight_;
    int actualPackingAreaWidth_ = 1;
    int actualPackingAreaHeight_ = 1;
    std::vector<Point> anchors_;
    // Beside each anchor: an occupied cell (anchor.x + dx, anchor.y + dy)
    // seen by an earlier test, so that any rectangle wider than dx and
    // taller than dy fails there without reading the grid.
    struct AnchorHint {
        int dx = INT_MAX;
        int dy = INT_MAX;
    };
    std::vector<AnchorHint> hints_;
    std::vector<Rectangle> packedRectangles_;
    Occupancy occupied_;
    // Placed rectangles of zero or negative width or height: they cover no
    // cell yet can still intersect, so they are tested one by one.
    std::vector<Rectangle> degenerate_;
};

}  // namespace ImagePack
