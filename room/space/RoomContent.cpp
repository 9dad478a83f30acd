#include "room/space/RoomContent.h"

#include <algorithm>
#include <bit>

#include "engine/core/SceneObject.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomUtility.h"

void RoomContentBase::Prepare(RoomContext* context) {
    context_ = context;
    isPrepared_ = false;
    contentType_ = CONTENT_TYPE::NONE;
    rideType_ = RIDE_TYPE::NONE;
    color_ = Color::white();
    beforeCellY_ = 0;
    rotation_ = 0;
    beforeRotation_ = 0;
    tempGridList_.clear();
    SetObjectName();
}

void RoomContentBase::SetDrawOrder(int baseOrder) {
    drawOrder_ = baseOrder;
    localPosition.z = RoomUtility::DrawOrderToDepth(baseOrder);
}

void RoomContentBase::ResetDrawOrder() {
    drawOrder_ = 0;
    if (!context_ || !context_->drawOrder) return;
    auto* order = context_->drawOrder;
    order->Remove(this);
    order->AddTarget(RoomContentDrawOrder::LAYER_TYPE::NORMAL, this, order->isPrecisely());
}

void RoomContentBase::ForceForeground() {
    if (context_ && context_->drawOrder) context_->drawOrder->Register(this, true);
}

const std::vector<RoomGridBase*>& RoomContentBase::GetGridsFromRect(bool isForDrawing) {
    tempGridList_.clear();
    if (context_) RoomUtility::GetGridsFromRect(tempGridList_, *context_, *this, isForDrawing);
    return tempGridList_;
}

SceneObject* RoomContentBase::viewObject() const { return viewObject_.Get(); }
void RoomContentBase::setViewObject(SceneObject* o) { viewObject_ = o; }

void RoomContentBase::SetActiveGrid(RoomGridBase* grid) {
    activeGrid_ = grid;
    cell.x = grid ? grid->cell.x : 0;
    cell.z = grid ? grid->cell.z : 0;
}

void RoomContentBase::SaveCurrentState() {
    beforeRotation_ = rotation_;
    beforeCellY_ = cell.y;
    beforeGrid_ = activeGrid_;
}

RoomContentDrawOrder::RoomContentDrawOrder() {
    layers_[LAYER_TYPE::NORMAL].baseOrder = DEFINE_APP::ROOM::DRAW_ORDER_CONTENT;
    layers_[LAYER_TYPE::FOREGROUND].baseOrder = DEFINE_APP::ROOM::DRAW_ORDER_FRONT;
}

void RoomContentDrawOrder::Register(RoomContentBase* content, bool isForeground) {
    Remove(content);
    const auto type = GetLayerType(isForeground);
    AddTarget(type, content, isPrecisely_);
    if (isForeground) ApplyDrawOrder(type);
}

void RoomContentDrawOrder::Register(const std::vector<RoomContentBase*>& contents, bool isForeground) {
    for (auto* c : contents) Register(c, isForeground);
}

void RoomContentDrawOrder::Remove(RoomContentBase* content) {
    for (auto& [type, layer] : layers_) {
        auto it = std::find(layer.sortingList.begin(), layer.sortingList.end(), content);
        if (it != layer.sortingList.end()) {
            pairs_[type].Erased(static_cast<size_t>(it - layer.sortingList.begin()));
            layer.sortingList.erase(it);
            return;
        }
    }
}

void RoomContentDrawOrder::Remove(const std::vector<RoomContentBase*>& contents) {
    for (auto* c : contents) Remove(c);
}

