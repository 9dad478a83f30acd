#include "engine/sound/SoundRuntime.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "base/AppDebug.h"
#include "engine/curve/DataRead.h"

namespace {
SoundRuntime* g_current = nullptr;

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

SoundRuntime::SoundRuntime(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
    appPaused_ = enginePaused_ = engine_.isPaused();
    handler_ = engine_.AddPhaseHandler(FramePhase::Input, "sound middleware", [this] { Update(); });
}

SoundRuntime::~SoundRuntime() {
    engine_.RemovePhaseHandler(handler_);
    for (IMiddlewareClient* c : clients_)
        if (c) c->MiddlewareDetached();
    if (g_current == this) g_current = previous_;
}

SoundRuntime* SoundRuntime::current() { return g_current; }

double SoundRuntime::now() const { return engine_.clock().Now(); }

bool SoundRuntime::RegisterConfig(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        AppDebug::LogWarning("sound config not found: " + path, AppDebug::LogType::File);
        return false;
    }
    try {
        categories_ = ReadSoundConfig(text);
    } catch (const DataReadError& e) {
        AppDebug::LogWarning(std::string("sound config refused: ") + e.what(), AppDebug::LogType::File);
        return false;
    }
    configPath_ = path;
    return true;
}

void SoundRuntime::UnregisterConfig() {
    configPath_.clear();
    categories_.clear();
}

bool SoundRuntime::AddCueSheet(const std::string& name, const std::string& acb, const std::string& awb) {
    std::string a, b;
    if (!ReadFile(acb, a) || !ReadFile(awb, b)) {
        AppDebug::LogWarning("cue sheet " + name + ": both files are needed", AppDebug::LogType::File);
        return false;
    }
    try {
        CueSheet sheet = CueSheet::Read(a, b);
        RemoveCueSheet(name);
        sheets_.insert_or_assign(name, std::move(sheet));
    } catch (const DataReadError& e) {
        AppDebug::LogWarning("cue sheet " + name + " refused: " + e.what(), AppDebug::LogType::File);
        return false;
    }
    return true;
}

void SoundRuntime::RemoveCueSheet(const std::string& name) {
    if (sheets_.erase(name) == 0) return;
    for (IMiddlewareClient* c : clients_)
        if (auto* s = dynamic_cast<SoundSource*>(c); s && s->playingSheet_ == name) s->Stop();
}

const CueSheet* SoundRuntime::GetCueSheet(const std::string& name) const {
    auto it = sheets_.find(name);
    return it == sheets_.end() ? nullptr : &it->second;
}

const CueInfo* SoundRuntime::FindCue(const std::string& cueName, const std::string& sheet) const {
    if (!sheet.empty()) {
        const CueSheet* s = GetCueSheet(sheet);
        return s ? s->GetCueInfo(cueName) : nullptr;
    }
    for (const auto& [n, s] : sheets_)
        if (const CueInfo* c = s.GetCueInfo(cueName)) return c;
    return nullptr;
}

std::vector<std::string> SoundRuntime::cueSheetNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : sheets_) out.push_back(n);
    return out;
}

void SoundRuntime::SetApplicationPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    double t = now();
    std::vector<IMiddlewareClient*> copy = clients_;
    for (IMiddlewareClient* c : copy)
        if (c) c->MiddlewarePause(paused, t);
}

void SoundRuntime::AddClient(IMiddlewareClient* c) {
    if (std::find(clients_.begin(), clients_.end(), c) == clients_.end()) clients_.push_back(c);
}

void SoundRuntime::RemoveClient(IMiddlewareClient* c) {
    for (IMiddlewareClient*& x : clients_)
        if (x == c) {
            x = nullptr;
            clientsDirty_ = true;
        }
}

void SoundRuntime::Update() {
    // The engine's pause notice counts when it changes; SetApplicationPaused
    // holds until then.
    if (engine_.isPaused() != enginePaused_) {
        enginePaused_ = engine_.isPaused();
        SetApplicationPaused(enginePaused_);
    }
    double t = now();
    const size_t n = clients_.size();
    for (size_t i = 0; i < n && i < clients_.size(); ++i)
        if (IMiddlewareClient* c = clients_[i]) c->MiddlewareUpdate(t);
    if (clientsDirty_) {
        clients_.erase(std::remove(clients_.begin(), clients_.end(), nullptr), clients_.end());
        clientsDirty_ = false;
    }
}

// Sources.

SoundSource::SoundSource() : runtime_(SoundRuntime::current()) {
    if (runtime_) {
        runtime_->AddClient(this);
        appPaused_ = runtime_->applicationPaused();
    }
}

SoundSource::~SoundSource() {
    if (runtime_) runtime_->RemoveClient(this);
}

void SoundSource::Play() {
    if (!runtime_) {
        AppDebug::LogWarning("sound source without a runtime: " + cue_, AppDebug::LogType::Develop);
        return;
    }
    const CueInfo* cue = cue_.empty() ? nullptr : runtime_->FindCue(cue_, sheet_);
    if (!cue) {
        // Not loaded (yet): nothing plays and nothing is raised.
        status_ = Status::Stop;
        playing_ = CueInfo{};
        playingSheet_.clear();
        return;
    }
    playing_ = *cue;
    playingSheet_.clear();
    for (const std::string& n : runtime_->cueSheetNames())
        if (const CueSheet* s = runtime_->GetCueSheet(n); s && s->GetCueInfo(cue_) == cue) playingSheet_ = n;
    if (!cue->hasWave) {
        status_ = Status::Error;
        return;
    }
    status_ = Status::Prep;
    started_ = false;
}

void SoundSource::Stop() {
    status_ = Status::Stop;
    started_ = false;
    playing_ = CueInfo{};
    playingSheet_.clear();
}

void SoundSource::ApplyPause(double now) { clock_.Pause(paused_ || appPaused_, now); }

void SoundSource::Pause(bool paused) {
    paused_ = paused;
    if (runtime_) ApplyPause(runtime_->now());
}

void SoundSource::MiddlewarePause(bool paused, double now) {
    appPaused_ = paused;
    ApplyPause(now);
}

void SoundSource::MiddlewareUpdate(double now) {
    if (status_ == Status::Prep && !paused_ && !appPaused_) {
        status_ = Status::Playing;
        clock_.Start(now);
        started_ = true;
        return;
    }
    if (status_ != Status::Playing) return;
    bool loops = loop_ || playing_.loop;
    if (!loops && clock_.Elapsed(now) * 1000.0 >= static_cast<double>(playing_.lengthMs)) status_ = Status::PlayEnd;
}

int64_t SoundSource::timeMs() const {
    if (!runtime_ || !started_ || (status_ != Status::Playing && status_ != Status::PlayEnd)) return 0;
    double ms = clock_.Elapsed(runtime_->now()) * 1000.0;
    if (status_ == Status::PlayEnd) return playing_.lengthMs;
    if ((loop_ || playing_.loop) && playing_.lengthMs > 0) ms = std::fmod(ms, static_cast<double>(playing_.lengthMs));
    return static_cast<int64_t>(ms);
}
