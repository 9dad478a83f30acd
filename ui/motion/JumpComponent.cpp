#include "ui/motion/JumpComponent.h"

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"

void JumpComponent::Done() {
    if (pageId == DEFINE_APP::PAGE_ID::NONE && panelId == DEFINE_APP::PANEL_ID::NONE) return;
    SceneMonoManager* scene = AppMgrs::scene();
    // Without a scene root there is nowhere to go.
    if (!scene || scene->isProcess()) return;
    PlaySe();
    scene->Next(pageId, pageParam, panelId, panelParam, isFade);
}
