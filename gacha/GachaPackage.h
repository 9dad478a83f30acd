#pragma once
// The animated header of a gacha: an animation package whose pages follow
// its animator.

#include "shell/performers/AnimePackage.h"

class GachaPackagePage : public Performances::AnimePackagePageBase {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GachaPackagePage)
};

class GachaPackage : public Performances::AnimePackageBase {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GachaPackage)

public:
    // Assembles the package from a page template.
    void CreatePackage(const SceneObject* pageTemplate, Animator* animator, int32_t gachaId, int32_t pageNum,
                       PAGE_SWITCH_TYPE switchType, float switchTime);
};
