/*
 * Switches list objects by position and turns a ring of banner contents over fixed slots. The
 * display checker polls its trigger and retests the targets only after that has moved. In the
 * loop, a button, a finished drag or the timer calls MoveCount, which records a direction and sets
 * the playing flag; the active index changes only when Destructor applies that direction through
 * UpdateActive, which places all contents again. Both ends of a move restart the epoch that the
 * automatic advance measures from.
 */
#include "ui/list/LoopContents.h"

#include <cmath>
#include <limits>

#include "engine/core/FieldTable.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

void BannerPosition::SetIsActive(bool active) {
    // The state starts unset, so the first call reaches the layers even when it passes false;
    // later repeats are dropped.
    if (isActive_.has_value() && *isActive_ == active) return;
    if (activeLayer != nullptr) activeLayer->SetActive(active);
    if (inactiveLayer != nullptr) inactiveLayer->SetActive(!active);
    isActive_ = active;
}

// ---- ListDisplayChecker ----

void ListDisplayChecker::AddTarget(SceneObject* t) {
    if (!targetList) targetList.emplace();
    if (checkTrigger == nullptr) checkTrigger = t;
    targetList->push_back(t);
}

void ListDisplayChecker::AddTargetParent(SceneObject* p) {
    if (p == nullptr) return;
    // Set before the children are added, otherwise AddTarget would take the first child as trigger
    // when none was set.
    checkTrigger = p;
    for (SceneObject* c : std::vector<SceneObject*>(p->children())) AddTarget(c);
    CheckActiveObjects();
}

void ListDisplayChecker::AddTargetList(const std::vector<SceneObject*>* list) {
    if (list == nullptr || list->empty()) return;
    for (SceneObject* t : *list) AddTarget(t);
    CheckActiveObjects();
}

void ListDisplayChecker::CheckActiveObjects() {
    UpdateActivate();
    if (checkTrigger != nullptr) {
        Vector3 p = checkTrigger->transform()->position();
        // Remembering the position now keeps the next OnUpdate from repeating the check just made.
        prePosition = {p.x, p.y};
    }
}

bool ListDisplayChecker::CheckDisplay(SceneObject* t) const {
    Vector3 p = t->transform()->position();
    if (topLimit != nullptr && topLimit->transform()->position().y < p.y) return false;
    if (bottomLimit != nullptr && p.y < bottomLimit->transform()->position().y) return false;
    if (rightLimit != nullptr && rightLimit->transform()->position().x < p.x) return false;
    if (leftLimit != nullptr && p.x < leftLimit->transform()->position().x) return false;
    return true;
}

void ListDisplayChecker::OnUpdate() {
    if (checkTrigger == nullptr) return;
    Vector3 p = checkTrigger->transform()->position();
    if (p.x != prePosition.x || p.y != prePosition.y) {
        UpdateActivate();
        prePosition = {p.x, p.y};
    }
}

void ListDisplayChecker::UpdateActivate() {
    if (!targetList || targetList->empty()) return;
    const bool vertical = topLimit != nullptr || bottomLimit != nullptr;
    const bool horizontal = rightLimit != nullptr || leftLimit != nullptr;
    SceneObject *highest = nullptr, *lowest = nullptr, *rightest = nullptr, *leftest = nullptr;
    for (SceneObject* t : *targetList) {
        // Destroyed targets stay in the list and are passed over on each check.
        if (t == nullptr || t->isDestroyed()) continue;
        t->SetActive(CheckDisplay(t));
        Vector3 p = t->transform()->position();
        if (vertical) {
            if (highest == nullptr || p.y > highest->transform()->position().y) highest = t;
            if (lowest == nullptr || p.y < lowest->transform()->position().y) lowest = t;
        }
        if (horizontal) {
            // On equal x the later target becomes rightest and the earlier one leftest, so a
            // single column keeps both its first and last entry on.
            if (rightest == nullptr || p.x >= rightest->transform()->position().x) rightest = t;
            if (leftest == nullptr || p.x < leftest->transform()->position().x) leftest = t;
        }
    }
    // Must follow the loop, since a target's own test may just have switched it off. Only axes
    // with at least one limit have candidates here.
    for (SceneObject* keep : {highest, lowest, rightest, leftest})
        if (keep != nullptr) keep->SetActive(true);
}

