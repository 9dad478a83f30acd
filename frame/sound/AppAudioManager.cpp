/*
 * Routes music, effect and voice requests to three middleware sources held by handle, so a request
 * whose source is gone plays nothing. Requests are first turned into cue names: ids are mapped or
 * formatted, music keywords become an option's cue or a stop, and an effect repeated within a
 * frame is dropped. The update hook copies the option store's mute flags to the mixer categories
 * each frame, whereas volumes are written only on request.
 */
#include "frame/sound/AppAudioManager.h"

#include "base/text/Format.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/sound/SoundRuntime.h"
#include "frame/core/AppMonoManager.h"
#include "frame/sound/AppCriAtom.h"

namespace {
int32_t FrameCount() { return Engine::currentTime().frameCount(); }
AppCriAtomSourse* AddSource(SceneObject* parent, const char* name, bool single, bool loop) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* s = o->AddComponent<AppCriAtomSourse>();
    s->isSingle = single;
    s->source().SetLoop(loop);
    return s;
}
}  // namespace

AppAudioManager* AppAudioManager::Create(SceneObject* parent, AppMonoManager* root) {
    SceneObject* o = SceneObject::Create("AppAudioManager", parent);
    auto* mgr = o->AddComponent<AppAudioManager>();
    // Music is the one source that loops. Looping makes AppCriAtomSourse::Play ignore a cue it
    // already holds and lets RePlay restart one that is not playing.
    mgr->sourceBgm = AddSource(o, "SourceBgm", true, true);
    mgr->sourceSe = AddSource(o, "SourceSe", true, false);
    mgr->sourceVoice = AddSource(o, "SourceVoice", true, false);
    auto* atom = o->AddComponent<AppCriAtom>();
    if (root != nullptr) {
        root->appAudioMgr = Handle<Component>(mgr);
        root->appCriAtom = Handle<Component>(atom);
    }
    return mgr;
}

void AppAudioManager::OnDestroyed() {
    // A slot that still names this manager falls silent rather than dangle.
    auto& audio = FrameServices::Get().audio;
    // Compares before replacing, so a manager destroyed after another one took the slot leaves the
    // newer registration in place.
    if (audio == static_cast<IAppAudio*>(this)) audio = &FrameServices::SilentAudio();
    ContentsBehaviour::OnDestroyed();
}

void AppAudioManager::OnUpdate() {
    ContentsBehaviour::OnUpdate();
    SoundRuntime* rt = SoundRuntime::current();
    if (rt == nullptr) return;
    AppKvsOption& o = AppKvsOption::instance();
    // Pushed every frame rather than on change, so a runtime that appears later still gets the
    // current flags.
    rt->SetCategoryMute("BGM", o.isBgmMute());
    rt->SetCategoryMute("SE", o.isSeMute());
    rt->SetCategoryMute("VOICE", o.isVoiceMute());
}

void AppAudioManager::PlaySe(const std::string& cueName, Callback callback, Cache::CACHE_TYPE cacheType) {
    // try_emplace leaves an existing entry untouched, so `added` tells a first request from a
    // repeat. For a cue last started in frame 120, a second call in 120 returns, while one in 121
    // stores 121 and plays.
    auto [it, added] = playSeFrameHash.try_emplace(cueName, 0);
    const int32_t frame = FrameCount();
    // Already started this frame: no sound, no callback. A new entry never
    // matches, so the first effect of the very first frame still plays.
    if (!added && it->second == frame) return;
    // Recorded before the source is looked up, so the cue counts as started in this frame even
    // when no source is left to play it.
    it->second = frame;
    if (AppCriAtomSourse* s = sourceSe.Get()) s->Play(cueName, std::move(callback), cacheType, false);
}

void AppAudioManager::PlaySe(DEFINE_APP::SE_ID seId, Callback /*callback*/, Cache::CACHE_TYPE cacheType) {
    const auto& table = DEFINE_APP::SE_CUE_NAME();
    auto it = table.find(seId);
    if (it == table.end() || it->second.empty()) return;
    PlaySe(it->second, {}, cacheType);
}

