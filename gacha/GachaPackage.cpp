/*
 * Binds the shared animation package to the gacha's own page type, leaving the assembly to the
 * base class. Each field table is built on first use and includes the fields of its base.
 */
#include "gacha/GachaPackage.h"

void GachaPackage::CreatePackage(const SceneObject* pageTemplate, Animator* animator, int32_t gachaId, int32_t pageNum,
                                 PAGE_SWITCH_TYPE switchType, float switchTime) {
    CreatePackageForEditor<GachaPackagePage>(pageTemplate, animator, gachaId, pageNum, switchType, switchTime);
}

const FieldTable& GachaPackagePage::Fields() {
    static const auto table =
        FieldTableOf<GachaPackagePage>("GachaPackagePage").AddBase<Performances::AnimePackagePageBase>();
    return table;
}

const FieldTable& GachaPackage::Fields() {
    static const auto table = FieldTableOf<GachaPackage>("GachaPackage").AddBase<Performances::AnimePackageBase>();
    return table;
}