void RoomContentDrawOrder::AddTarget(LAYER_TYPE layerType, RoomContentBase* content, bool isIntegrity) {
    auto& layer = layerOf(layerType);
    auto& list = layer.sortingList;
    auto& pairs = pairs_[layerType];
    if (std::find(list.begin(), list.end(), content) != list.end()) pairs.SetTwice();
    layer.isExecute = true;
    // The repair brings the answers up to date anyway; with them first, the
    // newcomer is asked once and finds its place in its own row.
    if (isIntegrity && pairs.Update(list)) {
        const int slot = pairs.Add(*content);
        const uint64_t* behind = pairs.behind(slot);
        const std::vector<int>& slots = pairs.order();
        size_t at = 0;
        while (at < slots.size() && !FrontPairs::Test(behind, slots[at])) ++at;
        pairs.Inserted(at, slot);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), content);
        Repair(layerType);
        return;
    }
    const Depth depth = Depth::Of(*content);
    auto it = list.begin();
    while (it != list.end() && !IsDepthFront(depth, Depth::Of(**it))) ++it;
    pairs.Inserted(static_cast<size_t>(it - list.begin()));
    list.insert(it, content);
    if (isIntegrity) Integrity(layerType);
}

void RoomContentDrawOrder::IntegrityByPairs(LAYER_TYPE layerType) {
    auto& list = layerOf(layerType).sortingList;
    scratch_.assign(list.begin(), list.end());
    const size_t n = scratch_.size();
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            RoomContentBase* back = scratch_[b];
            if (IsDepthFront(*back, *scratch_[a]) &&
                std::find(retargets_.begin(), retargets_.end(), back) == retargets_.end()) {
                retargets_.push_back(back);
            }
        }
    }
    for (auto* c : retargets_) std::erase(list, c);
    for (auto* c : retargets_) AddTarget(layerType, c, false);
    retargets_.clear();
    // The answers are taken afresh at the next repair.
    scratch_.assign(list.begin(), list.end());
    std::sort(scratch_.begin(), scratch_.end());
    pairs_[layerType].Reset(list.size(), std::adjacent_find(scratch_.begin(), scratch_.end()) != scratch_.end());
}

namespace {

// Calls take(slot) for each slot marked both in row and in set, and clears
// those marks from set.
template <class Take>
void TakeCommon(const uint64_t* row, uint64_t* set, size_t words, Take&& take) {
    for (size_t w = 0; w < words; ++w) {
        uint64_t hits = row[w] & set[w];
        if (!hits) continue;
        set[w] &= ~hits;
        for (; hits; hits &= hits - 1) take(static_cast<int>(w * 64) + std::countr_zero(hits));
    }
}

}  // namespace

void RoomContentDrawOrder::Integrity(LAYER_TYPE layerType) {
    if (pairs_[layerType].Update(layerOf(layerType).sortingList)) {
        Repair(layerType);
    } else {
        IntegrityByPairs(layerType);
    }
}

