#include "events/EventTopPackage.h"

void EventTopPackage::CreatePackage(const SceneObject* pageTemplate, Animator* animator, int32_t eventId,
                                    int32_t pageNum, PAGE_SWITCH_TYPE switchType, float switchTime) {
    CreatePackageForEditor<EventTopPackagePage>(pageTemplate, animator, eventId, pageNum, switchType, switchTime);
}
