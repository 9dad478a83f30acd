#pragma once
// Where every return home lands until the home screen is built: a panel that
// says plainly that it stands in for the home screen, with the player's name
// and game id so a run can be checked by eye.

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"

class Text;

// During the tutorial it takes part as the home screen does: once shown, it
// asks the tutorial for the step's next row.
class HomeStandinPanelController : public PanelController, public ITutorial {
public:
    static constexpr const char* kText = "ホーム画面(仮):ホーム画面はまだ作られていません。";
    Handle<Text> txtPlayer;
    // Set once the panel has appeared; the scripted walk stops here.
    static bool& reached();

    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override;
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

protected:
    void ViewActionInstantiate() override;
    void ViewActionDidAppear() override;
};

void RegisterHomeStandinTemplates();
