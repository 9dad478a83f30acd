/*
 * Switches one referenced object on or off around the page's appearance, each time before handing
 * over to PageController.
 */
#include "frame/transition/SamplePageTransitioner.h"

#include "base/AppDebug.h"
#include "engine/core/FieldTable.h"

const FieldTable& SamplePageTransitioner::Fields() {
    static const FieldTable table = FieldTableOf<SamplePageTransitioner>("SamplePageTransitioner")
                                        .Add("pageTransitioner", &SamplePageTransitioner::pageTransitioner);
    return table;
}

void SamplePageTransitioner::Init() { AppDebug::LogError("SamplePageTransitioner Init", AppDebug::LogType::Develop); }

void SamplePageTransitioner::ViewActionWillAppear() {
    // When the handle yields no object, only the base step runs.
    if (SceneObject* o = pageTransitioner.Get()) o->SetActive(true);
    PageController::ViewActionWillAppear();
}

void SamplePageTransitioner::ViewActionWillDisappear() {
    // Runs before the base step, so the object is already inactive when PageController handles the
    // disappearance.
    if (SceneObject* o = pageTransitioner.Get()) o->SetActive(false);
    PageController::ViewActionWillDisappear();
}
