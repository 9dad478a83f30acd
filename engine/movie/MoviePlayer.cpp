/*
 * Plays a chain of movie files on one timeline, driven by MiddlewareUpdate. Prepare and Start only
 * leave requests; the next update reads each file's length and rate, then starts the clock and the
 * sound voice. Later updates turn elapsed time into a file and a frame within it, and ShowPicture
 * decodes that frame into the one shared texture while the decoder feeds the sound queue. Load and
 * decode errors end in Fail, which keeps the reason and drops voice and decoder. The runtime may
 * be null, so each use of it is guarded.
 */
#include "engine/movie/MoviePlayer.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/AppDebug.h"
#include "engine/curve/DataRead.h"

MovieHeader MovieHeader::Read(std::string_view json) {
    FieldValue v = DataRead::ParseObject(json, "movie");
    std::string format = DataRead::String(v, "format", "movie");
    if (format != "movie") throw DataReadError("movie.format: \"" + format + "\" is not \"movie\"");
    if (DataRead::Integer(v, "version", "movie") != 1) throw DataReadError("movie.version: not supported");
    MovieHeader h;
    int64_t frames = DataRead::Integer(v, "frame_count", "movie");
    // Checked before the cast narrows it to 32 bits. Zero passes, and a chain with no frames goes
    // to PlayEnd on its first update after the start.
    if (frames < 0 || frames > INT32_MAX) throw DataReadError("movie.frame_count: out of range");
    h.frameCount = static_cast<int32_t>(frames);
    h.frameRate = DataRead::Number(v, "frame_rate", "movie");
    // Written as !(x > 0) so that NaN fails too. The rate is a divisor in MiddlewareUpdate.
    if (!(h.frameRate > 0) || !std::isfinite(h.frameRate)) throw DataReadError("movie.frame_rate: must be above 0");
    h.width = static_cast<int32_t>(DataRead::Integer(v, "width", "movie", 0));
    h.height = static_cast<int32_t>(DataRead::Integer(v, "height", "movie", 0));
    return h;
}

// A player made while the application is paused takes that state over here, since it was not
// registered when the pause was announced.
MoviePlayer::MoviePlayer() : runtime_(SoundRuntime::current()) {
    if (runtime_) {
        runtime_->AddClient(this);
        appPaused_ = runtime_->applicationPaused();
    }
}

MoviePlayer::~MoviePlayer() {
    StopSound();
    if (runtime_) runtime_->RemoveClient(this);
}

void MoviePlayer::SetFile(std::string path) {
    // The old headers go as well, so total and size read 0 until the new chain is prepared.
    files_.clear();
    headers_.clear();
    pictures_.clear();
    files_.push_back(std::move(path));
}

void MoviePlayer::AppendFile(std::string path) { files_.push_back(std::move(path)); }

uint32_t MoviePlayer::totalFrames() const {
    uint64_t n = 0;
    for (const MovieHeader& h : headers_) n += static_cast<uint64_t>(h.frameCount);
    return static_cast<uint32_t>(n);
}

void MoviePlayer::Prepare() {
    if (status_ == Status::Playing) return;
    StopSound();
    status_ = Status::Prep;
    error_.clear();
    frameNo_ = -1;
}

void MoviePlayer::Start() {
    if (status_ == Status::Playing) return;
    // After Stop, PlayEnd or Error this goes through Prepare, so the files are read again.
    if (status_ != Status::Ready && status_ != Status::Prep) Prepare();
    startWhenReady_ = true;
}

void MoviePlayer::Stop() {
    status_ = Status::Stop;
    startWhenReady_ = false;
    frameNo_ = -1;
    StopSound();
    decoder_.reset();
}

// The decoder holds its own share of the queue, so the queue lives on until the decoder is dropped
// too.
void MoviePlayer::StopSound() {
    if (voice_ != 0 && runtime_) runtime_->mixer().Stop(voice_);
    voice_ = 0;
    sound_.reset();
}

void MoviePlayer::Fail(std::string why) {
    error_ = std::move(why);
    status_ = Status::Error;
    startWhenReady_ = false;
    StopSound();
    decoder_.reset();
    AppDebug::LogWarning(error_, AppDebug::LogType::File);
}

// The caller's pause and the application's are kept apart, and either one holds the movie: ending
// one does not resume a player the other still pauses.
void MoviePlayer::ApplyPause(double now) {
    if (voice_ != 0 && runtime_) {
        runtime_->Advance();
        runtime_->mixer().SetPaused(voice_, paused_ || appPaused_);
    }
    clock_.Pause(paused_ || appPaused_, now);
}

void MoviePlayer::Pause(bool paused) {
    paused_ = paused;
    if (runtime_) ApplyPause(runtime_->now());
}

void MoviePlayer::MiddlewarePause(bool paused, double now) {
    appPaused_ = paused;
    ApplyPause(now);
}

