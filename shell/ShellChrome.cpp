#include "shell/ShellChrome.h"

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/user/UserParamData.h"
#include "shell/footer/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/home/HomeViews.h"
#include "shell/profile/ProfilePanels.h"
#include "shell/param/UserParamDataView.h"
#include "shell/param/UserRankUpModal.h"

namespace ShellChrome {

void Install() {
    RegisterHeaderTemplate();
    RegisterFooterTemplate();
    HomeViews::Register();
    RegisterProfileTemplates();
    UserRankUpModalViews::Register();
    UserParamViewHooks::updateUserParamData = [] { UserParamDataView::UpdateUserParamData(); };
    UserParamViewHooks::playCoinAnimation = [] {
        SceneMonoManager* scene = AppMgrs::scene();
        auto* header = scene != nullptr ? dynamic_cast<HeaderController*>(scene->headerCtrl()) : nullptr;
        if (HeaderComponent* current = header != nullptr ? header->currentHeader() : nullptr)
            current->PlayCoinAnimation();
    };
}

}  // namespace ShellChrome
