#include <gtest/gtest.h>

#include <vector>

#include "net/atlas/RectanglePacker.h"

using namespace ImagePack;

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
    ASSERT_TRUE(slide.TryPack(2, 10, p));   // (0,0); anchors (0,10) r10, (2,0) r2
    ASSERT_TRUE(slide.TryPack(10, 2, p));   // at (2,0)
    EXPECT_EQ(p, Point(2, 0));
    ASSERT_TRUE(slide.TryPack(3, 3, p));    // anchor (2,2): already against both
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
