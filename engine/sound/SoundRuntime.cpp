/*
 * Drives the sound middleware from the engine's input phase and implements the sources that play
 * cues on it. Each Update first takes over a change of the engine's pause, then mixes the frames
 * the clock says are due, then updates the clients. A source's Play only looks up the cue and
 * marks it as prepared; its next unpaused update opens the wave through OpenCue and starts a mixer
 * voice. Clients find the runtime through current() when they are built, and are told when it goes
 * away so that they stop using it.
 */
#include "engine/sound/SoundRuntime.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AppDebug.h"
#include "engine/curve/DataRead.h"

namespace {
SoundRuntime* g_current = nullptr;

bool ReadFile(const std::string& path, std::string& out) {
    // Binary mode keeps the bytes exactly as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

// previous_ takes the old g_current before the body replaces it, so runtimes can nest and the
// destructor can restore the outer one.
SoundRuntime::SoundRuntime(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
    // Both flags start from the engine's state, so the first Update sees no change unless the
    // engine has switched in between.
    appPaused_ = enginePaused_ = engine_.isPaused();
    handler_ = engine_.AddPhaseHandler(FramePhase::Input, "sound middleware", [this] { Update(); });
}

SoundRuntime::~SoundRuntime() {
    CloseDevice();
    // The handler captures this, so it must not outlive the runtime.
    engine_.RemovePhaseHandler(handler_);
    for (IMiddlewareClient* c : clients_)
        if (c) c->MiddlewareDetached();
    // A runtime created later may be current by now; in that case it is left in place.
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
        // Assigned only once the whole text has been parsed, so a refused config leaves the
        // earlier categories and path in force.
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
    std::string a;
    std::error_code ec;
    if (!ReadFile(acb, a) || !std::filesystem::is_regular_file(awb, ec)) {
        AppDebug::LogWarning("cue sheet " + name + ": both files are needed", AppDebug::LogType::File);
        return false;
    }
    try {
        // The new sheet is read completely before the old one is removed. If reading throws, the
        // sheet already loaded under this name stays usable, and sources playing from it go on.
        CueSheet sheet = CueSheet::Read(a, WaveBank::ReadFile(awb));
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
    // The "#" in the prefix ends the sheet name: removing "ui" drops "ui#3" but keeps "ui2#3". A
    // voice that still plays such a buffer holds its own share of it.
    std::erase_if(decoded_, [&](const auto& kv) { return kv.first.rfind(name + "#", 0) == 0; });
    for (IMiddlewareClient* c : clients_)
        if (auto* s = dynamic_cast<SoundSource*>(c); s && s->playingSheet_ == name) s->Stop();
}

const CueSheet* SoundRuntime::GetCueSheet(const std::string& name) const {
    auto it = sheets_.find(name);
    return it == sheets_.end() ? nullptr : &it->second;
}

// With no sheet given, the first sheet in the order of sheets_ that has the cue wins. The pointer
// leads into the loaded sheet and must not be kept past its removal; SoundSource copies the cue
// for that reason.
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
    Advance();  // what was due before the pause is heard
    appPaused_ = paused;
    double t = now();
    std::vector<IMiddlewareClient*> copy = clients_;
    for (IMiddlewareClient* c : copy)
        if (c) c->MiddlewarePause(paused, t);
}

void SoundRuntime::AddClient(IMiddlewareClient* c) {
    if (std::find(clients_.begin(), clients_.end(), c) == clients_.end()) clients_.push_back(c);
}

// The slot is set to null instead of erased, so the positions in Update's loop do not shift when a
// client leaves during it. Update closes the gaps afterwards.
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
    // Mixing comes before the client updates, so sources see voice states that are current for
    // this frame. A voice started in this pass gets its first frames at a later Advance.
    Advance();
    double t = now();
    // Counted before the loop, so a client added during the pass waits for the next frame.
    // Indexing stays valid even if adding one makes the vector reallocate.
    const size_t n = clients_.size();
    for (size_t i = 0; i < n && i < clients_.size(); ++i)
        if (IMiddlewareClient* c = clients_[i]) c->MiddlewareUpdate(t);
    if (clientsDirty_) {
        clients_.erase(std::remove(clients_.begin(), clients_.end(), nullptr), clients_.end());
        clientsDirty_ = false;
    }
}

// Answers -1 for an empty or unknown name and for an id the mixer has no place for, so callers
// need only test for a negative value.
int32_t SoundRuntime::CategoryId(const std::string& name) const {
    if (name.empty()) return -1;
    for (const SoundCategory& c : categories_)
        if (c.name == name) return c.id >= 0 && c.id < Mixer::kCategories ? c.id : -1;
    return -1;
}

void SoundRuntime::SetCategoryMute(const std::string& name, bool mute) {
    if (int32_t id = CategoryId(name); id >= 0) mixer_.SetCategoryMute(id, mute);
}

// Gives each caller a stream with its own read position. Waves up to kStreamAboveFrames are
// decoded on first use and shared through decoded_; longer ones are opened from the bank anew each
// time. Throws PcmError when there is no wave or the data cannot be decoded, which SoundSource
// turns into its Error status.
std::shared_ptr<PcmStream> SoundRuntime::OpenCue(const std::string& sheetName, const CueInfo& cue) {
    const CueSheet* sheet = GetCueSheet(sheetName);
    const WaveEntry* wave = sheet ? sheet->bank().Find(cue.id) : nullptr;
    if (wave == nullptr) throw PcmError("cue " + cue.name + ": no wave");
    // A silent bank has no audio to open, only durations: a silentMs of 1500 gives one and a half
    // times kRate frames.
    if (sheet->bank().silent()) return Silence(Mixer::kRate, wave->silentMs * Mixer::kRate / 1000);
    const std::string key = sheetName + "#" + std::to_string(cue.id);
    if (auto it = decoded_.find(key); it != decoded_.end()) return PlayBuffer(it->second);
    std::unique_ptr<PcmStream> stream = OpenVorbisFile(sheet->bank().path(), wave->offset, wave->size);
    if (stream->frames() > kStreamAboveFrames) return stream;
    auto buffer = DecodeAll(*stream);
    decoded_[key] = buffer;
    return PlayBuffer(std::move(buffer));
}

// Brings the mixer up to the clock. Calling it again at the same time finds nothing due and
// returns, so each source may call it before changing its pause.
void SoundRuntime::Advance() {
    const double t = now();
    if (mixOrigin_ < 0) mixOrigin_ = t;
    // Due frames come from the total time since the origin, so rounding does not add up from frame
    // to frame. Were kRate 48000, then 2 s after the origin with 90000 frames rendered, 6000 would
    // be due: five blocks of 1024 and one of 880.
    const int64_t due = static_cast<int64_t>((t - mixOrigin_) * Mixer::kRate) - mixer_.framesRendered();
    if (due <= 0) return;
    // A long stall (or a test's jump of the clock) is skipped but for its
    // last quarter second, which is mixed.
    constexpr int64_t kMixAtMost = Mixer::kRate / 4;
    // After a 5 s stall, 4.75 s are skipped and 0.25 s is mixed. The sum above relies on
    // framesRendered() counting skipped frames too.
    if (due > kMixAtMost) mixer_.Skip(due - kMixAtMost);
    int64_t left = std::min(due, kMixAtMost);
    constexpr int64_t kBlock = 1024;
    mixBuffer_.resize(static_cast<size_t>(kBlock * Mixer::kChannels));
    while (left > 0) {
        const int64_t n = std::min(left, kBlock);
        // Rendering goes on without a device, so voices still move forward and reach their end.
        mixer_.Render(mixBuffer_.data(), n);
        if (ring_ && device_.isOpen()) ring_->Write(mixBuffer_.data(), n);
        left -= n;
    }
}

bool SoundRuntime::OpenDevice(std::string* error) {
    if (device_.isOpen()) return true;
    // Half a second of room; playing starts once 50 ms are waiting.
    ring_ = std::make_unique<AudioRing>(Mixer::kRate / 2, Mixer::kRate / 20, Mixer::kChannels);
    if (!device_.Open(*ring_, Mixer::kRate, error)) {
        // A failed open leaves no ring behind, so a later call starts afresh.
        ring_.reset();
        return false;
    }
    return true;
}

void SoundRuntime::CloseDevice() {
    // The device was opened on the ring, so it is closed before the ring is freed.
    device_.Close();
    ring_.reset();
}

// Sources.

SoundSource::SoundSource() : runtime_(SoundRuntime::current()) {
    if (runtime_) {
        runtime_->AddClient(this);
        // MiddlewarePause reports changes only, so a source built during a pause has to ask for
        // the state itself.
        appPaused_ = runtime_->applicationPaused();
    }
}

SoundSource::~SoundSource() {
    ReleaseVoice();
    if (runtime_) runtime_->RemoveClient(this);
}

// A voice_ of 0 means the source has no voice; calling this again does nothing.
void SoundSource::ReleaseVoice() {
    if (voice_ != 0 && runtime_) runtime_->mixer().Stop(voice_);
    voice_ = 0;
}

void SoundSource::Play() {
    if (!runtime_) {
        AppDebug::LogWarning("sound source without a runtime: " + cue_, AppDebug::LogType::Develop);
        return;
    }
    ReleaseVoice();
    const CueInfo* cue = cue_.empty() ? nullptr : runtime_->FindCue(cue_, sheet_);
    if (!cue) {
        // Not loaded (yet): nothing plays and nothing is raised.
        status_ = Status::Stop;
        playing_ = CueInfo{};
        playingSheet_.clear();
        return;
    }
    // A copy, since the sheet may be removed while the source still needs the cue's name, length
    // and loop points.
    playing_ = *cue;
    playingSheet_.clear();
    // Several sheets may hold a cue of this name. Comparing addresses finds the very sheet FindCue
    // took it from, which OpenCue needs later.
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
    ReleaseVoice();
    status_ = Status::Stop;
    started_ = false;
    playing_ = CueInfo{};
    playingSheet_.clear();
}

void SoundSource::SetVolume(float v) {
    volume_ = v;
    if (voice_ != 0 && runtime_) runtime_->mixer().SetGain(voice_, v);
}

// A cue that loops by itself keeps looping even when loop is false.
void SoundSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != 0 && runtime_) runtime_->mixer().SetLoop(voice_, loop || playing_.loop);
}

