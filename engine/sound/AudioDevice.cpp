/*
 * Carries float frames from a writing thread to SDL's audio callback through a ring addressed by
 * two frame counters that only grow. Write copies in what fits and then publishes written_; Read
 * copies out and then publishes read_, so the fill level is their difference and a slot index is a
 * counter modulo the capacity. Open gives SDL a raw pointer to the caller's ring, so the ring has
 * to outlive the open device.
 */
#include "engine/sound/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

// The start level is capped at the capacity: a higher one could never be reached, and Read would
// stay silent for good.
AudioRing::AudioRing(int64_t capacity, int64_t startLevel, int32_t channels)
    : data_(static_cast<size_t>(capacity * channels)),
      capacity_(capacity),
      startLevel_(std::min(startLevel, capacity)),
      channels_(channels) {}

int64_t AudioRing::available() const {
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

int64_t AudioRing::Write(const float* frames, int64_t n) {
    const int64_t w = written_.load(std::memory_order_relaxed);
    // Acquire pairs with the release store in Read, so slots counted as free have been copied out
    // before they are overwritten.
    const int64_t r = read_.load(std::memory_order_acquire);
    const int64_t take = std::min(n, capacity_ - (w - r));
    // Takes at most two rounds, split where the storage wraps: with capacity 8 and w at 14, six
    // frames go as two at index 6 and four at index 0.
    for (int64_t i = 0; i < take;) {
        const int64_t at = (w + i) % capacity_;
        const int64_t run = std::min(take - i, capacity_ - at);
        std::memcpy(data_.data() + at * channels_, frames + i * channels_, sizeof(float) * run * channels_);
        i += run;
    }
    // Stored after the copies, with release, so a reader that sees the new count also sees the
    // samples.
    written_.store(w + take, std::memory_order_release);
    return take;
}

int64_t AudioRing::Read(float* out, int64_t n) {
    const int64_t r = read_.load(std::memory_order_relaxed);
    const int64_t have = written_.load(std::memory_order_acquire) - r;
    // Below the start level nothing is consumed and no underrun is counted.
    if (!started_ && have < startLevel_) {
        std::fill(out, out + n * channels_, 0.0f);
        return 0;
    }
    started_ = true;
    const int64_t take = std::min(n, have);
    for (int64_t i = 0; i < take;) {
        const int64_t at = (r + i) % capacity_;
        const int64_t run = std::min(take - i, capacity_ - at);
        std::memcpy(out + i * channels_, data_.data() + at * channels_, sizeof(float) * run * channels_);
        i += run;
    }
    read_.store(r + take, std::memory_order_release);
    if (take < n) {
        std::fill(out + take * channels_, out + n * channels_, 0.0f);
        underruns_.fetch_add(1, std::memory_order_relaxed);
        started_ = false;  // wait for the start level again
    }
    return take;
}

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Callback(void* user, uint8_t* stream, int len) {
    auto* ring = static_cast<AudioRing*>(user);
    // SDL counts in bytes and a stereo float frame has 8, so 8192 bytes ask for 1024 frames. The
    // ring must have two channels, since Read fills n * channels_ floats.
    ring->Read(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

bool AudioDevice::Open(AudioRing& ring, int32_t rate, std::string* error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Set before the device is opened, so Close releases the subsystem on the failure path too.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = &ring;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the hardware's format itself and the callback can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        if (error) *error = SDL_GetError();
        Close();
        return false;
    }
    ring_ = &ring;
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    ring_ = nullptr;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}
