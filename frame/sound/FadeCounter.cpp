/*
 * Works out each value from the start value and the total elapsed time, not from the previous
 * value. InitFadeCounter sets up the state that UpdateFade advances, and both finish through
 * EndFade.
 */
#include "frame/sound/FadeCounter.h"

#include <utility>

#include "engine/frame/Engine.h"

FadeCounter::FadeCounter(float startValue, float fadeValue, float fadeTime, Action actionFadeEnd) {
    // With a time of 0 or less the action runs inside this constructor, and a derived class's
    // EndFade is not reached.
    InitFadeCounter(startValue, fadeValue, fadeTime, std::move(actionFadeEnd));
}

void FadeCounter::InitFadeCounter(float startValue, float toValue, float time, Action action) {
    fadeValueFrom = startValue;
    fadeValueTo = toValue;
    fadeTime = time;
    nowTime = 0;
    actionFadeEnd = std::move(action);
    isFadeUp = startValue <= toValue;
    if (!(time > 0)) {
        EndFade();
        return;
    }
    fadeValue_ = startValue;
    isFadeing = true;
    fadeSlope = (toValue - startValue) / time;
}

void FadeCounter::UpdateFade() { UpdateFade(Engine::currentTime().deltaTime()); }

void FadeCounter::UpdateFade(float deltaTime) {
    if (!isFadeing || fadeTime == 0) return;
    nowTime += deltaTime;
    if (nowTime >= fadeTime) {
        EndFade();
        return;
    }
    fadeValue_ = fadeValueFrom + nowTime * fadeSlope;
    // The test follows the direction: from 1 to 0 in 2 seconds the slope is -0.5, so 1.5 seconds
    // gives 0.25 and the ramp goes on.
    if (isFadeUp ? fadeValue_ >= fadeValueTo : fadeValue_ <= fadeValueTo) EndFade();
}

void FadeCounter::EndFade() {
    isFadeing = false;
    fadeValue_ = fadeValueTo;
    // Taken out before it runs: the action may start the next ramp on this
    // counter, and that ramp's action must survive.
    Action action = std::move(actionFadeEnd);
    actionFadeEnd = nullptr;
    if (action) action();
}