void RoomContentDrawOrder::Repair(LAYER_TYPE layerType) {
    auto& layer = layerOf(layerType);
    auto& list = layer.sortingList;
    auto& pairs = pairs_[layerType];
    std::vector<int>& slots = pairs.order();
    const int n = static_cast<int>(list.size());
    const size_t words = pairs.words();
    contentOf_.resize(words * 64);
    placeOf_.resize(words * 64);
    gapOf_.resize(words * 64);
    next_.resize(words * 64);
    open_.assign(words, 0);
    for (int at = 0; at < n; ++at) {
        const int slot = slots[static_cast<size_t>(at)];
        contentOf_[static_cast<size_t>(slot)] = list[static_cast<size_t>(at)];
        placeOf_[static_cast<size_t>(slot)] = at;
        FrontPairs::Mark(open_, slot);
    }

    // A content is collected when it is in front of some content ahead of it
    // in the list, and ordered by the earliest such content, then by its own
    // place. Walking the list from the front, the contents in front of the
    // one met and not yet passed are those it collects; the contents met
    // and not collected are kept, in their order. Once the layer is settled
    // only the moved contents can collect any.
    //
    // The collected contents come out, and go back one by one, each just
    // before the first content it is in front of. The kept ones keep their
    // order, so each goes back into a gap of them: before the first kept
    // content it is in front of (found on the same walk, since none ahead
    // of the one that collected it can be), unless one put back earlier
    // comes first.
    const bool settled = pairs.settled();
    waiting_.assign(words, 0);
    size_t waiting = 0;
    collected_.clear();
    kept_.clear();
    auto byPlace = [this](int a, int b) { return placeOf_[static_cast<size_t>(a)] < placeOf_[static_cast<size_t>(b)]; };
    for (int place = 0; place < n; ++place) {
        const int slot = slots[static_cast<size_t>(place)];
        uint64_t& own = open_[static_cast<size_t>(slot) / 64];
        const uint64_t bit = uint64_t{1} << (slot % 64);
        const bool kept = (own & bit) != 0;
        own &= ~bit;
        const uint64_t* front = pairs.inFrontOf(slot);
        const size_t from = collected_.size();
        if (!settled || pairs.moved(slot)) {
            TakeCommon(front, open_.data(), words, [this](int back) { collected_.push_back(back); });
        }
        const auto newly = collected_.begin() + static_cast<std::ptrdiff_t>(from);
        if (collected_.size() - from > 1) std::sort(newly, collected_.end(), byPlace);
        if (!kept) {
            for (auto c = newly; c != collected_.end(); ++c) FrontPairs::Mark(waiting_, *c);
            waiting += collected_.size() - from;
            continue;
        }
        const int gap = static_cast<int>(kept_.size());
        kept_.push_back(slot);
        for (auto c = newly; c != collected_.end(); ++c) gapOf_[static_cast<size_t>(*c)] = gap;
        if (waiting > 0) {
            TakeCommon(front, waiting_.data(), words, [&](int back) {
                gapOf_[static_cast<size_t>(back)] = gap;
                --waiting;
            });
        }
    }
    pairs.Settle(collected_);
    if (collected_.empty()) return;
    const int keptCount = static_cast<int>(kept_.size());
    if (waiting > 0) {
        for (size_t w = 0; w < words; ++w) {
            for (uint64_t hits = waiting_[w]; hits; hits &= hits - 1) {
                gapOf_[w * 64 + static_cast<size_t>(std::countr_zero(hits))] = keptCount;
            }
        }
    }

    // The ones put back into a gap are chained in their order. An earlier
    // one comes first when the content is in front of it and it lies in the
    // content's gap or an earlier one: the first such in the list wins.
    first_.assign(static_cast<size_t>(keptCount) + 1, -1);
    last_.assign(static_cast<size_t>(keptCount) + 1, -1);
    placed_.assign(words, 0);
    for (int slot : collected_) {
        const uint64_t* behind = pairs.behind(slot);
        int gap = gapOf_[static_cast<size_t>(slot)];
        bool before = false;
        for (size_t w = 0; w < words; ++w) {
            for (uint64_t hits = behind[w] & placed_[w]; hits; hits &= hits - 1) {
                const int other = gapOf_[w * 64 + static_cast<size_t>(std::countr_zero(hits))];
                if (other < gap || (other == gap && !before)) {
                    gap = other;
                    before = true;
                }
            }
        }
        auto& link = next_[static_cast<size_t>(slot)];
        gapOf_[static_cast<size_t>(slot)] = gap;
        FrontPairs::Mark(placed_, slot);
        if (!before) {
            link = -1;
            int& tail = last_[static_cast<size_t>(gap)];
            (tail < 0 ? first_[static_cast<size_t>(gap)] : next_[static_cast<size_t>(tail)]) = slot;
            tail = slot;
            continue;
        }
        int* at = &first_[static_cast<size_t>(gap)];
        while (!FrontPairs::Test(behind, *at)) at = &next_[static_cast<size_t>(*at)];
        link = *at;
        *at = slot;
    }

    // The list keeps its length: its places are written over in the new order.
    size_t out = 0;
    auto put = [&](int slot) {
        slots[out] = slot;
        list[out++] = contentOf_[static_cast<size_t>(slot)];
    };
    for (int gap = 0; gap <= keptCount; ++gap) {
        for (int slot = first_[static_cast<size_t>(gap)]; slot >= 0; slot = next_[static_cast<size_t>(slot)]) put(slot);
        if (gap < keptCount) put(kept_[static_cast<size_t>(gap)]);
    }
    layer.isExecute = true;
}

