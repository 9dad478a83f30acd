#pragma once
// The movie player of the middleware layer. A movie file is a common
// container (our sample movies are WebM with VP8 pictures and Vorbis
// sound), decoded by MovieDecoder: the picture of each frame goes into the
// player's texture, the sound into a voice of the sound runtime's mixer.
// A file may also be our small JSON header of a movie without pictures,
//   {"format": "movie", "version": 1, "frame_count": 300, "frame_rate": 30,
//    "width": 1280, "height": 720}
// which only counts its frames. Frames advance on the engine's injected
// real clock through the sound runtime's frame step, so the picture and the
// sound stay together with or without an audio device; a chain of files
// (SetFile, then AppendFile) plays back to back.
//
// Status: Stop -> (Prepare) Prep -> Ready at the next frame -> (Start)
// Playing -> PlayEnd after the last frame (or round again with loop).
// Start without Prepare prepares first. A missing or malformed file gives
// Error at the preparing frame, and data that breaks while playing gives
// Error when it is met, with the reason in errorText().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/movie/MovieDecoder.h"
#include "engine/render/Texture2D.h"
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
    // The picture being shown, the movie's size; null until prepared, and
    // for a chain of movies without pictures.
    const AssetRef<Texture2D>& texture() const { return texture_; }
    // The frame (over the chain) whose picture the texture holds; -1 for none.
    int32_t pictureFrameNo() const { return pictureFrame_; }
    // The movie's sound voice in the mixer (0 when none).
    Mixer::VoiceId soundVoice() const { return voice_; }

    void MiddlewareUpdate(double now) override;
    void MiddlewarePause(bool paused, double now) override;
    void MiddlewareDetached() override {
        runtime_ = nullptr;
        voice_ = 0;
    }

private:
    bool LoadHeaders();
    void ApplyPause(double now);
    void Fail(std::string why);
    void ShowPicture(size_t file, int64_t frame, int64_t chainFrame);
    void StopSound();

    SoundRuntime* runtime_ = nullptr;
    std::vector<std::string> files_;
    std::vector<MovieHeader> headers_;
    std::vector<bool> pictures_;  // per file: decoded (not a bare header)
    std::unique_ptr<MovieDecoder> decoder_;
    size_t decoderFile_ = 0;
    int64_t decodedFrame_ = -1;  // within decoderFile_
    AssetRef<Texture2D> texture_;
    int32_t pictureFrame_ = -1;
    std::shared_ptr<PcmQueue> sound_;
    Mixer::VoiceId voice_ = 0;
    PlaybackClock clock_;
    Status status_ = Status::Stop;
    std::string error_;
    int32_t frameNo_ = -1;
    bool startWhenReady_ = false;
    bool loop_ = false;
    bool paused_ = false;
    bool appPaused_ = false;
};
