#pragma once
// The sound calls of a quest run: music, effects and voices with their cache
// levels. The run's objects play through the scene's audio manager; a test
// hands an object its own recorder instead.

#include <functional>
#include <string>

#include "frame/cache/Cache.h"

class IQuestAudio {
public:
    virtual ~IQuestAudio() = default;
    virtual void PlayBgm(const std::string& cueName, Cache::CACHE_TYPE cacheType) = 0;
    virtual void PlaySe(const std::string& cueName, Cache::CACHE_TYPE cacheType) = 0;
    // `onEnd` runs when the voice ends (or at once when nothing can play).
    virtual void PlayVoice(const std::string& cueName, std::function<void()> onEnd, Cache::CACHE_TYPE cacheType) = 0;

    // The application's audio manager (AppMgrs::audio); without one the
    // request is logged and dropped, and a voice's end action runs at once.
    static IQuestAudio& App();
};
