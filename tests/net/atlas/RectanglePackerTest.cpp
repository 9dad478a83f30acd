#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "net/atlas/RectanglePacker.h"

using namespace ImagePack;

namespace {

// The packer as first written, with every free test scanning all placed
// rectangles and the placement sliding one unit per test. The indexed packer
// must place every rectangle exactly where this one does.
class ReferencePacker {
public:
    ReferencePacker(int w, int h) : maxW_(w), maxH_(h) { anchors_.push_back(Point(0, 0)); }

    bool TryPack(int w, int h, Point& placement) {
        int index = Select(w, h, areaW_, areaH_);
        if (index == -1) {
            placement = Point(0, 0);
            return false;
        }
        Point& anchor = anchors_[static_cast<size_t>(index)];
        Optimize(anchor, w, h);
        placement = anchor;
        if (anchor.x < placement.x + w && anchor.y < placement.y + h) anchors_.erase(anchors_.begin() + index);
        Insert(Point(placement.x + w, placement.y));
        Insert(Point(placement.x, placement.y + h));
        packed_.emplace_back(placement.x, placement.y, w, h);
        return true;
    }

    int maxW_, maxH_;
    int areaW_ = 1, areaH_ = 1;
    std::vector<Point> anchors_;
    std::vector<Rectangle> packed_;

private:
    int Select(int w, int h, int tw, int th) {
        for (;;) {
            for (size_t i = 0; i < anchors_.size(); ++i) {
                if (IsFree(Rectangle(anchors_[i].x, anchors_[i].y, w, h), tw, th)) {
                    areaW_ = tw;
                    areaH_ = th;
                    return static_cast<int>(i);
                }
            }
            if (th < maxH_ && (tw >= maxW_ || th < tw)) {
                th = std::min(2 * th, maxH_);
            } else if (tw < maxW_) {
                tw = std::min(2 * tw, maxW_);
            } else {
                return -1;
            }
        }
    }
    bool IsFree(const Rectangle& r, int tw, int th) const {
        if (r.x < 0 || r.y < 0 || r.x + r.width > tw || r.y + r.height > th) return false;
        for (const Rectangle& p : packed_)
            if (p.IntersectsWith(r)) return false;
        return true;
    }
    void Optimize(Point& p, int w, int h) const {
        Rectangle r(p.x, p.y, w, h);
        int leftMost = p.x;
        while (IsFree(r, maxW_, maxH_)) leftMost = r.x--;
        r.x = p.x;
        int topMost = p.y;
        while (IsFree(r, maxW_, maxH_)) topMost = r.y--;
        if (p.x - leftMost > p.y - topMost) {
            p.x = leftMost;
        } else {
            p.y = topMost;
        }
    }
    void Insert(const Point& a) {
        int lo = 0, hi = static_cast<int>(anchors_.size()) - 1, position = -1;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            int c = AnchorRankComparer::Default.Compare(anchors_[static_cast<size_t>(mid)], a);
            if (c == 0) {
                position = mid;
                break;
            }
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        anchors_.insert(anchors_.begin() + (position == -1 ? lo : position), a);
    }
};

}  // namespace

