/*
 * Loads listObjNum row views under objParent and passes each one with its index to
 * InitializeListContents.
 */
#include "ui/list/ScrollModalController.h"

#include "engine/core/FieldTable.h"

void ScrollModalController::ViewActionPrep() {
    if (objParent != nullptr && !dataViewPrefab.empty()) {
        for (int32_t i = 0; i < listObjNum; ++i) {
            PrefabBehaviour* view = PrefabBehaviour::Load<PrefabBehaviour>(dataViewPrefab, objParent, true);
            InitializeListContents(view, i);
        }
    }
    // Comes last so that the rows exist when the base step runs, and runs even without a parent or
    // template.
    ModalController::ViewActionPrep();
}

const FieldTable& ScrollModalController::Fields() {
    using C = ScrollModalController;
    static const FieldTable table = FieldTableOf<C>("ScrollModalController")
                                        .Add("objParent", &C::objParent)
                                        .Add("dataViewPrefab", &C::dataViewPrefab)
                                        .Add("listObjNum", &C::listObjNum);
    return table;
}
