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
    if (frames < 0 || frames > INT32_MAX) throw DataReadError("movie.frame_count: out of range");
    h.frameCount = static_cast<int32_t>(frames);
    h.frameRate = DataRead::Number(v, "frame_rate", "movie");
    if (!(h.frameRate > 0) || !std::isfinite(h.frameRate)) throw DataReadError("movie.frame_rate: must be above 0");
    h.width = static_cast<int32_t>(DataRead::Integer(v, "width", "movie", 0));
    h.height = static_cast<int32_t>(DataRead::Integer(v, "height", "movie", 0));
    return h;
}

MoviePlayer::MoviePlayer() : runtime_(SoundRuntime::current()) {
    if (runtime_) {
        runtime_->AddClient(this);
        appPaused_ = runtime_->applicationPaused();
    }
}

MoviePlayer::~MoviePlayer() {
    if (runtime_) runtime_->RemoveClient(this);
}

void MoviePlayer::SetFile(std::string path) {
    files_.clear();
    headers_.clear();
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
    status_ = Status::Prep;
    error_.clear();
    frameNo_ = -1;
}

void MoviePlayer::Start() {
    if (status_ == Status::Playing) return;
    if (status_ != Status::Ready && status_ != Status::Prep) Prepare();
    startWhenReady_ = true;
}

void MoviePlayer::Stop() {
    status_ = Status::Stop;
    startWhenReady_ = false;
    frameNo_ = -1;
}

void MoviePlayer::ApplyPause(double now) { clock_.Pause(paused_ || appPaused_, now); }

void MoviePlayer::Pause(bool paused) {
    paused_ = paused;
    if (runtime_) ApplyPause(runtime_->now());
}

void MoviePlayer::MiddlewarePause(bool paused, double now) {
    appPaused_ = paused;
    ApplyPause(now);
}

bool MoviePlayer::LoadHeaders() {
    headers_.clear();
    if (files_.empty()) {
        error_ = "no movie file set";
        return false;
    }
    for (const std::string& f : files_) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            error_ = "movie file not found: " + f;
            return false;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        try {
            headers_.push_back(MovieHeader::Read(ss.str()));
        } catch (const DataReadError& e) {
            error_ = f + ": " + e.what();
            headers_.clear();
            return false;
        }
    }
    return true;
}

void MoviePlayer::MiddlewareUpdate(double now) {
    if (status_ == Status::Prep) {
        if (!LoadHeaders()) {
            status_ = Status::Error;
            startWhenReady_ = false;
            AppDebug::LogWarning(error_, AppDebug::LogType::File);
            return;
        }
        status_ = Status::Ready;
    }
    if (status_ == Status::Ready && startWhenReady_) {
        startWhenReady_ = false;
        status_ = Status::Playing;
        clock_.Start(now);
        ApplyPause(now);
        frameNo_ = -1;
        return;  // the first frame shows from the next step
    }
    if (status_ != Status::Playing) return;
    double elapsed = clock_.Elapsed(now);
    // Frame numbers over the chain: each movie at its own rate.
    double t = elapsed;
    double chainSeconds = 0;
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
            return;
        }
        t = std::fmod(t, chainSeconds);
    }
    int64_t before = 0;
    for (const MovieHeader& h : headers_) {
        double len = h.frameCount / h.frameRate;
        if (t < len) {
            frameNo_ = static_cast<int32_t>(before + static_cast<int64_t>(t * h.frameRate));
            return;
        }
        t -= len;
        before += h.frameCount;
    }
    frameNo_ = static_cast<int32_t>(total) - 1;
}