void AppAudioManager::StopSe() {
    if (AppCriAtomSourse* s = sourceSe.Get()) s->Stop();
}

void AppAudioManager::PlayBgm(const std::string& cueName, Callback callback, Cache::CACHE_TYPE cacheType) {
    // A copy, because a keyword is replaced by the cue it stands for. The chain runs once: a name
    // read from the options is not matched against the keywords again.
    std::string name = cueName;
    if (name == "DEFAULT") {
        name = AppKvsOption::instance().mainBgmCueName();
    } else if (name == "ROOM") {
        name = AppKvsOption::instance().roomBgmCueName();
    } else if (name == "NONE") {
        StopBgm();
        return;
    } else if (name == "KEEP") {
        return;
    }
    // An option that yields an empty name leaves the current music running; only "NONE" stops it.
    if (name.empty()) return;
    AppCriAtomSourse* s = sourceBgm.Get();
    if (s == nullptr) return;
    // The callback is dropped along with the request. StopBgm clears the held cue name, so the
    // same cue can start again after a stop.
    if (name == s->source().cueName()) return;
    s->Play(name, std::move(callback), cacheType, false);
}

void AppAudioManager::PlayBgm(int32_t id, Callback callback, Cache::CACHE_TYPE cacheType) {
    // Id 7 gives "bgm_0007". A numbered name never equals a keyword, so id 0 in this form does not
    // mean stop.
    PlayBgm(Format("bgm_{0:D4}", id), std::move(callback), cacheType);
}

void AppAudioManager::PlayBgm(DEFINE_APP::BGM_ID id, Callback callback, Cache::CACHE_TYPE cacheType) {
    if (id == DEFINE_APP::BGM_ID::NONE) {
        StopBgm();
        return;
    }
    PlayBgm(static_cast<int32_t>(id), std::move(callback), cacheType);
}

void AppAudioManager::StopBgm() {
    if (AppCriAtomSourse* s = sourceBgm.Get()) s->Stop();
}

void AppAudioManager::PauseBgm(bool pause) {
    if (AppCriAtomSourse* s = sourceBgm.Get()) s->Pause(pause);
}

void AppAudioManager::FadeInBgm(float seconds) {
    if (AppCriAtomSourse* s = sourceBgm.Get()) s->FadeIn(seconds, {});
}

void AppAudioManager::FadeOutBgm(float seconds) {
    // The manager may be destroyed before the fade ends, so the callback holds a handle and not
    // `this`.
    Handle<AppAudioManager> self(this);
    if (AppCriAtomSourse* s = sourceBgm.Get())
        s->FadeOut(seconds, [self] {
            if (AppAudioManager* m = self.Get()) m->StopBgm();
        });
}

void AppAudioManager::PlayVoice(const std::string& cueName, Callback callback, Cache::CACHE_TYPE cacheType) {
    if (AppCriAtomSourse* s = sourceVoice.Get()) s->Play(cueName, std::move(callback), cacheType, false);
}

void AppAudioManager::StopVoice() {
    if (AppCriAtomSourse* s = sourceVoice.Get()) s->Stop();
}

void AppAudioManager::InitValume() {
    AppKvsOption& o = AppKvsOption::instance();
    SetSourceVolumes(o.bgmVolume(), o.seVolume(), o.voiceVolume());
}

void AppAudioManager::SetSourceVolumes(float bgm, float se, float voice) {
    // setVolumeBase changes the volume at once, but a fade still running overwrites it at the next
    // update with its factor times the new base.
    if (AppCriAtomSourse* s = sourceBgm.Get()) s->setVolumeBase(bgm);
    if (AppCriAtomSourse* s = sourceSe.Get()) s->setVolumeBase(se);
    if (AppCriAtomSourse* s = sourceVoice.Get()) s->setVolumeBase(voice);
}

std::string AppAudioManager::GetCueName(std::string_view format, int32_t n) { return Format(format, n); }
std::string AppAudioManager::GetAudioName(std::string_view format, int32_t n) { return Format(format, n); }
