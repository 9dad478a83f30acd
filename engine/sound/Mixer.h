#pragma once
// The mixer: every playing sound is a voice, and Render sums the voices
// into 48 kHz stereo float frames. A voice has a gain that moves to a new
// value in a straight line over a given time (a fade; an instant change is
// smoothed over a few milliseconds so it does not click), a category whose
// volume and mute apply with the master volume, a pause that holds its
// position, and a loop between two frames of its source.
//
//   Mixer m;
//   VoiceId v = m.Play(PlayBuffer(buf), {.gain = 0.5f, .category = 1});
//   m.Render(out, 480);           // 10 ms
//   m.Fade(v, 0.0f, 1.0);         // silent after one second
//   m.state(v) == Mixer::VoiceState::Ended once the source has run out
//
// The mixer belongs to one thread (the frame thread). Sound reaches an
// audio device through an AudioRing (engine/sound/AudioDevice.h), which is
// the only thing the device's thread touches.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sound/PcmStream.h"

class Mixer {
public:
    static constexpr int32_t kRate = 48000;
    static constexpr int32_t kChannels = 2;
    static constexpr int32_t kCategories = 8;
    // An instant gain change is spread over this many frames.
    static constexpr int64_t kDeclickFrames = 96;

    using VoiceId = uint32_t;
    enum class VoiceState : int32_t { Playing = 0, Ended = 1, Error = 2, Gone = 3 };

    struct VoiceParams {
        float gain = 1;
        int32_t category = -1;  // -1: none, only the master volume applies
        bool loop = false;
        int64_t loopStart = 0;
        int64_t loopEnd = 0;  // exclusive; 0 = the source's end
        bool paused = false;
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A source of another rate than kRate plays as Error (nothing is heard).
    VoiceId Play(std::shared_ptr<PcmStream> source, const VoiceParams& params);
    // The voice is forgotten; its id answers Gone from then on.
    void Stop(VoiceId id);
    void StopAll();
    void SetGain(VoiceId id, float gain);
    // From the present gain to `gain` over `seconds` (0: at once, declicked).
    void Fade(VoiceId id, float gain, double seconds);
    void SetPaused(VoiceId id, bool paused);
    void SetLoop(VoiceId id, bool loop);

    VoiceState state(VoiceId id) const;
    // Frames of the source played (within the loop for a looping voice).
    int64_t position(VoiceId id) const;
    float gain(VoiceId id) const;
    size_t voiceCount() const { return voices_.size(); }

    void SetMasterVolume(float v) { master_ = v; }
    float masterVolume() const { return master_; }
    void SetCategoryVolume(int32_t category, float v);
    void SetCategoryMute(int32_t category, bool mute);
    bool categoryMuted(int32_t category) const;

    // Mixes `frames` frames into `out` (frames * kChannels floats, written,
    // not added to). Voices that end are kept as Ended until stopped.
    void Render(float* out, int64_t frames);
    // Moves every voice on by `frames` without mixing them (a span nobody
    // will hear, such as a long stall of the frame thread).
    void Skip(int64_t frames);
    int64_t framesRendered() const { return rendered_; }

    // The sum of |sample| each category contributed since the last reset
    // (index kCategories holds the voices without a category): what tests
    // and the walk read to tell which sounds were heard.
    double categoryEnergy(int32_t category) const;
    void ResetEnergy();

private:
    struct Voice;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    float CategoryGain(int32_t category) const;
    void MixVoice(Voice& v, float* out, int64_t frames, float categoryGain);
    void SkipVoice(Voice& v, int64_t frames);

    std::vector<std::unique_ptr<Voice>> voices_;
    std::array<float, kCategories> categoryVolume_{};
    std::array<bool, kCategories> categoryMute_{};
    std::array<double, kCategories + 1> energy_{};
    std::vector<float> scratch_;
    float master_ = 1;
    VoiceId nextId_ = 1;
    int64_t rendered_ = 0;
};
