#include "room/space/RoomContent.h"

#include <algorithm>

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
    auto it = layer.sortingList.begin();
    for (; it != layer.sortingList.end(); ++it) {
        if (IsDepthFront(*content, **it)) break;
    }
    layer.sortingList.insert(it, content);
    layer.isExecute = true;
    if (isIntegrity) Integrity(layerType);
}

void RoomContentDrawOrder::Integrity(LAYER_TYPE layerType) {
    auto& list = layerOf(layerType).sortingList;
    // The pairs are walked over a flat copy of the order: the same pairs in
    // the same order, without chasing list nodes.
    scratch_.assign(list.begin(), list.end());
    const size_t n = scratch_.size();
    // A content collected once is never collected again, so its later pairs
    // need no test.
    std::vector<char> collected(n, 0);
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            if (collected[b]) continue;
            RoomContentBase* back = scratch_[b];
            if (IsDepthFront(*back, *scratch_[a]) &&
                std::find(retargets_.begin(), retargets_.end(), back) == retargets_.end()) {
                retargets_.push_back(back);
                collected[b] = 1;
            }
        }
    }
    if (!retargets_.empty()) {
        for (auto* c : retargets_) list.remove(c);
        for (auto* c : retargets_) AddTarget(layerType, c, false);
    }
    retargets_.clear();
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
    using namespace RoomUtility;
    // The cells are asked only of two characters: most pairs are furniture.
    if (IsAvatar(c1.contentType()) && IsAvatar(c2.contentType()) && EqualsGrid(c1.activeGrid(), c2.activeGrid())) {
        if (c1.isActing() != c2.isActing()) return c1.isActing();
        return c1.localPosition.y < c2.localPosition.y;
    }
    const bool flat1 = c1.size.y < 1;
    const bool flat2 = c2.size.y < 1;
    if (flat1 && flat2) return c1.area() < c2.area();
    if (flat1 != flat2) return flat2;

    const RoomRect& r1 = c1.rect;
    const RoomRect& r2 = c2.rect;
    if (c1.cell.y > c2.cell.y) {
        return IsOverlapRect(r1, r2) || (r1.top <= r2.top && r1.right <= r2.right);
    }
    if (c1.cell.y == c2.cell.y && IsOverlapRect(r1, r2)) {
        if (IsContainRect(r1, r2)) return true;
        if (IsContainRect(r2, r1)) return false;
        if (r1.top < r2.top) return true;
        return r1.right < r2.right;
    }
    return (r1.top < r2.bottom && r1.left <= r2.right) || (r1.right < r2.left && r1.bottom <= r2.top);
}
