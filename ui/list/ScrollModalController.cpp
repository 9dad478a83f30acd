#include "ui/list/ScrollModalController.h"

void ScrollModalController::ViewActionPrep() {
    if (objParent != nullptr && !dataViewPrefab.empty()) {
        for (int32_t i = 0; i < listObjNum; ++i) {
            PrefabBehaviour* view = PrefabBehaviour::Load<PrefabBehaviour>(dataViewPrefab, objParent, true);
            InitializeListContents(view, i);
        }
    }
    ModalController::ViewActionPrep();
}
