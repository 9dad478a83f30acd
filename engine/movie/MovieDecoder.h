#pragma once
// One movie file decoded with FFmpeg's libraries: the container read by
// libavformat, the picture and the sound decoded by libavcodec, the picture
// turned into RGBA by libswscale and the sound into the mixer's 48 kHz
// stereo floats by libswresample. Decoding goes forward only: DecodeTo
// gives the picture of a frame number, dropping the frames before it, and
// pushes the sound met on the way (and a quarter second beyond the
// picture, so the mixer never waits for it) into the sound queue.
//
//   MovieDecoder d(path);                  // throws MovieError
//   d.info().frameCount, d.info().width
//   PixelBuffer pic; d.DecodeTo(30, pic);  // the picture at 1 s of a 30 fps movie

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/PixelBuffer.h"
#include "engine/sound/PcmStream.h"

class MovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MovieInfo {
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 30;
    int32_t frameCount = 0;
    bool hasSound = false;
};

class MovieDecoder {
public:
    explicit MovieDecoder(const std::string& path);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    const MovieInfo& info() const { return info_; }
    // The sound goes here from now on (48 kHz stereo); none by default.
    void SetSoundQueue(std::shared_ptr<PcmQueue> queue) { sound_ = std::move(queue); }

    // The first picture at or after `frame` into `out` (resized to the
    // movie's size, row 0 at the bottom); answers its frame number, or -1
    // when the movie has no more pictures. Throws MovieError for data that
    // cannot be decoded.
    int64_t DecodeTo(int64_t frame, PixelBuffer& out);
    // Reads the rest of the file's sound into the queue (the pictures are
    // dropped): the end of the movie's sound when its pictures end first.
    void DrainSound();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    MovieInfo info_;
    std::shared_ptr<PcmQueue> sound_;
};
