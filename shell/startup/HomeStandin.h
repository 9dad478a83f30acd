#pragma once
// Where every return home lands until the home screen is built: a panel that
// says plainly that it stands in for the home screen, with the player's name
// and game id so a run can be checked by eye.

#include "engine/core/Handle.h"
#include "frame/nav/PanelController.h"

class Text;

class HomeStandinPanelController : public PanelController {
public:
    static constexpr const char* kText = "ホーム画面(仮):ホーム画面はまだ作られていません。";
    Handle<Text> txtPlayer;
    // Set once the panel has appeared; the scripted walk stops here.
    static bool& reached();

protected:
    void ViewActionInstantiate() override;
    void ViewActionDidAppear() override;
};

void RegisterHomeStandinTemplates();
