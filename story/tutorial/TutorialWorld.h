#pragma once
// The tutorial manager's view of the running client: the scene's request
// queue and navigation, the current panel, the overlay of the current
// scene, the frame's login-bonus seam and the main scene's Home page.

#include "story/tutorial/ITutorialOverlay.h"

class SceneTutorialWorld final : public ITutorialWorld {
public:
    void Send(const std::string& api, AppValue params, std::function<void()> success) override;
    void Navigate(const AppDataPtr& pageParam) override;
    void OpenPage(std::shared_ptr<PageDisplayOption> page) override;
    PanelController* CurrentPanel() override;
    ITutorialOverlay* Overlay() override;
    void StartLoginBonus(std::function<void()> done) override;
    void GoHome() override;
};
