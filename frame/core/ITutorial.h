#pragma once
// Tutorial-aware views implement ITutorial: while the tutorial runs, the
// lifecycle calls these in place of the matching plain actions.
//
// Whether the tutorial runs is answered by the tutorial manager, which lives
// in a higher layer; the start-up wiring puts it in FrameServices::tutorial.
// Without one, the tutorial counts as not running (as before login).

#include <memory>

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void TutorialViewActionPrep() = 0;
    virtual void TutorialViewActionInstantiate() = 0;
    virtual void TutorialViewActionWillAppear() = 0;
    virtual void TutorialViewActionDidAppear() = 0;
    virtual void TutorialViewActionWillDisappear() = 0;
};

class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    // True while the player is logged in and the main tutorial is not finished.
    virtual bool isTutorial() = 0;

    // The frame services' tutorial state, or null.
    static ITutorialState* Current();
    // Current()->isTutorial(), false without a registered state.
    static bool IsTutorialRunning();
};