void RoomContentDrawOrder::ApplyDrawOrder(LAYER_TYPE layerType) {
    auto& layer = layerOf(layerType);
    int order = layer.baseOrder;
    for (auto it = layer.sortingList.rbegin(); it != layer.sortingList.rend(); ++it) {
        if ((*it)->drawOrder() != order) (*it)->SetDrawOrder(order);
        order += (*it)->drawOrderRange();
    }
    layer.isExecute = false;
}

void RoomContentDrawOrder::LateUpdate() {
    if (!layerOf(LAYER_TYPE::NORMAL).isExecute) return;
    Integrity(LAYER_TYPE::NORMAL);
    ApplyDrawOrder(LAYER_TYPE::NORMAL);
}

bool RoomContentDrawOrder::IsDepthFront(const RoomContentBase& c1, const RoomContentBase& c2) {
    return IsDepthFront(Depth::Of(c1), Depth::Of(c2));
}

RoomContentDrawOrder::Depth RoomContentDrawOrder::Depth::Of(const RoomContentBase& content) {
    Depth d;
    d.avatar = RoomUtility::IsAvatar(content.contentType());
    // The cells are asked only of characters: most contents are furniture.
    if (d.avatar) {
        const RoomGridBase* grid = content.activeGrid();
        d.hasGrid = grid != nullptr;
        d.gridIndex = grid ? grid->index : 0;
        d.acting = content.isActing();
        d.screenY = content.localPosition.y;
    }
    d.size = content.size;
    d.rect = content.rect;
    d.cellY = content.cell.y;
    return d;
}

RoomContentDrawOrder::FrontPairs::Key RoomContentDrawOrder::FrontPairs::Key::Of(const Depth& d) {
    const bool onGrid = d.avatar && d.hasGrid;
    return {d.rect.left,   d.rect.right, d.rect.top,
            d.rect.bottom, d.cellY,      d.size.x * d.size.z,
            d.size.y < 1,  onGrid,       onGrid ? d.gridIndex : 0,
            d.acting,      d.screenY};
}

