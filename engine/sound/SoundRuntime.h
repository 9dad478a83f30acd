#pragma once
// The sound middleware layer: the registered sound configuration, the
// loaded cue sheets, the mixer, and sources that play named cues on it.
// Once per frame (the Input phase) the runtime mixes the frames due since
// the last one on the engine's injected real clock, so a cue reaches
// PlayEnd when the mixer has played its last frame, a loop wraps at its
// loop points, and a pause holds the position: the same with or without an
// audio device. With a device open (OpenDevice) the mixed frames also go
// to the speaker. The runtime watches the engine's pause notice once per
// frame, and SetApplicationPaused applies it at once.
//
//   SoundRuntime sound(engine);
//   sound.RegisterConfig("…/cri_acf/morvel_sound.acf");
//   sound.AddCueSheet("se_main", "…/se_main.acb", "…/se_main.awb");
//   SoundSource se; se.SetCueName("se_main_0139"); se.Play();
//
// Failures are quiet by design (callers rely on it): a missing or malformed
// file makes Register/Add answer false and logs why; a cue whose sheet is
// not loaded plays nothing and the source stays at Stop.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/sound/AudioDevice.h"
#include "engine/sound/CueSheet.h"
#include "engine/sound/Mixer.h"

class SoundSource;
class AudioSource;

// Things the runtime moves on once per frame (sources, archive binders,
// movie players).
class IMiddlewareClient {
public:
    virtual ~IMiddlewareClient() = default;
    virtual void MiddlewareUpdate(double now) = 0;
    virtual void MiddlewarePause(bool /*paused*/, double /*now*/) {}
    // The runtime is going away.
    virtual void MiddlewareDetached() {}
};

class SoundRuntime {
public:
    explicit SoundRuntime(Engine& engine);
    ~SoundRuntime();
    SoundRuntime(const SoundRuntime&) = delete;
    SoundRuntime& operator=(const SoundRuntime&) = delete;

    static SoundRuntime* current();

    // Configuration.
    bool RegisterConfig(const std::string& path);
    void UnregisterConfig();
    bool hasConfig() const { return !configPath_.empty(); }
    const std::string& configPath() const { return configPath_; }
    const std::vector<SoundCategory>& categories() const { return categories_; }

    // Cue sheets: both files are needed; a sheet already loaded under the
    // name is replaced.
    bool AddCueSheet(const std::string& name, const std::string& cueSheetPath, const std::string& waveBankPath);
    // Sources playing one of its cues stop.
    void RemoveCueSheet(const std::string& name);
    const CueSheet* GetCueSheet(const std::string& name) const;
    // A cue by name in the named sheet, or in any loaded sheet.
    const CueInfo* FindCue(const std::string& cueName, const std::string& sheet = {}) const;
    std::vector<std::string> cueSheetNames() const;

    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }

    // Real seconds on the engine's clock.
    double now() const;
    // One frame (the Input phase runs it).
    void Update();

    void AddClient(IMiddlewareClient* c);
    void RemoveClient(IMiddlewareClient* c);

    Mixer& mixer() { return mixer_; }
    // Mixes up to the engine's present time (Update does it each frame).
    void Advance();
    // The mixer's category of a configuration category name; -1 when the
    // configuration has none of that name.
    int32_t CategoryId(const std::string& name) const;
    // Mutes (or unmutes) a category of the configuration by name.
    void SetCategoryMute(const std::string& name, bool mute);
    // The decoded sound of a cue of a loaded sheet, ready for the mixer:
    // short waves are decoded once and played from memory, long ones
    // streamed from the wave bank. Throws PcmError when the wave is broken.
    std::shared_ptr<PcmStream> OpenCue(const std::string& sheet, const CueInfo& cue);
    // Waves longer than this are streamed rather than decoded whole.
    static constexpr int64_t kStreamAboveFrames = 2 * Mixer::kRate;

    // An audio output; false (with the reason) where there is none.
    bool OpenDevice(std::string* error);
    void CloseDevice();
    bool hasDevice() const { return device_.isOpen(); }

private:
    Engine& engine_;
    PhaseHandlerId handler_ = 0;
    std::string configPath_;
    std::vector<SoundCategory> categories_;
    std::map<std::string, CueSheet> sheets_;
    std::vector<IMiddlewareClient*> clients_;
    bool appPaused_ = false;
    bool enginePaused_ = false;
    bool clientsDirty_ = false;
    SoundRuntime* previous_ = nullptr;
    Mixer mixer_;
    std::map<std::string, std::shared_ptr<const PcmBuffer>> decoded_;  // "sheet#id"
    std::vector<float> mixBuffer_;
    double mixOrigin_ = -1;  // engine time of the mixer's frame 0
    std::unique_ptr<AudioRing> ring_;
    AudioDevice device_;
};

// Playback time on the real clock with pauses taken out.
class PlaybackClock {
public:
    void Start(double now) {
        start_ = now;
        paused_ = 0;
        pauseBegan_ = -1;
    }
    void Pause(bool on, double now) {
        if (on && pauseBegan_ < 0) pauseBegan_ = now;
        else if (!on && pauseBegan_ >= 0) {
            paused_ += now - pauseBegan_;
            pauseBegan_ = -1;
        }
    }
    bool paused() const { return pauseBegan_ >= 0; }
    double Elapsed(double now) const { return (pauseBegan_ >= 0 ? pauseBegan_ : now) - start_ - paused_; }

private:
    double start_ = 0, paused_ = 0, pauseBegan_ = -1;
};

class SoundSource final : public IMiddlewareClient {
public:
    enum class Status : int32_t { Stop = 0, Prep = 1, Playing = 2, PlayEnd = 3, Error = 4 };

    SoundSource();
    ~SoundSource() override;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // An empty sheet name looks the cue up in every loaded sheet.
    void SetCueSheet(std::string sheet) { sheet_ = std::move(sheet); }
    const std::string& cueSheet() const { return sheet_; }
    void SetCueName(std::string cue) { cue_ = std::move(cue); }
    const std::string& cueName() const { return cue_; }

    // Prep until the runtime's next frame, then Playing on a mixer voice;
    // PlayEnd when the voice has played the wave's last frame, unless the
    // cue or the source loops. A cue that is not loaded plays nothing
    // (Stop); one whose wave is missing or broken gives Error.
    void Play();
    void Stop();
    void Pause(bool paused);
    bool IsPaused() const { return paused_; }

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    Status status() const { return status_; }
    // Milliseconds into the cue (within the current loop).
    int64_t timeMs() const;
    // The cue being played (null when none).
    const CueInfo* playingCue() const { return playing_.name.empty() ? nullptr : &playing_; }
    // Its mixer voice (0 when none).
    Mixer::VoiceId voice() const { return voice_; }

    void MiddlewareUpdate(double now) override;
    void MiddlewarePause(bool paused, double now) override;
    void MiddlewareDetached() override {
        runtime_ = nullptr;
        voice_ = 0;
    }

private:
    void ApplyPause();
    void ReleaseVoice();
    SoundRuntime* runtime_ = nullptr;
    std::string sheet_;
    std::string cue_;
    std::string playingSheet_;
    CueInfo playing_;
    Mixer::VoiceId voice_ = 0;
    int64_t endFrames_ = 0;  // the wave's length once playing
    Status status_ = Status::Stop;
    float volume_ = 1;
    bool loop_ = false;
    bool paused_ = false;
    bool appPaused_ = false;
    bool started_ = false;

    friend class SoundRuntime;
};