TEST(RectanglePacker, PlacesEveryRectangleWhereTheUnindexedPackerDoes) {
    // Seeded runs over small and large areas, sizes from empty to larger than
    // the area, sorted as the atlas packer feeds them or in arbitrary order,
    // and now and then a maximum changed between two rectangles.
    int compared = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int maxW = pick(0, 9) == 0 ? pick(1, 8) : pick(16, 320);
        const int maxH = pick(0, 9) == 0 ? pick(1, 8) : pick(16, 320);
        const int largest = pick(0, 1) ? 24 : 96;
        std::vector<std::pair<int, int>> sizes(static_cast<size_t>(pick(1, seed % 50 == 0 ? 400 : 60)));
        for (auto& [w, h] : sizes) {
            w = pick(0, 40) == 0 ? 0 : pick(1, largest);
            h = pick(0, 40) == 0 ? 0 : pick(1, largest);
            if (pick(0, 80) == 0) w = maxW + pick(1, 5);
        }
        if (seed % 2) std::sort(sizes.begin(), sizes.end(), std::greater<>());
        RectanglePacker packer(maxW, maxH);
        ReferencePacker reference(maxW, maxH);
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (seed % 97 == 0 && i == sizes.size() / 2) {
                packer.setPackingAreaWidth(maxW / 2 + 1);
                reference.maxW_ = maxW / 2 + 1;
            }
            auto [w, h] = sizes[i];
            Point got(7, 7), want(7, 7);
            bool fits = reference.TryPack(w, h, want);
            ASSERT_EQ(packer.TryPack(w, h, got), fits) << "seed " << seed << " rectangle " << i;
            ASSERT_EQ(got, want) << "seed " << seed << " rectangle " << i << " " << w << "x" << h;
            ++compared;
        }
        ASSERT_EQ(packer.anchors(), reference.anchors_) << "seed " << seed;
        ASSERT_EQ(packer.packedRectangles(), reference.packed_) << "seed " << seed;
        ASSERT_EQ(packer.actualPackingAreaWidth(), reference.areaW_) << "seed " << seed;
        ASSERT_EQ(packer.actualPackingAreaHeight(), reference.areaH_) << "seed " << seed;
    }
    EXPECT_GT(compared, 50000);
}

TEST(RectanglePacker, FirstRectangleGrowsTheAreaByDoublingTheSmallerSide) {
    // The growth sequence 1x1 -> 2x1 -> ... -> 16x16 is what decides the final
    // area; watch it through packers whose maximum stops each step.
    struct Step {
        int maxW, maxH, areaW, areaH;
        bool fits;
    };
    const std::vector<Step> steps = {
        {256, 256, 16, 16, true},  // the whole run ends at 16 x 16
        {16, 8, 16, 8, false},     // capped: 10 tall cannot fit 8
        {8, 256, 1, 1, false},     // too narrow: nothing changes
        {10, 10, 10, 10, true},    // the doubling is capped at the maximum
    };
    for (const Step& s : steps) {
        RectanglePacker packer(s.maxW, s.maxH);
        Point placement(5, 5);
        EXPECT_EQ(packer.TryPack(10, 10, placement), s.fits) << s.maxW << "x" << s.maxH;
        EXPECT_EQ(placement, Point(0, 0));
        if (s.fits) {
            EXPECT_EQ(packer.actualPackingAreaWidth(), s.areaW);
            EXPECT_EQ(packer.actualPackingAreaHeight(), s.areaH);
        } else {
            EXPECT_EQ(packer.actualPackingAreaWidth(), 1);
            EXPECT_EQ(packer.actualPackingAreaHeight(), 1);
            EXPECT_TRUE(packer.packedRectangles().empty());
            ASSERT_EQ(packer.anchors().size(), 1u);
        }
    }
}

TEST(RectanglePacker, AnchorOfEqualRankIsInsertedBeforeTheOldOne) {
    RectanglePacker packer(256, 256);
    Point p;
    ASSERT_TRUE(packer.TryPack(10, 10, p));
    ASSERT_EQ(packer.anchors().size(), 2u);
    EXPECT_EQ(packer.anchors()[0], Point(0, 10));
    EXPECT_EQ(packer.anchors()[1], Point(10, 0));
    ASSERT_EQ(packer.packedRectangles().size(), 1u);
    EXPECT_EQ(packer.packedRectangles()[0], Rectangle(0, 0, 10, 10));
}

