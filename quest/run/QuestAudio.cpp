/*
 * Passes the sound requests of a quest run on to the application's audio manager, which is looked
 * up again for each request, so no pointer to it is kept. The three play methods share that
 * lookup, and it logs the dropped request when it finds no manager.
 */
#include "quest/run/QuestAudio.h"

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/sound/AppAudioManager.h"

namespace {

class AppQuestAudio final : public IQuestAudio {
public:
    void PlayBgm(const std::string& cueName, Cache::CACHE_TYPE cacheType) override {
        if (AppAudioManager* a = Audio("music " + cueName)) a->PlayBgm(cueName, {}, cacheType);
    }
    void PlaySe(const std::string& cueName, Cache::CACHE_TYPE cacheType) override {
        if (AppAudioManager* a = Audio("effect " + cueName)) a->PlaySe(cueName, {}, cacheType);
    }
    void PlayVoice(const std::string& cueName, std::function<void()> onEnd, Cache::CACHE_TYPE cacheType) override {
        if (AppAudioManager* a = Audio("voice " + cueName)) {
            a->PlayVoice(cueName, std::move(onEnd), cacheType);
            return;
        }
        // Reached only without a manager: callers that wait for the voice to end would otherwise
        // wait forever.
        if (onEnd) onEnd();
    }

private:
    static AppAudioManager* Audio(const std::string& what) {
        AppAudioManager* a = AppMgrs::audio();
        if (a == nullptr) AppDebug::LogWarning("[QuestAudio] no audio manager for " + what, AppDebug::LogType::Develop);
        return a;
    }
};

}  // namespace

IQuestAudio& IQuestAudio::App() {
    static AppQuestAudio audio;
    return audio;
}
