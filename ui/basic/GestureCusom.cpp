#include "ui/basic/GestureCusom.h"

#include <cmath>

#include "frame/screen/AppScreenManager.h"

void GestureCusom::OnCreated() {
    ContentsBehaviour::OnCreated();
    Setting();
}

void GestureCusom::Setting() { Setting(AppScreenManager::instance().screenUnitSize()); }

void GestureCusom::Setting(float u) {
    applied.dragMinDistance = static_cast<int32_t>(u * static_cast<float>(dragMinDragDistance));
    applied.multiTapPosSpacing = u * tapMultiTapPosSpacing;
    applied.maxFingerGroupDist = u * tapMaxFingerGroupDist;
    applied.swipeMinDistance = u * swipeMinDistance;
    applied.swipeMaxDirectionChange = u * swipeMaxDirectionChange;
}

GestureCusom::DIRECTION GestureCusom::GetDirection(Vector2 d) {
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x >= 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
    return d.y >= 0 ? DIRECTION::UP : DIRECTION::DOWN;
}
