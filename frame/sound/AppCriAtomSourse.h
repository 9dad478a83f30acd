#pragma once
// One sound source of the middleware layer (the audio manager owns three:
// music, effects, voice). Volume and status are the middleware source's; the
// end-watch routine calls a play's callback once its cue is over.
//
// The middleware source is made on first use, so it joins the sound runtime
// that exists by then.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sound/SoundRuntime.h"
#include "frame/cache/Cache.h"
#include "frame/sound/AppAudioSourceBase.h"

class AppCriAtomSourse : public AppAudioSourceBase {
public:
    AppCriAtomSourse();
    ~AppCriAtomSourse() override;

    SoundSource& source();

    float volume() const override;
    void setVolume(float v) override;
    // Prep or Playing.
    bool isPlaying() const override;
    void Pause(bool pause) override;
    // 0 while the music is muted, else the music volume option, whatever
    // this source's category (only the music is ever faded in).
    float baseVolume() const override;
    bool isEnd() const;

    // Nothing for an empty name, nor for a looping source that already holds
    // the cue. With a callback, the end watch calls it once the source holds
    // another cue or plays nothing (with isAllEnd: plays nothing at all).
    void Play(const std::string& cueName, Callback callback = {},
              Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL, bool isAllEnd = false);
    void Stop();
    // A looping cue that was asked for but is not playing starts again (its
    // sheet may just have been bound).
    void RePlay();
    // RePlay on every source alive.
    static void RePlays();

    // Milliseconds of the current cue as the named cue sheet describes it;
    // 0 when the sheet or the cue is not loaded.
    int64_t GetCueLength(const std::string& cueSheetName);
    std::optional<CueInfo> GetCueInfo(const std::string& cueSheetName);

protected:
    void OnDestroyed() override;

private:
    Routine WatchEnd(std::string cueName, Callback callback, bool isAllEnd);
    std::unique_ptr<SoundSource> source_;
};
