#pragma once
// The sound facade every screen calls (AppMgrs::audio()): music, effects and
// voices on three middleware sources.
//
// - An effect cue starts at most once per frame; a repeat in the same frame
//   plays nothing and its callback never runs.
// - PlayBgm takes the keywords "DEFAULT" (the main music option), "ROOM"
//   (the room music option), "NONE" (stop) and "KEEP" (leave as is), matched
//   exactly; the cue already held by the music source is not restarted.
// - FadeOutBgm stops the music at the end of the fade with its volume at 0;
//   it stays silent until its base volume is set again (InitValume or the
//   next panel's volumes).
//
// It also serves the frame core's IAppAudio, registered while it lives.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "frame/cache/Cache.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/sound/AppCriAtomSourse.h"

class AppMonoManager;
class AppCriAtom;
class SceneObject;

class AppAudioManager : public ContentsBehaviour, public IAppAudio {
public:
    using Callback = std::function<void()>;
    static constexpr Cache::CACHE_TYPE kDefaultCache = Cache::CACHE_TYPE::PANEL;

    Handle<AppCriAtomSourse> sourceBgm, sourceSe, sourceVoice;
    // Cue name -> the frame in which it last started as an effect.
    std::map<std::string, int32_t> playSeFrameHash;

    // Builds the manager, its three sources (music: single and looping;
    // effects and voice: single) and the cue-sheet binder under `parent`,
    // and wires them into the root object when one is given.
    static AppAudioManager* Create(SceneObject* parent, AppMonoManager* root = nullptr);

    void PlaySe(const std::string& cueName, Callback callback, Cache::CACHE_TYPE cacheType = kDefaultCache);
    void PlaySe(DEFINE_APP::SE_ID seId, Callback callback, Cache::CACHE_TYPE cacheType = kDefaultCache);
    void StopSe();

    void PlayBgm(const std::string& cueName, Callback callback = {}, Cache::CACHE_TYPE cacheType = kDefaultCache);
    // "bgm_{0:D4}" of the id.
    void PlayBgm(int32_t id, Callback callback = {}, Cache::CACHE_TYPE cacheType = kDefaultCache);
    // NONE stops; other values go to the numbered form.
    void PlayBgm(DEFINE_APP::BGM_ID id, Callback callback = {}, Cache::CACHE_TYPE cacheType = kDefaultCache);
    void StopBgm();
    void PauseBgm(bool pause);
    void FadeInBgm(float seconds);
    void FadeOutBgm(float seconds);

    void PlayVoice(const std::string& cueName, Callback callback, Cache::CACHE_TYPE cacheType = kDefaultCache);
    // The volume options as base volumes (mutes are not consulted here).
    void InitValume();

    static std::string GetCueName(std::string_view format, int32_t n);
    static std::string GetAudioName(std::string_view format, int32_t n);

    // IAppAudio
    void PlaySe(DEFINE_APP::SE_ID seId) override { PlaySe(seId, {}); }
    void PlaySeName(const std::string& cueName) override { PlaySe(cueName, {}); }
    void PlayVoice(const std::string& cueName) override { PlayVoice(cueName, {}); }
    void StopVoice() override;
    void SetSourceVolumes(float bgm, float se, float voice) override;

protected:
    void OnDestroyed() override;
    // The mixer's category mutes follow the option store's mute flags.
    void OnUpdate() override;

private:
};
