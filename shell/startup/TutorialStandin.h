#pragma once
// Stands in for the tutorial until the story layer brings it: whether it
// runs comes from the player data, the step update is sent to the server,
// and the page the step would open is logged before going home.

#include "base/LayerServices.h"
#include "frame/core/ITutorial.h"

class TutorialStandin final : public ITutorialManager, public IStandin {
public:
    static TutorialStandin& instance();
    std::string_view standinReplacedBy() const override { return "the tutorial (story)"; }
    bool isTutorial() override;
    void ApiTutorialBlank(std::function<void()> done) override;
    void NextPage() override;
    void ShowTutorialExplain(int32_t explainId, std::function<void()> done) override;
};
