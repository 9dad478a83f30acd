/*
 * Binds the generic animation package to its own page type and gives both classes field tables
 * that extend their base's table.
 */
#include "events/EventTopPackage.h"

void EventTopPackage::CreatePackage(const SceneObject* pageTemplate, Animator* animator, int32_t eventId,
                                    int32_t pageNum, PAGE_SWITCH_TYPE switchType, float switchTime) {
    CreatePackageForEditor<EventTopPackagePage>(pageTemplate, animator, eventId, pageNum, switchType, switchTime);
}

const FieldTable& EventTopPackagePage::Fields() {
    // Built on the first call and kept for the program's life, so later calls return the same
    // table.
    static const auto table =
        FieldTableOf<EventTopPackagePage>("EventTopPackagePage").AddBase<Performances::AnimePackagePageBase>();
    return table;
}

const FieldTable& EventTopPackage::Fields() {
    static const auto table =
        FieldTableOf<EventTopPackage>("EventTopPackage").AddBase<Performances::AnimePackageBase>();
    return table;
}
