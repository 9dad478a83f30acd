#pragma once
// A button that navigates to a page and/or panel instead of running its
// own callbacks. It refuses silently without a destination or while the
// scene root is busy; otherwise it plays its sound and asks the scene root
// to go there.

#include <string>

#include "data/define/DefineApp.h"
#include "ui/basic/ButtonComponent.h"

class JumpComponent : public ButtonComponent {
public:
    DEFINE_APP::PAGE_ID pageId = DEFINE_APP::PAGE_ID::NONE;
    std::string pageParam;
    DEFINE_APP::PANEL_ID panelId = DEFINE_APP::PANEL_ID::NONE;
    std::string panelParam;
    bool isFade = true;

    void Done() override;

    // The button's fields plus the destination's.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(JumpComponent)
};