// ---- LoopContentInfo ----

void LoopContentInfo::SetIsActive(bool v) {
    // isFirst lets the first call through although the flag already reads false, so the marker
    // receives its starting state.
    if (!isFirst && v == isAcrive_) return;
    isFirst = false;
    if (bannerPosition != nullptr) bannerPosition->SetIsActive(v);
    isAcrive_ = v;
}

void LoopContentInfo::SetParent(SceneObject* parent) {
    if (contentObj == nullptr) return;
    Transform* t = contentObj->transform();
    // Hiding only scales to zero: the content stays active and remains a child of its former slot.
    if (parent == nullptr) {
        t->SetLocalScale({0, 0, 0});
        return;
    }
    t->SetLocalScale({1, 1, 1});
    contentObj->SetParent(parent, false);
    // Written after the change of parent so that the zero position is measured from the new slot.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(Quaternion{});
}

// ---- LoopContents ----

int64_t LoopContents::Now() const {
    if (tickMs) return tickMs();
    Engine* e = object() != nullptr ? object()->engine() : nullptr;
    // Seconds are rounded to whole milliseconds, so 12.3456 s gives 12346; with no engine the
    // clock reads 0.
    return e != nullptr ? static_cast<int64_t>(std::llround(e->time().realtimeSinceStartup() * 1000.0)) : 0;
}

void LoopContents::Init(std::vector<LoopContentInfo> infos, BannerPosition* markerTemplate) {
    contentInfos = std::move(infos);
    contentActiveNo_ = firstActiveIdx;
    // Markers come before placement because this call sets each one inactive and SetParent then
    // lights the active one. In the reverse order none would be lit.
    SetPositionLayer(markerTemplate);
    SetParent();
    // The automatic advance is armed only here; raising autoChangeMSec from zero later does not
    // start it.
    if (autoChangeMSec > 0) {
        epoch = Now();
        autoAdvance_ = true;
    }
}

void LoopContents::SetPositionLayer(BannerPosition* markerTemplate) {
    if (markerTemplate == nullptr) return;
    for (LoopContentInfo& info : contentInfos) {
        BannerPosition* marker = nullptr;
        if (markerFactory) {
            marker = markerFactory(markerTemplate, posLayer);
        } else {
            SceneObject* copy = ObjectCloner::Clone(markerTemplate->object(), posLayer);
            marker = copy != nullptr ? copy->GetComponent<BannerPosition>() : nullptr;
        }
        if (marker == nullptr) continue;
        marker->transform()->SetLocalScale(markerTemplate->transform()->localScale());
        marker->SetIsActive(false);
        info.SetBannerPosition(marker);
        marker->ViewWillAppear();
    }
}

void LoopContents::SetParent() {
    const int32_t n = static_cast<int32_t>(contentInfos.size());
    const int32_t slots = static_cast<int32_t>(contentPoints.size());
    // An index outside the slots gives null, which hides the content.
    auto slotObject = [&](int32_t s) { return s >= 0 && s < slots ? contentPoints[static_cast<size_t>(s)] : nullptr; };
    // The wrap below would move a lone content from slot 1 to slot 0, so it is placed at
    // actContPointIdx directly.
    if (n == 1) {
        contentInfos[0].SetIsActive(true);
        contentInfos[0].SetParent(slotObject(actContPointIdx));
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        // With five contents, three slots, actContPointIdx 1 and content 0 active, content 0 takes
        // slot 1, content 1 slot 2 and content 4 wraps from 5 to slot 0; contents 2 and 3 get 3
        // and 4 and are hidden. One wrap is enough while both indexes are below n.
        int32_t slot = i + actContPointIdx - contentActiveNo_;
        if (slot < 0) slot += n;
        else if (slot >= n) slot -= n;
        LoopContentInfo& info = contentInfos[static_cast<size_t>(i)];
        info.SetIsActive(i == contentActiveNo_);
        info.SetParent(slot < slots ? slotObject(slot) : nullptr);
    }
}

