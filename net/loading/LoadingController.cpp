/*
 * Decides what the loading overlay shows and adds up the progress behind it. Init and Hide change
 * the map of registered types, Rebuild copies its progress sources into a flat list, and
 * ShowLoaderView derives the visible parts from the highest type left. The count and progress
 * getters sum over that flat list, so each change to the map has to be followed by Rebuild.
 */
#include "net/loading/LoadingController.h"

#include "base/text/Format.h"

// TIPS and MANGA switch on blocker, veil and spinner whatever their bits; CHARA forces blocker and
// backdrop and drops veil and spinner. Other values go by bits: 5 (1 + 4) gives blocker and
// spinner, and the backdrop because bit 2 is clear.
LoadingParts LoadingController::PartsFor(int32_t l) {
    const bool tips = l == static_cast<int32_t>(LOADER_TYPE::TIPS) || l == static_cast<int32_t>(LOADER_TYPE::MANGA);
    const bool chara = l == static_cast<int32_t>(LOADER_TYPE::CHARA);
    LoadingParts p;
    p.collider = tips || (l & 1) != 0 || chara;
    p.glay = (tips || (l & 2) != 0) && !chara;
    p.loading = (tips || (l & 4) != 0) && !chara;
    p.bg = (!tips && (l & 2) == 0) || chara;
    p.chara = (l & 32) != 0;
    p.item = (l & 64) != 0;
    return p;
}

// The source is borrowed and read until it is replaced or its type is hidden, so it must live that
// long. Null is allowed and adds nothing to the sums.
void LoadingController::Init(LOADER_TYPE type, IAccessProgress* keeper) {
    auto it = loaderAccessKeeper_.find(type);
    if (it == loaderAccessKeeper_.end()) {
        loaderAccessKeeper_[type] = keeper;
    } else {
        // A line that keeps its loader up after its batch ended hands no
        // batch: the old one may be gone, so its progress is not read again.
        it->second = keeper;
    }
    Rebuild();
    ShowLoaderView();
}

void LoadingController::Hide(LOADER_TYPE type) {
    if (loaderAccessKeeper_.erase(type) != 0) Rebuild();
    if (loaderAccessKeeper_.empty()) {
        visible_ = false;
        if (view_) view_->SetVisible(false);
        currentLoaderType = LOADER_TYPE::None;
        return;
    }
    ShowLoaderView();
}

void LoadingController::ShowLoaderView() {
    int32_t highest = 0;
    // The map is ordered by type, so its last key is the highest.
    if (!loaderAccessKeeper_.empty()) highest = static_cast<int32_t>(loaderAccessKeeper_.rbegin()->first);
    if (highest < 0) highest = 0;
    parts_ = PartsFor(highest);
    visible_ = true;
    if (view_) {
        view_->SetParts(parts_);
        view_->SetVisible(true);
    }
    const bool wasTips = currentLoaderType == LOADER_TYPE::TIPS || currentLoaderType == LOADER_TYPE::MANGA;
    // MANGA arriving while TIPS is current leaves TIPS as the current type, though the parts are
    // already those of MANGA.
    if (!(highest == static_cast<int32_t>(LOADER_TYPE::MANGA) && wasTips))
        currentLoaderType = static_cast<LOADER_TYPE>(highest);
}

void LoadingController::Rebuild() {
    loaderAccessKeeperVals_.clear();
    for (const auto& [type, keeper] : loaderAccessKeeper_) loaderAccessKeeperVals_.push_back(keeper);
}

int32_t LoadingController::totalCount() const {
    int32_t n = 0;
    for (auto* k : loaderAccessKeeperVals_)
        if (k != nullptr) n += k->totalCount();
    return n;
}

int32_t LoadingController::finishCount() const {
    int32_t n = 0;
    for (auto* k : loaderAccessKeeperVals_)
        if (k != nullptr) n += k->finishCount();
    return n;
}

float LoadingController::progressCurrent() const {
    float v = 0;
    for (auto* k : loaderAccessKeeperVals_)
        if (k != nullptr) v += k->progressCurrent();
    return v;
}

float LoadingController::progressTotal() const {
    float v = 0;
    for (auto* k : loaderAccessKeeperVals_)
        if (k != nullptr) v += k->progressTotal();
    return v;
}

void LoadingProgressView::UpdateView() {
    if (accessProgress == nullptr) return;
    const int32_t total = accessProgress->totalCount();
    const int32_t finished = accessProgress->finishCount();
    // Shows the item in progress, not the finished ones: 3 of 10 finished reads 4/10, and 10 of 10
    // stays 10/10 instead of running to 11.
    const int32_t n = finished == total ? total : finished + 1;
    txtCount = Format(formatCount, n, total);
    const float progress = accessProgress->progressTotal();
    txtPercentTotal = Format(formatParcent, progress * 100.0f);
    sliderValue = progress;
}
