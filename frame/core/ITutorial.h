#pragma once
// Tutorial-aware views implement ITutorial: while the tutorial runs, the
// lifecycle calls these in place of the matching plain actions.
//
// Whether the tutorial runs is answered by the tutorial manager, which lives
// in a higher layer; the start-up wiring puts it in FrameServices::tutorial.
// Without one, the tutorial counts as not running (as before login).

#include <cstdint>
#include <functional>

class SceneObject;
#include <memory>
#include <string>

#include "data/tree/AppValue.h"
#include "engine/core/Math.h"

class Button;
class MstFrontTutorialActionData;
class SceneObject;
class SupportUserParamData;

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
// wiring installs a stand-in that says so. Operations past the first four
// have neutral defaults, so a stand-in or a test fake overrides only what
// it needs.
class ITutorialManager : public ITutorialState {
public:
    // The world movie (or the opening movie) ended or was skipped on this
    // device; the manager keeps both across restarts.
    // Forgets the tutorial's stored progress (a switch of server
    // environment); the tutorial manager overrides it.
    virtual void DeleteTutorialSaveData() {}
    virtual bool skipWorldMovie() { return skipWorldMovie_; }
    virtual void SetSkipWorldMovie(bool value) { skipWorldMovie_ = value; }
    virtual bool skipOpeningMovie() { return skipOpeningMovie_; }
    virtual void SetSkipOpeningMovie(bool value) { skipOpeningMovie_ = value; }

    // "tutorial/step/update" with the parameters (none allowed); `done`
    // runs on its success.
    virtual void ApiTutorialBlank(std::function<void()> done, AppValue params = AppValue()) = 0;
    // Opens the page that the current tutorial step names.
    virtual void NextPage() = 0;
    // The explanation modal of a tutorial step.
    virtual void ShowTutorialExplain(int32_t explainId, std::function<void()> done) = 0;

    // Runs the next scripted row of the current step's action.
    virtual void NextCommand() {}
    virtual void NextAction() { NextCommand(); }
    // The step id a request to `apiName` carries; -1 for none.
    virtual int32_t GetNextTutorialStep(const std::string& /*apiName*/, int32_t /*currentStep*/) { return -1; }
    // The row that ran last; null before the first.
    virtual const MstFrontTutorialActionData* currentCommand() { return nullptr; }

    // The player's tutorial choices kept on the device.
    virtual int32_t favoriteId() { return 1; }
    virtual void SetFavoriteId(int32_t /*charaId*/) {}
    virtual int32_t cardId() { return 40081001; }
    virtual void SetCardId(int32_t /*cardId*/) {}
    virtual std::shared_ptr<SupportUserParamData> supportUserParamData() { return nullptr; }
    virtual void SetSupportUserParamData(const std::shared_ptr<SupportUserParamData>& /*user*/) {}

    // Lifting controls above the tutorial curtain: the target itself (a copy
    // made by TutorialCopyObj, as a rule), with the current row's arrow or
    // none, or with an arrow of a direction (0 up, 1 right, 2 down, 3 left)
    // beside a target of the size.
    virtual void AddMaskObject(SceneObject* /*target*/, bool /*isShowArrow*/) {}
    virtual void AddMaskObject(SceneObject* /*target*/, int32_t /*arrowDirection*/, Vector2 /*targetSize*/) {}
    // A copy of the control just before it under the same parent; the
    // source is hidden. Null for a null source.
    virtual SceneObject* TutorialCopyObj(SceneObject* /*source*/) { return nullptr; }
    // The copy's button (one is added when the copy has none).
    virtual Button* TutorialCopyButton(SceneObject* /*source*/) { return nullptr; }
    virtual void ReturnMaskAll() {}
    // Drops every lifted control and hides the curtain and the arrow.
    virtual void ReturnMaskAll2() {}
    virtual void ChangePanel() {}

private:
    bool skipWorldMovie_ = false;
    bool skipOpeningMovie_ = false;
};
