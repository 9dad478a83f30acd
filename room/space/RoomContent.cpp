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
    const Depth depth = Depth::Of(*content);
    auto it = layer.sortingList.begin();
    for (; it != layer.sortingList.end(); ++it) {
        if (IsDepthFront(depth, Depth::Of(**it))) break;
    }
    auto& pairs = pairs_[layerType];
    if (std::find(layer.sortingList.begin(), layer.sortingList.end(), content) != layer.sortingList.end()) {
        pairs.SetTwice();
    }
    pairs.Inserted(static_cast<size_t>(it - layer.sortingList.begin()));
    layer.sortingList.insert(it, content);
    layer.isExecute = true;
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

void RoomContentDrawOrder::Integrity(LAYER_TYPE layerType) {
    auto& layer = layerOf(layerType);
    auto& list = layer.sortingList;
    auto& pairs = pairs_[layerType];
    if (!pairs.Update(list)) {
        IntegrityByPairs(layerType);
        return;
    }
    std::vector<int>& slots = pairs.order();
    const int n = static_cast<int>(list.size());
    const size_t words = pairs.words();
    contentOf_.resize(words * 64);
    placeOf_.resize(words * 64);
    for (int at = 0; at < n; ++at) {
        contentOf_[static_cast<size_t>(slots[at])] = list[static_cast<size_t>(at)];
        placeOf_[static_cast<size_t>(slots[at])] = at;
    }

    // A content is collected when it is in front of some content ahead of it
    // in the list, and ordered by the earliest such content, then by its own
    // place. Walking the list from the front, the contents in front of the
    // one met and not yet passed are those it collects.
    open_.assign(words, 0);
    for (int slot : slots) FrontPairs::Mark(open_, slot);
    collected_.clear();
    for (int first = 0; first < n; ++first) {
        const int slot = slots[static_cast<size_t>(first)];
        open_[static_cast<size_t>(slot) / 64] &= ~(uint64_t{1} << (slot % 64));
        const uint64_t* front = pairs.behindOf(slot);
        for (size_t w = 0; w < words; ++w) {
            uint64_t hits = front[w] & open_[w];
            if (!hits) continue;
            open_[w] &= ~hits;
            for (; hits; hits &= hits - 1) {
                const int back = static_cast<int>(w * 64) + std::countr_zero(hits);
                collected_.push_back({first, placeOf_[static_cast<size_t>(back)], back});
            }
        }
    }
    if (collected_.empty()) return;
    std::sort(collected_.begin(), collected_.end(), [](const Collected& a, const Collected& b) {
        return a.first != b.first ? a.first < b.first : a.at < b.at;
    });

    // The collected contents come out, and go back one by one, each just
    // before the first content it is in front of. The rest keep their order,
    // so each goes back into a gap of the rest: before the first of the rest
    // it is in front of, unless one put back earlier into that gap or an
    // earlier one comes first.
    seen_.assign(words, 0);
    for (const auto& c : collected_) FrontPairs::Mark(seen_, c.slot);
    kept_.clear();
    for (int slot : slots) {
        if (!FrontPairs::Test(seen_.data(), slot)) kept_.push_back(slot);
    }
    const int keptCount = static_cast<int>(kept_.size());
    gapOf_.resize(words * 64);
    for (const auto& c : collected_) gapOf_[static_cast<size_t>(c.slot)] = keptCount;
    size_t left = collected_.size();
    for (int gap = 0; gap < keptCount && left > 0; ++gap) {
        const uint64_t* front = pairs.behindOf(kept_[static_cast<size_t>(gap)]);
        for (size_t w = 0; w < words; ++w) {
            uint64_t hits = front[w] & seen_[w];
            if (!hits) continue;
            seen_[w] &= ~hits;
            for (; hits; hits &= hits - 1) {
                gapOf_[w * 64 + static_cast<size_t>(std::countr_zero(hits))] = gap;
                --left;
            }
        }
    }
    placed_.clear();
    for (const auto& c : collected_) {
        const int gap = gapOf_[static_cast<size_t>(c.slot)];
        size_t at = 0;
        while (at < placed_.size() && placed_[at].gap <= gap && !pairs.Front(c.slot, placed_[at].slot)) ++at;
        if (at < placed_.size() && placed_[at].gap <= gap) {
            placed_.insert(placed_.begin() + static_cast<std::ptrdiff_t>(at), {placed_[at].gap, c.slot});
        } else {
            placed_.insert(placed_.begin() + static_cast<std::ptrdiff_t>(at), {gap, c.slot});
        }
    }

    // The list keeps its length: its places are written over in the new order.
    size_t out = 0;
    size_t next = 0;
    auto put = [&](int slot) {
        slots[out] = slot;
        list[out++] = contentOf_[static_cast<size_t>(slot)];
    };
    for (int gap = 0; gap <= keptCount; ++gap) {
        for (; next < placed_.size() && placed_[next].gap == gap; ++next) put(placed_[next].slot);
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
            slot = Allocate();
        } else if (keys_[static_cast<size_t>(slot)].Same(depth)) {
            continue;
        }
        keys_[static_cast<size_t>(slot)] = depth;
        changed_.push_back(slot);
    }
    // Each changed content is asked against every other, both ways. The
    // column of the one in front holds the answer.
    for (int slot : changed_) {
        const Depth& depth = keys_[static_cast<size_t>(slot)];
        uint64_t* mine = &columns_[Row(slot)];
        for (int other : order_) {
            const Depth& theirs = keys_[static_cast<size_t>(other)];
            Put(mine, other, IsDepthFront(theirs, depth));
            Put(&columns_[Row(other)], slot, IsDepthFront(depth, theirs));
        }
    }
    return true;
}

void RoomContentDrawOrder::FrontPairs::Inserted(size_t at) {
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), -1);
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
    twice_ = twice;
}

int RoomContentDrawOrder::FrontPairs::Allocate() {
    if (!freeSlots_.empty()) {
        const int slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    const size_t slot = keys_.size();
    keys_.emplace_back();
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
        regrow(columns_);
        capacity_ = capacity;
        stride_ = stride;
    }
    return static_cast<int>(slot);
}

void RoomContentDrawOrder::FrontPairs::Put(uint64_t* mask, int slot, bool on) {
    uint64_t& word = mask[static_cast<size_t>(slot) / 64];
    const uint64_t bit = uint64_t{1} << (slot % 64);
    word = (word & ~bit) | (on ? bit : 0);
}
