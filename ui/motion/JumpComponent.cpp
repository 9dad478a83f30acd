/*
 * Sends a button press to the scene root as a navigation request, built from the destination
 * fields set in the template.
 */
#include "ui/motion/JumpComponent.h"

#include "engine/core/FieldTable.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"

const FieldTable& JumpComponent::Fields() {
    using C = JumpComponent;
    static const FieldTable table = FieldTableOf<C>("JumpComponent")
                                        .AddBase<ButtonComponent>()
                                        .Add("pageId", &C::pageId)
                                        .Add("pageParam", &C::pageParam)
                                        .Add("panelId", &C::panelId)
                                        .Add("panelParam", &C::panelParam)
                                        .Add("isFade", &C::isFade);
    return table;
}

void JumpComponent::Done() {
    // Refuses only when both are NONE; a page alone or a panel alone is a valid destination.
    if (pageId == DEFINE_APP::PAGE_ID::NONE && panelId == DEFINE_APP::PANEL_ID::NONE) return;
    SceneMonoManager* scene = AppMgrs::scene();
    // Without a scene root there is nowhere to go.
    if (!scene || scene->isProcess()) return;
    // Played after both checks, so a sound means that the request is really passed on.
    PlaySe();
    scene->Next(pageId, pageParam, panelId, panelParam, isFade);
}
