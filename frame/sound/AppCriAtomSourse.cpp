/*
 * Drives one middleware source and keeps a shared list of the live wrappers. Play sets a cue and,
 * given a callback, starts a routine that polls once per frame until the cue is over; Stop clears
 * the cue name, which ends that wait and lets the same cue start anew. The base's currentName
 * remembers the last cue requested, and RePlays uses it to restart looping cues on all live
 * sources.
 */
#include "frame/sound/AppCriAtomSourse.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/kvs/AppKvsOption.h"

namespace {
std::vector<AppCriAtomSourse*>& LiveSources() {
    static std::vector<AppCriAtomSourse*> sources;
    return sources;
}
void Forget(AppCriAtomSourse* s) {
    auto& v = LiveSources();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}
}  // namespace

AppCriAtomSourse::AppCriAtomSourse() { LiveSources().push_back(this); }

AppCriAtomSourse::~AppCriAtomSourse() { Forget(this); }

void AppCriAtomSourse::OnDestroyed() {
    // Leaves the list here already, so RePlays cannot reach the source between this hook and its
    // destructor. The destructor's own Forget then finds nothing to remove.
    Forget(this);
    AppAudioSourceBase::OnDestroyed();
}

SoundSource& AppCriAtomSourse::source() {
    if (!source_) source_ = std::make_unique<SoundSource>();
    return *source_;
}

// Reading does not create the middleware source, whereas setVolume does.
float AppCriAtomSourse::volume() const { return source_ ? source_->volume() : 1.0f; }

void AppCriAtomSourse::setVolume(float v) { source().SetVolume(v); }

bool AppCriAtomSourse::isPlaying() const {
    if (!source_) return false;
    auto s = source_->status();
    return s == SoundSource::Status::Prep || s == SoundSource::Status::Playing;
}

bool AppCriAtomSourse::isEnd() const { return source_ && source_->status() == SoundSource::Status::PlayEnd; }

void AppCriAtomSourse::Pause(bool pause) { source().Pause(pause); }

float AppCriAtomSourse::baseVolume() const {
    AppKvsOption& o = AppKvsOption::instance();
    return o.isBgmMute() ? 0.0f : o.bgmVolume();
}

void AppCriAtomSourse::Play(const std::string& cueName, Callback callback, Cache::CACHE_TYPE /*cacheType*/,
                            bool isAllEnd) {
    if (cueName.empty()) return;
    SoundSource& s = source();
    if (s.loop() && s.cueName() == cueName) return;
    // Stops the middleware source only; unlike Stop(), it keeps the cue name and the play period.
    if (isSingle) s.Stop();
    s.SetCueName(cueName);
    s.Play();
    currentName = cueName;
    if (callback) StartRoutine(WatchEnd(cueName, std::move(callback), isAllEnd));
}

// Takes the name by value because the routine outlives the call that started it. If the source
// changes from cue A to B, A's watch ends at its next poll although B is playing; with isAllEnd it
// waits until B is over too.
Routine AppCriAtomSourse::WatchEnd(std::string cueName, Callback callback, bool isAllEnd) {
    while (source().status() == SoundSource::Status::Prep) co_await NextFrame{};
    if (isAllEnd) {
        while (isPlaying()) co_await NextFrame{};
    } else {
        while (source().cueName() == cueName && isPlaying()) co_await NextFrame{};
    }
    callback();
}

void AppCriAtomSourse::Stop() {
    SoundSource& s = source();
    s.Stop();
    s.SetCueName("");
    StopBase();
}

void AppCriAtomSourse::RePlay() {
    // Stop clears currentName through StopBase, so music that was stopped is not brought back.
    if (currentName.empty()) return;
    SoundSource& s = source();
    if (s.status() == SoundSource::Status::Playing || !s.loop()) return;
    s.SetCueName(currentName);
    s.Play();
}

void AppCriAtomSourse::RePlays() {
    // A copy: nothing here adds or removes sources, but stay safe.
    std::vector<AppCriAtomSourse*> sources = LiveSources();
    for (AppCriAtomSourse* s : sources)
        if (!s->isDestroyed()) s->RePlay();
}

int64_t AppCriAtomSourse::GetCueLength(const std::string& cueSheetName) {
    std::optional<CueInfo> info = GetCueInfo(cueSheetName);
    return info ? info->lengthMs : 0;
}

std::optional<CueInfo> AppCriAtomSourse::GetCueInfo(const std::string& cueSheetName) {
    SoundRuntime* rt = SoundRuntime::current();
    if (rt == nullptr) return std::nullopt;
    const CueSheet* sheet = rt->GetCueSheet(cueSheetName);
    if (sheet == nullptr) return std::nullopt;
    const CueInfo* cue = sheet->GetCueInfo(source().cueName());
    if (cue == nullptr) return std::nullopt;
    // Returned as a copy, so the result does not depend on the sheet staying loaded.
    return *cue;
}
