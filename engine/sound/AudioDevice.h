#pragma once
// The way from the mixer to the speaker. The frame thread renders the
// mixer's frames into an AudioRing; the audio device's callback, on its own
// thread, takes them out. The ring is the only thing both threads touch:
// one writer, one reader, two atomic counters. When the reader finds too
// little it plays silence and waits for the ring to fill again to its
// start level, so a slow frame is a short gap and not a stutter.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class AudioRing {
public:
    // `capacity` and `startLevel` in frames of `channels` floats.
    AudioRing(int64_t capacity, int64_t startLevel, int32_t channels = 2);

    // Writer: answers the frames taken (the rest did not fit and is dropped).
    int64_t Write(const float* frames, int64_t n);
    // Reader: fills all `n` frames, with silence where the ring has none.
    // Answers the frames that came from the ring.
    int64_t Read(float* out, int64_t n);
    int64_t available() const;
    int64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    std::vector<float> data_;
    const int64_t capacity_;
    const int64_t startLevel_;
    const int32_t channels_;
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> read_{0};
    std::atomic<int64_t> underruns_{0};
    bool started_ = false;  // reader's own
};

// An SDL audio output device pulling from a ring. Open fails (false, with
// the reason) where there is no sound card; the mixer then runs alone.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open(AudioRing& ring, int32_t rate, std::string* error);
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* user, uint8_t* stream, int len);
    uint32_t device_ = 0;
    AudioRing* ring_ = nullptr;
    bool subsystem_ = false;
};
