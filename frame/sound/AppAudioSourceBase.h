#pragma once
// The common base of the audio sources: the category's base volume, the
// volume fades on a FadeCounter and the optional play period.
//
// Once per frame, while a fade runs, the source advances it by the frame's
// time and writes factor x volumeBase into volume. FadeIn starts from the
// volume the source has after volumeBase is set, not from 0, so a BGM at 0.5
// rises from 0.25 to 0.5.

#include <cfloat>
#include <functional>
#include <string>

#include "frame/core/ContentsBehaviour.h"
#include "frame/sound/FadeCounter.h"

class AppAudioSourceBase : public ContentsBehaviour {
public:
    using Callback = std::function<void()>;

    // Stop whatever plays before a new cue starts.
    bool isSingle = false;
    // Keep playback inside [playStartTime, playEndTime].
    bool isCheckPlayRange = false;
    std::string currentName;
    float fadeTime = 1;
    float playStartTime = 0;
    float playEndTime = FLT_MAX;
    FadeCounter fadeCounter{0, 0, 0, {}};

    float volumeBase() const { return volumeBase_; }
    // Also sets volume to the same value at once.
    void setVolumeBase(float v);

    virtual float volume() const { return volume_; }
    virtual void setVolume(float v) { volume_ = v; }
    virtual bool isPlaying() const { return isPlaying_; }
    virtual void setIsPlaying(bool v) { isPlaying_ = v; }
    virtual float time() const { return time_; }
    virtual void setTime(float v) { time_ = v; }
    virtual void Pause(bool /*pause*/) {}
    virtual float baseVolume() const { return 1; }

    void FadeIn(float fadeTime, Callback actionEndFade);
    void FadeIn2(float volume, float fadeTime, Callback actionEndFade);
    void FadeOut(float fadeTime, Callback actionEndFade);
    void ForceFadeReset();
    void SetPlayPeriod(float start, float end);
    void ReStart();
    void StopBase();
    void PlayBase(const std::string& name) { currentName = name; }

    // The fade step and the play-period check (the update hook runs it).
    void UpdateAudio(float deltaTime);

protected:
    void OnUpdate() override;

private:
    float volumeBase_ = 1;
    float volume_ = 1;
    bool isPlaying_ = false;
    float time_ = 0;
};
