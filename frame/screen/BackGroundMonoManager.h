#pragma once
// The scene's shared page background: shown for panels whose background
// type is DEFAULT, hidden for NONE. The page option is not consulted.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "frame/core/ContentsBehaviour.h"

class PageDisplayOption;
class PanelDisplayOption;

class BackGroundMonoManager : public ContentsBehaviour {
public:
    Handle<SceneObject> wrapBg;

    void SetBackground(const std::shared_ptr<PageDisplayOption>& page,
                       const std::shared_ptr<PanelDisplayOption>& panel);
};
