/*
 * Turns a finished drag into a whole number of cell steps and glides the content until the chosen
 * cell sits at the scroll view's position. InitScrollCenter supplies the data list, the starting
 * index and the glide speed. OnEndDrag then moves centerDataIdx and calls SetToCenter, which arms
 * a glide that UpdateScrollCenter carries on in each update. The first update that finds a content
 * and a valid index places the content at once, without a glide. endDataViewAction runs after that
 * placement and after each finished glide.
 */
#include "ui/list/ScrollContentsComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"

namespace {
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }  // the sign of 0 counts as +1
}  // namespace

// The distance from one cell to the next. It is zero without a grid, so code that divides by it
// must check for zero first.
Vector2 ScrollContentsComponent::GridPitch() const {
    return grid != nullptr ? grid->cellSize + grid->spacing : Vector2{};
}

void ScrollContentsComponent::Init(std::vector<SceneObject*> list, int32_t centerIdx) {
    transformDataList = std::move(list);
    centerDataIdx = centerIdx;
}

void ScrollContentsComponent::InitScrollCenter(std::vector<SceneObject*> list, std::function<void()> startCb,
                                               std::function<void(int32_t)> endCb) {
    // Picks the middle cell, the earlier one for an even count: 5 cells give 2, 4 give 1. An empty
    // list gives -1, which the range check in OnUpdate skips. The size has to be read here, before
    // the list is moved away.
    const int32_t centre = (static_cast<int32_t>(list.size()) + 1) / 2 - 1;
    InitScrollCenter(std::move(list), std::move(startCb), std::move(endCb), centre);
}

void ScrollContentsComponent::InitScrollCenter(std::vector<SceneObject*> list, std::function<void()>,
                                               std::function<void(int32_t)> endCb, int32_t centerIdx) {
    if (!isScrollCenter) return;
    Init(std::move(list), centerIdx);
    endDataViewAction = std::move(endCb);
    Vector2 pitch = GridPitch();
    // The list and the callback are already stored at this point; only velocity keeps its former
    // value.
    if (moveTime == 0) return;  // no glide speed from a zero time basis
    if (arrangement == arrangementEnum::VERTICAL) velocity = pitch.y / moveTime;
    else if (arrangement == arrangementEnum::HORIZONTAL) velocity = pitch.x / moveTime;
}

// Rounds to the nearest cell by adding half a pitch in the direction of v and cutting off the
// fraction. With a pitch of 100, a horizontal position of -250 gives v = 250 and 300 / 100 = 3,
// while -240 gives 2. The pitch is the one stored by OnFirstFrame, so the result is 0 before that.
int32_t ScrollContentsComponent::GetShiftIndex(Vector2 position) const {
    float v, pitch;
    if (arrangement == arrangementEnum::VERTICAL) {
        v = position.y, pitch = cellAndSpace.y;
    } else {
        v = -position.x, pitch = cellAndSpace.x;
    }
    if (pitch == 0) return 0;
    return static_cast<int32_t>(std::trunc((v + SignOf(v) * pitch / 2) / pitch));
}

int32_t ScrollContentsComponent::GetMoveCount(Vector2 press, Vector2 current) const {
    const Vector2 d = current - press;
    const Vector2 pitch = GridPitch();
    // With a threshold of 20 and a pitch of 200, a swipe of 10 gives 0, one of 60 gives a single
    // cell, and one of 350 gives ceil(250 / 200) = 2.
    auto count = [this](float along, float p, float sign) {
        const float a = std::fabs(along);
        if (a < static_cast<float>(thresholdPixel)) return 0;
        if (a < p / 2 || p <= 0) return static_cast<int32_t>(sign);
        return static_cast<int32_t>(sign * std::ceil((a - p / 2) / p));
    };
    // Dragging left moves on to higher indices, hence the minus; on the vertical axis dragging up
    // does.
    if (arrangement == arrangementEnum::HORIZONTAL) return count(d.x, pitch.x, -SignOf(d.x));
    if (arrangement == arrangementEnum::VERTICAL) return count(d.y, pitch.y, SignOf(d.y));
    return 0;
}

void ScrollContentsComponent::OnEndDrag(PointerEventData& e) {
    if (!isScrollCenter || transformDataList.empty()) return;
    const int32_t n = GetMoveCount(e.pressPosition, e.position);
    // Stops at the ends of the list. The glide below starts even if the index stays the same,
    // which brings a slightly dragged content back to its cell. The empty check above keeps the
    // upper bound from falling below 0.
    centerDataIdx = std::clamp(centerDataIdx + n, 0, static_cast<int32_t>(transformDataList.size()) - 1);
    SetToCenter(transformDataList[static_cast<size_t>(centerDataIdx)]);
}

