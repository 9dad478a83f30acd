#include "net/atlas/RectanglePacker.h"

#include <algorithm>

namespace ImagePack {

const Point Point::Empty{};
const Rectangle Rectangle::Empty{};
const AnchorRankComparer AnchorRankComparer::Default{};

RectanglePacker::RectanglePacker(int packingAreaWidth, int packingAreaHeight)
    : packingAreaWidth_(packingAreaWidth), packingAreaHeight_(packingAreaHeight) {
    anchors_.push_back(Point(0, 0));
}

bool RectanglePacker::TryPack(int w, int h, Point& placement) {
    int index = SelectAnchorRecursive(w, h, actualPackingAreaWidth_, actualPackingAreaHeight_);
    if (index == -1) {
        placement = Point(0, 0);
        return false;
    }
    // The chosen anchor itself becomes the placement, so it is moved in the
    // list as well; it leaves the list unless the rectangle is empty.
    Point& anchor = anchors_[static_cast<size_t>(index)];
    OptimizePlacement(anchor, w, h);
    placement = anchor;
    if (anchor.x < placement.x + w && anchor.y < placement.y + h) {
        anchors_.erase(anchors_.begin() + index);
    }
    InsertAnchor(Point(placement.x + w, placement.y));
    InsertAnchor(Point(placement.x, placement.y + h));
    packedRectangles_.emplace_back(placement.x, placement.y, w, h);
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
        if (th < packingAreaHeight_ && (tw >= packingAreaWidth_ || th < tw)) {
            th = std::min(2 * th, packingAreaHeight_);
        } else if (tw < packingAreaWidth_) {
            tw = std::min(2 * tw, packingAreaWidth_);
        } else {
            return -1;
        }
    }
}

int RectanglePacker::FindFirstFreeAnchor(int w, int h, int tw, int th) const {
    for (size_t i = 0; i < anchors_.size(); ++i) {
        if (IsFree(Rectangle(anchors_[i].x, anchors_[i].y, w, h), tw, th)) return static_cast<int>(i);
    }
    return -1;
}

bool RectanglePacker::IsFree(const Rectangle& r, int tw, int th) const {
    if (r.x < 0 || r.y < 0 || r.x + r.width > tw || r.y + r.height > th) return false;
    for (const Rectangle& packed : packedRectangles_) {
        if (packed.IntersectsWith(r)) return false;
    }
    return true;
}

void RectanglePacker::OptimizePlacement(Point& p, int w, int h) const {
    Rectangle r(p.x, p.y, w, h);
    int leftMost = p.x;
    while (IsFree(r, packingAreaWidth_, packingAreaHeight_)) {
        leftMost = r.x;
        --r.x;
    }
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
}

}  // namespace ImagePack