TEST(RectanglePacker, PlacementsDoNotOverlapAndStayInside) {
    // A mixed sequence, checked against the rules every layout must keep.
    RectanglePacker packer(128, 128);
    const int sizes[][2] = {{64, 64}, {64, 32}, {32, 32}, {10, 50}, {50, 10}, {7, 7}, {30, 20}, {1, 1}, {64, 16}};
    std::vector<Rectangle> placed;
    for (auto [w, h] : sizes) {
        Point p;
        ASSERT_TRUE(packer.TryPack(w, h, p)) << w << "x" << h;
        Rectangle r(p.x, p.y, w, h);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + w, 128);
        EXPECT_LE(r.y + h, 128);
        for (const Rectangle& other : placed) EXPECT_FALSE(r.IntersectsWith(other));
        placed.push_back(r);
    }
    EXPECT_EQ(packer.packedRectangles(), placed);
}

TEST(RectanglePacker, KnownLayoutAndSlidingTowardsFreeSpace) {
    // 64x64, 64x32, 32x32 give (0,0), (64,0), (64,32) in an area of 128 x 64.
    RectanglePacker packer(256, 256);
    Point a, b, c;
    ASSERT_TRUE(packer.TryPack(64, 64, a));
    ASSERT_TRUE(packer.TryPack(64, 32, b));
    ASSERT_TRUE(packer.TryPack(32, 32, c));
    EXPECT_EQ(a, Point(0, 0));
    EXPECT_EQ(b, Point(64, 0));
    EXPECT_EQ(c, Point(64, 32));
    EXPECT_EQ(packer.actualPackingAreaWidth(), 128);
    EXPECT_EQ(packer.actualPackingAreaHeight(), 64);

    // A 4x4 at the anchor (0, 10) of a 10x10 next to a 2-wide column: the
    // anchor (2, 0) is taken first; a rectangle placed at an anchor with room
    // towards y = 0 slides down there.
    RectanglePacker slide(64, 64);
    Point p;
    ASSERT_TRUE(slide.TryPack(2, 10, p));  // (0,0); anchors (0,10) r10, (2,0) r2
    ASSERT_TRUE(slide.TryPack(10, 2, p));  // at (2,0)
    EXPECT_EQ(p, Point(2, 0));
    ASSERT_TRUE(slide.TryPack(3, 3, p));  // anchor (2,2): already against both
    EXPECT_EQ(p, Point(2, 2));
}

TEST(RectanglePacker, EdgeTouchingRectanglesAreAccepted) {
    RectanglePacker packer(20, 10);
    Point a, b;
    ASSERT_TRUE(packer.TryPack(10, 10, a));
    ASSERT_TRUE(packer.TryPack(10, 10, b));
    EXPECT_EQ(b, Point(10, 0));
    EXPECT_FALSE(Rectangle(0, 0, 10, 10).IntersectsWith(Rectangle(10, 0, 10, 10)));
    EXPECT_TRUE(Rectangle(0, 0, 10, 10).IntersectsWith(Rectangle(9, 9, 10, 10)));
    Point full(3, 3);
    EXPECT_FALSE(packer.TryPack(1, 1, full));
    EXPECT_EQ(full, Point(0, 0));
    EXPECT_EQ(packer.packedRectangles().size(), 2u);
}

TEST(RectanglePacker, EmptyRectangleLeavesItsAnchorInTheList) {
    RectanglePacker packer(16, 16);
    Point p;
    ASSERT_TRUE(packer.TryPack(0, 4, p));
    // The chosen anchor stays, and two new ones of the same or higher rank
    // join it: (0,0) stays, (0,0) is inserted, then (0,4).
    EXPECT_EQ(packer.anchors().size(), 3u);
    EXPECT_EQ(packer.packedRectangles().size(), 1u);
}

TEST(RectanglePackerValues, PointSizeConversions) {
    Size s(3, 4);
    Point p(s);
    EXPECT_EQ(p, Point(3, 4));
    EXPECT_EQ(Size(p), s);
    EXPECT_EQ(Size::Add(Size(1, 2), Size(10, 20)), Size(11, 22));
    EXPECT_TRUE(Point::Empty.IsEmpty());
    EXPECT_FALSE(Point(0, 1).IsEmpty());
    EXPECT_LT(AnchorRankComparer::Default.Compare(Point(1, 1), Point(0, 3)), 0);
}
