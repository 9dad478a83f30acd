#pragma once
// Decoded audio as the mixer reads it: interleaved float frames from a
// source that knows its channel count, its rate and (for files) its length.
//
//   auto s = OpenVorbis(std::move(bytes));       // a whole Ogg Vorbis file in memory
//   auto s = OpenVorbisFile(path, offset, size);  // or streamed from a file's region
//   float buf[2 * 256]; int64_t got = s->Read(buf, 256);
//
// The openers throw PcmError for bytes that are no Ogg Vorbis stream. A
// stream that breaks while being read answers -1 from Read.

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

class PcmError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PcmStream {
public:
    virtual ~PcmStream() = default;
    virtual int32_t channels() const = 0;
    virtual int32_t rate() const = 0;
    // Frames of the whole stream; -1 while it is still being fed (movie audio).
    virtual int64_t frames() const = 0;
    // Up to `n` frames at the read position into `out` (n * channels floats);
    // answers the frames read: fewer at the end (or, for a fed stream, when
    // it has no more yet), -1 when the data is broken.
    virtual int64_t Read(float* out, int64_t n) = 0;
    // False when the position is outside the stream or cannot be reached.
    virtual bool Seek(int64_t frame) = 0;
    // For a fed stream: false while more may come.
    virtual bool complete() const { return true; }
};

// Decoded samples shared by every voice that plays them (short cues are
// decoded once, then played from memory).
struct PcmBuffer {
    int32_t channels = 1;
    int32_t rate = 48000;
    std::vector<float> samples;  // interleaved
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

std::unique_ptr<PcmStream> OpenVorbis(std::vector<uint8_t> bytes);
std::unique_ptr<PcmStream> OpenVorbisFile(const std::string& path, uint64_t offset, uint64_t size);
// The whole stream, decoded (throws PcmError when it breaks on the way).
std::shared_ptr<const PcmBuffer> DecodeAll(PcmStream& stream);
std::unique_ptr<PcmStream> PlayBuffer(std::shared_ptr<const PcmBuffer> buffer);
// `frames` frames of silence: the wave of a cue that holds no sound.
std::unique_ptr<PcmStream> Silence(int32_t rate, int64_t frames);

// A stream fed as it is decoded (a movie's sound): the decoder pushes
// frames in, the mixer reads them out, and Finish says no more will come.
// Both sides are on the frame thread; the lock only guards a decoder that
// runs elsewhere.
class PcmQueue final : public PcmStream {
public:
    PcmQueue(int32_t channels, int32_t rate) : channels_(channels), rate_(rate) {}
    int32_t channels() const override { return channels_; }
    int32_t rate() const override { return rate_; }
    int64_t frames() const override;
    int64_t Read(float* out, int64_t n) override;
    bool Seek(int64_t) override { return false; }
    bool complete() const override;

    void Push(const float* interleaved, int64_t frames);
    void Finish();
    void Clear();
    // Frames waiting to be read.
    int64_t queued() const;

private:
    mutable std::mutex mutex_;
    const int32_t channels_;
    const int32_t rate_;
    std::vector<float> data_;
    size_t readAt_ = 0;
    int64_t pushed_ = 0;
    bool finished_ = false;
};
