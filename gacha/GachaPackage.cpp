#include "gacha/GachaPackage.h"

void GachaPackage::CreatePackage(const SceneObject* pageTemplate, Animator* animator, int32_t gachaId, int32_t pageNum,
                                 PAGE_SWITCH_TYPE switchType, float switchTime) {
    CreatePackageForEditor<GachaPackagePage>(pageTemplate, animator, gachaId, pageNum, switchType, switchTime);
}
