#pragma once
// A modal that makes a fixed number of row views before it opens.

#include <cstdint>
#include <string>

#include "frame/modal/ModalController.h"

class ScrollModalController : public ModalController {
public:
    SceneObject* objParent = nullptr;
    std::string dataViewPrefab;  // template path of one row view
    int32_t listObjNum = 0;

    // Fills row `index`; empty here.
    virtual void InitializeListContents(PrefabBehaviour* view, int32_t index) {
        (void)view;
        (void)index;
    }

    void ViewActionPrep() override;

    // "objParent", "dataViewPrefab", "listObjNum"; kinds that add settings
    // extend this table with AddBase<ScrollModalController>().
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScrollModalController)
};
