/*
 * Turns fade requests and an optional play period into volume and time changes, one step per
 * frame. The counter holds only a factor, and the written volume is that factor times the base, so
 * a base changed during a fade rescales the rest of it. Volume and time go through virtual
 * accessors, which lets a subclass redirect them to a real source.
 */
#include "frame/sound/AppAudioSourceBase.h"

#include <utility>

#include "engine/frame/Engine.h"

void AppAudioSourceBase::setVolumeBase(float v) {
    volumeBase_ = v;
    setVolume(v);
}

void AppAudioSourceBase::FadeIn(float time, Callback actionEndFade) {
    setVolumeBase(baseVolume());
    fadeCounter.InitFadeCounter(volume(), 1, time, std::move(actionEndFade));
}

void AppAudioSourceBase::FadeIn2(float v, float time, Callback actionEndFade) {
    setVolumeBase(v);
    fadeCounter.InitFadeCounter(volume(), 1, time, std::move(actionEndFade));
}

void AppAudioSourceBase::FadeOut(float time, Callback actionEndFade) {
    fadeCounter.InitFadeCounter(volume(), 0, time, std::move(actionEndFade));
}

void AppAudioSourceBase::ForceFadeReset() { fadeCounter.InitFadeCounter(0, 0, 0, {}); }

void AppAudioSourceBase::SetPlayPeriod(float start, float end) {
    playStartTime = start;
    playEndTime = end;
    setTime(start);
}

void AppAudioSourceBase::ReStart() {
    setTime(playStartTime);
    FadeIn(fadeTime, {});
}

void AppAudioSourceBase::StopBase() {
    currentName.clear();
    if (isCheckPlayRange) {
        playStartTime = 0;
        playEndTime = FLT_MAX;
        setTime(0);
    }
}

void AppAudioSourceBase::UpdateAudio(float deltaTime) {
    if (fadeCounter.isFadeing) {
        fadeCounter.UpdateFade(deltaTime);
        setVolume(fadeCounter.fadeValue() * volumeBase_);
    }
    if (!isCheckPlayRange) return;
    // Both branches wait for a running fade, so the fade-out's ReStart callback is not displaced
    // by a new fade on the next frame. The default end of FLT_MAX keeps the difference below zero,
    // so an unset end never triggers a fade-out.
    if (time() < playStartTime && !fadeCounter.isFadeing) {
        setTime(playStartTime);
        FadeIn(fadeTime, {});
    } else if (time() - playEndTime > fadeTime && !fadeCounter.isFadeing) {
        FadeOut(fadeTime, [this] { ReStart(); });
    }
}

void AppAudioSourceBase::OnUpdate() {
    ContentsBehaviour::OnUpdate();
    UpdateAudio(Engine::currentTime().deltaTime());
}
