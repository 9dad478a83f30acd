#pragma once
// The first page: a notice screen for 4 s and a logo screen for 2 s behind
// the page curtain, then the title. On the very first start on a device the
// notice cannot be shortened; later a tap completes every fade and wait.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/EventSystem.h"
#include "engine/routine/Routine.h"
#include "frame/nav/PanelController.h"

class Image;
class SceneObject;

class SplashTopPanelController : public PanelController, public IPointerDownHandler {
public:
    enum class STEP : int32_t { NOTE = 0, LOGO_ORSKA = 1, END = 2 };

    bool isPushed = false;
    std::vector<Handle<SceneObject>> objSplashes;
    STEP step = STEP::NOTE;
    // Draws the page curtain over the splash screens (the curtain object
    // itself has no picture of its own).
    Handle<Image> curtainView;
    // Both screens were shown and the title was asked for.
    bool handedOver = false;

    static constexpr float kNoteSeconds = 4.0f;
    static constexpr float kLogoSeconds = 2.0f;

    Routine SplashAnim();
    Routine Transition(bool isOpen);
    Routine WaitSwitch(float interval);
    Routine SwitchSplash();

    // Whether a pointer press now counts as a tap.
    bool AcceptsTaps() const;
    // A press on the splash, through the event system like every page's
    // taps: a press that a dialog above the splash takes never gets here.
    void OnPointerDown(PointerEventData& e) override;

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void OnLateUpdate() override;
};

// Registers the splash templates.
void RegisterSplashTemplates();
