#pragma once
// Engine audio clips made from WAV or MP3 bytes (the silent backend keeps
// the format and the length, not the samples), and a simple engine audio
// source that plays one on the real clock.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/sound/SoundRuntime.h"

class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AudioType : int32_t { WAV = 20, MPEG = 13 };

class AudioClip : public Asset {
public:
    explicit AudioClip(std::string name = {});
    // Throw AudioClipError for bytes that are not a whole file of the type.
    static AssetRef<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name = {});
    static AssetRef<AudioClip> FromMp3(std::span<const uint8_t> bytes, std::string name = {});
    static AssetRef<AudioClip> FromBytes(std::span<const uint8_t> bytes, AudioType type, std::string name = {});

    int32_t channels() const { return channels_; }
    int32_t frequency() const { return frequency_; }
    int64_t samples() const { return samples_; }  // per channel
    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0; }
    AudioType type() const { return type_; }

private:
    int32_t channels_ = 0;
    int32_t frequency_ = 0;
    int64_t samples_ = 0;
    AudioType type_ = AudioType::WAV;
};

// Plays a clip for its length on the real clock (nothing is heard).
class AudioSource : public Component, public IMiddlewareClient {
public:
    ENGINE_COMPONENT_FIELDS(AudioSource)

public:
    static const FieldTable& Fields();
    AudioSource();
    ~AudioSource() override;

    void SetClip(AssetRef<AudioClip> clip) { clip_ = std::move(clip); }
    const AssetRef<AudioClip>& clip() const { return clip_; }
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const;
    float volume = 1;
    bool loop = false;

    void MiddlewareUpdate(double now) override;
    void MiddlewarePause(bool paused, double now) override;
    void MiddlewareDetached() override { runtime_ = nullptr; }

private:
    SoundRuntime* runtime_ = nullptr;
    AssetRef<AudioClip> clip_;
    PlaybackClock clock_;
    bool playing_ = false;
    bool paused_ = false;
    bool appPaused_ = false;
};