namespace {

// Whether c1 is drawn in front of c2, as a mask of all ones or all zeros.
// The first case that holds decides: two characters on one cell (the acting
// one, else the one higher on the screen); two flat contents (the smaller);
// one flat content (the other); one resting higher than the other; two at one
// height that overlap (the one inside, else by the top and right edges); and
// last the two footprints' places on the floor. Every case is worked out and
// taken by mask, so that a loop asking one content against many has no
// branch and runs in vector lanes.
template <class Key>
[[gnu::always_inline]] inline int32_t FrontMask(const Key& c1, const Key& c2) {
    auto all = [](bool b) { return -static_cast<int32_t>(b); };
    auto pick = [](int32_t m, int32_t a, int32_t b) { return (a & m) | (b & ~m); };
    const int32_t characters = all(c1.onGrid & c2.onGrid) & all(c1.grid == c2.grid);
    const int32_t byAction = pick(all(c1.acting != c2.acting), all(c1.acting), all(c1.screenY < c2.screenY));
    const int32_t bothFlat = all(c1.flat & c2.flat);
    const int32_t oneFlat = all(c1.flat != c2.flat);
    const int32_t overlap =
        all(c2.right >= c1.left) & all(c1.right >= c2.left) & all(c1.top >= c2.bottom) & all(c2.top >= c1.bottom);
    const int32_t higher = all(c1.cellY > c2.cellY);
    const int32_t byHeight = overlap | (all(c1.top <= c2.top) & all(c1.right <= c2.right));
    const int32_t level = all(c1.cellY == c2.cellY) & overlap;
    // Inside the other, or with the nearer top or right edge (one around the
    // other has neither).
    const int32_t inside =
        all(c2.right >= c1.right) & all(c1.left >= c2.left) & all(c2.top >= c1.top) & all(c1.bottom >= c2.bottom);
    const int32_t byOverlap = inside | all(c1.top < c2.top) | all(c1.right < c2.right);
    const int32_t apart =
        (all(c1.top < c2.bottom) & all(c1.left <= c2.right)) | (all(c1.right < c2.left) & all(c1.bottom <= c2.top));
    int32_t front = pick(level, byOverlap, apart);
    front = pick(higher, byHeight, front);
    front = pick(oneFlat, all(c2.flat), front);
    front = pick(bothFlat, all(c1.area < c2.area), front);
    return pick(characters, byAction, front);
}

// The masks of one content against count others, both ways.
template <class LaneView, class Key>
void AskLanes(const LaneView& lanes, const Key& mine, size_t count, int32_t* __restrict theirsFront,
              int32_t* __restrict mineFront) {
    const LaneView l = lanes;
    for (size_t o = 0; o < count; ++o) {
        const Key theirs{l.left[o], l.right[o],  l.top[o],  l.bottom[o], l.cellY[o],  l.area[o],
                         l.flat[o], l.onGrid[o], l.grid[o], l.acting[o], l.screenY[o]};
        theirsFront[o] = FrontMask(theirs, mine);
        mineFront[o] = FrontMask(mine, theirs);
    }
}

}  // namespace

bool RoomContentDrawOrder::IsDepthFront(const Depth& c1, const Depth& c2) {
    return FrontMask(FrontPairs::Key::Of(c1), FrontPairs::Key::Of(c2)) != 0;
}

// The remembered answers.

bool RoomContentDrawOrder::FrontPairs::Update(const std::vector<RoomContentBase*>& contents) {
    if (twice_) return false;
    const size_t n = contents.size();
    changed_.clear();
    for (size_t i = 0; i < n; ++i) {
        const Depth depth = Depth::Of(*contents[i]);
        int& slot = order_[i];
        if (slot < 0) {
            // It joined outside precise mode (or the answers were forgotten),
            // placed by what the contents showed then. The answers taken now
            // need not hold that: it may have changed since, or one it was
            // placed against changed and changed back. So every place asks.
            slot = Allocate();
            settled_ = false;
        } else if (keys_[static_cast<size_t>(slot)].Same(depth)) {
            continue;
        } else {
            settled_ = false;
        }
        keys_[static_cast<size_t>(slot)] = depth;
        changed_.push_back(slot);
    }
    for (int slot : changed_) Ask(slot);
    return true;
}

int RoomContentDrawOrder::FrontPairs::Add(const RoomContentBase& content) {
    const int slot = Allocate();
    keys_[static_cast<size_t>(slot)] = Depth::Of(content);
    Mark(moved_, slot);
    Ask(slot);
    return slot;
}

void RoomContentDrawOrder::FrontPairs::Lanes::Resize(size_t count) {
    for (auto* lane : {&left, &right, &top, &bottom, &cellY, &area, &flat, &onGrid, &grid, &acting})
        lane->resize(count);
    screenY.resize(count);
}

void RoomContentDrawOrder::FrontPairs::Lanes::Set(size_t slot, const Key& k) {
    left[slot] = k.left;
    right[slot] = k.right;
    top[slot] = k.top;
    bottom[slot] = k.bottom;
    cellY[slot] = k.cellY;
    area[slot] = k.area;
    flat[slot] = k.flat;
    onGrid[slot] = k.onGrid;
    grid[slot] = k.grid;
    acting[slot] = k.acting;
    screenY[slot] = k.screenY;
}