void SoundSource::ApplyPause() {
    if (voice_ == 0 || !runtime_) return;
    runtime_->Advance();  // the frames due before the pause are played
    // Either pause is enough to hold the voice: if the source was paused by Pause(true), the end
    // of an application pause does not start it again.
    runtime_->mixer().SetPaused(voice_, paused_ || appPaused_);
}

void SoundSource::Pause(bool paused) {
    paused_ = paused;
    ApplyPause();
}

void SoundSource::MiddlewarePause(bool paused, double /*now*/) {
    appPaused_ = paused;
    ApplyPause();
}

void SoundSource::MiddlewareUpdate(double /*now*/) {
    // While paused, a prepared source stays in Prep, and its wave is not opened until both pauses
    // are lifted.
    if (status_ == Status::Prep && !paused_ && !appPaused_) {
        std::shared_ptr<PcmStream> stream;
        try {
            stream = runtime_->OpenCue(playingSheet_, playing_);
        } catch (const PcmError& e) {
            AppDebug::LogWarning("cue " + playing_.name + " cannot play: " + e.what(), AppDebug::LogType::File);
            status_ = Status::Error;
            return;
        }
        // Read before the stream is moved into the mixer below.
        endFrames_ = stream->frames();
        Mixer::VoiceParams p;
        p.gain = volume_;
        p.category = runtime_->CategoryId(playing_.category);
        p.loop = loop_ || playing_.loop;
        p.loopStart = playing_.loopStart;
        p.loopEnd = playing_.loopEnd;
        voice_ = runtime_->mixer().Play(std::move(stream), p);
        // Play reports a refused stream through the voice's state, so it is checked at once and
        // the voice given back.
        if (runtime_->mixer().state(voice_) == Mixer::VoiceState::Error) {
            AppDebug::LogWarning(
                "cue " + playing_.name + ": its wave is not at " + std::to_string(Mixer::kRate) + " Hz",
                AppDebug::LogType::File);
            ReleaseVoice();
            status_ = Status::Error;
            return;
        }
        status_ = Status::Playing;
        started_ = true;
        return;
    }
    if (status_ != Status::Playing || voice_ == 0) return;
    switch (runtime_->mixer().state(voice_)) {
        case Mixer::VoiceState::Playing: break;
        // voice_ is kept after the end, until Stop, a new Play or the destructor releases it.
        case Mixer::VoiceState::Ended: status_ = Status::PlayEnd; break;
        case Mixer::VoiceState::Error:
        case Mixer::VoiceState::Gone: status_ = Status::Error; break;
    }
}

// Answers 0 before the voice has started and after Stop or an error, and the cue's stated length
// once it has ended. Multiplying before dividing keeps the milliseconds: a position of one and a
// half times kRate gives 1500.
int64_t SoundSource::timeMs() const {
    if (!runtime_ || !started_ || (status_ != Status::Playing && status_ != Status::PlayEnd)) return 0;
    if (status_ == Status::PlayEnd) return playing_.lengthMs;
    return runtime_->mixer().position(voice_) * 1000 / Mixer::kRate;
}
