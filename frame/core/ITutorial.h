#pragma once
// Tutorial-aware views implement ITutorial: while the tutorial runs, the
// lifecycle calls these in place of the matching plain actions.
//
// Whether the tutorial runs is answered by the tutorial manager, which lives
// in a higher layer; the start-up wiring puts it in FrameServices::tutorial.
// Without one, the tutorial counts as not running (as before login).

#include <cstdint>
#include <functional>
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

// The tutorial's operations for every layer above the frame, reached as
// AppMgrs::tutorial(). The story layer fills it; until then the client
// wiring installs a stand-in that says so.
class ITutorialManager : public ITutorialState {
public:
    // The world movie (or the opening movie) ended or was skipped on this device.
    bool skipWorldMovie = false;
    bool skipOpeningMovie = false;
    // "tutorial/step/update" without parameters; `done` runs on its success.
    virtual void ApiTutorialBlank(std::function<void()> done) = 0;
    // Opens the page that the current tutorial step names.
    virtual void NextPage() = 0;
    // The explanation modal of a tutorial step.
    virtual void ShowTutorialExplain(int32_t explainId, std::function<void()> done) = 0;
};
