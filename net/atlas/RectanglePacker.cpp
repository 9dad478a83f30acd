/*
 * Packs rectangles greedily, one TryPack call after another, and never moves what is already
 * placed. A call takes the lowest-ranked anchor where the rectangle is free, doubling the tried
 * area when there is none, then slides the rectangle along one axis and adds the two corners next
 * to it as new anchors. The anchor and hint lists run in parallel, so an insert or erase in one
 * must be matched at the same index in the other. Collision tests read the occupancy bitmap plus a
 * short list of rectangles without area, and both only gain entries.
 */
#include "net/atlas/RectanglePacker.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace ImagePack {

const Point Point::Empty{};
const Rectangle Rectangle::Empty{};
const AnchorRankComparer AnchorRankComparer::Default{};

RectanglePacker::RectanglePacker(int packingAreaWidth, int packingAreaHeight)
    : packingAreaWidth_(packingAreaWidth), packingAreaHeight_(packingAreaHeight) {
    // The origin is the sole starting anchor, so the first rectangle that fits lands at (0, 0).
    anchors_.push_back(Point(0, 0));
    hints_.emplace_back();
}

bool RectanglePacker::TryPack(int w, int h, Point& placement) {
    // The search starts from the area reached by earlier calls, not from 1 x 1, and a larger area
    // is stored only on success.
    int index = SelectAnchorRecursive(w, h, actualPackingAreaWidth_, actualPackingAreaHeight_);
    if (index == -1) {
        placement = Point(0, 0);
        return false;
    }
    // The chosen anchor itself becomes the placement, so it is moved in the
    // list as well; it leaves the list unless the rectangle is empty.
    Point& anchor = anchors_[static_cast<size_t>(index)];
    OptimizePlacement(anchor, w, h);
    hints_[static_cast<size_t>(index)] = {};  // it has moved
    placement = anchor;
    // The anchor equals the placement here, so the test comes down to w > 0 and h > 0. The erase
    // must come before the two inserts, which can shift the index. After it the anchor reference
    // is no longer usable, so the code below reads the copy in placement.
    if (anchor.x < placement.x + w && anchor.y < placement.y + h) {
        anchors_.erase(anchors_.begin() + index);
        hints_.erase(hints_.begin() + index);
    }
    // A 30 x 20 rectangle placed at (10, 0) adds the anchors (40, 0) and (10, 20).
    InsertAnchor(Point(placement.x + w, placement.y));
    InsertAnchor(Point(placement.x, placement.y + h));
    packedRectangles_.emplace_back(placement.x, placement.y, w, h);
    if (w > 0 && h > 0) {
        occupied_.Mark(packedRectangles_.back(), packingAreaWidth_, packingAreaHeight_);
    } else {
        degenerate_.push_back(packedRectangles_.back());
    }
    return true;
}

int RectanglePacker::SelectAnchorRecursive(int w, int h, int tw, int th) {
    for (;;) {
        int free = FindFirstFreeAnchor(w, h, tw, th);
        if (free != -1) {
            actualPackingAreaWidth_ = tw;
            actualPackingAreaHeight_ = th;
            return free;
        }
        // On a tie the width grows first. With a maximum of 100 x 50 the sizes after 1 x 1 are 2 x
        // 1, 2 x 2, 4 x 2 and so on up to 64 x 32, 64 x 50 and 100 x 50; if that fails too, the
        // answer is -1.
        if (th < packingAreaHeight_ && (tw >= packingAreaWidth_ || th < tw)) {
            th = std::min(2 * th, packingAreaHeight_);
        } else if (tw < packingAreaWidth_) {
            tw = std::min(2 * tw, packingAreaWidth_);
        } else {
            return -1;
        }
    }
}