RoomContentDrawOrder::FrontPairs::LaneView RoomContentDrawOrder::FrontPairs::Lanes::View() const {
    return {left.data(), right.data(),  top.data(),  bottom.data(), cellY.data(),  area.data(),
            flat.data(), onGrid.data(), grid.data(), acting.data(), screenY.data()};
}

// Asked in slot order, so that the content's own rows fill a word at a time.
// A free slot is asked too: its answers are never read, and are asked again
// once it is taken.
void RoomContentDrawOrder::FrontPairs::Ask(int slot) {
    const size_t slots = keys_.size();
    const Key mine = Key::Of(keys_[static_cast<size_t>(slot)]);
    lanes_.Set(static_cast<size_t>(slot), mine);
    AskLanes(lanes_.View(), mine, slots, theirsFront_.data(), mineFront_.data());
    // The answers go into the content's own rows a word at a time, and one
    // bit of every other row.
    const int32_t* theirsFront = theirsFront_.data();
    const int32_t* mineFront = mineFront_.data();
    uint64_t* inFront = inFront_.data();
    uint64_t* behind = behind_.data();
    const size_t stride = stride_;
    const size_t own = Row(slot);
    const size_t word = static_cast<size_t>(slot) / 64;
    const unsigned shift = static_cast<unsigned>(slot) % 64;
    const uint64_t keep = ~(uint64_t{1} << shift);
    for (size_t w = 0; w * 64 < slots; ++w) {
        uint64_t theirsAhead = 0;
        uint64_t theirsBack = 0;
        for (size_t other = w * 64; other < std::min(slots, w * 64 + 64); ++other) {
            const uint64_t theirs = static_cast<uint64_t>(theirsFront[other]) & 1;
            const uint64_t mine = static_cast<uint64_t>(mineFront[other]) & 1;
            theirsAhead |= theirs << (other % 64);
            theirsBack |= mine << (other % 64);
            uint64_t& behindOther = behind[other * stride + word];
            behindOther = (behindOther & keep) | (theirs << shift);
            uint64_t& aheadOther = inFront[other * stride + word];
            aheadOther = (aheadOther & keep) | (mine << shift);
        }
        inFront[own + w] = theirsAhead;
        behind[own + w] = theirsBack;
    }
}

void RoomContentDrawOrder::FrontPairs::Inserted(size_t at, int slot) {
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), slot);
}

void RoomContentDrawOrder::FrontPairs::Erased(size_t at) {
    const int slot = order_[at];
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
    if (slot >= 0) freeSlots_.push_back(slot);
}

void RoomContentDrawOrder::FrontPairs::Reset(size_t count, bool twice) {
    order_.assign(count, -1);
    keys_.clear();
    freeSlots_.clear();
    moved_.clear();
    twice_ = twice;
}

void RoomContentDrawOrder::FrontPairs::Settle(const std::vector<int>& putBack) {
    std::fill(moved_.begin(), moved_.end(), 0);
    for (int slot : putBack) Mark(moved_, slot);
    settled_ = true;
}

int RoomContentDrawOrder::FrontPairs::Allocate() {
    if (!freeSlots_.empty()) {
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    const size_t slot = keys_.size();
    keys_.emplace_back();
    moved_.resize(words());
    if (slot >= capacity_) {
        const size_t capacity = std::max<size_t>(64, capacity_ * 2);
        const size_t stride = capacity / 64;
        auto regrow = [&](std::vector<uint64_t>& bits) {
            std::vector<uint64_t> grown(capacity * stride, 0);
            for (size_t row = 0; row < capacity_; ++row) {
                std::copy_n(&bits[row * stride_], stride_, &grown[row * stride]);
            }
            bits = std::move(grown);
        };
        regrow(inFront_);
        regrow(behind_);
        lanes_.Resize(capacity);
        theirsFront_.resize(capacity);
        mineFront_.resize(capacity);
        capacity_ = capacity;
        stride_ = stride;
    }
    return static_cast<int>(slot);
}
