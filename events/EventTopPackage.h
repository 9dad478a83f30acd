#pragma once
// The animated top of an event screen and its ranking-result scene: an
// animation package whose pages follow its animator.

#include "shell/performers/AnimePackage.h"

class EventTopPackagePage : public Performances::AnimePackagePageBase {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(EventTopPackagePage)
};

class EventTopPackage : public Performances::AnimePackageBase {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(EventTopPackage)

public:
    // Assembles the package from a page template.
    void CreatePackage(const SceneObject* pageTemplate, Animator* animator, int32_t eventId, int32_t pageNum,
                       PAGE_SWITCH_TYPE switchType, float switchTime);
};