// On failure the reason is in error_. Prepare must have cleared error_ first, because a non-empty
// text is what marks a file as failed below.
bool MoviePlayer::LoadHeaders() {
    headers_.clear();
    pictures_.clear();
    decoder_.reset();
    if (files_.empty()) {
        error_ = "no movie file set";
        return false;
    }
    for (const std::string& f : files_) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            error_ = "movie file not found: " + f;
            headers_.clear();
            return false;
        }
        // The first byte chooses the reader. An empty file has none, so it goes to the decoder.
        const bool header = in.peek() == '{';
        try {
            if (header) {
                std::ostringstream ss;
                ss << in.rdbuf();
                headers_.push_back(MovieHeader::Read(ss.str()));
            } else {
                // Opened only for its info; ShowPicture opens the file again for playing.
                MovieDecoder d(f);
                const MovieInfo& i = d.info();
                headers_.push_back({i.frameCount, i.frameRate, i.width, i.height});
            }
            pictures_.push_back(!header);
        } catch (const DataReadError& e) {
            error_ = f + ": " + e.what();
        } catch (const MovieError& e) {
            error_ = e.what();
        }
        if (!error_.empty()) {
            headers_.clear();
            pictures_.clear();
            return false;
        }
    }
    texture_ = {};
    pictureFrame_ = -1;
    if (pictures_.front()) {
        texture_ = Texture2D::Create(headers_.front().width, headers_.front().height, TextureFormat::RGBA32, "movie");
        texture_->setWrapMode(TextureWrapMode::Clamp);  // no edge bleeding in from the other side
    }
    return true;
}

void MoviePlayer::ShowPicture(size_t file, int64_t frame, int64_t chainFrame) {
    if (!pictures_[file]) return;
    // Updates can outnumber frames: at 60 a second, a 30 fps movie asks for each frame about
    // twice, and the repeat ends here.
    if (decoder_ && decoderFile_ == file && frame == decodedFrame_) return;
    try {
        // Forward only: a new file, or a loop back to the start, opens it again.
        if (!decoder_ || decoderFile_ != file || frame < decodedFrame_) {
            decoder_ = std::make_unique<MovieDecoder>(files_[file]);
            decoderFile_ = file;
            decodedFrame_ = -1;
            // Each new decoder gets the same queue, so one voice carries the sound across files
            // and loops.
            if (sound_) decoder_->SetSoundQueue(sound_);
        }
        if (!texture_) {
            texture_ = Texture2D::Create(headers_[file].width, headers_[file].height);
            texture_->setWrapMode(TextureWrapMode::Clamp);
        }
        if (decoder_->DecodeTo(frame, texture_->mutableBuffer()) >= 0) {
            texture_->Apply();
            pictureFrame_ = static_cast<int32_t>(chainFrame);
        }
        // Set even when no picture came, so the same frame is not asked for again; the texture
        // then keeps its last picture.
        decodedFrame_ = frame;
    } catch (const MovieError& e) {
        Fail(files_[file] + ": " + e.what());
    }
}

// One call can pass from Prep through Ready to Playing, as the blocks follow on from each other.
void MoviePlayer::MiddlewareUpdate(double now) {
    if (status_ == Status::Prep) {
        if (!LoadHeaders()) {
            Fail(error_);
            return;
        }
        status_ = Status::Ready;
    }
    if (status_ == Status::Ready && startWhenReady_) {
        startWhenReady_ = false;
        status_ = Status::Playing;
        clock_.Start(now);
        frameNo_ = -1;
        if (runtime_ && pictures_.front()) {
            sound_ = std::make_shared<PcmQueue>(Mixer::kChannels, Mixer::kRate);
            voice_ = runtime_->mixer().Play(sound_, {});
        }
        ApplyPause(now);
        // The first picture (and the sound just after it) is ready at once;
        // frame numbers count from the next step.
        ShowPicture(0, 0, 0);
        return;
    }
    if (status_ != Status::Playing) return;
    double elapsed = clock_.Elapsed(now);
    // Frame numbers over the chain: each movie at its own rate.
    double t = elapsed;
    double chainSeconds = 0;
    // Rates may differ: 300 frames at 30 and 120 at 24 make 10 + 5 = 15 seconds.
    for (const MovieHeader& h : headers_) chainSeconds += h.frameCount / h.frameRate;
    uint32_t total = totalFrames();
    if (total == 0) {
        status_ = Status::PlayEnd;
        return;
    }
    if (t >= chainSeconds) {
        if (!loop_) {
            status_ = Status::PlayEnd;
            frameNo_ = static_cast<int32_t>(total) - 1;
            if (sound_) sound_->Finish();
            return;
        }
        // In a 15 second chain, 31 seconds becomes 1. The lower frame number makes ShowPicture
        // reopen the file.
        t = std::fmod(t, chainSeconds);
    }
    int64_t before = 0;
    for (size_t i = 0; i < headers_.size(); ++i) {
        const MovieHeader& h = headers_[i];
        double len = h.frameCount / h.frameRate;
        // At 12 seconds in that chain the first file takes 10, leaving t = 2 and before = 300;
        // local is 2 * 24 = 48 and frameNo_ 348.
        if (t < len) {
            const int64_t local = static_cast<int64_t>(t * h.frameRate);
            frameNo_ = static_cast<int32_t>(before + local);
            ShowPicture(i, local, before + local);
            return;
        }
        t -= len;
        before += h.frameCount;
    }
    // Reached only when rounding in the subtractions leaves t at or past the end of the last file.
    frameNo_ = static_cast<int32_t>(total) - 1;
}
