#pragma once
// A sample page that shows an object of its own (`pageTransitioner`) only
// while the page is on show: activated before the page appears, deactivated
// before it disappears.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "frame/nav/PageController.h"

class SamplePageTransitioner : public PageController {
public:
    Handle<SceneObject> pageTransitioner;

    void Init();
    void ViewActionWillAppear() override;
    void ViewActionWillDisappear() override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SamplePageTransitioner)
};