void LoopContents::UpdateActive(int32_t slideCount) {
    const int32_t n = static_cast<int32_t>(contentInfos.size());
    if (n == 0) return;
    // The remainder keeps its sign, so a single correction suffices: from content 0 of five, a
    // slide of -7 gives -2 and then 3.
    int32_t no = contentActiveNo_ + slideCount % n;
    if (no < 0) no += n;
    else if (no >= n) no -= n;
    contentActiveNo_ = no;
    SetParent();
}

// Only starts a move: the index stays as it is until Destructor runs, and this base ignores the
// slide count.
void LoopContents::MoveCount(int32_t dir, int32_t) {
    direction = dir;
    SetIsPlaying(true);
    epoch = Now();
}

// Completes a move rather than destroying anything. The direction is cleared after use, so a
// second call places the contents again without advancing.
void LoopContents::Destructor() {
    UpdateActive(direction);
    SetIsPlaying(false);
    direction = 0;
    epoch = Now();
}

// A lone content has nowhere to go, so its drag never starts and DraggingEnd returns early.
void LoopContents::Dragging(float) { isDragging = contentInfos.size() != 1; }

void LoopContents::DraggingEnd(float dir) {
    if (!isDragging) return;
    // A positive drag goes back one content; zero or negative goes forward.
    MoveCount(dir > 0 ? -1 : 1, 1);
    epoch = Now();
    isDragging = false;
}

void LoopContents::ClickEvent() {
    if (isPlaying_ || isDragging) return;
    if (IsProcess(true, true, true)) return;
    if (contentInfos.empty()) return;
    // SetContentActiveNo stores its value unchecked, so the range is tested before indexing.
    if (contentActiveNo_ < 0 || contentActiveNo_ >= static_cast<int32_t>(contentInfos.size())) return;
    contentInfos[static_cast<size_t>(contentActiveNo_)].ClickEvent();
}

void LoopContents::OnUpdate() {
    if (isCheckUpdate) CheckActive();
    // The comparison is strict: with 3000 set, the move starts at 3001 ms. MoveCount restarts the
    // epoch, which keeps this from firing on every update.
    if (autoAdvance_ && autoChangeMSec > 0 && !isDragging && Now() - epoch > autoChangeMSec) MoveCount(1, 1);
}

const FieldTable& BannerPosition::Fields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FieldTable table = FieldTableOf<BannerPosition>("BannerPosition")
                                        .Add("activeLayer", &BannerPosition::activeLayer)
                                        .Add("inactiveLayer", &BannerPosition::inactiveLayer);
    return table;
}

const FieldTable& ListDisplayChecker::Fields() {
    using C = ListDisplayChecker;
    static const FieldTable table = FieldTableOf<C>("ListDisplayChecker")
                                        .Add("topLimit", &C::topLimit)
                                        .Add("bottomLimit", &C::bottomLimit)
                                        .Add("rightLimit", &C::rightLimit)
                                        .Add("leftLimit", &C::leftLimit)
                                        .Add("checkTrigger", &C::checkTrigger);
    return table;
}

const FieldTable& LoopContents::Fields() {
    using C = LoopContents;
    // isCheckUpdate has no entry, so its default of false stands unless code or a derived table
    // sets it.
    static const FieldTable table = FieldTableOf<C>("LoopContents")
                                        .Add("contentPoints", &C::contentPoints)
                                        .Add("actContPointIdx", &C::actContPointIdx)
                                        .Add("firstActiveIdx", &C::firstActiveIdx)
                                        .Add("autoChangeMSec", &C::autoChangeMSec)
                                        .Add("posLayer", &C::posLayer)
                                        .Add("direction", &C::direction)
                                        .Add("isModalMode", &C::isModalMode);
    return table;
}
