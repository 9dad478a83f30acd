/*
 * Keeps a list of objects in step with a row of page points and a set of end signs. AddObject is
 * called for each entry, then AddEnd requests a new layout and tops up the points to the number of
 * children. After that OnUpdate polls the selection zone at an interval and passes its target on
 * to the points and signs. Points and objects are matched by index, so both lists must keep the
 * same order.
 */
#include "ui/list/ScrollListComponent.h"

#include <fmt/format.h>

#include "engine/core/FieldTable.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

void ScrollPointComponent::AddSwitchingPoint(int32_t count) {
    // The first point is the model for the copies, so nothing can be added without it.
    if (points.empty() || points[0] == nullptr) return;
    SpriteSwitchingComponent* first = points[0];
    SceneObject* parent = first->object()->parent();
    // A count of zero or less adds nothing, which AddEnd relies on when there are already enough
    // points.
    for (int32_t k = 0; k < count; ++k) {
        SpriteSwitchingComponent* copy = nullptr;
        if (pointFactory) {
            copy = pointFactory(first, parent);
        } else {
            SceneObject* o = ObjectCloner::Clone(first->object(), parent);
            copy = o != nullptr ? o->GetComponent<SpriteSwitchingComponent>() : nullptr;
        }
        // A failed copy is skipped, so fewer than `count` points may be added.
        if (copy == nullptr) continue;
        copy->transform()->SetLocalScale(first->transform()->localScale());
        points.push_back(copy);
    }
    if (speedGrid != nullptr) speedGrid->RepositionNow();
}

void ScrollPointComponent::SwitchingPoint(int32_t index) {
    // All points go off first, so an index outside the list leaves none lit.
    for (SpriteSwitchingComponent* p : points)
        if (p != nullptr) p->SetViewSpriteImage(false);
    if (index >= 0 && static_cast<size_t>(index) < points.size() && points[static_cast<size_t>(index)] != nullptr)
        points[static_cast<size_t>(index)]->SetViewSpriteImage(true);
}

void ScrollListComponent::AddObject(SceneObject* obj) {
    if (obj == nullptr || parentRoot == nullptr) return;
    Transform* t = obj->transform();
    // Read before the parent changes and written back after it, so the object keeps its local
    // position and scale under the new root.
    const Vector3 pos = t->localPosition(), scale = t->localScale();
    obj->SetParent(parentRoot, false);
    t->SetLocalPosition(pos);
    t->SetLocalScale(scale);
    // The count is taken after the object has joined the root, so numbering starts at 1: "Row" put
    // into an empty root becomes "001Row". From 1000 on the prefix grows to four digits.
    obj->SetName(fmt::format("{:03d}{}", parentRoot->childCount(), obj->name()));
    // The left end stays with the first object, while the right end moves to each newly added one.
    if (leftestObject == nullptr) leftestObject = obj;
    rightestObject = obj;
    objectList.push_back(obj);
}

void ScrollListComponent::AddEnd() {
    // Only sets a flag; the grid lays itself out in its next update, so a batch of objects costs
    // one layout.
    if (speedGrid != nullptr) speedGrid->reposition = true;
    // With 5 children and 1 existing point, 4 copies are made.
    if (scrollPoint != nullptr && parentRoot != nullptr)
        scrollPoint->AddSwitchingPoint(static_cast<int32_t>(parentRoot->childCount()) -
                                       static_cast<int32_t>(scrollPoint->points.size()));
}

void ScrollListComponent::UpdateSignObject(bool leftmost, bool rightmost) {
    if (leftSignObject != nullptr) leftSignObject->SetActive(!leftmost);
    if (rightSignObject != nullptr) rightSignObject->SetActive(!rightmost);
    if (readendObject != nullptr) readendObject->SetActive(rightmost);
}

void ScrollListComponent::OnUpdate() {
    stopTime += object()->engine()->time().deltaTime();
    if (stopTime < checkIntervalTime) return;
    // Starts again from zero and drops any excess, so the time between checks is at least
    // checkIntervalTime.
    stopTime = 0;
    ObjectSelectTarget* zone = objectSelectTarget.Get();
    SceneObject* target = zone != nullptr ? zone->targetObject.Get() : nullptr;
    // centerObject_ changes only through SetCenterObject. A target that differs from it is applied
    // again at each check, with the same result.
    if (target == nullptr || target == centerObject_) return;
    if (scrollPoint != nullptr && !scrollPoint->points.empty()) {
        // A target that is not in the list leaves the points as they are, but the signs below are
        // still updated.
        for (size_t i = 0; i < objectList.size(); ++i)
            if (objectList[i] == target) scrollPoint->SwitchingPoint(static_cast<int32_t>(i));
    }
    // With a single object both tests are true: the left and right signs hide and the read-end
    // object shows.
    UpdateSignObject(target == leftestObject, target == rightestObject);
}

const FieldTable& ScrollPointComponent::Fields() {
    using C = ScrollPointComponent;
    static const FieldTable table = FieldTableOf<C>("ScrollPointComponent")
                                        .AddBase<ButtonComponent>()
                                        .Add("points", &C::points)
                                        .Add("speedGrid", &C::speedGrid)
                                        .Add("anchorBackGround", &C::anchorBackGround);
    return table;
}

const FieldTable& ScrollListComponent::Fields() {
    using C = ScrollListComponent;
    static const FieldTable table = FieldTableOf<C>("ScrollListComponent")
                                        .Add("parentRoot", &C::parentRoot)
                                        .Add("objectList", &C::objectList)
                                        .Add("leftestObject", &C::leftestObject)
                                        .Add("rightestObject", &C::rightestObject)
                                        .Add("leftSignObject", &C::leftSignObject)
                                        .Add("rightSignObject", &C::rightSignObject)
                                        .Add("readendObject", &C::readendObject)
                                        .Add("unreadendObject", &C::unreadendObject)
                                        .Add("objectSelectTarget", &C::objectSelectTarget)
                                        .Add("scrollPoint", &C::scrollPoint)
                                        .Add("speedGrid", &C::speedGrid)
                                        .Add("checkIntervalTime", &C::checkIntervalTime);
    return table;
}
