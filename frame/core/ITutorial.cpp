#include "frame/core/ITutorial.h"

namespace {
ITutorialState* g_tutorialState = nullptr;
}

ITutorialState* ITutorialState::Current() { return g_tutorialState; }
void ITutorialState::SetCurrent(ITutorialState* state) { g_tutorialState = state; }
bool ITutorialState::IsTutorialRunning() { return g_tutorialState != nullptr && g_tutorialState->isTutorial(); }