void ScrollContentsComponent::SetToCenter(SceneObject* cell) {
    if (cell == nullptr || content == nullptr) return;
    centerTransform = cell;
    Vector3 c = content->localPosition(), p = cell->transform()->localPosition();
    // The offset that the glide has to cancel, taken once at the start; UpdateScrollCenter
    // subtracts a fixed share of it per frame.
    preCenterTransPos = {c.x + p.x, c.y + p.y};
    isMovingToCenter = true;
    // The largest float lets the first frame of the glide pass the distance test, as there is no
    // earlier distance to compare with.
    leftDistance = std::numeric_limits<float>::max();
}

void ScrollContentsComponent::OnFirstFrame() { cellAndSpace = GridPitch(); }

void ScrollContentsComponent::OnUpdate() {
    if (!isInit && content != nullptr && centerDataIdx >= 0 &&
        centerDataIdx < static_cast<int32_t>(transformDataList.size())) {
        Vector3 c = content->localPosition();
        Vector3 p = transformDataList[static_cast<size_t>(centerDataIdx)]->transform()->localPosition();
        // This comes to -p: with the content at 50 and the cell at 300, the content goes to -300.
        content->SetLocalPosition(c - (p + c));
        if (endDataViewAction) endDataViewAction(centerDataIdx);
        // Init does not clear this flag, so a later list is not placed by this step while the flag
        // stays set.
        isInit = true;
    }
    UpdateScrollCenter();
}

void ScrollContentsComponent::UpdateScrollCenter() {
    if (!isMovingToCenter || centerTransform == nullptr || scrollRect == nullptr || content == nullptr) return;
    Vector3 viewPos = scrollRect->transform()->position();
    Vector3 cellPos = centerTransform->transform()->position();
    Vector3 d = viewPos - cellPos;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Passed the target, or no longer closing in (a glide that starts on its
    // target would otherwise never end).
    if (dist >= leftDistance) {
        // Adds the remaining world offset, so the cell lands exactly on the view's position
        // whatever the step size was.
        content->SetPosition(content->position() + d);
        // Cleared before the callback, so that a callback may start a new glide through
        // SetToCenter.
        isMovingToCenter = false;
        if (endDataViewAction) endDataViewAction(centerDataIdx);
        return;
    }
    // Each frame covers the same fraction of the starting offset,
    // 1 / (velocity × frame time).
    const float k = velocity * object()->engine()->time().deltaTime();
    // A velocity of 600 and a frame of 1/60 s give k = 10, so an offset of 300 shrinks by 30 per
    // frame. With k at 0 the content stays put, and the next update sees no progress and snaps to
    // the target.
    if (k != 0) {
        Vector3 c = content->localPosition();
        content->SetLocalPosition({c.x - preCenterTransPos.x / k, c.y - preCenterTransPos.y / k, c.z});
    }
    leftDistance = dist;
}

// Follows free movement of the content: counts the whole pitches moved since preContentPos.
// Smaller moves add up, because preContentPos only advances when the index does. With a horizontal
// pitch of 100, a move of -250 adds 2.
void ScrollContentsComponent::UpdateCenterDataId() {
    if (!isScrollCenter || content == nullptr) return;
    Vector3 c = content->localPosition();
    Vector3 diff = c - preContentPos;
    contentDiff = {diff.x, diff.y};
    int32_t n = arrangement == arrangementEnum::VERTICAL
                    ? (cellAndSpace.y != 0 ? static_cast<int32_t>(std::trunc(diff.y / cellAndSpace.y)) : 0)
                    : (cellAndSpace.x != 0 ? static_cast<int32_t>(std::trunc(-diff.x / cellAndSpace.x)) : 0);
    if (n != 0 && !transformDataList.empty()) {
        preContentPos = c;
        centerDataIdx = std::clamp(centerDataIdx + n, 0, static_cast<int32_t>(transformDataList.size()) - 1);
    }
}

const FieldTable& ScrollContentsComponent::Fields() {
    using C = ScrollContentsComponent;
    static const FieldTable table = FieldTableOf<C>("ScrollContentsComponent")
                                        .Add("isScrollCenter", &C::isScrollCenter)
                                        .Add("arrangement", &C::arrangement)
                                        .Add("scrollRect", &C::scrollRect)
                                        .Add("content", &C::content)
                                        .Add("grid", &C::grid)
                                        .Add("thresholdPixel", &C::thresholdPixel)
                                        .Add("moveTime", &C::moveTime);
    return table;
}
