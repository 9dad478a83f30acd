#pragma once
// The movie player of the middleware layer on the silent backend. A movie
// file is our own small JSON header (no pictures are decoded):
//   {"format": "movie", "version": 1, "frame_count": 300, "frame_rate": 30,
//    "width": 1280, "height": 720}
// Frames advance on the engine's injected real clock through the sound
// runtime's frame step; a chain of files (SetFile, then AppendFile) plays
// back to back.
//
// Status: Stop -> (Prepare) Prep -> Ready at the next frame -> (Start)
// Playing -> PlayEnd after the last frame (or round again with loop).
// Start without Prepare prepares first. A missing or malformed file gives
// Error at the preparing frame, with the reason in errorText().

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/SoundRuntime.h"

struct MovieHeader {
    int32_t frameCount = 0;
    double frameRate = 30;
    int32_t width = 0;
    int32_t height = 0;
    // Throws DataReadError.
    static MovieHeader Read(std::string_view json);
};

class MoviePlayer final : public IMiddlewareClient {
public:
    enum class Status : int32_t { Stop = 0, Prep = 1, Ready = 2, Playing = 3, PlayEnd = 4, Error = 5 };

    MoviePlayer();
    ~MoviePlayer() override;
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // A new movie (the chain is cleared) and further ones played after it.
    void SetFile(std::string path);
    void AppendFile(std::string path);
    const std::vector<std::string>& files() const { return files_; }

    void Prepare();
    void Start();
    void Stop();
    void Pause(bool paused);
    bool IsPaused() const { return paused_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    Status status() const { return status_; }
    const std::string& errorText() const { return error_; }
    // The frame shown (counted over the whole chain); -1 before the first.
    int32_t frameNo() const { return frameNo_; }
    // Frames of the whole chain; 0 until prepared.
    uint32_t totalFrames() const;
    // The first movie's picture size (0 until prepared).
    int32_t width() const { return headers_.empty() ? 0 : headers_.front().width; }
    int32_t height() const { return headers_.empty() ? 0 : headers_.front().height; }

    void MiddlewareUpdate(double now) override;
    void MiddlewarePause(bool paused, double now) override;
    void MiddlewareDetached() override { runtime_ = nullptr; }

private:
    bool LoadHeaders();
    void ApplyPause(double now);

    SoundRuntime* runtime_ = nullptr;
    std::vector<std::string> files_;
    std::vector<MovieHeader> headers_;
    PlaybackClock clock_;
    Status status_ = Status::Stop;
    std::string error_;
    int32_t frameNo_ = -1;
    bool startWhenReady_ = false;
    bool loop_ = false;
    bool paused_ = false;
    bool appPaused_ = false;
};
