/*
 * Looks the tutorial state up in the frame services anew on each call.
 */
#include "frame/core/ITutorial.h"
#include "frame/core/FrameServices.h"

ITutorialState* ITutorialState::Current() { return FrameServices::Get().tutorial; }
bool ITutorialState::IsTutorialRunning() {
    ITutorialState* state = Current();
    return state != nullptr && state->isTutorial();
}