int RectanglePacker::FindFirstFreeAnchor(int w, int h, int tw, int th) {
    for (size_t i = 0; i < anchors_.size(); ++i) {
        const Point& a = anchors_[i];
        if (a.x < 0 || a.y < 0 || a.x + w > tw || a.y + h > th) continue;
        // Cells never empty again, so a cell once found occupied keeps
        // blocking every rectangle from this anchor that reaches over it.
        AnchorHint& hint = hints_[i];
        // An unset hint holds INT_MAX and so skips nothing. With the anchor at (10, 0) and an
        // occupied cell at (14, 3) the hint is (4, 3): a 5 x 4 rectangle is skipped at once, while
        // a 4 x 9 one ends before column 14 and is tested in full.
        if (w > hint.dx && h > hint.dy) continue;
        const Rectangle r(a.x, a.y, w, h);
        if (w > 0 && h > 0) {
            int cx, cy;
            if (occupied_.Find(r, cx, cy)) {
                hint = {cx - a.x, cy - a.y};
                continue;
            }
            bool blocked = false;
            for (const Rectangle& packed : degenerate_)
                if (packed.IntersectsWith(r)) blocked = true;
            if (!blocked) return static_cast<int>(i);
        } else if (!Overlaps(r)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool RectanglePacker::IsFree(const Rectangle& r, int tw, int th) const {
    // The bounds test has to come before Overlaps, because the bitmap lookup turns r.x and r.y
    // into word indexes and shift counts, which must not be negative.
    if (r.x < 0 || r.y < 0 || r.x + r.width > tw || r.y + r.height > th) return false;
    return !Overlaps(r);
}

bool RectanglePacker::Overlaps(const Rectangle& r) const {
    if (r.width <= 0 || r.height <= 0) {
        // An empty rectangle still intersects one that strictly straddles it.
        for (const Rectangle& packed : packedRectangles_)
            if (packed.IntersectsWith(r)) return true;
        return false;
    }
    // Between rectangles of positive size, intersecting is sharing a cell.
    int cx, cy;
    if (occupied_.Find(r, cx, cy)) return true;
    for (const Rectangle& packed : degenerate_)
        if (packed.IntersectsWith(r)) return true;
    return false;
}

// Moves p along one axis only, the one with the longer slide; a tie goes to y. From (8, 4) with
// stops at x = 3 and y = 2 the slides are 5 and 2, so p becomes (3, 4).
void RectanglePacker::OptimizePlacement(Point& p, int w, int h) const {
    Rectangle r(p.x, p.y, w, h);
    if (w > 0 && h > 0 && degenerate_.empty() && IsFree(r, packingAreaWidth_, packingAreaHeight_)) {
        // Sliding left or towards y = 0 keeps the far edges where they are,
        // so the slide stops only at the origin or at the first occupied
        // cell: one pass over the rows (or the columns' rows) finds it.
        int leftMost = 0;
        // LastBelow gives -1 for a row with nothing to the left, which puts that row's stop at 0.
        // The loop ends early once some row allows no slide at all.
        for (int row = p.y, end = std::min(p.y + h, occupied_.rows()); row < end && leftMost < p.x; ++row)
            leftMost = std::max(leftMost, occupied_.LastBelow(row, p.x) + 1);
        int topMost = 0;
        for (int row = std::min(p.y, occupied_.rows()) - 1; row >= 0; --row) {
            if (occupied_.AnyInRow(row, p.x, p.x + w)) {
                topMost = row + 1;
                break;
            }
        }
        if (p.x - leftMost > p.y - topMost) {
            p.x = leftMost;
        } else {
            p.y = topMost;
        }
        return;
    }
    // Rectangles without area are not in the bitmap, so when one is involved the slide is walked
    // unit by unit. IsFree refuses negative coordinates, which ends each walk at 0 at the latest.
    int leftMost = p.x;
    while (IsFree(r, packingAreaWidth_, packingAreaHeight_)) {
        leftMost = r.x;
        --r.x;
    }
    // The first walk changed r.x; without this reset the second walk would test the wrong column.
    r.x = p.x;
    int topMost = p.y;
    while (IsFree(r, packingAreaWidth_, packingAreaHeight_)) {
        topMost = r.y;
        --r.y;
    }
    if (p.x - leftMost > p.y - topMost) {
        p.x = leftMost;
    } else {
        p.y = topMost;
    }
}

// Binary search on the rank x + y. On an equal rank the new anchor goes in front of the one the
// search hit, otherwise in front of the first anchor of higher rank.
void RectanglePacker::InsertAnchor(const Point& anchor) {
    int lo = 0;
    int hi = static_cast<int>(anchors_.size()) - 1;
    int position = -1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int c = AnchorRankComparer::Default.Compare(anchors_[static_cast<size_t>(mid)], anchor);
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
    if (position == -1) position = lo;
    anchors_.insert(anchors_.begin() + position, anchor);
    hints_.insert(hints_.begin() + position, AnchorHint{});
}

void RectanglePacker::Occupancy::Mark(const Rectangle& r, int areaWidth, int areaHeight) {
    const int needWords = (r.x + r.width + 63) / 64;
    const int needRows = r.y + r.height;
    if (words_ == 0) {
        // Rows as wide as the whole area, so they never move, and room for
        // all of them kept (within reason) so growing never copies.
        constexpr int64_t kReserveWords = int64_t{1} << 21;
        const int64_t areaWords = (std::max(areaWidth, 0) + int64_t{63}) / 64;
        words_ = static_cast<int>(std::max<int64_t>(needWords, areaWords <= kReserveWords ? areaWords : 0));
        const int64_t reserveRows = std::max(needRows, areaHeight);
        if (reserveRows * words_ <= kReserveWords) bits_.reserve(static_cast<size_t>(reserveRows * words_));
    }
    if (needWords > words_) {
        // Widening moves every row; grow by doubling so it happens rarely.
        int words = std::max(needWords, words_ * 2);
        std::vector<uint64_t> wider(static_cast<size_t>(words) * static_cast<size_t>(rows_), 0);
        for (int row = 0; row < rows_; ++row)
            std::copy_n(bits_.begin() + static_cast<std::ptrdiff_t>(row) * words_, words_,
                        wider.begin() + static_cast<std::ptrdiff_t>(row) * words);
        bits_.swap(wider);
        words_ = words;
    }
    // This has to follow the widening: with the row length settled, resize only appends zeroed
    // rows and the existing cells keep their positions.
    if (needRows > rows_) {
        rows_ = std::max(needRows, rows_ * 2);
        bits_.resize(static_cast<size_t>(words_) * static_cast<size_t>(rows_), 0);
    }
    const int x0 = r.x, x1 = r.x + r.width;
    for (int row = r.y; row < needRows; ++row) {
        uint64_t* line = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
        // The masks trim the first and last word. For x = 60 and width 10, word 0 gets bits 60 to
        // 63 and word 1 gets bits 0 to 5.
        for (int w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
            uint64_t mask = ~uint64_t{0};
            if (w == x0 / 64) mask &= ~uint64_t{0} << (x0 % 64);
            if (w == (x1 - 1) / 64) mask &= ~uint64_t{0} >> (63 - (x1 - 1) % 64);
            line[w] |= mask;
        }
    }
}

bool RectanglePacker::Occupancy::AnyInRow(int row, int x0, int x1) const {
    // Columns and rows beyond the bitmap count as free, so the span is clipped first. Taking the
    // last word from x1 - 1 keeps the shifts within 0 to 63: a span ending at 128 ends in word 1
    // with a shift of 0.
    x1 = std::min(x1, words_ * 64);
    if (row >= rows_ || x0 >= x1) return false;
    const uint64_t* line = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    const int first = x0 / 64, last = (x1 - 1) / 64;
    for (int w = first; w <= last; ++w) {
        uint64_t mask = ~uint64_t{0};
        if (w == first) mask &= ~uint64_t{0} << (x0 % 64);
        if (w == last) mask &= ~uint64_t{0} >> (63 - (x1 - 1) % 64);
        if (line[w] & mask) return true;
    }
    return false;
}

bool RectanglePacker::Occupancy::Find(const Rectangle& r, int& cx, int& cy) const {
    const int x1 = std::min(r.x + r.width, words_ * 64), rowEnd = std::min(r.y + r.height, rows_);
    if (r.x >= x1 || r.y >= rowEnd) return false;
    const int first = r.x / 64, last = (x1 - 1) / 64;
    const uint64_t firstMask = ~uint64_t{0} << (r.x % 64), lastMask = ~uint64_t{0} >> (63 - (x1 - 1) % 64);
    // The leftmost occupied cell of the row within the span, or -1.
    auto inRow = [&](int row) {
        const uint64_t* line = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
        for (int w = first; w <= last; ++w) {
            uint64_t bits = line[w];
            if (w == first) bits &= firstMask;
            if (w == last) bits &= lastMask;
            if (bits) return w * 64 + std::countr_zero(bits);
        }
        return -1;
    };
    // The anchor's own row first (a hit there blocks every height), then
    // the far row, where a blocking rectangle usually reaches, then the rest.
    auto hit = [&](int row) {
        int x = inRow(row);
        if (x < 0) return false;
        cx = x;
        cy = row;
        return true;
    };
    if (hit(r.y)) return true;
    // Stops above r.y, which was tested just before, so a rectangle one row high skips the loop.
    for (int row = rowEnd - 1; row > r.y; --row)
        if (hit(row)) return true;
    return false;
}

int RectanglePacker::Occupancy::LastBelow(int row, int x) const {
    x = std::min(x, words_ * 64);
    if (row >= rows_ || x <= 0) return -1;
    const uint64_t* line = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    int w = (x - 1) / 64;
    // Keeps only the bits below x. For x = 70 in a row occupied at 0 to 9, word 1 yields nothing,
    // then word 0 has 54 leading zeros and the result is 63 - 54 = 9.
    uint64_t bits = line[w] & (~uint64_t{0} >> (63 - (x - 1) % 64));
    for (;;) {
        if (bits) return w * 64 + 63 - std::countl_zero(bits);
        if (--w < 0) return -1;
        bits = line[w];
    }
}

}  // namespace ImagePack
