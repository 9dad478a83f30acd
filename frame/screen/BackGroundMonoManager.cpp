/*
 * Switches the background object by the panel's type, and leaves it as it is for other types, a
 * null panel or a missing object.
 */
#include "frame/screen/BackGroundMonoManager.h"

#include "frame/nav/DisplayOption.h"

void BackGroundMonoManager::SetBackground(const std::shared_ptr<PageDisplayOption>& /*page*/,
                                          const std::shared_ptr<PanelDisplayOption>& panel) {
    SceneObject* bg = wrapBg.Get();
    if (bg == nullptr || !panel) return;
    DEFINE_APP::BG_TYPE type = panel->bgType();
    if (type == DEFINE_APP::BG_TYPE::DEFAULT) bg->SetActive(true);
    else if (type == DEFINE_APP::BG_TYPE::NONE) bg->SetActive(false);
}
