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

bool RoomContentDrawOrder::IsDepthFront(const Depth& c1, const Depth& c2) {
    using namespace RoomUtility;
    if (c1.avatar && c2.avatar && c1.hasGrid && c2.hasGrid && c1.gridIndex == c2.gridIndex) {
        if (c1.acting != c2.acting) return c1.acting;
        return c1.screenY < c2.screenY;
    }
    const bool flat1 = c1.size.y < 1;
    const bool flat2 = c2.size.y < 1;
    if (flat1 && flat2) return c1.size.x * c1.size.z < c2.size.x * c2.size.z;
    if (flat1 != flat2) return flat2;

    const RoomRect& r1 = c1.rect;
    const RoomRect& r2 = c2.rect;
    if (c1.cellY > c2.cellY) {
        return IsOverlapRect(r1, r2) || (r1.top <= r2.top && r1.right <= r2.right);
    }
    if (c1.cellY == c2.cellY && IsOverlapRect(r1, r2)) {
        if (IsContainRect(r1, r2)) return true;
        if (IsContainRect(r2, r1)) return false;
        if (r1.top < r2.top) return true;
        return r1.right < r2.right;
    }
    return (r1.top < r2.bottom && r1.left <= r2.right) || (r1.right < r2.left && r1.bottom <= r2.top);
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

// Asked in slot order, so that the content's own rows fill a word at a time.
// A free slot is asked too: its answers are never read, and are asked again
// once it is taken.
void RoomContentDrawOrder::FrontPairs::Ask(int slot) {
    const size_t slots = keys_.size();
    const Depth& depth = keys_[static_cast<size_t>(slot)];
    uint64_t* ahead = &inFront_[Row(slot)];
    uint64_t* back = &behind_[Row(slot)];
    const size_t word = static_cast<size_t>(slot) / 64;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    for (size_t w = 0; w * 64 < slots; ++w) {
        uint64_t theirsAhead = 0;
        uint64_t theirsBack = 0;
        for (size_t other = w * 64; other < std::min(slots, w * 64 + 64); ++other) {
            const Depth& theirs = keys_[other];
            const bool theirsFront = IsDepthFront(theirs, depth);
            const bool mineFront = IsDepthFront(depth, theirs);
            theirsAhead |= uint64_t{theirsFront} << (other % 64);
            theirsBack |= uint64_t{mineFront} << (other % 64);
            uint64_t& behindOther = behind_[other * stride_ + word];
            behindOther = (behindOther & ~bit) | (theirsFront ? bit : 0);
            uint64_t& aheadOther = inFront_[other * stride_ + word];
            aheadOther = (aheadOther & ~bit) | (mineFront ? bit : 0);
        }
        ahead[w] = theirsAhead;
        back[w] = theirsBack;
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
        capacity_ = capacity;
        stride_ = stride;
    }
    return static_cast<int>(slot);
}
